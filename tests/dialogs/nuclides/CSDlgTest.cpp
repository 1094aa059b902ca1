// The cross sections of a nucleus and the differential cross-section file dialog: the model
// rows by reaction, the stored values and counts of the user list, the integral input, the
// delete questions, the notifications, and the loading, viewing and excitation energies of an
// angular distribution.

#include "dialogs/nuclides/CSDlg.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "dialogs/nuclides/CrossSectionDialogState.h"
#include "dialogs/nuclides/DifCSFileDlg.h"
#include "models/AbrasionAblation.h"
#include "models/CSfile.h"
#include "physics/reactions/ReactionProducts.h"
#include "platform/win/ScriptedFileChoice.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tests/dialogs/nuclides/NucleusDialogFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace {

constexpr int kTwoBody = 7;

class CSDlgTest : public NucleusDialogTest {
 protected:
  void SetUp() override {
    NucleusDialogTest::SetUp();
    ResetUserCrossSectionList();
  }
  void TearDown() override {
    ResetUserCrossSectionList();
    NucleusDialogTest::TearDown();
  }
  std::unique_ptr<TCSDlg> Open(const Celement& nucleus) {
    nucleus_ = nucleus;
    auto d = std::make_unique<TCSDlg>(nullptr, &nucleus_);
    EXPECT_TRUE(d->Create());
    return d;
  }
  static void SelectReaction(TCSDlg& d, int reaction) {
    d.ControlById<TComboBox>(IDC_CS_REACTION)->SetSelIndex(reaction);
    d.EvCommand(IDC_CS_REACTION);
  }
  static bool Shown(const TDialog& d, int id) { return d.GetControl(id)->IsWindowVisible(); }
  static bool Enabled(const TDialog& d, int id) { return d.GetControl(id)->IsWindowEnabled(); }
  Celement nucleus_;
};

TEST_F(CSDlgTest, ProjectileReadsBeamInEveryModelRow) {
  MechanismOptions.reaction = 0;
  auto d = Open(GlobalProjectile);
  d->Show();
  ASSERT_EQ(d->GetModelRowCount(), kCrossSectionModelRows);
  for (int i = 0; i < kCrossSectionModelRows; ++i) {
    EXPECT_EQ(Text(*d, IDC_CS_FIRST_MODEL_VALUE + i), "beam") << i;
    EXPECT_TRUE(Shown(*d, IDC_CS_FIRST_MODEL_VALUE + i)) << i;
  }
  EXPECT_EQ(Text(*d, IDC_CS_VALUE), "absent");
  EXPECT_FALSE(Enabled(*d, IDC_CS_DELETE_CURRENT));
}

TEST_F(CSDlgTest, FusionFissionAndTwoBodyShowNoModel) {
  MechanismOptions.reaction = 0;
  auto d = Open(GlobalProjectile);
  d->Show();
  for (int reaction : {2, kTwoBody}) {
    SelectReaction(*d, reaction);
    EXPECT_EQ(d->GetModelRowCount(), 0);
    for (int i = 0; i < kCrossSectionModelRows; ++i) EXPECT_FALSE(Shown(*d, IDC_CS_FIRST_MODEL_TEXT + i));
    EXPECT_EQ(Enabled(*d, IDC_CS_INPUT_DIFFERENTIAL), reaction == kTwoBody);
  }
}

TEST_F(CSDlgTest, StoredIntegralValueWithoutRecordAllowsOnlyIntegralInput) {
  MechanismOptions.reaction = kTwoBody;
  const Celement fragment(20, 28);
  UserCrossSectionList.AddRow(fragment, 12.5, 0, kTwoBody);
  auto d = Open(fragment);
  EXPECT_EQ(Text(*d, IDC_CS_VALUE), "1.25e+01");
  EXPECT_EQ(Text(*d, IDC_CS_DIFFERENTIAL_TEXT), " -- ");
  EXPECT_FALSE(Enabled(*d, IDC_CS_INPUT_DIFFERENTIAL));
  EXPECT_TRUE(Enabled(*d, IDC_CS_INPUT_INTEGRAL));
  EXPECT_TRUE(Enabled(*d, IDC_CS_DELETE_CURRENT));
  EXPECT_EQ(Text(*d, IDC_CS_COUNT_ALL), "1");
  EXPECT_EQ(Text(*d, IDC_CS_COUNT_REACTION + 1), "1");
}

