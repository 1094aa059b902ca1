// The nucleus information window: value columns per stored record, the totals, the result
// rows and their number formats, the zero-transmission notice, the information kind and the
// buttons; what a change of the set-up does to it, and one window for a nucleus.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/NucleusWindowServices.h"
#include "app/ShowCalc.h"
#include "commands/TransmissionStatisticsDlg.h"
#include "commands/core/TransmissionStatistics.h"
#include "models/CSfile.h"
#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/MassTables.h"
#include "platform/owl/PostedMessages.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/MechanismOptions.h"
#include "physics/NuclideDatabase.h"
#include "tests/physics/NuclearDataFixtures.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/TemporaryFolder.h"
#include "separator/LineOptics.h"
#include "tests/support/ParamCases.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/NucleusTransmission.h"
#include "transport/TransportLoss.h"
#include "transport/records/CalcList.h"
#include "transport/records/Ccalc.h"

namespace {

struct ValueCase {
  const char* name;
  double value;
  bool percent;
  const char* format;
  std::string text;
};
PRINT_CASE_AS_NAME(ValueCase)

class ResultValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ResultValue, FormatChosenFromTheUnscaledValue) {
  EXPECT_EQ(ResultValueText(GetParam().value, GetParam().percent, GetParam().format), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ResultValue,
    ::testing::Values(ValueCase{"HalfIsFiftyPercent", 0.5, true, "%.2f", "50"},
                      ValueCase{"SmallShareInThreeDecimals", 0.005, true, "%.2f", "0.5"},
                      ValueCase{"TinyShareInExponentForm", 0.000003, true, "%.2f", "3e-4"},
                      ValueCase{"ZeroInThreeDecimals", 0.0, true, "%.2f", "0"},
                      ValueCase{"WholeTransmission", 1.0, true, "%.3f", "100"},
                      ValueCase{"RateInItsOwnFormat", 123.0, false, "%.2e", "1.23e+2"},
                      ValueCase{"LargeEnergyInExponentForm", 1500.0, false, "%.2f", "1.5e+3"},
                      ValueCase{"EnergyInItsOwnFormat", 250.0, false, "%.2f", "250"}),
    CaseName());

TEST(DecayStatus, NamesAndBranching) {
  EXPECT_EQ(DecayStatusText(-1), "Toroidal");
  EXPECT_EQ(DecayStatusText(15), "Unbound");
  EXPECT_EQ(DecayStatusText(17), "Beta- and Beta-n decay");
  EXPECT_TRUE(HasTwoDecayModes(17));
  EXPECT_FALSE(HasTwoDecayModes(3));
  EXPECT_EQ(BranchingText(-777), "50%, 50%");
  EXPECT_EQ(BranchingText(0.25), "25%, 75%");
  EXPECT_EQ(BranchingText(1.5), "100%, 0%");
}

// Records the dialogs and pages the window asks for.
class RecordingServices : public NucleusWindowServices {
 public:
  explicit RecordingServices(std::vector<std::string>& log) : log_(log) {}
  void RunTransmissionAnalysis(TWindow*, const Ccalc& r) override {
    log_.push_back("analysis " + r.GetName(0));
  }
  void RunNuclideDatabase(TWindow*) override { log_.push_back("database " + CurrentNucleus.GetName(0)); }
  bool OpenWebPage(const std::string& address) override {
    log_.push_back(address);
    return true;
  }

 private:
  std::vector<std::string>& log_;
};

class NucleusWindow : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    ClearCalcList();
    ResetNuclideCodeTables();
    UserCrossSectionList.Clear();
    SetIsoTableCode(sn132_, 3);
    SetNucleusWindowServices(std::make_unique<RecordingServices>(log_));
  }
  void TearDown() override {
    SetNucleusWindowServices(nullptr);
    ResetExternalLinks();
    ClearCalcList();
    ResetNuclideCodeTables();
    FreshLine::TearDown();
  }
  void Store(const Creglage& nucleus, int mechanism, double transmission) {
    Ccalc record(nucleus.GetZ(), nucleus.GetN());
    record.EnsureResultRow();
    record.Row()[kColumnMechanism] = mechanism;
    record.Row()[kColumnRate] = 1234.0;
    record.Row()[kColumnAllReactionsTotal] = 5000.0;
    record.Row()[kColumnTotalTransmission] = transmission;
    CalcList.Append(record);
  }
  std::vector<std::string> Lines(const Creglage& nucleus, int kind) {
    window_ = std::make_unique<TShowCalc>(nullptr, nucleus, kind);
    window_->Create();
    return window_->Lines();
  }
  static std::string Labelled(const std::vector<std::string>& lines, const std::string& label) {
    for (const std::string& line : lines)
      if (line.size() > 1 && line.compare(1, label.size(), label) == 0) return line;
    return {};
  }

  Creglage sn132_{50, 82};
  std::vector<std::string> log_;
  std::unique_ptr<TShowCalc> window_;
};

