/*
 * Checks how isotope lists for the Monte Carlo are parsed, read from a file, written and reported.
 * A line is first parsed alone against a number of charge stages; whole files then pass through
 * the reader, which fills SecondCalcList and returns counts from which the warning and the report
 * are made. The writer takes its records from CalcList and fills SecondCalcList as well. Both
 * lists and the stage setting are globals, so the fixture clears the lists before and after each
 * test and resets the stages at the end.
 */
#include "montecarlo/McIsotopeList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "settings/MechanismOptions.h"
#include "tests/separator/LineTestSupport.h"
#include "transport/records/CalcList.h"

namespace {

class McIsotopeListFile : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    ClearCalcList();
    ClearSecondCalcList();
    // The test's name is part of the path, so two tests of this fixture do not write over each
    // other's file.
    path_ = (std::filesystem::temp_directory_path() /
             ("mc-list-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".listiso"))
                .string();
  }
  void TearDown() override {
    // Removing a file that was never written is no error, so tests that leave path_ unused need no
    // special case.
    std::filesystem::remove(path_);
    ClearCalcList();
    ClearSecondCalcList();
    MechanismOptions.sectionElectrons = {0};
    FreshLine::TearDown();
  }
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before a reader opens it.
  void WriteText(const std::string& text) { std::ofstream(path_) << text; }
  // Only the number of entries matters to these tests: it sets how many charges a line must give.
  static void SetStages(int n) { MechanismOptions.sectionElectrons.assign(static_cast<std::size_t>(n), 0); }
  static std::vector<int> ChargesOf(int i) {
    const Ccalc& record = *SecondCalcList.At(i);
    std::vector<int> charges;
    for (int s = 0; s < record.GetChargeStateCount(); ++s) charges.push_back(record.GetStageCharge(s));
    return charges;
  }

  std::string path_;
};

// For a bad line only the kind is compared; its mechanism, charges and reactionMissing are
// fillers.
struct LineCase {
  const char* text;
  int stages;
  McListLineKind kind;
  int mechanism;
  std::vector<int> charges;
  bool reactionMissing;
};

TEST(McIsotopeListLine, KindsMechanismAndCharges) {
  using K = McListLineKind;
  // In the row with 7 among its charges, Z is 6 and three stages are wanted: 5 is kept, 7 is too
  // large, and from there on every charge becomes 6, even the 4 that would have been valid. This
  // gives 5, 6, 6.
  const LineCase cases[] = {
      {"! comment", 1, K::kComment, 0, {}, false},
      {"; Z N", 1, K::kComment, 0, {}, false},
      {"6 6 R0 5", 2, K::kTrouble, 0, {6, 6}, false},       // too few charges: all Z
      {"6 6 0 5", 1, K::kGood, 0, {5}, true},               // no "R": the next number
      {"6\t6\tR2\t5+\t4+\n", 2, K::kGood, 2, {5, 4}, false},  // the writer's form
      {"6,6,(R1),[5] remark", 1, K::kGood, 1, {5}, false},    // brackets and a comment
      {"6 6 R9 5", 1, K::kBad, 9, {}, false},
      {"0 6 R0 5", 1, K::kBad, 0, {}, false},
      {"6 201 R0 5", 1, K::kBad, 0, {}, false},
      {"6 6 R0", 1, K::kBad, 0, {}, false},                 // nothing after the reaction
      {"C 6 R0 5", 1, K::kBad, 0, {}, false},               // a letter reads -777
      {"", 1, K::kBad, 0, {}, false},
      {"6 6 R0 5 7 4", 3, K::kTrouble, 0, {5, 6, 6}, false},  // 7 > Z: from there Z
      {"6 6 R0 5 4 3 2", 2, K::kGood, 0, {5, 4}, false},      // extra charges ignored
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.text);
    const McListLine line = ParseMcIsotopeListLine(c.text, c.stages);
    EXPECT_EQ(line.kind, c.kind);
    if (c.kind == K::kGood || c.kind == K::kTrouble) {
      EXPECT_EQ(line.mechanism, c.mechanism);
      EXPECT_EQ(line.charges, c.charges);
      EXPECT_EQ(line.reactionMissing, c.reactionMissing);
    }
  }
}