TEST_F(CSDlgTest, ZeroIsStoredAndTheMainWindowTold) {
  MechanismOptions.reaction = kTwoBody;
  auto d = Open(Celement(20, 28));
  d->ControlById<TEdit>(IDC_CS_VALUE)->SetText("0");
  commands_.Clear();
  d->EvCommand(IDC_CS_INPUT_INTEGRAL);
  EXPECT_EQ(UserCrossSectionList.GetRowCount(), 1);
  EXPECT_EQ(Text(*d, IDC_CS_VALUE), "0.00e+00");
  EXPECT_EQ(commands_.Ids(), (std::vector<int>{kCmIsoTableChanged, kCmSetupChanged}));
  d->ControlById<TEdit>(IDC_CS_VALUE)->SetText("-3");
  d->EvCommand(IDC_CS_INPUT_INTEGRAL);
  EXPECT_DOUBLE_EQ(UserCrossSectionList.ValueAt(0), 0.0);  // a negative value is not stored
  d->EvCommand(IDC_CS_DELETE_CURRENT);
  EXPECT_EQ(UserCrossSectionList.GetRowCount(), 0);
}

TEST_F(CSDlgTest, DeleteAllOnlyAfterYes) {
  MechanismOptions.reaction = kTwoBody;
  UserCrossSectionList.AddRow(Celement(20, 28), 1.0, 0, kTwoBody);
  UserCrossSectionList.AddRow(Celement(20, 30), 2.0, 0, 0);
  auto d = Open(Celement(20, 28));
  for (int answer : {win::IDNO, win::IDCANCEL}) {
    messages_.Answer(answer);
    d->EvCommand(IDC_CS_DELETE_ALL);
    EXPECT_EQ(UserCrossSectionList.GetRowCount(), 2);
    EXPECT_EQ(Text(*d, IDC_CS_COUNT_ALL), "2");
  }
  messages_.Answer(win::IDYES);
  d->EvCommand(IDC_CS_DELETE_ALL);
  EXPECT_EQ(UserCrossSectionList.GetRowCount(), 0);
  EXPECT_EQ(Text(*d, IDC_CS_COUNT_ALL), "0");
  EXPECT_EQ(messages_.Messages().back().caption, "ORSO++ attention");
}

TEST_F(CSDlgTest, OpenDialogHoldsTheLastZModeUntilItCloses) {
  MechanismOptions.reaction = 0;
  {
    auto d = Open(GlobalProjectile);
    EXPECT_EQ(CrossSectionDialogOpen, 1);
    EXPECT_EQ(AbrasionRange.LastZMode, 2);
    d->EvCommand(win::IDCANCEL);
    EXPECT_EQ(CrossSectionDialogOpen, 0);
    EXPECT_EQ(AbrasionRange.LastZMode, 1);
  }
  MechanismOptions.reaction = 8;
  auto isol = Open(GlobalProjectile);
  EXPECT_EQ(AbrasionRange.LastZMode, 0);
}

// --- the differential cross-section file dialog ---------------------------------------------------

class DifCSFileDlgTest : public CSDlgTest {
 protected:
  void SetUp() override {
    CSDlgTest::SetUp();
    previousOpener_ = SetTextLinesWindowOpener(
        [this](TWindow*, const std::string&, const std::vector<std::string>& lines, bool) { viewed_ = lines; });
  }
  void TearDown() override {
    SetTextLinesWindowOpener(previousOpener_);
    CSDlgTest::TearDown();
  }
  // 12C + 12C -> 13C + 11C at 50 MeV/u, the products in their ground states.
  static ReactionCinematiqueDistribution Kinematics() {
    return ReactionCinematiqueDistribution(50.0, Celement(6, 6), Celement(6, 6), Celement(6, 7), Celement(6, 5), 0, 0,
                                           0, 0, false);
  }
  std::unique_ptr<T_DifCSFileDlg> Load(const std::string& text, int mode = kDifferentialEditMode) {
    files_.Answer(folder_.WriteFile("angles.txt", text).string());
    kinematics_ = std::make_unique<ReactionCinematiqueDistribution>(Kinematics());
    auto d = std::make_unique<T_DifCSFileDlg>(nullptr, &record_, kinematics_.get(), mode);
    EXPECT_TRUE(d->Create());
    d->EvCommand(IDC_DIF_LOAD);
    return d;
  }
  TemporaryFolder folder_;
  win::ScriptedFileChoice files_;
  DifCcross record_;
  std::unique_ptr<ReactionCinematiqueDistribution> kinematics_;
  std::vector<std::string> viewed_;
  TextLinesWindowOpener previousOpener_;
};

