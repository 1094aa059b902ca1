// The projectile-fragmentation, convolution and Friedman settings dialogs driven headless:
// the pairing of the velocity and width models, live edits with their undo, the cell checks
// and the notifications, for 48Ca at 140 MeV/u on beryllium with 40S as setting fragment.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "dialogs/models/ConvolutionDlg.h"
#include "dialogs/models/FragmentationDlg.h"
#include "dialogs/models/FriedmanDlg.h"
#include "dialogs/models/ModelDialogPictures.h"
#include "dialogs/models/settings/ConvolutionSettings.h"
#include "dialogs/models/settings/FragmentationReadouts.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/win/FileChoice.h"
#include "models/ConvolutionPlots.h"
#include "models/VelocityConvolutionModel.h"
#include "models/ReactionModelNames.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/NoteTab.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "tests/models/FreshModelsState.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/GlyphButtons.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Drives the fragmentation, Friedman and convolution dialogs, which all work on the global
// MechanismOptions, and checks which edits are stored at once, what waits for OK and what Cancel
// puts back. The fixture prepares the reaction before a dialog opens, since the readouts are
// computed from it, and records message boxes and the ids sent to the opener. Options a test
// depends on are written before Create(). Several tests follow one rule: the convolution model has
// to be chosen for the velocity and the width together, so changing one list can move the other.
constexpr const char* kAttention = "\"ORSO++\" -  Attention!";

class ModelDialogTest : public LineWithTarget {
 protected:
  void SetUp() override {
    // The base sets up the line first; the beam energy and the setting fragment below then replace
    // its values, which the reverse order could undo.
    LineWithTarget::SetUp();
    ResetMakeDefaultMask();
    GlobalProjectile.SetEnergy(140);
    // 16 protons, 24 neutrons and charge 16: the fully stripped 40S.
    SettingFragment.SetFullyStripped(16, 24, 16);
  }
  void TearDown() override {
    // The dialog goes first, while the options and the line it works on still exist; the base is
    // torn down last.
    fragmentation_.reset();
    ReleaseVelocityModelDistribution();
    ResetMakeDefaultMask();
    LineWithTarget::TearDown();
  }
  TFragmentationDlg& Open() {
    fragmentation_ = std::make_unique<TFragmentationDlg>(nullptr, SettingsNotifier([this](int id) { sent_.push_back(id); }));
    EXPECT_TRUE(fragmentation_->Create());
    return *fragmentation_;
  }
  // Looks in the fragmentation dialog only, so Open() must come first. Tests of the other dialogs
  // read their statics directly.
  std::string Text(int id) const { return fragmentation_->ControlById<TStatic>(id)->GetText(); }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages_.Messages()) texts.push_back(m.text);
    return texts;
  }

  win::ScriptedMessageBox messages_;
  std::vector<int> sent_;
  std::unique_ptr<TFragmentationDlg> fragmentation_;
};