// The words a record shows in place of a number, in its statistics window and its chart cell.
TEST_F(NucleusWindow, WordsInPlaceOfNumbersSayTheBeamHasNoCrossSectionAndABlockWasNotReached) {
  const Cproj savedBeam = GlobalProjectile;
  GlobalProjectile.SetNuclide(20, 28, 20);
  Ccalc beam(20, 28);
  beam.SetBeamFlag(1);
  Ccalc fragment(16, 26);
  fragment.SetReactionMechanism(0);
  Ccalc cutShort(16, 26);
  cutShort.NoteTransportReach(kHeadColumns + 2, false);
  struct Row {
    const char* name;
    const Ccalc& record;
    int column;
    const char* word;
  };
  const Row rows[] = {
      {"the beam's cross section", beam, kColumnCrossSectionTarget, "beam"},
      {"the beam's rate", beam, kColumnRate, ""},
      {"a fragment's cross section", fragment, kColumnCrossSectionTarget, ""},
      {"a block reached", cutShort, kHeadColumns + 1, ""},
      {"a block not reached", cutShort, kHeadColumns + 2, "-"},
      {"the total of a walk cut short", cutShort, kColumnTotalTransmission, "-"},
      {"the energy behind a target reached", cutShort, kColumnEnergyAfterTarget, ""},
  };
  for (const Row& row : rows) EXPECT_EQ(ResultColumnWord(row.record, row.column), row.word) << row.name;
  GlobalProjectile = savedBeam;
}

TEST_F(NucleusWindow, ThreeRecordsGiveThreeValueColumnsAndTotals) {
  for (int mechanism : {0, 1, 2}) Store(sn132_, mechanism, 0.5);
  const auto lines = Lines(sn132_, kShowCalcFull);
  EXPECT_EQ(window_->RecordCount(), 3);
  const std::string reaction = Labelled(lines, "Reaction");
  ASSERT_FALSE(reaction.empty());
  EXPECT_EQ(reaction.substr(35, 6), "FusFis");
  EXPECT_EQ(reaction.substr(45, 6), "FusRes");
  EXPECT_EQ(reaction.substr(55, 8), "ProjFrag");
  const std::string transmission = Labelled(lines, "Total ion transmission");
  EXPECT_EQ(transmission.substr(35, 2), "50");
  EXPECT_EQ(transmission.substr(45, 2), "50");
  EXPECT_EQ(transmission.substr(55, 2), "50");
  EXPECT_FALSE(Labelled(lines, "All reactions total isotope rate").empty());
  EXPECT_TRUE(Labelled(lines, "Total: All reactions").empty());
  EXPECT_EQ(window_->GetCaption(), "statistics:  132Sn");
  EXPECT_EQ(lines[1].substr(3, 5), "132Sn");
  EXPECT_EQ(lines[1].substr(19, 11), "Beta- decay");
  EXPECT_NE(lines[1].find("(Z=50, N=82)        Tin"), std::string::npos);
}

TEST_F(NucleusWindow, OneRecordShowsTheAllReactionsRowAndBlockRows) {
  Store(sn132_, 0, 0.005);
  const auto lines = Lines(sn132_, kShowCalcFull);
  EXPECT_TRUE(Labelled(lines, "All reactions total isotope rate").empty());
  EXPECT_EQ(Labelled(lines, "Total: All reactions").substr(35, 5), "5e+3");
  EXPECT_EQ(Labelled(lines, "Total ion transmission").substr(35, 3), "0.5");
  const std::string target = Labelled(lines, "Target");
  ASSERT_FALSE(target.empty());
  EXPECT_EQ(target[0], '_');
  EXPECT_EQ(target.substr(24, 3), "(%)");
}

