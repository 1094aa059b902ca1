// The results report's lines: the reaction-model lines of projectile fragmentation, the
// charge-state correction and secondary-reaction lines, and the tables written for a small list
// of results.

#include "documents/commands/ResultsReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <cmath>
#include <string>
#include <vector>

#include "documents/commands/ReportText.h"
#include "physics/LeonChargeStates.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/Progress.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockFactory.h"
#include "separator/BlockWedge.h"
#include "settings/EvaporationSettings.h"
#include "settings/IdentPlotSettings.h"
#include "tests/documents/commands/DocumentCommandsFixture.h"
#include "tests/physics/NuclearDataFixtures.h"
#include "transport/records/CalcList.h"

namespace {

// The text from the first line beginning with first up to the line end before the line
// beginning with end (the whole rest when end is not found).
std::string LinesBetween(const std::string& report, const std::string& first, const std::string& end) {
  const std::size_t start = report.find(first);
  if (start == std::string::npos) return "(missing: " + first + ")";
  const std::size_t stop = report.find(end, start + first.size());
  return report.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
}

struct ModelLinesRow {
  const char* name;
  std::function<void(MechanismOptionsRecord&)> settings;
  const char* lines;
};

class ModelLinesTest : public DocumentCommandsTest, public testing::WithParamInterface<ModelLinesRow> {};

TEST_P(ModelLinesTest, FollowTheVelocityAndMomentumModels) {
  GetParam().settings(MechanismOptions);
  EXPECT_EQ(ReportModelLines(), GetParam().lines);
}

const ModelLinesRow kModelLinesRows[] = {
    {"ConstantGoldhaber", [](MechanismOptionsRecord&) {},
     "\n         Mechanism : Vopt/Vbeam=1.000       Momentum=Goldhaber"
     "\n                   : Velocity options - Exceed=Yes  g=0.950 MeV/fm^2"
     "\n                   : Momentum options - Coulomb energy=No       Projectile mass=No"
     "\n                   : Sigma0=90.0  SigmaD=200.0  SigmaM=87.0 Sigma0conv=91.5 MeV/c"
     "\n                   : Asymmetry=0.000 %"},
    {"BorrelMorrisseyWithCorrections",
     [](MechanismOptionsRecord& m) {
       m.velocityModel = 1;
       m.borrelBindingEnergy = 9.5;
       m.borrelShift = -0.0125;
       m.velocityExceed = 0;
       m.momentumModel = 1;
       m.momentumCorrections = {1, 0};
       m.momentumAsymmetry = 2.5;
     },
     "\n         Mechanism : Vopt/Vbeam=Borrel       Momentum=Morrissey"
     "\n                   : BindingEnergy=9.500 MeV    Shift of VV0 calc=-0.0125"
     "\n                   : Velocity options - Exceed=No  g=0.950 MeV/fm^2"
     "\n                   : Momentum options - Coulomb energy=Yes       Projectile mass=No"
     "\n                   : Sigma0=90.0  SigmaD=200.0  SigmaM=87.0 Sigma0conv=91.5 MeV/c"
     "\n                   : Asymmetry=2.500 %"},
    {"RamiFriedman",
     [](MechanismOptionsRecord& m) {
       m.velocityModel = 2;
       m.ramiPrefragment = 0;
       m.momentumModel = 2;
       m.friedmanEnergyMode = 0;
       m.friedmanCoulomb = 0;
     },
     "\n         Mechanism : Vopt/Vbeam=Rami       Momentum=Friedman"
     "\n                   : Velocity options - Exceed=Yes  g=0.950 MeV/fm^2  prefragment=No"
     "\n                   : Sigma0=90.0  SigmaD=200.0  SigmaM=87.0 Sigma0conv=91.5 MeV/c"
     "\n                   : mode=Energy from Qg   prefragment=Yes   coulomb=No"
     "\n                   : Asymmetry=0.000 %"},
    {"ConvolutionBothTerms",
     [](MechanismOptionsRecord& m) {
       m.velocityModel = 3;
       m.momentumModel = 3;
       m.convolutionMethod = 2;
     },
     "\n         Mechanism : Vopt/Vbeam=Convolution       Momentum=Convolution"
     "\n                   : Velocity options - Exceed=Yes  g=0.950 MeV/fm^2"
     "\n                   : Sigma0=90.0  SigmaD=200.0  SigmaM=87.0 Sigma0conv=91.5 MeV/c"
     "\n                   : mode=Qg + dSurface     coef=2.9360     shift=0.1526"},
    {"FusionHasNoModelLines", [](MechanismOptionsRecord& m) { m.reaction = 1; }, ""},
};

INSTANTIATE_TEST_SUITE_P(Models, ModelLinesTest, testing::ValuesIn(kModelLinesRows),
                         [](const testing::TestParamInfo<ModelLinesRow>& row) { return std::string(row.param.name); });

// The lines joined, each with its line end.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The transmission table from its top rule to its bottom rule.
std::string TransmissionTable(const std::string& report) {
  const std::string title = "Calculated by \"Distribution\" method\n\n";
  const std::size_t start = report.find(title);
  const std::size_t end = report.find("\n\n\n                    ALMOST");
  if (start == std::string::npos || end == std::string::npos) return "(no table)";
  return report.substr(start + title.size(), end + 1 - start - title.size());
}

// A set-up of target and stripper with the nuclide database of the build (for the half-lives),
// fresh plot settings and charge-state coefficients.
class ResultsReportTest : public DocumentCommandsTest {
 protected:
  void SetUp() override {
    DocumentCommandsTest::SetUp();
    OpenDatabase(NuclideDatabase, BuiltNuclideDatabase());
  }
  void TearDown() override {
    CloseNuclearDatabases();
    ResetLeonCoefficients();
    ResetIdentPlotSettings();
    DocumentCommandsTest::TearDown();
  }