TEST_F(ModelDialogTest, OpensOnTheVelocityPageWithTheReactionLine) {
  TFragmentationDlg& d = Open();
  EXPECT_EQ(d.tabs->GetCount(), 3);
  EXPECT_EQ(d.tabs->GetText(2), "Cross section, Excitation energy and etc");
  // The pages have consecutive ids starting at PAGE0, and only the page of the selected tab is
  // visible.
  EXPECT_TRUE(d.GetControl(IDC_FRAGMENTATION_PAGE0)->IsWindowVisible());
  EXPECT_FALSE(d.GetControl(IDC_FRAGMENTATION_PAGE0 + 1)->IsWindowVisible());
  // Tests the beginning of the line only, so the target written after the plus sign does not
  // matter.
  EXPECT_EQ(Text(IDC_FRAGMENTATION_REACTION).rfind("48Ca(140.0 MeV/u) + ", 0), 0u);
  EXPECT_NE(Text(IDC_READOUT_WIDTH0), "mom");
  // Of these three cells only v0 is open for input under the default velocity model; the other two
  // belong to models not selected.
  EXPECT_TRUE(d.v0Edit->IsWindowEnabled());
  EXPECT_FALSE(d.bnEdit->IsWindowEnabled());
  EXPECT_FALSE(d.gammaEdit->IsWindowEnabled());
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(ModelDialogTest, VelocityAndWidthModelsStayPairedOnTheConvolutionModel) {
  TFragmentationDlg& d = Open();
  // Index 3 is the convolution in both lists. Taking it for the velocity forces it on the width
  // too, with one message that names the list changed.
  d.velocityRadios[3]->Button()->click();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Momentum width calculation has been changed to the [4]-\"Convolution\" method!");
  EXPECT_EQ(messages_.Messages()[0].caption, kAttention);
  EXPECT_EQ(MechanismOptions.velocityModel, 3);
  EXPECT_EQ(MechanismOptions.momentumModel, 3);
  EXPECT_EQ(d.momentumRadios[3]->GetCheck(), BF_CHECKED);
  EXPECT_FALSE(d.asymmetryEdit->IsWindowEnabled());

  // The same rule in the other direction: once the width leaves the convolution, the velocity may
  // not stay on it. It moves to index 5, \"DJM\", and not back to the model chosen before.
  d.momentumRadios[0]->Button()->click();
  ASSERT_EQ(messages_.Messages().size(), 2u);
  EXPECT_EQ(messages_.Messages()[1].text,
            "Mean Fragment Velocity calculation has been changed to the [E]-\"DJM\" method!");
  EXPECT_EQ(MechanismOptions.velocityModel, 5);
  EXPECT_EQ(MechanismOptions.momentumModel, 0);
  EXPECT_EQ(d.velocityRadios[5]->GetCheck(), BF_CHECKED);
  EXPECT_EQ(d.velocityRadios[3]->GetCheck(), BF_UNCHECKED);
  EXPECT_TRUE(d.kMorrEdit->IsWindowEnabled());
}

TEST_F(ModelDialogTest, MixedPairStoredAtOpeningIsAskedAboutOnOk) {
  // Written straight into the options, the mixed pair bypasses the radio handlers that would have
  // corrected it. Opening accepts it silently, and the question comes with OK.
  MechanismOptions.velocityModel = 3;
  MechanismOptions.momentumModel = 0;
  TFragmentationDlg& d = Open();
  EXPECT_TRUE(messages_.Messages().empty());
  // The reply is set before the command, because the question is asked and answered inside
  // EvCommand.
  messages_.Answer(win::IDCANCEL);
  d.EvCommand(win::IDOK);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Velocity and Momentum width are calculated both from the convolution mechanism!");
  // Cancelling the question drops the whole OK: nothing is sent and the mixed pair stays as it
  // was.
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(MechanismOptions.momentumModel, 0);
  messages_.Answer(win::IDOK);
  d.makeDefaultBox->Check();
  d.EvCommand(win::IDOK);
  EXPECT_EQ(MechanismOptions.velocityModel, 3);
  // Accepting brings the width from 0 to the convolution; the velocity model decides which way the
  // pair is completed.
  EXPECT_EQ(MechanismOptions.momentumModel, 3);
  EXPECT_EQ(sent_, (std::vector<int>{kCmMechanismChanged, kCmSetupChanged}));
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultFragmentation));
}

TEST_F(ModelDialogTest, AsymmetryOutOfRangeIsResetToZero) {
  TFragmentationDlg& d = Open();
  d.asymmetryEdit->SetText("30");
  EXPECT_DOUBLE_EQ(MechanismOptions.momentumAsymmetry, 30);
  // The check runs on the edit itself, without OK. The option falls to 0 rather than back to the
  // valid 30, while the cell keeps the typed 150 for the user to correct.
  d.asymmetryEdit->SetText("150");
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Asymmetry coefficient range is -100% ... +100%");
  EXPECT_EQ(messages_.Messages()[0].caption, "Wrong value!");
  EXPECT_DOUBLE_EQ(MechanismOptions.momentumAsymmetry, 0);
  EXPECT_EQ(d.asymmetryEdit->GetText(), "150");
}