TEST_F(NucleusWindow, IsolMethodLabelsTheCrossSectionRowAsIntensityCoefficient) {
  MechanismOptions.reaction = 8;
  Store(sn132_, 8, 0.5);
  const auto lines = Lines(sn132_, kShowCalcFull);
  MechanismOptions.reaction = 0;
  EXPECT_FALSE(Labelled(lines, "Intensity Coefficient").empty());
  EXPECT_TRUE(Labelled(lines, "X-Section in target").empty());
}

struct ZeroCase {
  const char* name;
  int code;
  int showUnbound;
  bool specialLine;
  std::string special;
};
PRINT_CASE_AS_NAME(ZeroCase)

class ZeroTransmission : public NucleusWindow, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(ZeroTransmission, NoticeAndSpecialCase) {
  const ZeroCase& c = GetParam();
  const Creglage nucleus(40, 90);
  SetIsoTableCode(nucleus, c.code);
  MechanismOptions.showUnbound = c.showUnbound;
  const auto lines = Lines(nucleus, kShowCalcFull);
  MechanismOptions.showUnbound = 0;
  EXPECT_TRUE(window_->HasNoRecords());
  EXPECT_EQ(lines[2], "_Transmission of this isotope is 0!");
  if (c.specialLine)
    EXPECT_EQ(lines[3], c.special);
  else
    EXPECT_NE(lines[3].rfind("_Special case", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ZeroTransmission,
    ::testing::Values(
        ZeroCase{"UnboundHidden", 15, 0, true,
                 "_Special case: Unbound isotope!  See \"isotope show options\"."},
        ZeroCase{"UnboundShown", 15, 1, false, ""},
        ZeroCase{"NotInTheChart", 0, 0, true, "_Special case: Isotope does not exist!"},
        ZeroCase{"Radioactive", 3, 0, false, ""}),
    CaseName());

// A nucleus the transport lost says where and why, under the notice.
TEST_F(NucleusWindow, ZeroTransmissionSaysWhyTheTransportLostTheNucleus) {
  const Creglage nucleus(18, 26);
  SetIsoTableCode(nucleus, 3);
  LastTransportLoss = {};
  LastTransportLoss.kind = TransportLoss::kLostAtBlock;
  LastTransportLoss.Z = 18;
  LastTransportLoss.N = 26;
  LastTransportLoss.block = "Dipole 1";
  LastTransportLoss.beyondMomentumRange = true;
  LastTransportLoss.acceptedLow = 16002.4;
  LastTransportLoss.acceptedHigh = 16759.6;
  LastTransportLoss.computedLow = 10965.2;
  LastTransportLoss.computedHigh = 15971.9;
  const auto lines = Lines(nucleus, kShowCalcFull);
  ResetTransportLoss();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[2], "_Transmission of this isotope is 0!");
  EXPECT_EQ(lines[3], "_Lost at Dipole 1: beyond the computed momentum range.");
  EXPECT_EQ(lines[4], "_Dipole 1 accepts 16002 to 16760 MeV/c,");
  EXPECT_EQ(lines[5], "_the momenta computed before it reach 10965 to 15972 MeV/c.");
  // Another nucleus's loss says nothing here.
  const auto other = Lines(Creglage(18, 27), kShowCalcFull);
  EXPECT_NE(other[3].rfind("_Lost at", 0), 0u);
}

TEST_F(NucleusWindow, InformationKindLeavesOutTheResults) {
  Store(sn132_, 0, 0.5);
  Store(sn132_, 1, 0.5);
  const auto lines = Lines(sn132_, kShowCalcInformation);
  EXPECT_EQ(window_->Button(CM_SHOWCALC_TRANSM_ANALYSIS), nullptr);
  EXPECT_TRUE(Labelled(lines, "All reactions total isotope rate").empty());
  EXPECT_TRUE(Labelled(lines, "Reaction").empty());
  EXPECT_TRUE(Labelled(lines, "  Q1(").empty());
  for (const std::string& line : lines) EXPECT_EQ(line.find("Total transmission includes"), std::string::npos);
  EXPECT_FALSE(Labelled(lines, "Q-reaction").empty());
}

TEST_F(NucleusWindow, ChargeStatesOfEveryRecord) {
  Store(sn132_, 0, 0.5);
  const auto lines = Lines(sn132_, kShowCalcFull);
  std::string stage;
  for (const std::string& line : lines)
    if (line.compare(3, 3, "Q1(") == 0) stage = line;
  ASSERT_FALSE(stage.empty());
  EXPECT_EQ(stage.substr(35, 3), "50 ");
}

TEST_F(NucleusWindow, ButtonsStackAndAct) {
  Store(sn132_, 0, 0.5);
  Lines(sn132_, kShowCalcFull);
  TMyButton* analysis = window_->Button(CM_SHOWCALC_TRANSM_ANALYSIS);
  TMyButton* print = window_->Button(CM_LISTSHOW_PRINT);
  ASSERT_NE(analysis, nullptr);
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(analysis->GetWindowRect().top, 2);
  EXPECT_EQ(print->GetWindowRect().top, 29);
  EXPECT_EQ(window_->Button(CM_SHOWCALC_ELEMENT_PAGE)->GetCaption(), "Chemistry - Sn");
  EXPECT_EQ(window_->Button(CM_SHOWCALC_DISCOVERY), nullptr);
  ExternalLinks.nuclidePages[kElementPage] = "https://elements.invalid/{lsymbol}.html";
  ExternalLinks.nuclidePages[kNuclideTablePage] = "https://isotopes.invalid/toi/nuclide.asp?iZA={ZA}";
  window_->EvCommand(CM_SHOWCALC_TRANSM_ANALYSIS);
  window_->EvCommand(CM_SHOWCALC_DATABASE);
  window_->EvCommand(CM_SHOWCALC_ELEMENT_PAGE);
  window_->EvCommand(CM_SHOWCALC_WEB_NUCLIDE_TABLE);
  ASSERT_EQ(log_.size(), 4u);
  EXPECT_EQ(log_[0], "analysis 132Sn");
  EXPECT_EQ(log_[1], "database 132Sn");
  EXPECT_EQ(log_[2], "https://elements.invalid/sn.html");
  EXPECT_EQ(log_[3], "https://isotopes.invalid/toi/nuclide.asp?iZA=500132");
}

// No outside server is contacted before the user names it: every page button of a window
// without [Links] addresses says which key to set and opens nothing.
TEST_F(NucleusWindow, PagesWithoutAnAddressNameTheirKeyAndOpenNothing) {
  win::ScriptedMessageBox messages;
  Store(sn132_, 0, 0.5);
  Lines(sn132_, kShowCalcFull);
  const struct {
    int command;
    const char* key;
  } buttons[] = {{CM_SHOWCALC_WEB_ELEMENT_CHART, "ElementChart"},
                 {CM_SHOWCALC_WEB_NUCLIDE_CENTER, "NuclideCentre"},
                 {CM_SHOWCALC_WEB_NUCLIDE_INFO, "NuclideInfo"},
                 {CM_SHOWCALC_WEB_NUCLIDE_TABLE, "NuclideTable"},
                 {CM_SHOWCALC_ELEMENT_PAGE, "ElementPage"}};
  for (const auto& button : buttons) {
    SCOPED_TRACE(button.key);
    window_->EvCommand(button.command);
    ASSERT_FALSE(messages.Messages().empty());
    EXPECT_EQ(messages.Messages().back().caption, "Not set up");
    EXPECT_NE(messages.Messages().back().text.find(std::string("\"") + button.key + "\""), std::string::npos);
  }
  EXPECT_TRUE(log_.empty());
}

TEST_F(NucleusWindow, UserCrossSectionsOfTheNucleus) {
  UserCrossSectionList.AddRow(sn132_, 2.5e-3, 1e-4, 0);
  UserCrossSectionList.AddRow(Creglage(50, 80), 1.0, 0.1, 0);
  const auto lines = Lines(sn132_, kShowCalcInformation);
  EXPECT_TRUE(std::find(lines.begin(), lines.end(),
                        "+N=0    user cross section : 2.50e-03(1.00e-04)mb for Projectile Fragmentation   ") !=
              lines.end());
  UserCrossSectionList.Clear();
  const auto none = Lines(sn132_, kShowCalcInformation);
  EXPECT_TRUE(std::find(none.begin(), none.end(), " No user cross sections were found for this isotope") !=
              none.end());
}

TEST_F(NucleusWindow, DatabaseRecordGivesMassesHalfLifeAndBranching) {
  TemporaryFolder folder;
  NuclideRow sn;
  sn.Z = 50;
  sn.N = 82;
  sn.massExcess = "-76.5469";
  sn.massExcessError = "0.0021";
  sn.halfLife = "39.7";
  sn.halfLifeUnit = "s";
  sn.halfLifeError = "0.8";
  WriteNuclideDatabase(folder / "nuclides.dbf", {sn});
  OpenDatabase(NuclideDatabase, folder / "nuclides.dbf");
  SetIsoTableCode(sn132_, 17);
  const auto lines = Lines(sn132_, kShowCalcInformation);
  CloseNuclearDatabases();
  const std::string mass = Labelled(lines, "Mass excess, [MeV]");
  ASSERT_FALSE(mass.empty());
  EXPECT_EQ(mass.substr(24, 9), "-76.5469 ");
  EXPECT_EQ(mass.substr(43), "0.0021");
  const std::string halfLife = Labelled(lines, "T 1/2");
  EXPECT_EQ(halfLife.substr(24, 7), "39.7 s ");
  EXPECT_EQ(halfLife.substr(43), "0.8");
  EXPECT_EQ(Labelled(lines, "Branching").substr(24), "50%, 50%");
  EXPECT_TRUE(Labelled(lines, "Information for this isotope is absent").empty());
}

// Without a database record the window says where the masses come from; the formula is named
// as the mass-model list names it.
TEST_F(NucleusWindow, MassesWithoutADatabaseRecordNameTheirSource) {
  std::unique_ptr<s_mass> saved = std::move(GlobalMass);
  GlobalMass = std::make_unique<s_mass>(kMassMethodCalculationOnly, kMassDataBaseEvaluated, 1, "");
  const auto formulaOnly = Lines(sn132_, kShowCalcInformation);
  GlobalMass = std::make_unique<s_mass>(kMassMethodDatabase, kMassDataBaseEvaluated, 2, "");
  const auto withDatabase = Lines(sn132_, kShowCalcInformation);
  GlobalMass = std::move(saved);
  EXPECT_FALSE(Labelled(formulaOnly, "LDM #1: Myers-Swiatecki is used to get masses").empty());
  EXPECT_FALSE(Labelled(withDatabase, "Database(0 - AME2020 (database)) + LDM #2 is used to get masses").empty());
}

TEST_F(NucleusWindow, AnalysisTakesTheRecordShownAfterTheResultListChanged) {
  Store(sn132_, 0, 0.5);
  Lines(sn132_, kShowCalcFull);
  ClearCalcList();
  Store(Creglage(50, 83), 0, 0.7);  // another nuclide where the window's record was
  window_->EvCommand(CM_SHOWCALC_TRANSM_ANALYSIS);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "analysis " + sn132_.GetName(0));
  ClearCalcList();
  window_->EvCommand(CM_SHOWCALC_TRANSM_ANALYSIS);  // and after a clear
  EXPECT_EQ(log_.back(), "analysis " + sn132_.GetName(0));
}