  // A result of the nuclide with the rate [pps], target cross section [mb] and transmissions
  // (fractions) of the whole line, the target and the stripper.
  static Ccalc Result(int Z, int N, double rate, double total, double target, double stripper) {
    Ccalc record(Z, N);
    record.SetReactionMechanism(0);
    record.SetResult(kColumnRate, rate);
    record.SetResult(kColumnCrossSectionTarget, 2.5);
    record.SetResult(kColumnTotalTransmission, total);
    record.SetResult(LineTarget()->GetFirstColumn(), target);
    record.SetResult(LineStripper()->GetFirstColumn(), stripper);
    return record;
  }
  static void SetTargetCoefficient(Ccalc& record, double coefficient) {
    record.SetResult(LineTarget()->GetFirstColumn() + 8, coefficient);
  }
};

// 11Be and 12Be: 13.76 s and 21.46 ms (NUBASE2020).
TEST_F(ResultsReportTest, RowsShowTransmissionsAndHalfLives) {
  CalcList.Append(Result(4, 7, 1.5e3, 1.0, 1.0, 0.05));
  CalcList.Append(Result(4, 8, 2.0e1, 0.25, 0.5, 0.9997));
  const std::string report = WriteResultsReport("/w/run.zad", kResultsTransmission);
  const std::string rule(58, '=');
  EXPECT_EQ(TransmissionTable(report),
            Lines({rule, "| A Z |Re|  Rate  | Total* |   CS   |Targe|Strip|  T 1/2 |",
                   "|     |  |  (pps) | Trans% |  (mb)  |trans|trans|   sec  |",
                   "|-----|--|--------|--------|--------|-----|-----|--------|",
                   "| 12Be|FA|2.00e+01|2.50e+01|2.50e+00|50.00|100.0|2.15e-02|",
                   "| 11Be|FA|1.50e+03|1.00e+02|2.50e+00| 100 |5.000|1.38e+01|", rule}));
  EXPECT_TRUE(report.ends_with(rule + "\n\n\n                    ALMOST : 1.5e+03 pps"));
  EXPECT_EQ(report.find("Table 1."), std::string::npos);
}

// A list that a stopped area or All nuclei left says where it stopped after the set-up, and its
// sum of rates is that of the nuclei calculated, also when it is empty; Esc in the report itself
// adds its own line.
TEST_F(ResultsReportTest, AListThatAStopLeftSaysWhereItStopped) {
  // A run over 12Be down to 4Be that calculated 12Be and 11Be.
  std::vector<Celement> intended;
  for (int N = 8; N >= 0; --N) intended.emplace_back(4, N);
  const std::string note = "Stopped at 10Be (nucleus 3 of 9; 22% done): the nuclei from there on were not calculated";
  CalcList.NoteStoppedRun(intended, 2);
  const std::string empty = WriteResultsReport("/w/run.zad", kResultsTransmission);
  EXPECT_TRUE(empty.ends_with("\n*** " + note + " ***\n\n                    No nucleus calculated: the result list "
                              "is empty.\n"))
      << empty;
  CalcList.Append(Result(4, 7, 1.5e3, 1.0, 1.0, 0.05));
  CalcList.Append(Result(4, 8, 2.0e1, 0.25, 0.5, 0.9997));
  int polls = 0;
  const win::EscapeKeyPoller previous = win::SetEscapeKeyPoller([&] { return ++polls == 2; });
  const std::string report = WriteResultsReport("/w/run.zad", kResultsTransmission);
  win::SetEscapeKeyPoller(previous);
  const std::size_t stop = report.find("\n*** " + note + " ***\n");
  ASSERT_NE(stop, std::string::npos) << report;
  EXPECT_LT(stop, report.find("*** Stopped by the user after 1 of 2 table rows"));
  EXPECT_LT(report.find("*** Stopped by the user"), report.find("Transmission and Rate"));
  EXPECT_TRUE(report.ends_with("ALMOST : 1.5e+03 pps of the nuclei calculated before the stop")) << report;
}

// Each stop that left nuclei out says so in a line of its own, as long as any of them is missing.
TEST_F(ResultsReportTest, EachStopThatLeftNucleiOutHasItsLine) {
  const std::vector<Celement> beryllium = {Celement(4, 8), Celement(4, 7), Celement(4, 6)};
  const std::vector<Celement> lithium = {Celement(3, 6), Celement(3, 5), Celement(3, 4)};
  CalcList.NoteStoppedRun(beryllium, 1);
  CalcList.NoteStoppedRun(lithium, 2);
  CalcList.Append(Result(4, 8, 2.0e1, 0.25, 0.5, 0.9997));
  const std::string report = WriteResultsReport("/w/run.zad", kResultsTransmission);
  EXPECT_NE(report.find("\n\n*** Stopped at 11Be (nucleus 2 of 3; 33% done): the nuclei from there on were not "
                        "calculated ***\n*** Stopped at 7Li (nucleus 3 of 3; 66% done): the nuclei from there on "
                        "were not calculated ***\n"),
            std::string::npos)
      << report;
  CalcList.Append(Result(4, 7, 1.5e3, 1.0, 1.0, 0.05));
  CalcList.Append(Result(4, 6, 1.5e3, 1.0, 1.0, 0.05));
  CalcList.Append(Result(3, 4, 1.5e3, 1.0, 1.0, 0.05));
  const std::string later = WriteResultsReport("/w/run.zad", kResultsTransmission);
  EXPECT_EQ(later.find("*** Stopped at"), std::string::npos) << later;
  EXPECT_EQ(later.find("before the stop"), std::string::npos) << later;
}

// Transmissions that include the target's secondary-reaction coefficient are shown without
// it; the coefficient has a column of its own, "1" when it is close to 1.
TEST_F(ResultsReportTest, SecondaryReactionCoefficientHasItsColumn) {
  TransportServices.secondaryReactionsOption = 1;
  Ccalc doubled = Result(4, 7, 1.5e3, 1.0, 1.0, 1.0);
  SetTargetCoefficient(doubled, 2.0);
  Ccalc nearlyOne = Result(4, 8, 2.0e1, 1.0, 1.0, 1.0);
  SetTargetCoefficient(nearlyOne, 1.003);
  CalcList.Append(doubled);
  CalcList.Append(nearlyOne);
  const std::string report = WriteResultsReport("/w/run.zad", kResultsTransmission);
  const std::string rule(67, '=');
  EXPECT_EQ(TransmissionTable(report),
            Lines({rule, "| A Z |Re|  Rate  | Total* |   CS   |SecReact|Targe|Strip|  T 1/2 |",
                   "|     |  |  (pps) | Trans% |  (mb)  |  coef. |trans|trans|   sec  |",
                   "|-----|--|--------|--------|--------|--------|-----|-----|--------|",
                   "| 12Be|FA|2.00e+01|9.97e+01|2.50e+00|       1|99.70| 100 |2.15e-02|",
                   "| 11Be|FA|1.50e+03|5.00e+01|2.50e+00|2.00e+00|50.00| 100 |1.38e+01|", rule}));
  EXPECT_NE(report.find("pps\n\n* - Total & Target transmissions are decreased by the Secondary Reactions "
                        "coefficient\n"),
            std::string::npos);
}

// In charge-state mode with two stages every nuclide's rows end with its sum row.
TEST_F(ResultsReportTest, ChargeStatesCloseEachNuclideWithItsSum) {
  MechanismOptions.chargeStateOption = 1;
  MechanismOptions.sectionElectrons = {0, 1};
  Ccalc bare = Result(4, 7, 100.0, 1.0, 1.0, 1.0);
  Ccalc hydrogenLike = Result(4, 7, 50.0, 1.0, 1.0, 1.0);
  hydrogenLike.SetStageCharge(1, 3);
  CalcList.Append(hydrogenLike);
  CalcList.Append(Result(4, 8, 20.0, 1.0, 1.0, 1.0));
  CalcList.Append(bare);
  const std::string table = TransmissionTable(WriteResultsReport("/w/run.zad", kResultsTransmission));
  const std::string rule(66, '=');
  EXPECT_EQ(table, Lines({rule, "| A Z |Q1 |Q2 |Re|  Rate  | Total* |   CS   |Targe|Strip|  T 1/2 |",
                          "|     |   |   |  |  (pps) | Trans% |  (mb)  |trans|trans|   sec  |",
                          "|-----|---|---|--|--------|--------|--------|-----|-----|--------|",
                          "| 12Be|  4|  4|FA|2.00e+01|1.00e+02|2.50e+00| 100 | 100 |2.15e-02|",
                          "| 12Be|---|-- Sum|2.00e+01|--------|--------|-----|-----|--------|",
                          "| 11Be|  4|  4|FA|1.00e+02|1.00e+02|2.50e+00| 100 | 100 |1.38e+01|",
                          "| 11Be|  4|  3|FA|5.00e+01|1.00e+02|2.50e+00| 100 | 100 |1.38e+01|",
                          "| 11Be|---|-- Sum|1.50e+02|--------|--------|-----|-----|--------|", rule}));
}

struct SignificantDecimalsRow {
  double x;
  int width;
  int decimals;
};

class SignificantDecimalsTest : public testing::TestWithParam<SignificantDecimalsRow> {};

TEST_P(SignificantDecimalsTest, LeaveRoomForTheIntegerDigits) {
  EXPECT_EQ(SignificantDecimals(GetParam().x, GetParam().width), GetParam().decimals);
}

INSTANTIATE_TEST_SUITE_P(Values, SignificantDecimalsTest,
                         testing::Values(SignificantDecimalsRow{0.0, 7, 0}, SignificantDecimalsRow{-3.0, 7, 0},
                                         SignificantDecimalsRow{0.004, 5, 3}, SignificantDecimalsRow{9.9, 7, 5},
                                         SignificantDecimalsRow{123.4, 7, 3}, SignificantDecimalsRow{123.4, 5, 1},
                                         SignificantDecimalsRow{12345.0, 5, 0}, SignificantDecimalsRow{1234.0, 5, 0}));

// Without the time-of-flight start block the energy tables end after the first title.
TEST_F(ResultsReportTest, MissingTimeOfFlightBlockEndsTheEnergyTables) {
  IdentPlotSettings.tofStart = "M1";
  CalcList.Append(Result(4, 7, 1.5e3, 1.0, 1.0, 1.0));
  const std::string report = WriteResultsReport("/w/run.zad", kResultsEnergies);
  const std::string rule(106, '=');
  const std::string tail = "\n\n" + rule +
                           "\n================== Time of flight, energy and energy loss calculations (3 tables) "
                           "========================\n" +
                           rule + "\n\n\nCalculated by \"Ellipse\" method\n\n" +
                           "                   Table 1.     Time of flight, Energy after stripper\n"
                           "\n  Start of TOF  or   Stop of TOF  is not defined!!!!";
  ASSERT_GE(report.size(), tail.size());
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
  EXPECT_EQ(report.find("Transmission and Rate"), std::string::npos);
}

TEST_F(ResultsReportTest, MethodsAreFollowedByTheCorrectionAndSecondaryReactionLines) {
  EXPECT_EQ(LinesBetween(WriteResultsReport("/w/run.zad", kResultsAll), "\n           Methods", "\n\n"),
            "\n           Methods : Cross Section=2  Charge states=0  EnergyLoss=2  NP=" + std::to_string(NP) +
                "  NPevap=" + std::to_string(EvaporationSettings.pointCount) +
                "\n                   : Secondary reactions=Off");

  MechanismOptions.chargeStateOption = 1;
  MechanismOptions.chargeStateFormula = 1;
  G_LeonD = 1.25;
  G_LeonA = 0.5;
  TransportServices.secondaryReactionsOption = 1;
  const std::string report = WriteResultsReport("/w/run.zad", kResultsAll);
  EXPECT_NE(report.find("NPevap=" + std::to_string(EvaporationSettings.pointCount) +
                        "\n            Correction for charge state distribution - Width=1.250   gZt=0.500\n"
                        "                   : Secondary reactions=On\n"),
            std::string::npos);
  // The model lines stand between the reaction and the methods.
  EXPECT_LT(report.find("            Reaction : Projectile Fragmentation\n\n         Mechanism : "),
            report.find("Methods : "));
}

}  // namespace