TEST_F(ModelDialogTest, VelocityCellsStoreAtOnceButOnlyBnRefreshesItsReadout) {
  MechanismOptions.velocityModel = 1;
  TFragmentationDlg& d = Open();
  // Copies of the readouts before any edit, so the lines below can tell a refreshed one from one
  // left alone.
  const std::string borrel = Text(IDC_READOUT_BORREL), mean = Text(IDC_READOUT_MEAN);
  d.shiftEdit->SetText("0.05");
  EXPECT_DOUBLE_EQ(MechanismOptions.borrelShift, 0.05);
  // The shift is stored but no readout follows it; only the binding energy below renews the Borrel
  // readout, and even then the mean stays.
  EXPECT_EQ(Text(IDC_READOUT_BORREL), borrel);
  EXPECT_EQ(Text(IDC_READOUT_MEAN), mean);
  d.bnEdit->SetText("20");
  EXPECT_DOUBLE_EQ(MechanismOptions.borrelBindingEnergy, 20);
  EXPECT_NE(Text(IDC_READOUT_BORREL), borrel);
  EXPECT_EQ(Text(IDC_READOUT_MEAN), mean);
}

TEST_F(ModelDialogTest, CancelPutsEveryLiveEditBack) {
  // A copy of the whole record, needed because the dialog changes the global one while it is open.
  const MechanismOptionsRecord before = MechanismOptions;
  TFragmentationDlg& d = Open();
  d.velocityRadios[2]->Button()->click();
  d.momentumRadios[1]->Button()->click();
  d.sigmaEdits[1]->SetText("70");
  d.sigmaDEdit->SetText("150");
  d.symmetryBox->Button()->click();
  d.correctionBoxes[0]->Button()->click();
  d.asymmetryEdit->SetText("-20");
  // Confirms that the edits were stored before Cancel; without this the comparisons below would
  // also hold if nothing had been written.
  EXPECT_EQ(MechanismOptions.velocityModel, 2);
  EXPECT_DOUBLE_EQ(MechanismOptions.morrisseySigmaM, 70);
  d.EvCommand(win::IDCANCEL);
  const MechanismOptionsRecord& o = MechanismOptions;
  EXPECT_EQ(o.velocityModel, before.velocityModel);
  EXPECT_EQ(o.momentumModel, before.momentumModel);
  EXPECT_DOUBLE_EQ(o.morrisseySigmaM, before.morrisseySigmaM);
  EXPECT_DOUBLE_EQ(o.orbitalSigmaD, before.orbitalSigmaD);
  EXPECT_EQ(o.velocitySymmetry, before.velocitySymmetry);
  EXPECT_EQ(o.momentumCorrections, before.momentumCorrections);
  EXPECT_DOUBLE_EQ(o.momentumAsymmetry, before.momentumAsymmetry);
  EXPECT_TRUE(sent_.empty());
}

TEST_F(ModelDialogTest, EpaxCellsAreReadOnlyUnlessTheUserModelYetReadOnOk) {
  MechanismOptions.epaxUser.norm = 1.5;
  TFragmentationDlg& d = Open();
  EXPECT_EQ(d.crossSectionList->GetCount(), 5);
  // Entry 2 is not the user model, which is why the EPAX cells are read-only and the light box is
  // disabled.
  EXPECT_EQ(d.crossSectionList->GetSelIndex(), 2);
  EXPECT_TRUE(d.epaxEdits[0]->IsReadOnly());
  EXPECT_FALSE(d.epaxLightBox->IsWindowEnabled());
  EXPECT_EQ(d.epaxEdits[0]->GetText(), "1.5");
  MechanismOptions.epaxUser.norm = 9;  // what the cell shows is stored again
  d.fastBox->Check();
  d.EvCommand(win::IDOK);
  // OK reads the cells even when they are read-only: the 1.5 shown since opening overwrites the 9
  // put into the option meanwhile.
  EXPECT_DOUBLE_EQ(MechanismOptions.epaxUser.norm, 1.5);
  EXPECT_EQ(MechanismOptions.fastAbrasionMode, 1);
}