// The statistics window and its "Transm.Analysis" tell the same of every block: the figure of a
// block the calculation transported, "-" for one it did not reach. 44Ar through a dipole that
// accepts +-1 % of the momentum, calculated as the chart's right click does.
struct AgreementCase {
  const char* name;
  double brho;         // [T m]; 0: tuned on 44Ar at 135 MeV/u
  double sigma;        // [mb]
  double minimalRate;  // [pps]
  int chargeStates;    // the charge-state option
  int figures;         // how many of target, stripper and dipole show a figure
};
PRINT_CASE_AS_NAME(AgreementCase)

class WindowsOfANucleus : public ShortLine, public ::testing::WithParamInterface<AgreementCase> {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    dipole_ = Dipole();
    OPTICAL_MATRIX& m = dipole_->OwnMatrix();
    for (int i = 0; i < OPTICAL_MATRIX::kSize; ++i)
      for (int j = 0; j < OPTICAL_MATRIX::kSize; ++j) m[i][j] = i == j ? 1.0 : 0.0;
    m[0][5] = 20.0;  // [mm/%]
    dipole_->GetComponentX().slit.SetInterval(-20.0, 20.0, false, 0);
    dipole_->GetComponentX().slit.SetUse(true);
    Finish();
  }
  void TearDown() override {
    FlushPostedMessages();
    ShortLine::TearDown();
  }
  BLOCK_D* dipole_ = nullptr;
};