namespace {

// The lines of the report from the first line containing `from` on, count of them.
std::vector<std::string> LinesFrom(const std::string& report, const std::string& from, std::size_t count) {
  std::vector<std::string> lines;
  std::size_t start = report.find(from);
  if (start == std::string::npos) return lines;
  start = report.rfind('\n', start) + 1;
  while (lines.size() < count && start < report.size()) {
    const std::size_t end = report.find('\n', start);
    lines.push_back(report.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Target, stripper, a silicon detector "DE", a drift and a silicon stopper "Stopper" (material
// blocks M1 and M2), with the time of flight from the target to the stopper.
class EnergyTablesTest : public ResultsReportTest {
 protected:
  void SetUp() override {
    ResultsReportTest::SetUp();
    GlobalProjectile.SetNuclide(8, 10, 8);
    GlobalProjectile.SetEnergy(100.0);
    BlockLine.target->SetThicknessInUnit(100.0, kMgCm2);
    detector_ = CreateBlock(kBlockMaterial, "DE", nullptr);
    static_cast<BLOCK_Compound*>(detector_)->SetThicknessInUnit(50.0, kMgCm2);
    CreateBlock(kBlockDrift, "Flight", nullptr)->SetLength(kFlightPath, false);
    stopper_ = CreateBlock(kBlockMaterial, "Stopper", nullptr);
    static_cast<BLOCK_Compound*>(stopper_)->SetThicknessInUnit(100.0, kMgCm2);
    Map();
    IdentPlotSettings.tofStart = "T1";
    IdentPlotSettings.tofStop = stopper_->GetLabel();
    Ccalc record = Result(6, 6, 1.0e3, 1.0, 1.0, 1.0);
    record.SetResult(kColumnEnergyAfterTarget, 90.0);
    record.SetResult(kColumnEnergyDeviation, 0.5);
    CalcList.Append(record);
  }

  static constexpr double kFlightPath = 10.0;  // [m]
  BLOCK* detector_ = nullptr;
  BLOCK* stopper_ = nullptr;
};

// The numbers of a table row after its nuclide and reaction cells.
std::vector<double> RowValues(const std::string& row) {
  std::vector<double> values;
  std::size_t cell = row.find("|FA|") + 4;
  while (cell < row.size()) {
    const std::size_t end = row.find('|', cell);
    if (end == std::string::npos) break;
    values.push_back(std::stod(row.substr(cell, end - cell)));
    cell = end + 1;
  }
  return values;
}

TEST_F(EnergyTablesTest, TablesHaveTheirColumns) {
  const std::string report = WriteResultsReport("/w/run.zad", kResultsEnergies);
  const std::string indent(14, ' ');
  const std::vector<std::string> table1 = LinesFrom(report, "Start of TOF = ", 9);
  ASSERT_EQ(table1.size(), 9u);
  EXPECT_EQ(table1[0], indent + "     Start of TOF = Target         Stop of TOF = Stopper");
  EXPECT_EQ(table1[1], indent + "     Acquisition start = Detector     Length = 10.00 m");
  EXPECT_EQ(table1[3], indent + std::string(50, '='));
  EXPECT_EQ(table1[4], indent + "| A Z |Re|   TOF   |  dTOF   |  Energy | dEnergy |");
  EXPECT_EQ(table1[5], indent + "|     |  |  (ns)   |  (ns)   | (MeV/u) | (MeV/u) |");
  EXPECT_EQ(table1[6], indent + "|-----|--|---------|---------|---------|---------|");
  EXPECT_EQ(table1[7].substr(0, indent.size() + 10), indent + "| 12C |FA|");
  EXPECT_EQ(table1[8], table1[3]);

  const std::vector<std::string> table2 = LinesFrom(report, "Table 2.", 9);
  ASSERT_EQ(table2.size(), 9u);
  EXPECT_EQ(table2[2], std::string(10 + 3 * 14, '='));
  EXPECT_EQ(table2[3], "|        |     DE      |   Flight    |   Stopper   |");
  EXPECT_EQ(table2[4], "|--------|-------------|-------------|-------------|");
  EXPECT_EQ(table2[5], "| A Z |Re|E-MeV/u| dE  |E-MeV/u| dE  |E-MeV/u| dE  |");
  EXPECT_EQ(table2[6], "|-----|--|-------|-----|-------|-----|-------|-----|");
  EXPECT_EQ(table2[7].substr(0, 10), "| 12C |FA|");
  EXPECT_EQ(table2[8], std::string(7 + 3 * 14, '='));

  const std::vector<std::string> table3 = LinesFrom(report, "Table 3.", 8);
  ASSERT_EQ(table3.size(), 8u);
  EXPECT_EQ(table3[2], std::string(10 + 2 * 15, '='));
  EXPECT_EQ(table3[3], "|        |      DE      |   Stopper    |");
  EXPECT_EQ(table3[4], "|--------|--------------|--------------|");
  EXPECT_EQ(table3[5], "| A Z |Re| Eloss |dEloss| Eloss |dEloss|");
  EXPECT_EQ(table3[6], "|-----|--|-------|------|-------|------|");
  EXPECT_EQ(table3[7].substr(0, 10), "| 12C |FA|");
}

// The rows agree with each other and with the kinematics: the time of flight over the flight
// path is L / (beta c) at the energy behind the detector, and the loss in each layer is A times
// the drop of the energy per nucleon across it (within the rounding of the printed values).
TEST_F(EnergyTablesTest, RowsAgreeWithTheKinematics) {
  const std::string report = WriteResultsReport("/w/run.zad", kResultsEnergies);
  const std::vector<double> times = RowValues(LinesFrom(report, "Start of TOF = ", 8)[7]);
  const std::vector<double> energies = RowValues(LinesFrom(report, "Table 2.", 8)[7]);
  const std::vector<double> losses = RowValues(LinesFrom(report, "Table 3.", 8)[7]);
  ASSERT_EQ(times.size(), 4u);
  ASSERT_EQ(energies.size(), 6u);
  ASSERT_EQ(losses.size(), 4u);
  EXPECT_NEAR(times[2], 90.0, 0.005);  // the stored energy behind the target, no stripper
  EXPECT_NEAR(times[3], 0.5, 0.005);
  constexpr double kAtomicMassUnit = 931.494;  // [MeV]
  constexpr double kSpeedOfLight = 0.299792458;  // [m/ns]
  const double gamma = 1.0 + energies[0] / kAtomicMassUnit;
  const double beta = std::sqrt(1.0 - 1.0 / (gamma * gamma));
  EXPECT_NEAR(times[0], kFlightPath / (beta * kSpeedOfLight), 0.01 * times[0]);
  EXPECT_NEAR(losses[0], 12.0 * (90.0 - energies[0]), 0.12);
  EXPECT_NEAR(losses[2], 12.0 * (energies[2] - energies[4]), 0.12);
}

}  // namespace

namespace {

class RecordingProgress : public win::ProgressSink {
 public:
  void Start(const std::string& title) override { titles.push_back(title); }
  void SetPercent(int percent) override { percents.push_back(percent); }
  void SetStatusText(const std::string&) override {}
  void Close() override { ++closed; }
  std::vector<std::string> titles;
  std::vector<int> percents;
  int closed = 0;
};

// One step per table row: the transmission table's rows, then the rows of the three energy
// tables; the window closes also when the report ends early.
TEST_F(EnergyTablesTest, ProgressFollowsTheRowsOfEveryTable) {
  const auto recorder = std::make_shared<RecordingProgress>();
  const auto previous = win::SetProgressSink(recorder);
  CalcList.Append(Result(4, 7, 1.0, 1.0, 1.0, 1.0));
  WriteResultsReport("/w/run.zad", kResultsAll);
  IdentPlotSettings.tofStart = "M9";
  WriteResultsReport("/w/run.zad", kResultsAll);
  win::SetProgressSink(previous);
  EXPECT_EQ(recorder->titles, (std::vector<std::string>{"Calculation results", "Calculation results"}));
  EXPECT_EQ(recorder->percents, (std::vector<int>{0, 12, 25, 37, 50, 62, 75, 87, 100, 0, 12, 25}));
  EXPECT_EQ(recorder->closed, 2);
}

// Esc stops the report before the next row: the rows and tables from there on are left out, no
// row is traced after the stop, and a line after the set-up says how far it came.
TEST_F(EnergyTablesTest, EscStopsTheReportAndItSaysWhere) {
  struct Row {
    int escAtPoll;  // one poll before each row: two of the transmission table, then two per energy table
    const char* stopLine;
    const char* lastTable;  // the last table begun, or none
  };
  const Row rows[] = {
      {1, "after 0 of 8 table rows (0% done)", "Transmission and Rate"},
      {2, "after 1 of 8 table rows (12% done)", "Transmission and Rate"},
      {4, "after 3 of 8 table rows (37% done)", "Table 1."},
  };
  CalcList.Append(Result(4, 7, 1.0, 1.0, 1.0, 1.0));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.escAtPoll);
    int polls = 0;
    const win::EscapeKeyPoller previous = win::SetEscapeKeyPoller([&] { return ++polls == row.escAtPoll; });
    const std::string report = WriteResultsReport("/w/run.zad", kResultsAll);
    win::SetEscapeKeyPoller(previous);
    EXPECT_EQ(polls, row.escAtPoll) << "no row after the stop";
    const std::size_t stop = report.find("*** Stopped by the user " + std::string(row.stopLine));
    ASSERT_NE(stop, std::string::npos) << report;
    EXPECT_LT(stop, report.find("Transmission and Rate")) << "the line stands before the tables";
    EXPECT_NE(report.find(row.lastTable), std::string::npos);
    for (const char* later : {"Table 1.", "Table 2.", "Table 3."}) {
      if (std::string(later) == row.lastTable) continue;
      EXPECT_EQ(report.find(later), std::string::npos) << later;
    }
  }
}

}  // namespace

namespace {

// The configuration table lists each block after the stripper with its principal
// characteristics from column 39.
TEST_F(ResultsReportTest, ConfigurationRowsShowWhatDefinesEachBlock) {
  auto* dipole = static_cast<BLOCK_D*>(CreateBlock(kBlockDipole, "D1", nullptr));
  dipole->SetBrho(2.5);
  dipole->SetRadius(2.0);
  auto* slits = static_cast<BLOCK_Drift*>(CreateBlock(kBlockDrift, "Slits", nullptr));
  slits->SetLength(0.0, false);
  auto* drift = static_cast<BLOCK_Drift*>(CreateBlock(kBlockDrift, "Q1", nullptr));
  drift->SetLength(1.5, false);
  drift->SetMode(kDriftStandard);
  auto* detector = static_cast<BLOCK_Compound*>(CreateBlock(kBlockMaterial, "DE", nullptr));
  detector->GetMaterial().SetUnit(kMicron);
  detector->GetMaterial().SetThicknessInUnit(300.0, kMicron);
  auto* wedge = static_cast<BLOCK_Wedge*>(CreateBlock(kBlockWedge, "W", nullptr));
  wedge->SetThicknessInUnit(120.0, kMgCm2);
  wedge->SetShapeKind(0);
  wedge->SetSlopeAngle(2.5);
  CreateBlock(kBlockMaterial, "Empty", nullptr);
  Map();
  const std::string report = WriteResultsReport("/w/run.zad", kResultsAll);
  const std::vector<std::string> rows = LinesFrom(report, "|     Block        |", 8);
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[2], "| Dipole           | D1              | Brho=2.5000 Tm   (B=1.2500 T)                      |");
  EXPECT_EQ(rows[3], "| Drift            | Slits           | slits                                              |");
  EXPECT_EQ(rows[4], "| Drift            | Q1              | standard                                           |");
  EXPECT_EQ(rows[5], "| Material         | DE              | Si               300     micron                    |");
  EXPECT_EQ(rows[6], "| Wedge            | W               | Be               120     mg/cm2  Angle=2.5mrad     |");
  EXPECT_EQ(rows[7], "| Material         | Empty           |                                                    |");
}

}  // namespace

namespace {

// With the acquisition started by the RF, Table 1 has the time folded into the RF period first.
TEST_F(EnergyTablesTest, RfAcquisitionAddsTheFoldedTime) {
  IdentPlotSettings.acquisitionStart = 1;
  GlobalProjectile.SetRFFrequency(20.0);  // a period of 50 ns
  const std::string indent(14, ' ');
  const std::vector<std::string> table1 =
      LinesFrom(WriteResultsReport("/w/run.zad", kResultsEnergies), "Start of TOF = ", 9);
  ASSERT_EQ(table1.size(), 9u);
  EXPECT_EQ(table1[1], indent + "     Acquisition start = RF     Length = 10.00 m");
  EXPECT_EQ(table1[3], indent + std::string(60, '='));
  EXPECT_EQ(table1[4], indent + "| A Z |Re| TOF HF  |   TOF   |  dTOF   |  Energy | dEnergy |");
  EXPECT_EQ(table1[5], indent + "|     |  |  (ns)   |  (ns)   |  (ns)   | (MeV/u) | (MeV/u) |");
  EXPECT_EQ(table1[6], indent + "|-----|--|---------|---------|---------|---------|---------|");
  const std::vector<double> times = RowValues(table1[7]);
  ASSERT_EQ(times.size(), 5u);
  EXPECT_NEAR(times[0], std::fmod(times[1], 50.0), 0.011);
}

}  // namespace
