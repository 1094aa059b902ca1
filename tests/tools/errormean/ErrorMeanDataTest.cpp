/*
 * Checks the error-of-the-mean tool from the text of a calibration file to its results and its
 * plot. Text is read into a table of points, the table gives the weighted results, and table and
 * results together give the result text and the plot description. Most reading tests feed a string
 * stream, and only the missing file and the pipe go through a path. The tests of the result text
 * and of the plot fill the results by hand, so they do not depend on the computation.
 */
#include "tools/errormean/ErrorMeanData.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "tests/support/ParamCases.h"
#include "tests/support/RefusedLines.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Passes no list of refusals, so tests that read through this see only the points that were kept.
ErrorMeanTable Read(const std::string& text, int format) {
  std::istringstream in(text);
  return ReadErrorMeanTable(in, format);
}

struct ReadRow {
  const char* name;
  const char* text;
  int format;
  int rows;
  // Counts the numbers found on a line, not those the format uses: "1 10 2 7" gives 4 in the short
  // format although the 7 is ignored, and "1 10 cm 3" gives 2 because the word ends the count.
  int columns;
  // The first point: X, Y, dX, dY.
  double x, y, dx, dy;
};

// The format decides what the second number means. "1 0.5 10 2" has Y = 10 as X dX Y dY, while the
// short format would take Y = 0.5 and dY = 10 from the same line.
const ReadRow kReadRows[] = {
    {"comment and two columns", "! energy scan\n1 10\n2 30\n3 10\n", kErrorMeanXYdY, 3, 2, 1, 10, 0, 0},
    {"three columns as X Y dY", "1 10 2\n", kErrorMeanXYdY, 1, 3, 1, 10, 0, 2},
    {"four columns as X dX Y dY", "1 0.5 10 2\n", kErrorMeanXdXYdY, 1, 4, 1, 10, 0.5, 2},
    {"fourth number ignored in the short format", "1 10 2 7\n", kErrorMeanXYdY, 1, 4, 1, 10, 0, 2},
    {"commas and tabulations", "1, 10\t2\n", kErrorMeanXYdY, 1, 3, 1, 10, 0, 2},
    {"one number is no point", "5\n1 10\n", kErrorMeanXYdY, 1, 2, 1, 10, 0, 0},
    {"a word ends the numbers", "1 10 cm 3\n", kErrorMeanXYdY, 1, 2, 1, 10, 0, 0},
    {"a word first is no point", "run 1 10\n2 20\n", kErrorMeanXYdY, 1, 2, 2, 20, 0, 0},
    {"windows line ends", "1 10\r\n2 30\r\n", kErrorMeanXYdY, 2, 2, 1, 10, 0, 0},
    {"only comments", "! nothing\n", kErrorMeanXYdY, 0, 0, 0, 0, 0, 0},
};

// The plain TESTs below share this suite name. They do not clash with it because the prefix given
// at the instantiation makes this suite Files/ErrorMeanReading.
class ErrorMeanReading : public testing::TestWithParam<ReadRow> {};

TEST_P(ErrorMeanReading, TakesTheColumnsOfTheFormat) {
  const ReadRow& row = GetParam();
  const ErrorMeanTable table = Read(row.text, row.format);
  EXPECT_EQ(table.rows, row.rows);
  EXPECT_EQ(table.columns, row.columns);
  // Stops the test on a wrong size, since the checks below index the first point.
  ASSERT_EQ(table.points.size(), static_cast<std::size_t>(row.rows));
  // The case of only comments has no first point, so its expected X, Y, dX and dY are not looked
  // at.
  if (table.points.empty()) return;
  EXPECT_DOUBLE_EQ(table.points[0].value, row.x);
  EXPECT_DOUBLE_EQ(table.points[0].weight, row.y);
  EXPECT_DOUBLE_EQ(table.points[0].valueError, row.dx);
  EXPECT_DOUBLE_EQ(table.points[0].weightError, row.dy);
}

INSTANTIATE_TEST_SUITE_P(Files, ErrorMeanReading, testing::ValuesIn(kReadRows),
                         [](const testing::TestParamInfo<ReadRow>& info) {
                           // GoogleTest takes only letters, digits and underscores in a test name,
                           // so "three columns as X Y dY" becomes three_columns_as_X_Y_dY. Two
                           // rows must not become equal by this, as names have to be unique.
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
                           return name;
                         });