TEST_P(WindowsOfANucleus, AgreeOnEveryBlock) {
  const AgreementCase& c = GetParam();
  Creglage argon(18, 26);
  SetIsoTableCode(argon, 3);
  UserCrossSectionList.AddRow(argon, c.sigma, 0.0, 0);
  MechanismOptions.minimalRate = c.minimalRate;
  MechanismOptions.chargeStateOption = c.chargeStates;
  dipole_->SetBrho(c.brho > 0 ? c.brho : BrhoFromMomentum(MomentumFromEnergy(argon, 135.0, 0), 18));
  RecomputeLineOptics();
  CurrentNucleus = argon;
  CalcNucleusTransmission(nullptr, 0, false);

  TShowCalc window(nullptr, argon, kShowCalcFull);
  ASSERT_TRUE(window.Create());
  const std::vector<std::string> lines = window.Lines();
  TShowRateDlg analysis(nullptr, &argon);
  ASSERT_TRUE(analysis.Create());
  int figures = 0;
  for (const BLOCK* block : {static_cast<const BLOCK*>(BlockLine.target), static_cast<const BLOCK*>(BlockLine.stripper),
                             static_cast<const BLOCK*>(dipole_)}) {
    SCOPED_TRACE(block->GetName());
    std::string row;
    for (const std::string& line : lines)
      if (line.compare(1, block->GetName().size() + 1, block->GetName() + " ") == 0) row = line;
    ASSERT_GT(row.size(), 35u);
    const std::string shown = row.substr(35, row.find(' ', 35) - 35);
    auto* list = analysis.ControlById<TComboBox>(IDC_STAT_BLOCK_LIST);
    for (int entry = 0; entry < list->GetCount(); ++entry)
      if (StatisticsBlockAt(entry) == block) list->SetSelIndex(entry);
    analysis.FillStatistics();
    const std::string told = analysis.ControlById<TStatic>(IDC_STAT_INTO_TOTAL)->GetText();
    if (shown == "-") {
      EXPECT_EQ(told, "-");
    } else {
      ++figures;
      ASSERT_NE(told, "-");
      EXPECT_NEAR(std::stod(told), std::stod(shown), 0.01);
    }
  }
  EXPECT_EQ(figures, c.figures);
}

