// The per-nuclide mass-excess table: entries, its "*.vur" file, and the filling of missing
// entries by extrapolation.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include "physics/Celement.h"
#include "physics/MassFormula.h"
#include "physics/MassModel.h"
#include "BuildPaths.h"
#include "physics/MassTable.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/physics/NuclearDataFixtures.h"
#include "tests/support/ParamCases.h"
#include "tests/support/RefusedLines.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class MassTableEntries : public FreshNuclearData {
 protected:
  s_me_table table_{nullptr, kActiveMassTable, true};
};

TEST_F(MassTableEntries, NeutronClustersNeedNoEntry) {
  double error = 0.5;
  EXPECT_DOUBLE_EQ(table_.Get(5, 0, error), 40.3565855);  // 5 x 8.0713171
  EXPECT_EQ(error, 0.5);
}

TEST_F(MassTableEntries, BeforeStartUpStage2EveryMassExcessIsA) {
  StartupStage = 1;
  double error = 0.0;
  EXPECT_EQ(table_.Get(48, 20, error), 48.0);
}

TEST_F(MassTableEntries, NeutronNumbersOutsideTheTableAreRejected) {
  ASSERT_TRUE(table_.Set(200, 11, -10.0, 0.1));  // Z 11, N 189
  // N = 690 and N = -1 would address other nuclides' entries.
  EXPECT_FALSE(table_.Set(700, 10, 99.0, 1.0));
  EXPECT_FALSE(table_.Set(9, 10, 99.0, 1.0));
  EXPECT_FALSE(table_.Set(701, 10, 99.0, 1.0));
  EXPECT_FALSE(table_.Set(100, 201, 99.0, 1.0));
  EXPECT_FALSE(table_.Set(0, 0, 99.0, 1.0));
  double error = 0.0;
  EXPECT_NEAR(table_.Get(200, 11, error), -10.0, 1e-6);
  EXPECT_NEAR(error, 0.1, 1e-7);
  EXPECT_EQ(table_.GetMaxA(10), -777);
  // A lookup outside the table is no value, never 0.
  for (const auto& [A, Z] :
       {std::pair{501 + 20, 20}, std::pair{700, 10}, std::pair{9, 10}, std::pair{300, 201}}) {
    error = 0.0;
    EXPECT_EQ(table_.Get(A, Z, error), -777.0) << A << " " << Z;
    EXPECT_EQ(error, -777.0);
    EXPECT_FALSE(table_.HasValue(A, Z));
    EXPECT_EQ(table_.GetMarker(A, Z), -777);
  }
  // The corners of the table are entries of their own.
  EXPECT_TRUE(table_.Set(700, 200, 1.0, 0.0));
  EXPECT_TRUE(table_.Set(1, 1, 7.2889705, 0.0));
  EXPECT_TRUE(table_.HasValue(700, 200));
  EXPECT_TRUE(table_.HasValue(1, 1));
}

TEST_F(MassTableEntries, RangesWidenToEveryStoredValue) {
  table_.Set(50, 20, 1.0, 0.0);
  table_.Set(40, 20, 1.0, 0.0);
  table_.Set(45, 20, 1.0, 0.0);
  EXPECT_EQ(table_.GetMinA(20), 40);
  EXPECT_EQ(table_.GetMaxA(20), 50);
  // An ownerless table cannot fill a missing entry; it stays without value and range.
  table_.Set(60, 21, -777, -777);
  EXPECT_FALSE(table_.HasValue(60, 21));
  EXPECT_EQ(table_.GetMaxA(21), -777);
}

TEST_F(MassTableEntries, MarkersFollowSetMarkedAndCopies) {
  table_.SetMarked(48, 20, -44.2, 0.1, 1);
  table_.SetMarked(48, 20, -44.3, 0.1, -1);  // a negative mark keeps the marker
  EXPECT_EQ(table_.GetMarkerOf(Celement(20, 28)), 1);
  double error = 0.0;
  EXPECT_NEAR(table_.GetForNuclide(Celement(20, 28), error), -44.3, 1e-5);

  s_me_table unmarked(nullptr, kActiveMassTable, false);
  unmarked.Set(40, 20, -34.8, 0.0);
  EXPECT_EQ(unmarked.GetMarker(40, 20), -777);
  table_.CopyFrom(unmarked);
  EXPECT_EQ(table_.GetMarker(40, 20), 1);
  EXPECT_EQ(table_.GetMarker(48, 20), 0);
  EXPECT_FALSE(table_.HasValue(48, 20));
}