TEST(ErrorMeanReading, KeepsAtMost499Points) {
  std::string text;
  for (int i = 1; i <= 600; ++i) text += std::to_string(i) + " 1\n";
  std::istringstream in(text);
  win::RefusedValues refused;
  const ErrorMeanTable table = ReadErrorMeanTable(in, kErrorMeanXYdY, &refused);
  EXPECT_EQ(table.rows, 499);
  EXPECT_DOUBLE_EQ(table.points.back().value, 499);
  // The points left out are named, not dropped without a word.
  EXPECT_EQ(refused.Count(), 101u);
  EXPECT_NE(RefusedTexts(refused).find("line 500: point = 500 1 (expected no point more than the 499"),
            std::string::npos);
}

// Points of a colleague's file that break the rule: each is skipped and named with its line.
class RefusedErrorMeanPoints : public testing::TestWithParam<RefusedLineCase> {};

TEST_P(RefusedErrorMeanPoints, AreSkippedAndNamed) {
  std::istringstream in(std::string("! scan\n1 10 1\n") + GetParam().line + "\n");
  win::RefusedValues refused;
  const ErrorMeanTable table = ReadErrorMeanTable(in, kErrorMeanXYdY, &refused);
  EXPECT_EQ(table.rows, 1);
  EXPECT_EQ(refused.Count(), 1u);
  ExpectNamesLine(RefusedTexts(refused), 3, "point", GetParam());
}

// A comma separates fields as well, so the cases lie close to accepted input: "1, 10" is read but
// "1,5 10 1" is refused as a decimal comma. Likewise "10 cm" ends the numbers quietly while
// "10cts" is refused, and a fourth number is ignored while a fifth is refused.
INSTANTIATE_TEST_SUITE_P(Lines, RefusedErrorMeanPoints,
                         testing::Values(RefusedLineCase{"DecimalCommaOfX", "1,5 10 1", "decimal comma"},
                                         RefusedLineCase{"TextAfterY", "2 10cts 1", "text after the number"},
                                         RefusedLineCase{"YNotANumber", "2 nan 1", "no number"},
                                         RefusedLineCase{"BeyondTheDoubles", "2 1e400 1", "beyond the range"},
                                         RefusedLineCase{"NegativeError", "2 10 -1", "not below 0"},
                                         RefusedLineCase{"FiveNumbers", "2,10,1,0,5", "more fields"},
                                         RefusedLineCase{"OneNumber", "2", "no value"}),
                         CaseName());

// A file of nothing but refused lines gives no point, and every line is named.
TEST(ErrorMeanReading, AFileOfRefusedLinesGivesNoPointAndNamesEveryLine) {
  std::istringstream in("1,5 10 1\n2 10cts 1\n2 10 -1\n");
  win::RefusedValues refused;
  const ErrorMeanTable table = ReadErrorMeanTable(in, kErrorMeanXYdY, &refused);
  EXPECT_EQ(table.rows, 0);
  EXPECT_FALSE(IsUsableErrorMeanTable(table));
  const std::string text = RefusedTexts(refused);
  ExpectTextHolds(text, {"line 1: point = 1,5 10 1", "line 2: point = 2 10cts 1", "line 3: point = 2 10 -1"});
}

TEST(ErrorMeanReading, UsableTablesHaveAPointAndTwoColumns) {
  EXPECT_TRUE(IsUsableErrorMeanTable(Read("1 2\n", kErrorMeanXYdY)));
  // Two lines of one number each do not add up to a point of two columns.
  EXPECT_FALSE(IsUsableErrorMeanTable(Read("1\n2\n", kErrorMeanXYdY)));
  EXPECT_FALSE(IsUsableErrorMeanTable(Read("", kErrorMeanXYdY)));
}

TEST(ErrorMeanReading, MissingFileIsNoTable) {
  EXPECT_FALSE(ReadErrorMeanFile("/nonexistent/folder/calibration.txt", kErrorMeanXYdY).has_value());
  // Nor is a pipe, whose reader would wait for a writer.
  TemporaryFolder folder;
  const std::string pipe = (folder.Path() / "calibration.txt").string();
  // An ASSERT, because without the pipe the path would simply be missing, and the next check would
  // pass without having tried a pipe.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(ReadErrorMeanFile(pipe, kErrorMeanXYdY).has_value());
}

// Weights 10, 30 and 10 at X = 1, 2 and 3: <X> = 100 / 50 = 2 and the weighted variance
// (10 + 0 + 10) / 50 = 0.4.
TEST(ErrorMeanResults, WeightTheMeanByY) {
  ErrorMeanTable table = Read("! comment\n1 10\n2 30\n3 10\n", kErrorMeanXYdY);
  const WeightedResults results = ComputeErrorMeanResults(table);
  EXPECT_NEAR(results[kWeightedMean], 2.0, 1e-12);
  // The width is a standard deviation, hence the square. The tolerance accepts squares from 0.3 to
  // 0.5.
  EXPECT_NEAR(results[kWidth] * results[kWidth], 0.4, 0.1);
  const auto shown = ErrorMeanShownValues(results);
  EXPECT_EQ(shown[0], "2.000e+00");
}