INSTANTIATE_TEST_SUITE_P(
    Calculations, WindowsOfANucleus,
    ::testing::Values(AgreementCase{"Transported", 0.0, 1.0, 0.0, 0, 3},
                      AgreementCase{"LostAtTheDipole", 6.0, 1.0, 0.0, 0, 3},
                      AgreementCase{"BelowTheMinimalRate", 0.0, 1.0, 1e30, 0, 2},
                      AgreementCase{"CrossSectionTooSmall", 0.0, 0.0, 0.0, 0, 0},
                      AgreementCase{"CrossSectionTooSmallWithChargeStates", 0.0, 0.0, 0.0, 1, 0},
                      AgreementCase{"LostWithChargeStates", 6.0, 1.0, 0.0, 1, 3}),
    CaseName());

TEST(NucleusWebAddress, TemplatesTakeTheNuclide) {
  const Creglage ca48(20, 28);
  EXPECT_EQ(NuclideWebAddress("z={Z}&n={N}&a={A}&za={ZA}&{symbol}&{lsymbol}&{name}&{lname}", ca48),
            "z=20&n=28&a=48&za=200048&Ca&ca&48Ca&48ca");
}

}  // namespace

// After a change of the set-up the full kind keeps its results but says, in its caption and
// first line, that they are out of date; once the nucleus is calculated again (the chart's
// notice), it shows the new records without the mark.
TEST_F(NucleusWindow, ResultsOfAnEarlierSetupAreMarkedUntilCalculatedAgain) {
  Store(sn132_, 0, 0.5);
  const auto before = Lines(sn132_, kShowCalcFull);
  const std::string transmission = Labelled(before, "Total ion transmission");
  ASSERT_NE(transmission.find("50"), std::string::npos) << transmission;

  ClearCalcList();  // as the main window does with a change of the set-up
  CountSetupChange();
  TellSetupWatchers();
  EXPECT_TRUE(window_->IsOutOfDate());
  EXPECT_EQ(window_->GetCaption(), "statistics:  132Sn  (out of date)");
  const auto marked = window_->Lines();
  ASSERT_EQ(marked.size(), before.size());
  EXPECT_EQ(marked[0], " Out of date: the set-up changed. Right-click 132Sn to calculate it anew.");
  EXPECT_TRUE(std::equal(marked.begin() + 1, marked.end(), before.begin() + 1)) << "the results themselves stay";

  window_->EvCommand(kCmIsoTableChanged);  // the list holds no record of the nucleus yet
  EXPECT_TRUE(window_->IsOutOfDate());
  Store(sn132_, 0, 0.25);
  window_->EvCommand(kCmIsoTableChanged);
  EXPECT_FALSE(window_->IsOutOfDate());
  EXPECT_EQ(window_->GetCaption(), "statistics:  132Sn");
  EXPECT_EQ(window_->Lines()[0].find("Out of date"), std::string::npos);
  EXPECT_NE(Labelled(window_->Lines(), "Total ion transmission").find("25"), std::string::npos);
}