class MassExcessFile : public FreshNuclearData {
 protected:
  std::filesystem::path Write(const std::string& text) { return folder_.WriteFile("m.vur", text); }
  TemporaryFolder folder_;
};

TEST_F(MassExcessFile, WriterPrintsKeyValueAndError) {
  s_me_table table(nullptr, kActiveMassTable, false);
  table.Set(12, 6, 0.0, 0.0);
  table.Set(208, 82, -21.74852, -777);  // no error: no error column
  table.Set(1, 0, 8.0713171, 0.0);      // Z = 0 is never written
  table.Set(13, 6, 3.125, 0.0000009);
  ASSERT_TRUE(table.Write(folder_ / "out.vur"));
  EXPECT_EQ(TemporaryFolder::ReadFile(folder_ / "out.vur"),
            "6006 0.000000e+00 0.000000e+00\n"
            "6007 3.125000e+00 9.000000e-07\n"
            "82126 -2.174852e+01\n");
}

TEST_F(MassExcessFile, WriteMarkedWritesOnlyMarkedEntries) {
  s_me_table table(nullptr, kUserMassTable, true);
  table.SetMarked(12, 6, 0.0, 0.0, 1);
  table.SetMarked(13, 6, 3.125, 0.0, 0);
  ASSERT_TRUE(table.WriteMarked(folder_ / "out.vur"));
  EXPECT_EQ(TemporaryFolder::ReadFile(folder_ / "out.vur"), "6006 0.000000e+00 0.000000e+00\n");
}

TEST_F(MassExcessFile, FailedWriteIsReportedAndKeepsTheOldFile) {
  s_me_table table(nullptr, kUserMassTable, true);
  table.SetMarked(12, 6, 0.0, 0.0, 1);
  EXPECT_FALSE(table.Write(folder_ / "missing-folder" / "out.vur"));
  EXPECT_FALSE(table.WriteMarked(folder_ / "missing-folder" / "out.vur"));
  // A folder standing where the file should be cannot be replaced.
  std::filesystem::create_directory(folder_ / "taken.vur");
  std::ofstream(folder_ / "taken.vur" / "keep.txt") << "kept";
  EXPECT_FALSE(table.Write(folder_ / "taken.vur"));
  EXPECT_EQ(TemporaryFolder::ReadFile(folder_ / "taken.vur" / "keep.txt"), "kept");
}

TEST_F(MassExcessFile, ReaderTakesLinesUntilTheFirstWithoutKey) {
  s_me_table table(nullptr, kUserMassTable, true);
  ASSERT_TRUE(
      table.Read(Write("! comment\n"
                       "6006 0.0 0.0\n"
                       "82126 -21.7485\n"  // no error
                       "8008 -4.737 0\n"
                       "20028\n"
                       "92146 47.3 0.1\n")));
  double error = 0.0;
  EXPECT_EQ(table.Get(12, 6, error), 0.0);
  EXPECT_EQ(table.GetMarker(12, 6), 1);
  EXPECT_NEAR(table.Get(208, 82, error), -21.7485, 1e-5);
  EXPECT_EQ(error, -777.0);
  EXPECT_TRUE(table.HasValue(16, 8));
  EXPECT_FALSE(table.HasValue(238, 92));  // after the key alone
}

struct ReaderCase {
  const char* name;
  const char* secondLine;
  bool readsThirdLine;
};
PRINT_CASE_AS_NAME(ReaderCase)

class ReaderLines : public MassExcessFile, public testing::WithParamInterface<ReaderCase> {};