// Read with four columns, the weights are 10, 30 and 10; in the short format they are 1, 1 and 1.
// The points lie evenly about X = 2, so the mean is 2 both times, and it is the dY of 10, taken
// from the third column, that shows the switch.
TEST(ErrorMeanResults, FormatSwitchChangesTheWeights) {
  const char* text = "1 1 10 0\n2 1 30 0\n3 1 10 0\n";
  ErrorMeanTable four = Read(text, kErrorMeanXdXYdY);
  EXPECT_NEAR(ComputeErrorMeanResults(four)[kWeightedMean], 2.0, 1e-12);
  ErrorMeanTable three = Read(text, kErrorMeanXYdY);  // Y is then 1 for every point
  EXPECT_NEAR(ComputeErrorMeanResults(three)[kWeightedMean], 2.0, 1e-12);
  EXPECT_DOUBLE_EQ(three.points[0].weightError, 10);
}

TEST(ErrorMeanResults, TextHoldsEveryResultInItsLine) {
  ErrorMeanTable table = Read("1 10\n2 30\n3 10\n", kErrorMeanXYdY);
  WeightedResults results{};
  // Gives every result a value that tells its index, so the text shows which one each line prints:
  // Sig(X) reads 4.5 and so comes from index 4, although it stands second.
  for (std::size_t i = 0; i < results.size(); ++i) results[i] = static_cast<double>(i) + 0.5;
  const std::string text = ErrorMeanResultsText("/data/cal.txt", table, results);
  EXPECT_EQ(text,
            "Original file:\n/data/cal.txt\nN_row=3  N_column=2\n\n"
            "<X>\t5.0000e-01\nSig(X)\t4.5000e+00\n"
            "d[<X>]stat\t1.5000e+00\nd[<X>]instr\t2.5000e+00\nd[<X>]ins_MC\t3.5000e+00\n"
            "d[Sig(X)]stat\t5.5000e+00\nd[Sig(X)]instr\t6.5000e+00\nd[Sig(X)]ins_MC\t7.5000e+00\n"
            "<X>_MC\t8.5000e+00\nSig_MC\t9.5000e+00\n");
}

TEST(ErrorMeanPlot, RangesHoldTheErrorBars) {
  // The points are 1 +- 0.5 and 3 +- 0.25 in X, 10 +- 2 and 20 +- 1 in Y, so the bars span 0.5 to
  // 3.25 and 8 to 21.
  ErrorMeanTable table = Read("1 0.5 10 2\n3 0.25 20 1\n", kErrorMeanXdXYdY);
  WeightedResults results{};
  results[kWeightedMean] = 2.5;
  results[kWidth] = 0.75;
  const ErrorMeanPlot plot = DescribeErrorMeanPlot("cal.txt", table, results);
  EXPECT_EQ(plot.title, "Error of mean : file \"cal.txt\"");
  EXPECT_EQ(plot.header[0].substr(0, 34), "<X>=2.5000e+00;  Sig(X)=7.5000e-01");
  // The outermost bars end a twentieth of the width inside the frame.
  EXPECT_NEAR(plot.xLow, 0.5 - 0.1375, 1e-12);   // width 3.25 - 0.5 = 2.75
  EXPECT_NEAR(plot.xHigh, 3.25 + 0.1375, 1e-12);
  EXPECT_NEAR(plot.yLow, 8 - 0.65, 1e-12);       // width 21 - 8 = 13
  EXPECT_NEAR(plot.yHigh, 21 + 0.65, 1e-12);
  EXPECT_DOUBLE_EQ(plot.markCentre, 2.5);
  EXPECT_DOUBLE_EQ(plot.markHalfWidth, 0.75);
  EXPECT_EQ(plot.dx.size(), 2u);
}

// Values far from zero keep their own range (not one stretched to +-1000).
TEST(ErrorMeanPlot, RangesOfLargeValuesStartAtThePoints) {
  ErrorMeanTable table = Read("2000 1\n3000 1\n", kErrorMeanXYdY);
  // There are no error bars, so the width is 1000 and a twentieth of it is 50. The mean in the
  // empty results is 0, far outside the points, and must not pull the range down to it.
  const ErrorMeanPlot plot = DescribeErrorMeanPlot("cal.txt", table, WeightedResults{});
  EXPECT_NEAR(plot.xLow, 2000 - 50, 1e-9);
  EXPECT_NEAR(plot.xHigh, 3000 + 50, 1e-9);
}

}  // namespace