TEST_F(McIsotopeListFile, CommentLinesOnlyGiveAnEmptyListAndNoWarning) {
  WriteText("! one\n; two\n! three\n");
  const McListReading r = ReadMcIsotopeListFile(path_);
  EXPECT_TRUE(r.opened);
  // Comment lines count in the total but in none of the three kinds, hence 3 against 0.
  EXPECT_EQ(r.total, 3);
  EXPECT_EQ(r.good + r.bad + r.trouble, 0);
  EXPECT_EQ(SecondCalcList.Last(), -1);
  EXPECT_EQ(McListWarning(r), "");
}

TEST_F(McIsotopeListFile, TroubleLineStoresFullyStrippedChargesAndWarns) {
  SetStages(2);
  WriteText("6 6 R0 5\n");
  const McListReading r = ReadMcIsotopeListFile(path_);
  EXPECT_EQ(r.trouble, 1);
  ASSERT_EQ(SecondCalcList.Last(), 0);
  EXPECT_EQ(ChargesOf(0), (std::vector<int>{6, 6}));
  EXPECT_EQ(McListWarning(r), kMcListChargeWarning);
}

// The 0 is still taken as the reaction although the "R" is missing, so the record is stored with
// mechanism 0 and charge 5, and only the warning tells of it.
TEST_F(McIsotopeListFile, LineWithoutReactionIsGoodAndRaisesTheReactionWarning) {
  SetStages(1);
  WriteText("6 6 0 5\n");
  const McListReading r = ReadMcIsotopeListFile(path_);
  EXPECT_EQ(r.good, 1);
  ASSERT_EQ(SecondCalcList.Last(), 0);
  const Ccalc& record = *SecondCalcList.At(0);
  EXPECT_EQ(record.GetReactionMechanism(), 0);
  EXPECT_EQ(record.GetStageCharge(0), 5);
  EXPECT_EQ(record.GetResult(kColumnTotalTransmission), 1.0);
  EXPECT_EQ(McListWarning(r), kMcListReactionWarning);
  EXPECT_EQ(r.perMechanism[0], 1);
}

TEST_F(McIsotopeListFile, BadLinesWithoutReactionStillRaiseTheReactionWarning) {
  SetStages(1);
  // Both lines lack the "R" as well, and that alone raises the warning although neither line is
  // stored.
  WriteText("6 6 0\n6 6 9 5\n");  // nothing after the reaction; reaction out of range
  const McListReading r = ReadMcIsotopeListFile(path_);
  EXPECT_EQ(r.bad, 2);
  EXPECT_EQ(SecondCalcList.Last(), -1);
  EXPECT_EQ(McListWarning(r), kMcListReactionWarning);
}

TEST_F(McIsotopeListFile, MissingFileIsNotOpenedAndEmptiesTheList) {
  // A record is put in first, so that the -1 below shows the reader emptied the list.
  Ccalc record(6, 6);
  AppendToSecondCalcList(record);
  EXPECT_FALSE(ReadMcIsotopeListFile(path_ + ".none").opened);
  EXPECT_EQ(SecondCalcList.Last(), -1);
}

TEST_F(McIsotopeListFile, WrittenListReadsBackGoodForEveryLine) {
  SetStages(2);
  for (int z = 3; z < 9; ++z) {
    Ccalc record(z, z + 1);
    record.SetResultsToOne();
    record.SetReactionMechanism(z % 3);
    record.SetStageCharge(0, z);
    record.SetStageCharge(1, z - 1);
    CalcList.Append(record);
  }
  // Starts at a value the writer does not return here, so the 0 below shows that it was set.
  int leftOut = -1;
  EXPECT_EQ(WriteMcIsotopeListFile(path_, leftOut), 6);
  EXPECT_EQ(leftOut, 0);
  EXPECT_EQ(SecondCalcList.Last(), 5);
  const McListReading r = ReadMcIsotopeListFile(path_);
  EXPECT_EQ(r.total, 7);  // the header and six records
  EXPECT_EQ(r.good, 6);
  EXPECT_EQ(r.bad + r.trouble, 0);
  EXPECT_EQ(McListWarning(r), "");
  for (int i = 0; i <= CalcList.Last(); ++i) {
    // Record i was made with Z = i + 3: for i = 2 that is Z = 5, charges 5 and 4, mechanism 5 % 3
    // = 2. The order of CalcList must therefore survive both writing and reading.
    EXPECT_EQ(ChargesOf(i), (std::vector<int>{i + 3, i + 2}));
    EXPECT_EQ(SecondCalcList.At(i)->GetReactionMechanism(), (i + 3) % 3);
  }
}

