// Statistics of initial-set files of the evaporation calculator, over small hand-written files.

#include <gtest/gtest.h>

#include <fstream>

#include "dialogs/models/settings/CsevStatistics.h"
#include "physics/FileNameEntries.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/support/RefusedLines.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Writes short initial-set files and checks the count, the sum, the means and the extremes that
// ReadCsevStatistics gathers from them. Each accepted row adds its cross section to the sum and
// weights the means of Z, N and excitation energy, where the energy of a row is the middle of its
// lower and upper bound. Rows that cannot be used are left out without failing the read; only a
// file that cannot be opened returns false.
class CsevStatisticsTest : public testing::Test {
 protected:
  std::string Write(const std::string& text) {
    const std::string path = (folder.Path() / "set.csev").string();
    // Binary mode keeps the line ends exactly as given, which the Windows case depends on. The
    // unnamed stream closes at the end of the statement, so the file is complete before it is
    // read.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  TemporaryFolder folder;
};

TEST_F(CsevStatisticsTest, WeightedMeansOfTwoNuclei) {
  CsevStatistics s;
  ASSERT_TRUE(ReadCsevStatistics(Write("! Z N CS err shape lower upper\n"
                                       "20 28 10 0 0 5 15\n"
                                       "20, 30, 30, 0, 1, 10, 20\n"),
                                 s));
  EXPECT_EQ(s.count, 2);
  EXPECT_DOUBLE_EQ(s.crossSectionSum, 40);
  EXPECT_DOUBLE_EQ(s.meanExcitation, 13.75);  // (10 * 10 + 30 * 15) / 40
  // The weights are the cross sections: (10 * 28 + 30 * 30) / 40 = 29.5.
  EXPECT_DOUBLE_EQ(s.meanN, 29.5);
  EXPECT_DOUBLE_EQ(s.meanZ, 20);
  EXPECT_EQ(s.smallestN, 28);
  EXPECT_EQ(s.largestN, 30);
  EXPECT_EQ(s.smallestZ, 20);
  EXPECT_EQ(s.largestZ, 20);
}

TEST_F(CsevStatisticsTest, FilesOfEveryShape) {
  // The mean excitation shows which rows and bounds were used. Bounds 6 and 8 give 7, but with an
  // upper bound of "abc" or an empty one the lower bound 6 counts alone, not (6 + 0) / 2 = 3. When
  // all cross sections are 0, the rows are still counted and the means must be 0, not the result
  // of dividing by zero. The 9 behind 1200 blanks must not turn into a second row.
  const struct {
    const char* name;
    std::string text;
    int count;
    double sum;
    double meanExcitation;
  } cases[] = {
      {"Z = 0 and a negative cross section are skipped", "0 28 10 0 0 5 15\n20 28 -1 0 0 5 15\n20 28 4 0 0 6 8\n",
       1, 4, 7},
      {"cross sections all 0 give means 0", "20 28 0 0 0 5 15\n21 28 0 0 0 5 15\n", 2, 0, 0},
      {"commas without blanks, tabs, brackets", "20,28,10,0,0,5,15\n(20\t28\t10\t0\t0\t5\t15)\n", 2, 20, 10},
      {"a letter in the upper bound does not enter the mean", "20 28 10 0 0 6 abc\n", 1, 10, 6},
      {"an upper bound missing after a separator", "20 28 10 0 0 6,\n", 1, 10, 6},
      {"a line of six columns is dropped", "20 28 10 0 0 6\n20 28 2 0 0 4 8\n", 1, 2, 6},
      {"an unreadable lower bound drops the row", "20 28 10 0 0 x 8\n20 28 2 0 0 4 8\n", 1, 2, 6},
      {"missing last newline", "20 28 10 0 0 5 15", 1, 10, 10},
      {"windows line ends", "! c\r\n20 28 10 0 0 5 15\r\n", 1, 10, 10},
      {"a too long line is cut", std::string("20 28 10 0 0 5 15") + std::string(1200, ' ') + "9", 1, 10, 10},
      {"an empty file", "", 0, 0, 0},
  };
  for (const auto& c : cases) {
    CsevStatistics s;
    EXPECT_TRUE(ReadCsevStatistics(Write(c.text), s)) << c.name;
    EXPECT_EQ(s.count, c.count) << c.name;
    EXPECT_DOUBLE_EQ(s.crossSectionSum, c.sum) << c.name;
    EXPECT_DOUBLE_EQ(s.meanExcitation, c.meanExcitation) << c.name;
  }
}

// The statistics are read before a run: the lines that are no row are told there, once, with
// the file and the number of rows the run starts from.
TEST_F(CsevStatisticsTest, LinesThatAreNoRowAreToldWithTheFile) {
  win::ScriptedMessageBox messages;
  CsevStatistics s;
  // Commas also separate columns, so "1,5" would split in two and shift the bounds that follow; it
  // is reported as a decimal comma instead. The third line has a lower bound of 15 above its upper
  // bound of 5.
  const std::string path = Write("20 28 10 0 0 5 15\n20 30 1,5 0 0 5 15\n20 30 30 0 0 15 5\n");
  ASSERT_TRUE(ReadCsevStatistics(path, s));
  EXPECT_EQ(s.count, 1);
  EXPECT_DOUBLE_EQ(s.crossSectionSum, 10);
  // Both refused lines share one message.
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, path);
  const std::string& text = messages.Messages()[0].text;
  ExpectTextHolds(text, {"line 2: row = 20 30 1,5", "decimal comma", "line 3: row = 20 30 30", "1 line was used"});
}

TEST_F(CsevStatisticsTest, FileThatCannotBeOpenedGivesEmptyStatistics) {
  CsevStatistics s;
  // A leftover count shows that the record is cleared even when the file cannot be opened.
  s.count = 5;
  EXPECT_FALSE(ReadCsevStatistics((folder.Path() / "absent.csev").string(), s));
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.crossSectionSum, 0);
  // The search for the smallest N starts from 200, so without rows this value means nothing and
  // the count has to be looked at first.
  EXPECT_EQ(s.smallestN, 200);
  // The call without a path takes the file from the file name entries; after this reset the entry
  // is "no file", which cannot be opened.
  ResetFileNameEntries();
  EXPECT_EQ(EvaporationInitialSetFile(), "no file");
  EXPECT_FALSE(ReadCsevStatistics(s));
}

}  // namespace