// The file goes through a temporary file and a rename: a failure leaves nothing half-written.
TEST_F(ModelDialogTest, MomentumFileIsWrittenWholeAndShown) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const fs::path folder = fs::temp_directory_path() / ("orso_velocity_" + std::to_string(getpid()));
  fs::create_directories(folder);
  // Not const: the handler below captures it by reference, so a later assignment changes the path
  // that the next save receives.
  std::string chosen = (folder / "40S.velocity").string();
  win::FileDialogData asked;
  const win::FileChoiceHandler previous = win::SetFileChoiceHandler([&](const win::FileChoiceRequest& request) {
    // Copies the dialog data out of the request, so the checks can read it after the command has
    // returned.
    asked = *request.data;
    return chosen;
  });
  std::string shown;
  const TextFileWindowOpener viewer =
      SetTextFileWindowOpener([&shown](TWindow*, const std::string& path, const TRect&) { shown = path; });
  TFragmentationDlg& d = Open();

  d.EvCommand(IDC_WRITE_MOMENTUM_FILE);
  EXPECT_EQ(asked.filter, "Momentum characteristic files (*.velocity)|*.velocity|");
  EXPECT_EQ(asked.defaultExtension, "velocity");
  EXPECT_EQ(asked.flags, win::OFN_OVERWRITEPROMPT | win::OFN_HIDEREADONLY | win::OFN_PATHMUSTEXIST);
  // The proposed name comes from the setting fragment, 40S, and not from the handler's answer.
  EXPECT_EQ(fs::path(asked.fileName).filename(), "40S.velocity");
  EXPECT_EQ(shown, chosen);
  std::ifstream file(chosen);
  std::stringstream text;
  text << file.rdbuf();
  // Compares the whole file with the text the model code produces, so a cut or altered file fails.
  EXPECT_EQ(text.str(), MomentumCharacteristicsText());

  // The folder \"missing\" is never created, so the file cannot be written there and the save has
  // to fail.
  chosen = (folder / "missing" / "40S.velocity").string();
  // Forgets the path of the first save; otherwise the check that nothing is shown after the
  // failure could not pass.
  shown.clear();
  d.EvCommand(IDC_WRITE_MOMENTUM_FILE);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "40S.velocity");
  EXPECT_TRUE(shown.empty());

  // Both handlers are global and capture locals of this test by reference, so they must be
  // replaced before those locals go out of scope.
  win::SetFileChoiceHandler(previous);
  SetTextFileWindowOpener(viewer);
  fs::remove_all(folder);
}

TEST_F(ModelDialogTest, FriedmanOkIsForwardedToTheOpener) {
  TFragmentationDlg& d = Open();
  // The Friedman dialog is not opened here; the command its OK leads to is given directly, and the
  // opener must receive the same two ids as from an OK of this dialog.
  d.EvCommand(ForwardNotifyCommand);
  EXPECT_EQ(sent_, (std::vector<int>{kCmMechanismChanged, kCmSetupChanged}));
}

TEST_F(ModelDialogTest, FriedmanPrefragmentStaticsFollowTheOptionAndCancelRestores) {
  MechanismOptions.friedmanPrefragment = 0;
  TFriedmanDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  EXPECT_FALSE(d.GetControl(IDC_FRIEDMAN_PREFRAGMENT)->IsWindowVisible());
  EXPECT_FALSE(d.GetControl(IDC_FRIEDMAN_PREFRAGMENT_LABEL)->IsWindowVisible());
  EXPECT_EQ(d.makeDefaultBox->GetCheck(), BF_UNCHECKED);
  EXPECT_TRUE(d.gEdit->IsReadOnly());
  // The click shows the static at once, so its visibility follows the box and not only the option
  // read at opening.
  d.prefragmentBox->Button()->click();
  EXPECT_TRUE(d.GetControl(IDC_FRIEDMAN_PREFRAGMENT)->IsWindowVisible());
  d.coulombBox->Button()->click();
  d.modeRadios[0]->Button()->click();
  EXPECT_EQ(MechanismOptions.friedmanEnergyMode, 0);
  d.EvCommand(win::IDCANCEL);
  // Back to the 0 set before opening, while the Coulomb option and the energy mode below return to
  // the defaults they had then.
  EXPECT_EQ(MechanismOptions.friedmanPrefragment, 0);
  EXPECT_EQ(MechanismOptions.friedmanCoulomb, 1);
  EXPECT_EQ(MechanismOptions.friedmanEnergyMode, 2);
}

TEST_F(ModelDialogTest, FriedmanShowsNoSeparationEnergyForTheProjectile) {
  // Z = 20 and N = 28 is 48Ca, the projectile itself. No nucleon is removed, so all three energies
  // are 0.0.
  SettingFragment.SetFullyStripped(20, 28, 20);
  TFriedmanDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(d.ControlById<TStatic>(IDC_FRIEDMAN_ENERGY0 + i)->GetText(), "0.0");
}

