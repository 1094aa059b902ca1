// The list of implanted isotopes: which rows count, the reader's totals, the stored path and the
// rate file written from detector rates.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "documents/startup/FileNameTable.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/support/ParamCases.h"
#include "tests/support/RefusedLines.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/tools/calculators/ScriptedRadiationChart.h"
#include "tools/calculators/ImplantedList.h"
#include "tools/calculators/Radiation.h"

namespace {

// Feeds single rows and small temporary files to the list's reader and writer and checks what they
// return, the two globals they set and the messages they show. ReadImplantedList gives the number
// of rows used, or -1 for a list it cannot open, and leaves the sum of their rates in
// ImplantedListTotalRate; WriteDetectorRates sets that sum and ImplantedListRows. The globals
// outlive a test, so tests that check them first store a value the call must replace. The file
// tests at the end also need the documents folder, which their fixture points at a temporary
// folder.
TEST(ImplantedListTest, WhichRowsCount) {
  struct Case {
    const char* line;
    bool accepted;
  };
  // Blanks, commas and tabs all separate the columns, and text after the third one is ignored
  // here. Z and N may go up to 200, so 201 fails in either column, and the rate must be above 0.
  const Case cases[] = {
      {"26 30 1e3", true},
      {"26,30,1.5e+2 ; a comment after the data", true},
      {"26\t30\t7 (from the detector) | more", true},
      {"26 30 0", false},
      {"0 30 5", false},
      {"201 30 5", false},
      {"26 201 5", false},
      {"26 200 5", true},   // kept by the reader; no model holds N 200
      {"26 30", false},     // no rate
      {"26", false},
      {"! 26 30 5", false},
      {"; 26 30 5", false},
      {"Fe 30 5", false},   // a word reads as -777
      {"", false},
  };
  for (const Case& c : cases) {
    ImplantedRow row;
    // Only the verdict is compared; the values put in the row are not checked here.
    EXPECT_EQ(ParseImplantedRow(c.line, row), c.accepted) << c.line;
  }
}

TEST(ImplantedListTest, ReaderCountsRowsAndSumsRates) {
  TemporaryFolder folder;
  // Three rows count: 100 + 50 + 2 = 152. The nucleus 26 30 appears twice and both rows are
  // counted and summed, while the rate of 0 and the Z of 0 drop their rows.
  const auto path = folder.WriteFile("a.radlist", "; Z N Rate\n26 30 100\n26 30 50\n27 30 0\n0 1 5\n8,8,2 ! oxygen\n");
  ImplantedListTotalRate = -1;
  EXPECT_EQ(ReadImplantedList(nullptr, path.string()), 3);
  EXPECT_DOUBLE_EQ(ImplantedListTotalRate, 152);
  const auto comments = folder.WriteFile("c.radlist", "! nothing\n; here\n");
  // A file that opens but holds only comments gives 0, not the -1 of a list that cannot be read.
  EXPECT_EQ(ReadImplantedList(nullptr, comments.string()), 0);
}

// Rows a colleague's list may hold: each is skipped and named with its line in one message that
// tells how many rows were used; the sound row counts.
class RefusedImplantedRows : public testing::TestWithParam<RefusedLineCase> {};

TEST_P(RefusedImplantedRows, AreSkippedAndNamedInOneMessage) {
  TemporaryFolder folder;
  const auto path = folder.WriteFile("a.radlist", std::string("; Z N Rate\n26 30 100\n") + GetParam().line + "\n");
  // Must exist before the read, since it records the messages shown while it is in place.
  win::ScriptedMessageBox messages;
  ImplantedListTotalRate = -1;
  EXPECT_EQ(ReadImplantedList(nullptr, path.string()), 1);
  // The refused row adds nothing to the sum, even where a number could be read from its start, as
  // in 1.5e3pps.
  EXPECT_DOUBLE_EQ(ImplantedListTotalRate, 100);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, path.string());
  ExpectNamesLine(messages.Messages()[0].text, 3, "row", GetParam());
  EXPECT_NE(messages.Messages()[0].text.find(UsedLinesText(1)), std::string::npos);
}

// A comma also separates columns, so 1,5e3 could pass for a rate of 1 if it were not refused. The
// value 1e400 is well formed but exceeds the largest double, about 1.8e308.
INSTANTIATE_TEST_SUITE_P(Lines, RefusedImplantedRows,
                         testing::Values(RefusedLineCase{"DecimalCommaOfTheRate", "26 30 1,5e3", "decimal comma"},
                                         RefusedLineCase{"TextAfterTheRate", "26 30 1.5e3pps", "text after the number"},
                                         RefusedLineCase{"RateNotANumber", "26 30 inf", "no number"},
                                         RefusedLineCase{"RateBeyondTheDoubles", "26 30 1e400", "beyond the range"},
                                         RefusedLineCase{"RateOfZero", "26 30 0", "above 0"},
                                         RefusedLineCase{"NegativeRate", "26 30 -5", "above 0"},
                                         RefusedLineCase{"NucleusBeyondTheList", "201 30 5", "Z 1 to 200"},
                                         RefusedLineCase{"FractionForZ", "26.5 30 5", "not a whole number"}),
                         CaseName());