TEST_F(DifCSFileDlgTest, CommentsOnlyFileIsAbsent) {
  auto d = Load("! only\n; comments\n");
  EXPECT_FALSE(d->HasData());
  EXPECT_EQ(Text(*d, IDC_DIF_FILE), "--- absent ---");
  for (int id : {IDC_DIF_PLOTS, IDC_DIF_MONTE_CARLO, IDC_DIF_VIEW}) EXPECT_FALSE(Enabled(*d, id)) << id;
}

// A file that cannot be read, chosen after a good one: the dialog says so and shows none, and OK
// stores none (not the distribution read before).
TEST_F(DifCSFileDlgTest, AnUnreadableFileAfterAGoodOneLeavesNoDistribution) {
  auto d = Load("0 1.0\n180 1.0\n");
  ASSERT_TRUE(d->HasData());
  files_.Answer((folder_.Path() / "gone.txt").string());
  d->EvCommand(IDC_DIF_LOAD);
  EXPECT_FALSE(d->HasData());
  EXPECT_EQ(Text(*d, IDC_DIF_FILE), "--- absent ---");
  ASSERT_FALSE(messages_.Messages().empty());
  EXPECT_EQ(messages_.Messages().back().text, "The file cannot be read.");
  d->CmOk();
  EXPECT_EQ(record_.GetOmegaDistribution(), nullptr);
  EXPECT_EQ(record_.GetIntegratedCrossSection(), 0.0);
}

TEST_F(DifCSFileDlgTest, ViewListsTheAddedEndPointsButTheCountOnlyTheDataRows) {
  auto d = Load("! isotropic\n10 1.0\n90 1.0\n170 1.0\n");
  ASSERT_TRUE(d->HasData());
  EXPECT_EQ(Text(*d, IDC_DIF_DATA), "3");
  EXPECT_EQ(Text(*d, IDC_DIF_TOTAL), "4");
  d->EvCommand(IDC_DIF_VIEW);
  const auto points = std::count_if(viewed_.begin(), viewed_.end(), [](const std::string& l) { return l[0] == '#'; });
  EXPECT_EQ(points, 5);
  // An isotropic 1 mb/sr integrates to 4 pi mb.
  EXPECT_NEAR(d->Record().GetIntegratedCrossSection(), 4 * M_PI, 0.01);
  d->CmOk();
  EXPECT_TRUE(record_.GetOmegaDistribution());
}

// The notes tell the file's form: the columns and units, and where comments may stand.
TEST_F(DifCSFileDlgTest, NotesTellTheFormOfTheFile) {
  auto d = Load("10 1\n");
  std::vector<std::string> labels;
  for (const QLabel* label : d->GetWidget()->findChildren<QLabel*>()) labels.push_back(label->text().toStdString());
  const auto shown = [&labels](const std::string& text) {
    return std::find(labels.begin(), labels.end(), text) != labels.end();
  };
  EXPECT_TRUE(shown("Two columns, where the 1st is Angle in [degrees], the 2nd is Diff.CS in System of Center mass "
                    "[mb/sr]"));
  EXPECT_TRUE(shown("The columns can be separated by a Space, a Comma or a Tabulation. User can put comments also at "
                    "the end of data line"));
}

TEST_F(DifCSFileDlgTest, StandAloneModeHasOnlyQuit) {
  auto d = Load("10 1\n", kDifferentialViewMode);
  d->Show();
  EXPECT_FALSE(Shown(*d, win::IDOK));
  EXPECT_EQ(d->ControlById<TButton>(win::IDCANCEL)->GetText(), "Quit");
  d->EvCommand(win::IDCANCEL);
  EXPECT_FALSE(record_.GetOmegaDistribution());
}

TEST_F(DifCSFileDlgTest, MonteCarloKinematicsTakesTheUsersAngularDistribution) {
  auto d = Load("10 1\n90 2\n170 1\n");
  std::string file;
  const distribution* angular = nullptr;
  double beamEnergy = 0;
  SetTwoBodyMonteCarloPlotter([&](TWindow*, const ReactionCinematiqueDistribution&, double E, const distribution* cm,
                                  const std::string& name) {
    beamEnergy = E;
    angular = cm;
    file = name;
  });
  d->EvCommand(IDC_DIF_MONTE_CARLO);
  SetTwoBodyMonteCarloPlotter(nullptr);
  EXPECT_EQ(file, "angles.txt");
  ASSERT_NE(angular, nullptr);
  EXPECT_GT(angular->ValueAtX(90, 1), angular->ValueAtX(20, 1)) << "the user's distribution, peaked at 90 degrees";
  EXPECT_NEAR(beamEnergy, 50.0, 1e-9);
}