// Help is a glyph button with the question mark that opens the manual's page on momentum
// distributions, again after the options changed; the width stands beside the sigma picture.
TEST_F(ModelDialogTest, FriedmanHelpIsAGlyphThatOpensItsManualPageAndTheWidthHasItsSigma) {
  TFriedmanDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(GlyphButtonFault(d, {IDC_FRIEDMAN_HELP, "Help"}), "");
  bool sigmaShown = false;
  // Walks the children for a static that carries the sigma picture. The picture must also load,
  // because a label with an empty picture would show nothing.
  for (const TWindow* child : d.Children())
    if (const auto* label = dynamic_cast<const TStatic*>(child); label && label->GetPicture() == kPictureModelSigma)
      sigmaShown = !PictureById(kPictureModelSigma).isNull();
  EXPECT_TRUE(sigmaShown);
  TemporaryFolder folder;
  const std::string base = GetDocumentationBase();
  // Points the manual at an empty folder, so Help ends in a message naming the missing page, which
  // can be checked, instead of opening a reader.
  SetDocumentationBase(folder.Path().string() + "/");
  for (int round = 0; round < 2; ++round) {
    // Cleared in each round so that the count of one below refers to this click alone.
    messages_.Clear();
    Click(d.GetControl(IDC_FRIEDMAN_HELP));
    ASSERT_EQ(messages_.Messages().size(), 1u) << "no manual installed in the test's folder";
    EXPECT_NE(messages_.Messages()[0].text.find("models.md"), std::string::npos);
    d.coulombBox->Button()->click();
  }
  SetDocumentationBase(base);
  d.EvCommand(win::IDCANCEL);
}

TEST_F(ModelDialogTest, ConvolutionCellOutOfRangeBlocksTheModesOkAndPlots) {
  TConvolutionDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  const int method = MechanismOptions.convolutionMethod;
  // The cell of the active method can be edited and the others cannot; (method + 1) % 3 picks
  // another one for any method, for example 0 when the method is 2.
  EXPECT_FALSE(d.errorText->IsWindowVisible());
  EXPECT_FALSE(d.coefEdits[static_cast<std::size_t>(method)]->IsReadOnly());
  EXPECT_TRUE(d.coefEdits[static_cast<std::size_t>((method + 1) % 3)]->IsReadOnly());
  // 0 is out of range for the coefficient. The error text appears on the edit, and the mode radios
  // are locked until the cell is valid again.
  d.coefEdits[static_cast<std::size_t>(method)]->SetText("0");
  EXPECT_TRUE(d.errorText->IsWindowVisible());
  EXPECT_FALSE(d.modeRadios[0]->IsWindowEnabled());
  d.EvCommand(IDC_CONVOLUTION_PLOT_1D);
  d.EvCommand(win::IDOK);
  // One message for the plot and one for OK: each command checks the cells itself and stops.
  ASSERT_EQ(messages_.Messages().size(), 2u);
  EXPECT_EQ(messages_.Messages()[1].text, "Error!");
  EXPECT_EQ(messages_.Messages()[1].caption, "Check cells!");
  d.coefEdits[static_cast<std::size_t>(method)]->SetText("1");
  EXPECT_FALSE(d.errorText->IsWindowVisible());
  EXPECT_TRUE(d.modeRadios[0]->IsWindowEnabled());
  EXPECT_NE(d.ControlById<TStatic>(IDC_CONVOLUTION_TAU0 + method)->GetText(), "");
  d.EvCommand(win::IDCANCEL);
  // The valid 1 is taken back by Cancel, which restores the slope of 3.0 from the opening.
  EXPECT_DOUBLE_EQ(MechanismOptions.convolutionSlope[static_cast<std::size_t>(method)], 3.0);
}

TEST_F(ModelDialogTest, ConvolutionComparesWithMorrisseyForTheConvolutionModels) {
  MechanismOptions.velocityModel = 3;
  MechanismOptions.momentumModel = 3;
  TConvolutionDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  // The width model in use is the convolution itself, so the comparison has to take another one,
  // here Morrissey.
  EXPECT_EQ(d.ControlById<TStatic>(IDC_CONVOLUTION_WIDTH_MODEL)->GetText(), "[1] Morrissey");
  EXPECT_NE(d.ControlById<TStatic>(IDC_CONVOLUTION_CORRECTED)->GetText(), " ");
}