// The second line of a three-line file either is skipped (the third is read) or ends the data.
TEST_P(ReaderLines, SkipOrEndTheData) {
  s_me_table table(nullptr, kUserMassTable, true);
  ASSERT_TRUE(
      table.Read(Write(std::string("6006 0 0\n") + GetParam().secondLine + "\n8008 -4.737 0\n")));
  EXPECT_TRUE(table.HasValue(12, 6));
  EXPECT_EQ(table.HasValue(16, 8), GetParam().readsThirdLine);
}

// The line rules of the mass-excess file.
INSTANTIATE_TEST_SUITE_P(MassExcessFile, ReaderLines,
                         testing::Values(ReaderCase{"comment", "! note", true},
                                         ReaderCase{"zAbove200", "201010 1.0 0.1", true},
                                         ReaderCase{"nAbove500", "20501 1.0 0.1", true},
                                         ReaderCase{"valueIsAWord", "20028 Absent 0.1", true},
                                         ReaderCase{"otherSeparators", "(20028,|-44.2|)", true},
                                         // An empty line ends the data, as the format has it.
                                         ReaderCase{"emptyLine", "", false},
                                         ReaderCase{"lineOfBlanks", " \t\r", false},
                                         ReaderCase{"keyOnly", "20028", false},
                                         ReaderCase{"keyZero", "0 1.0 0.1", false},
                                         ReaderCase{"negativeKey", "-20028 1.0 0.1", false},
                                         ReaderCase{"keyIsAWord", "Key value error", false}),
                         CaseName());

// Lines of a mass table edited by hand or on a desktop that writes decimal commas: each is
// skipped and named with its line in one message; the lines around it are read.
class RefusedMassExcessLines : public MassExcessFile, public testing::WithParamInterface<RefusedLineCase> {};