// The information kind shows no results: it is built anew at once.
TEST_F(NucleusWindow, InformationKindFollowsAChangedSetup) {
  const auto before = Lines(sn132_, kShowCalcInformation);
  UserCrossSectionList.AddRow(sn132_, 2.5e-3, 1e-4, 0);
  CountSetupChange();
  TellSetupWatchers();
  EXPECT_FALSE(window_->IsOutOfDate());
  EXPECT_EQ(window_->GetCaption(), "statistics:  132Sn");
  const auto after = window_->Lines();
  EXPECT_TRUE(std::find(after.begin(), after.end(), " No user cross sections were found for this isotope") ==
              after.end());
  EXPECT_EQ(after.size(), before.size());
}

// A nucleus has one window: asked again, the open one is built anew and raised; the full kind
// adds its analysis button above the others, a double click (information) leaves a full window
// as it is.
TEST_F(NucleusWindow, OneWindowForANucleus) {
  TWindow parent(nullptr, "parent");
  ASSERT_TRUE(parent.Create());
  const auto windowsOf = [&parent] {
    int count = 0;
    for (TWindow* child : parent.Children()) count += dynamic_cast<TShowCalc*>(child) != nullptr;
    return count;
  };
  TShowCalc* information = ShowNucleusWindow(&parent, sn132_, kShowCalcInformation);
  ASSERT_NE(information, nullptr);
  EXPECT_EQ(information->Button(CM_SHOWCALC_TRANSM_ANALYSIS), nullptr);

  Store(sn132_, 0, 0.5);
  EXPECT_EQ(ShowNucleusWindow(&parent, sn132_, kShowCalcFull), information);
  EXPECT_EQ(information->GetKind(), kShowCalcFull);
  TMyButton* analysis = information->Button(CM_SHOWCALC_TRANSM_ANALYSIS);
  ASSERT_NE(analysis, nullptr);
  EXPECT_EQ(analysis->GetWindowRect().top, 2);
  EXPECT_EQ(information->Button(CM_LISTSHOW_PRINT)->GetWindowRect().top, 29);
  EXPECT_FALSE(Labelled(information->Lines(), "Total ion transmission").empty());
  information->EvCommand(CM_SHOWCALC_TRANSM_ANALYSIS);
  EXPECT_EQ(log_, std::vector<std::string>{"analysis 132Sn"});

  EXPECT_EQ(ShowNucleusWindow(&parent, sn132_, kShowCalcInformation), information);
  EXPECT_EQ(information->GetKind(), kShowCalcFull);
  EXPECT_EQ(windowsOf(), 1);
  TShowCalc* other = ShowNucleusWindow(&parent, Creglage(50, 83), kShowCalcInformation);
  EXPECT_NE(other, information);
  EXPECT_EQ(windowsOf(), 2);
  // A window the user closed is not raised again.
  information->CloseWindow();
  EXPECT_NE(ShowNucleusWindow(&parent, sn132_, kShowCalcFull), information);
}