TEST_F(McIsotopeListFile, RecordsBeyondTheCapacityAreCountedNotStored) {
  Ccalc record(6, 6);
  record.SetResultsToOne();
  record.SetReactionMechanism(0);
  // With 5000 of the 35000 left out, the capacity is 30000; the file then has 30001 lines, the
  // header included.
  for (int i = 0; i < 35000; ++i) CalcList.Append(record);
  int leftOut = 0;
  EXPECT_EQ(WriteMcIsotopeListFile(path_, leftOut), kSecondCalcListCapacity);
  EXPECT_EQ(leftOut, 5000);
  std::ifstream in(path_);
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  EXPECT_EQ(lines, 1 + kSecondCalcListCapacity);

  // Opened for appending, so the full list stays and two valid lines follow it. They count as good
  // but find no room, so they are also counted as dropped.
  std::ofstream(path_, std::ios::app) << "7 7 R0 7\n8 8 R0 8\n";
  const McListReading r = ReadMcIsotopeListFile(path_);
  EXPECT_EQ(r.good, kSecondCalcListCapacity + 2);
  EXPECT_EQ(r.dropped, 2);
  EXPECT_EQ(SecondCalcList.Last() + 1, kSecondCalcListCapacity);
  const std::vector<std::string> report = r.ReportLines(path_);
  // Looks for a report line that begins with "Left out" and ends in the digit 2, the number
  // dropped.
  EXPECT_NE(std::find_if(report.begin(), report.end(),
                         [](const std::string& s) { return s.find("Left out") == 0 && s.back() == '2'; }),
            report.end());
}

TEST_F(McIsotopeListFile, FailedWriteKeepsTheOldFileAndTheSecondList) {
  WriteText("6 6 R0 6\n");
  ReadMcIsotopeListFile(path_);
  Ccalc record(7, 7);
  CalcList.Append(record);
  int leftOut = 0;
  // The folder in this path does not exist, so the file cannot be opened. The second list must
  // still hold the Z = 6 record read before, not the Z = 7 one waiting in CalcList.
  EXPECT_EQ(WriteMcIsotopeListFile(path_ + ".missing-folder/x.listiso", leftOut), -1);
  EXPECT_EQ(SecondCalcList.Last(), 0);
  EXPECT_EQ(SecondCalcList.At(0)->GetZ(), 6);
}

TEST(McIsotopeListReport, LinesInOrderWithTheMechanismsFound) {
  McListReading r;
  r.total = 4;
  r.good = 2;
  r.bad = 1;
  r.trouble = 1;
  // Good and trouble lines together, 2 + 1, as both kinds are stored with a mechanism.
  r.perMechanism[0] = 3;
  const std::vector<std::string> lines = r.ReportLines("/x/a.listiso");
  // Lines are checked by position, so a line added to the report shifts the indices below.
  // Mechanism 0 is the only one with a count and takes the last line.
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[1], "File: /x/a.listiso");
  EXPECT_EQ(lines[6], "Total:\t4");
  EXPECT_EQ(lines[9], "Trouble:\t1");
  EXPECT_EQ(lines[12], "______Reactions_____");
  EXPECT_EQ(lines[14].substr(0, 4), "00__");
  EXPECT_EQ(lines[14].substr(lines[14].size() - 2), "\t3");
}

}  // namespace