TEST_P(RefusedMassExcessLines, AreSkippedAndNamedInOneMessage) {
  const auto path = Write(std::string("6006 0 0\n") + GetParam().line + "\n8008 -4.737 0\n");
  win::ScriptedMessageBox messages;
  s_me_table table(nullptr, kUserMassTable, true);
  ASSERT_TRUE(table.Read(path));
  EXPECT_TRUE(table.HasValue(12, 6));
  EXPECT_TRUE(table.HasValue(16, 8));
  EXPECT_FALSE(table.HasValue(48, 20));
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, path.string());
  ExpectNamesLine(messages.Messages()[0].text, 2, "row", GetParam());
  EXPECT_NE(messages.Messages()[0].text.find(UsedLinesText(2)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedMassExcessLines,
    testing::Values(RefusedLineCase{"DecimalCommaOfTheValue", "20028 -44,2 0.1", "decimal comma"},
                    RefusedLineCase{"TextAfterTheValue", "20028 -44.2MeV 0.1", "text after the number"},
                    RefusedLineCase{"ValueNotANumber", "20028 nan 0.1", "no number"},
                    RefusedLineCase{"ValueBeyondTheDoubles", "20028 1e400 0.1", "beyond the range"},
                    RefusedLineCase{"ValueBeyondTheTable", "20028 1e39 0.1", "the table can hold"},
                    RefusedLineCase{"NegativeError", "20028 -44.2 -0.1", "not below 0"},
                    RefusedLineCase{"FractionalKey", "20028.5 -44.2 0.1", "not a whole number"},
                    RefusedLineCase{"FourNumbers", "20028,-44,2,0.1", "more fields"},
                    RefusedLineCase{"KeyBeyondZ200", "201010 1.0 0.1", "Z 1 to 200"}),
    CaseName());

// Of a line the first 79 characters are read: a number running beyond them is no number cut
// there ("0.125" read as "0."), but a refused line; a comment may run beyond them.
TEST_F(MassExcessFile, ANumberBeyondTheCharactersReadIsRefused) {
  // "0.125" and "twice" begin at columns 78 and 77.
  const auto path = Write("6006 0 0\n20028 -44.2" + std::string(66, ' ') + "0.125\n8008 -4.737 0 measured" +
                          std::string(54, ' ') + "twice\n");
  win::ScriptedMessageBox messages;
  s_me_table table(nullptr, kUserMassTable, true);
  ASSERT_TRUE(table.Read(path));
  EXPECT_FALSE(table.HasValue(48, 20));
  EXPECT_TRUE(table.HasValue(16, 8));
  ASSERT_EQ(messages.Messages().size(), 1u);
  ExpectTextHolds(messages.Messages()[0].text,
                  {"line 2: row = 20028 -44.2", "a number beyond the 79 characters read of a line", UsedLinesText(2)});
}

// Data lines after the end of the data (a key alone) are not read, as the format has it, but told.
TEST_F(MassExcessFile, DataAfterTheEndOfTheDataAreTold) {
  const auto path = Write("6006 0 0\n7007\n8008 -4.737 0\n! note\n20028 -44.2 0.1\n");
  win::ScriptedMessageBox messages;
  s_me_table table(nullptr, kUserMassTable, true);
  ASSERT_TRUE(table.Read(path));
  EXPECT_FALSE(table.HasValue(16, 8));
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  ExpectTextHolds(text, {"line 2: row = 7007 (", "the data end here", "the 2 data lines after it were not read",
                         UsedLinesText(1)});
  // A check of a file before it is taken tells nothing.
  messages.Clear();
  EXPECT_TRUE(table.Read(path, false));
  EXPECT_TRUE(messages.Messages().empty());
}

// A table pasted below another: right below, it gives its nuclei again, and each takes the value
// of its later line, as the table is read line after line, told with both lines; below an empty
// line, which ends the data, it is not read, and the message names that line. 16O, which only the
// table below gives, is read only in the first case.
struct PastedTableCase {
  const char* name;
  const char* text;
  double calcium48;       // [MeV]
  double calcium48Error;  // [MeV]
  bool readsThePastedOnly;
  const char* told;
  std::size_t usedLines;
};
PRINT_CASE_AS_NAME(PastedTableCase)

class PastedTable : public MassExcessFile, public testing::WithParamInterface<PastedTableCase> {};

TEST_P(PastedTable, ReadsLineAfterLineAndIsTold) {
  const PastedTableCase& c = GetParam();
  win::ScriptedMessageBox messages;
  s_me_table table(nullptr, kUserMassTable, true);
  ASSERT_TRUE(table.Read(Write(c.text)));
  double error = 0;
  EXPECT_NEAR(table.Get(48, 20, error), c.calcium48, 1e-5);
  EXPECT_NEAR(error, c.calcium48Error, 1e-7);
  EXPECT_EQ(table.HasValue(16, 8), c.readsThePastedOnly);
  ASSERT_EQ(messages.Messages().size(), 1u);
  ExpectTextHolds(messages.Messages()[0].text, {c.told, UsedLinesText(c.usedLines)});
}

INSTANTIATE_TEST_SUITE_P(
    Pasted, PastedTable,
    testing::Values(PastedTableCase{"RightBelow", "20028 -44.2247 0.0001\n6006 0 0\n20028 -45 0.1\n8008 -4.737 0\n", -45.0,
                                    0.1, true,
                                    "line 3: \"48Ca\" is given again (first on line 1); the value of line 3 holds.", 3},
                    // Pasted twice: the last line holds, also as the middle one tells it.
                    PastedTableCase{"TwiceRightBelow",
                                    "20028 -44.2247 0.0001\n8008 -4.737 0\n20028 -45 0.1\n20028 -46 0.2\n", -46.0,
                                    0.2, true,
                                    "line 3: \"48Ca\" is given again (first on line 1); the value of line 4 holds.", 2},
                    PastedTableCase{"BelowAnEmptyLine",
                                    "20028 -44.2247 0.0001\n6006 0 0\n\n20028 -45 0.1\n! older\n8008 -4.737 0\n",
                                    -44.2247, 0.0001, false,
                                    "line 3: this empty line ends the data; the 2 data lines after it were not read.", 2}),
    CaseName());

// A nucleus given again is no refused line: its lines stand under their own heading, apart from
// the lines refused and skipped.
TEST_F(MassExcessFile, ANucleusGivenAgainIsToldApartFromTheRefusedLines) {
  win::ScriptedMessageBox messages;
  s_me_table table(nullptr, kUserMassTable, true);
  ASSERT_TRUE(table.Read(Write("20028 -44.2247 0.0001\n6006 abc 0\n20028 -45 0.1\n")));
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  const std::size_t given = text.find("These nuclei are given more than once:");
  ASSERT_NE(given, std::string::npos) << text;
  EXPECT_LT(text.find("line 2: row = 6006 abc 0"), given) << text;
  EXPECT_GT(text.find("line 3: \"48Ca\" is given again (first on line 1); the value of line 3 holds."), given) << text;
  ExpectTextHolds(text, {"These lines of the file were refused and skipped; " + UsedLinesText(1)});
}

// Empty lines and comments at the end of a table, as an editor leaves them, end nothing told.
TEST_F(MassExcessFile, EmptyLinesAtTheEndTellNothing) {
  win::ScriptedMessageBox messages;
  s_me_table table(nullptr, kUserMassTable, true);
  ASSERT_TRUE(table.Read(Write("6006 0 0\n\n! end of the table\n \t\n\n")));
  EXPECT_TRUE(table.HasValue(12, 6));
  EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front().text;
}

// The tables the installation brings read without a refused line.
TEST_F(MassExcessFile, InstallationTablesReadWithoutARefusedLine) {
  win::ScriptedMessageBox messages;
  for (const char* name : {"ame2020.vur", "branching_ratio.lbase"}) {
    s_me_table table(nullptr, kUserMassTable, false);
    table.DisableModelFill();
    EXPECT_TRUE(table.Read(std::filesystem::path(ORSO_BIN_DIR) / name)) << name << ": build the bin files first";
    EXPECT_TRUE(messages.Messages().empty()) << name << ": " << messages.Messages().front().text;
  }
  s_me_table masses(nullptr, kUserMassTable, false);
  masses.DisableModelFill();
  ASSERT_TRUE(masses.Read(std::filesystem::path(ORSO_BIN_DIR) / "ame2020.vur"));
  double error = 0;
  EXPECT_NEAR(masses.Get(295, 118, error), 201.369, 1e-3);  // the last line is read too
}

TEST_F(MassExcessFile, UnreadableFileLeavesTheTableUntouched) {
  s_me_table table(nullptr, kUserMassTable, true);
  table.Set(12, 6, 0.0, 0.0);
  EXPECT_FALSE(table.Read(folder_ / "none.vur"));
  // A pipe (whose reader would wait for a writer) is refused at once.
  ASSERT_EQ(::mkfifo((folder_ / "pipe.vur").c_str(), 0600), 0);
  EXPECT_FALSE(table.Read(folder_ / "pipe.vur"));
  EXPECT_TRUE(table.HasValue(12, 6));
}

TEST_F(MassExcessFile, RoundTripKeepsEveryEntry) {
  s_me_table table(nullptr, kUserMassTable, true);
  for (int N = 0; N <= 500; N += 50) table.Set(100 + N, 100, -0.5 * N, N * 1e-3);
  ASSERT_TRUE(table.Write(folder_ / "out.vur"));
  s_me_table back(nullptr, kUserMassTable, true);
  ASSERT_TRUE(back.Read(folder_ / "out.vur"));
  for (int N = 0; N <= 500; N += 50) {
    double error = -1.0;
    EXPECT_NEAR(back.Get(100 + N, 100, error), -0.5 * N, 1e-5);
    EXPECT_NEAR(error, N * 1e-3, 1e-7);  // stored as float
  }
}

// Extrapolation by a mass object's tables (formula 2).
class MassExtrapolation : public FreshNuclearData {
 protected:
  void SetUp() override {
    FreshNuclearData::SetUp();
    mass_ = std::make_unique<s_mass>(0, 0, 2, folder_ / "user.vur");
  }
  static double Formula(int A, int Z) {
    double error = 0.0;
    return MassExcessByModel(A, Z, error, 10002);
  }
  s_me_table& Database() { return mass_->Table(kDatabaseMassTable); }

  TemporaryFolder folder_;
  std::unique_ptr<s_mass> mass_;
};

TEST_F(MassExtrapolation, BeyondTheLastElementShiftsTheFormulaByTheMeanDifference) {
  // One nuclide of Z 118, 1.5 MeV below the formula: Z 120 gets the formula 1.5 MeV lower too.
  Database().Set(294, 118, Formula(294, 118) - 1.5, 0.1);
  double error = 0.0;
  EXPECT_NEAR(Database().ExtrapolateMassExcess(300, 120, error), Formula(300, 120) - 1.5, 1e-4);
  // One reference fits no line: the error is the rms of the reference errors.
  EXPECT_NEAR(error, 0.1, 1e-6);
}

TEST_F(MassExtrapolation, UsesTheFourIsotopesNearestInN) {
  // Differences formula - table of 0, 1, 2, ... MeV from A 110 up, without 116: nearest in N
  // are 115 and 117 (the lower first), then 114 and 118: mean difference (5 + 7 + 4 + 8) / 4.
  for (int A = 110; A <= 124; ++A)
    if (A != 116) Database().Set(A, 50, Formula(A, 50) - (A - 110), 0.01);
  double error = 0.0;
  EXPECT_NEAR(Database().Get(116, 50, error), Formula(116, 50) - 6.0, 1e-4);
  EXPECT_TRUE(Database().HasValue(116, 50));
  // A straight line through the differences: its error at A, not above the rms.
  EXPECT_GT(error, 0.0);
  EXPECT_LT(error, 0.01);
}

// AME2020 mass excesses of the tin isotopes 114..122 without 118Sn [MeV] (M. Wang et al.,
// Chinese Phys. C 45 (2021) 030003); 118Sn itself is -91.65284(50) MeV.
TEST_F(MassExtrapolation, MissingNuclideFollowsTheTrendOfItsNeighbours) {
  const std::map<int, std::pair<double, double>> tin = {
      {114, {-90.55974, 0.000029}}, {115, {-90.03385, 0.000015}}, {116, {-91.52598, 0.000096}},
      {117, {-90.39774, 0.000483}}, {119, {-90.06499, 0.000725}}, {120, {-91.09774, 0.00092}},
      {121, {-89.19663, 0.000978}}, {122, {-89.93995, 0.002448}}};
  for (const auto& [A, value] : tin) Database().Set(A, 50, value.first, value.second);
  double error = 0.0;
  const double sn118 = Database().Get(118, 50, error);
  EXPECT_NEAR(sn118, -91.65284, 0.5);
  // Below both odd neighbours, like every even tin isotope (pairing).
  EXPECT_LT(sn118, tin.at(117).first);
  EXPECT_LT(sn118, tin.at(119).first);
  EXPECT_GT(error, 0.0);
  EXPECT_LE(error, 1000.0);
}

TEST_F(MassExtrapolation, FilledEntriesAreKept) {
  Database().Set(116, 50, Formula(116, 50), 0.01);
  double error = 0.0;
  const double first = Database().Get(130, 50, error);
  EXPECT_TRUE(Database().HasValue(130, 50));
  EXPECT_EQ(Database().GetMaxA(50), 130);
  EXPECT_EQ(Database().Get(130, 50, error), first);
  // A table without filling on demand leaves the entry missing.
  Database().DisableModelFill();
  EXPECT_EQ(Database().Get(131, 50, error), -777.0);
}

TEST_F(MassExtrapolation, NoElementAtOrBelowHasNoValue) {
  Database().Set(200, 80, Formula(200, 80), 0.01);
  double error = 0.0;
  EXPECT_EQ(Database().ExtrapolateMassExcess(48, 20, error), -777.0);
  EXPECT_EQ(error, -777.0);
  // The same twice: the failed entry does not open the element's range.
  EXPECT_EQ(Database().Get(48, 20, error), -777.0);
  EXPECT_EQ(Database().GetMaxA(20), -777);
  EXPECT_EQ(Database().Get(48, 20, error), -777.0);
}

TEST_F(MassExtrapolation, CalculationOnlyTakesTheFormula) {
  mass_ = std::make_unique<s_mass>(1, 0, 0, folder_ / "user.vur");
  Database().Set(116, 50, 0.0, 0.01);
  double error = 1.0;
  EXPECT_NEAR(Database().ExtrapolateMassExcess(118, 50, error),
              MassExcessByModel(118, 50, error, 10000), 1e-9);
  EXPECT_EQ(error, 0.0);
}

}  // namespace