TEST_F(ModelDialogTest, ShiftBelowMinusOneFromTheOptionsFileShowsErrorAtOpening) {
  MechanismOptions.convolutionShift[0] = -0.5;
  {
    // The inner block ends this dialog before the option is changed, so the second dialog reads
    // -1.5 afresh at its own opening.
    TConvolutionDlg d(nullptr);
    ASSERT_TRUE(d.Create());
    EXPECT_TRUE(d.IsValid());
  }
  MechanismOptions.convolutionShift[0] = -1.5;
  TConvolutionDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  // -0.5 passes and -1.5 does not. The check covers values that come from the options and not only
  // those typed into a cell.
  EXPECT_FALSE(d.IsValid());
  EXPECT_TRUE(d.errorText->IsWindowVisible());
  // The opening still shows P0 and the comparison width model with its parameter; the values of
  // the models wait for valid cells.
  EXPECT_EQ(d.ControlById<TStatic>(IDC_CONVOLUTION_P0)->GetText(), FormatText("%.0f", SettingFragmentMomentum()));
  EXPECT_EQ(d.ControlById<TStatic>(IDC_CONVOLUTION_WIDTH_MODEL)->GetText(),
            ModelName(MomentumWidthModelNames, ComparisonWidthModel()));
  EXPECT_NE(d.ControlById<TStatic>(IDC_CONVOLUTION_CORRECTED)->GetText(), "");
  // The convolution's own width stays blank, as it cannot be computed with an invalid shift.
  EXPECT_EQ(d.ControlById<TStatic>(IDC_CONVOLUTION_WIDTH_GAMMA)->GetText(), "");
}

TEST_F(ModelDialogTest, ConvolutionPlotsAndHelpAreGlyphButtons) {
  TConvolutionDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  for (const GlyphButtonRow& row : {GlyphButtonRow{IDC_CONVOLUTION_PLOT_1D, "Plot 1D"},
                                    GlyphButtonRow{IDC_CONVOLUTION_PLOT_ANALYSIS, "Plot - Conv.Analysis"},
                                    GlyphButtonRow{IDC_CONVOLUTION_HELP, "Help"}})
    EXPECT_EQ(GlyphButtonFault(d, row), "");
  d.EvCommand(win::IDCANCEL);
}

TEST_F(ModelDialogTest, AnalysisPlotRunsThePlotTypeChoice) {
  TConvolutionDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  // The plot's own plot-type dialog opens; Cancel draws nothing.
  bool choiceOpened = false;
  // Set before the command, since the choice runs modally inside EvCommand and the test gets
  // control back only after it has closed.
  OnNextModal([&choiceOpened](QDialog& choice) {
    choiceOpened = true;
    choice.reject();
  });
  d.EvCommand(IDC_CONVOLUTION_PLOT_ANALYSIS);
  EXPECT_TRUE(choiceOpened);
  EXPECT_EQ(d.GetAnalysisPlot(), nullptr);
  EXPECT_TRUE(messages_.Messages().empty());
  int asked = 0;
  // Replaces the modal choice by a function. Returning false stands for Cancel, and the counter
  // shows that it was asked once even though nothing is drawn.
  d.chooseAnalysis = [&asked](ConvolutionAnalysisChoice&) {
    ++asked;
    return false;
  };
  d.EvCommand(IDC_CONVOLUTION_PLOT_ANALYSIS);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(d.GetAnalysisPlot(), nullptr);
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(ModelDialogTest, ConvolutionOkNotifiesAndMarksTheSection) {
  // Local to this test because sent_ is filled only by the dialog from Open(); declared before the
  // dialog whose notifier refers to it.
  std::vector<int> sent;
  TConvolutionDlg d(nullptr, SettingsNotifier([&sent](int id) { sent.push_back(id); }));
  ASSERT_TRUE(d.Create());
  d.sigmaEdit->SetText("80");
  d.makeDefaultBox->Check();
  d.EvCommand(win::IDOK);
  EXPECT_DOUBLE_EQ(MechanismOptions.convolutionSigma, 80);
  // The ids and their order are the same as from the fragmentation dialog, so an opener can treat
  // both alike.
  EXPECT_EQ(sent, (std::vector<int>{kCmMechanismChanged, kCmSetupChanged}));
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultConvolution));
}

}  // namespace