// The four panes are a window of the dialog's, maximised: it closes with the dialog. A
// distribution of no cross section draws nothing.
TEST_F(DifCSFileDlgTest, CrossSectionPlotsAreTheDialogsMaximisedWindow) {
  const auto plotsOf = [](const T_DifCSFileDlg& d) {
    std::vector<const TGraph*> plots;
    for (const TWindow* child : d.Children())
      if (const auto* plot = dynamic_cast<const TGraph*>(child)) plots.push_back(plot);
    return plots;
  };
  auto zero = Load("10 0\n170 0\n");
  zero->EvCommand(IDC_DIF_PLOTS);
  EXPECT_TRUE(plotsOf(*zero).empty());
  auto d = Load("10 1\n90 2\n170 1\n");
  d->EvCommand(IDC_DIF_PLOTS);
  ASSERT_EQ(plotsOf(*d).size(), 1u);
  const TGraph& plot = *plotsOf(*d)[0];
  EXPECT_TRUE(plot.IsWindowVisible() && plot.GetWidget()->isWindow());
  EXPECT_TRUE(plot.GetWidget()->isMaximized());
  EXPECT_FALSE(plot.busy);
  EXPECT_EQ(plot.panes.size(), 4u);
  EXPECT_EQ(OpenPlotWindowCount(), 0) << "not kept with the plots of the menus";
  const QPointer<QWidget> window(plot.GetWidget());
  d.reset();
  EXPECT_TRUE(window.isNull());
}

TEST_F(DifCSFileDlgTest, CancelRestoresTheExcitationEnergies) {
  auto d = Load("10 1\n");
  d->ControlById<TEdit>(IDC_DIF_FRAGMENT_EXCITATION)->SetText("3.5");
  d->EvCommand(IDC_DIF_KINEMATICS);  // applies the energies before it draws
  EXPECT_DOUBLE_EQ(static_cast<double>(d->Kinematics().GetFragment().GetExcitation()), 3.5);
  d->EvCommand(win::IDCANCEL);
  EXPECT_DOUBLE_EQ(static_cast<double>(d->Kinematics().GetFragment().GetExcitation()), 0.0);
}

// An excited entrance channel set in the kinematics calculator (12C* at 4.44 MeV on 12C) is
// taken in its ground state: the file's cross sections belong to it.
TEST_F(DifCSFileDlgTest, EntranceChannelIsTakenInItsGroundState) {
  ReactionCinematiqueDistribution excited(50.0, Celement(6, 6), Celement(6, 6), Celement(6, 7), Celement(6, 5), 4.44,
                                          1.0, 0, 0, false);
  const double groundQ = Kinematics().GetQValue();
  ASSERT_NEAR(excited.GetQValue(), groundQ + 5.44, 1e-6);
  T_DifCSFileDlg d(nullptr, &record_, &excited, kDifferentialEditMode);
  EXPECT_EQ(d.Kinematics().GetBeam().GetExcitation(), 0.0L);
  EXPECT_EQ(d.Kinematics().GetTarget().GetExcitation(), 0.0L);
  EXPECT_NEAR(d.Kinematics().GetQValue(), groundQ, 1e-6);
  EXPECT_NEAR(d.Kinematics().GetMaxLabAngle(0), Kinematics().GetMaxLabAngle(0), 1e-9);
}

TEST_F(DifCSFileDlgTest, KinematicsPlotsTakeTheTypedExcitationEnergies) {
  auto d = Load("10 1\n");
  double residueExcitation = -1;
  double beamEnergy = 0;
  SetReactionKinematicsPlotter([&](TWindow* owner, const ReactionCinematiqueDistribution& kinematics, double E) {
    EXPECT_EQ(owner, d.get());
    residueExcitation = static_cast<double>(kinematics.GetResidue().GetExcitation());
    beamEnergy = E;
  });
  d->ControlById<TEdit>(IDC_DIF_RESIDUE_EXCITATION)->SetText("2");
  d->EvCommand(IDC_DIF_KINEMATICS);
  SetReactionKinematicsPlotter(nullptr);
  EXPECT_DOUBLE_EQ(residueExcitation, 2.0);
  EXPECT_NEAR(beamEnergy, 50.0, 1e-9);
}

}  // namespace