// A list of nothing but refused rows counts none, and every line is named.
TEST(ImplantedListTest, AListOfRefusedRowsCountsNoneAndNamesEveryLine) {
  TemporaryFolder folder;
  // No header this time, so the numbering starts with the first refused row.
  const auto path = folder.WriteFile("a.radlist", "26 30 1,5e3\n26 30 1.5e3pps\n26 30 -5\n");
  win::ScriptedMessageBox messages;
  EXPECT_EQ(ReadImplantedList(nullptr, path.string()), 0);
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  ExpectTextHolds(text, {"line 1: row = 26 30 1,5e3", "line 2: row = 26 30 1.5e3pps", "line 3: row = 26 30 -5",
                         UsedLinesText(0)});
}

// A pipe named as the list (whose reader would wait for a writer) is refused at once.
TEST(ImplantedListTest, APipeIsRefusedAtOnce) {
  TemporaryFolder folder;
  const std::string pipe = (folder.Path() / "list.radlist").string();
  // Asserted because a missing file gives -1 too: without the pipe the test would pass for the
  // wrong reason. Opening a pipe for reading normally blocks until a writer opens it, so a reader
  // that did so would hang here.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  win::ScriptedMessageBox messages;
  EXPECT_EQ(ReadImplantedList(nullptr, pipe), -1);
}

TEST(ImplantedListTest, MissingFileIsReported) {
  win::ScriptedMessageBox messages;
  EXPECT_EQ(ReadImplantedList(nullptr, "/no/such/folder/list.radlist"), -1);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "/no/such/folder/list.radlist");
  EXPECT_EQ(messages.Messages()[0].caption, "File open error!");
}

class ImplantedListFileTest : public testing::Test {
 protected:
  // The file name table is shared by the whole program, so it is cleared before the folder is set
  // and again after each test. Otherwise a later test would find the path of a deleted folder.
  void SetUp() override {
    ResetFileNameTable();
    SetFileNameText(kSlotDocumentsFolder, folder_.Path().string());
  }
  void TearDown() override { ResetFileNameTable(); }
  TemporaryFolder folder_;
};

// A path inside the documents folder is stored as the bare name and resolved against that folder;
// a path outside it passes through both functions unchanged.
TEST_F(ImplantedListFileTest, AWrittenListIsStoredRelativeAndFoundAgain) {
  const std::string inFolder = (folder_ / "written.radlist").string();
  const std::string stored = StoredImplantedListPath(inFolder);
  EXPECT_EQ(stored, "written.radlist");
  EXPECT_EQ(ResolveImplantedListPath(stored), inFolder);
  EXPECT_EQ(StoredImplantedListPath("/elsewhere/x.radlist"), "/elsewhere/x.radlist");
  EXPECT_EQ(ResolveImplantedListPath("/elsewhere/x.radlist"), "/elsewhere/x.radlist");
}

TEST_F(ImplantedListFileTest, RateFileHoldsOneRowPerPositiveRateInModelOrder) {
  ScriptedChart chart;
  chart.Add(10, 10, kStable);
  chart.Add(10, 12, kStable);
  chart.Add(26, 30, kStable);
  const Radiation model(chart);
  // One rate for each nucleus of the model, at the index IndexOf gives. The two rates are set in
  // reverse order to show that the rows follow the model, and 10 12 keeps its 0 and gets no row.
  std::vector<double> rates(3, 0.0);
  rates[static_cast<std::size_t>(model.IndexOf(26, 30))] = 12345.678;
  rates[static_cast<std::size_t>(model.IndexOf(10, 10))] = 2;
  const std::string path = (folder_ / "detector.radlist").string();
  ASSERT_TRUE(WriteDetectorRates(nullptr, path, model, rates));
  EXPECT_EQ(TemporaryFolder::ReadFile(path), "; Z\tN\tRate\n10\t10\t2.0000e+00\n26\t30\t1.2346e+04\n");
  EXPECT_EQ(ImplantedListRows, 2);
  // The total is summed from the unrounded rates, 12345.678 + 2. The file keeps four decimals of
  // the mantissa (1.2346e+04), so its rows add up to 12348; the check therefore stands before the
  // read back, which sets the total anew.
  EXPECT_DOUBLE_EQ(ImplantedListTotalRate, 12347.678);
  EXPECT_EQ(ReadImplantedList(nullptr, path), 2);  // the written file reads back
}

TEST_F(ImplantedListFileTest, UnwritableRateFileIsReportedAndLeavesNoList) {
  ScriptedChart chart;
  chart.Add(10, 10, kStable);
  const Radiation model(chart);
  win::ScriptedMessageBox messages;
  // A count left from an earlier list, which the failed write must bring to 0.
  ImplantedListRows = 5;
  EXPECT_FALSE(WriteDetectorRates(nullptr, "/no/such/folder/out.radlist", model, {3.0}));
  EXPECT_EQ(ImplantedListRows, 0);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "error: open file\n/no/such/folder/out.radlist\nNo such file or directory");
  EXPECT_EQ(messages.Messages()[0].caption, "out.radlist");
}

}  // namespace
