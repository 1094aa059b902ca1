// The statistics table of a pane's curves.

#include "plot/pane/PaneStatistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A triangle of n + 1 points on 0..n with its top at the middle.
PaneCurve Triangle(const std::string& name, double top = 10, double weight = 1, double shift = 0) {
  PaneCurve c;
  const int n = 10;
  c.curve = std::make_unique<distribution2>(shift, shift + n, n);
  // The points stand one x unit apart and rise in fifths of top: with top 10 the values are 0, 2,
  // 4, 6, 8, 10 and down again, so mean and maximum both lie at shift + 5.
  for (int i = 0; i <= n; ++i) c.curve->SetPoint(i, shift + i, top * (1 - std::abs(i - 5) / 5.0));
  c.name = name;
  c.weight = weight;
  return c;
}

TEST(PaneStatistics, ZeroCurvesAndMissingWeightsAreLeftOut) {
  std::vector<PaneCurve> curves;
  curves.push_back(Triangle("zero", 0));
  curves.push_back(Triangle("missing", 10, -777));
  curves.push_back(Triangle("kept"));
  const auto lines = StatisticsTableLines("Caption", {"header 0"}, 1, curves);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Caption");
  EXPECT_EQ(lines[1], "header 0");
  EXPECT_EQ(lines[2], "Plot 2");
  EXPECT_EQ(lines[3], std::string(136, '-'));
  EXPECT_EQ(lines[4].substr(0, 23), "N |   distribution    |");
  // A row keeps the number its curve has in the input: index 2 is printed as 03 although it is the
  // sole row.
  EXPECT_EQ(lines[6].substr(0, 10), "03|  kept ");
}

TEST(PaneStatistics, NameWithoutDollarsIsCutAfterItsSeventeenthCharacter) {
  // The dollars go before the cut: 20 characters remain and 17 of them, up to H, are kept. Cutting
  // first would end the name at F.
  const auto row = CurveStatisticsRow(0, Triangle("$12$3456789ABCDEFGHIJK"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->substr(0, 24), "01|  123456789ABCDEFGH| ");
}

TEST(PaneStatistics, ValuesFollowTheColumnLayout) {
  const auto row = CurveStatisticsRow(4, Triangle("t", 10, 2));
  ASSERT_TRUE(row);
  // Offset 22 is the bar after the name: 3 characters of number, 2 blanks, 17 of name. The weight
  // of 2 leaves the mean at 5.
  EXPECT_EQ(row->substr(22, 16), "| +5.0000e+00 | ");
  // The largest value and the area carry the weight.
  EXPECT_NE(row->find("| 2.000e+01 |"), std::string::npos);
  EXPECT_EQ(row->back(), '|');
}

TEST(PaneStatistics, NegativeMeanKeepsTheWholeRow) {
  const auto positive = CurveStatisticsRow(0, Triangle("p"));
  const auto negative = CurveStatisticsRow(0, Triangle("n", 10, 1, -1000));
  ASSERT_TRUE(positive && negative);
  EXPECT_NE(negative->find("| -9.9500e+02 | -9.9500e+02 |"), std::string::npos);
  EXPECT_EQ(negative->back(), '|');
  // Ten fields, each closed by its bar.
  EXPECT_EQ(std::count(negative->begin(), negative->end(), '|'), 11);
  // Plus and minus take the same one character, so a shift of -1000, which puts the centre at
  // -995, moves no column.
  EXPECT_EQ(negative->size(), positive->size());
}

}  // namespace
