#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "models/CSfile.h"
#include "models/DifCcross.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/models/FreshModelsState.h"
#include "tests/support/ParamCases.h"
#include "tests/support/RefusedLines.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class DifferentialFile : public FreshModelsState {
 protected:
  TemporaryFolder folder_;
};

TEST_F(DifferentialFile, MeasuredRangeIsExtendedToBothEndsWithTheEndValues) {
  const auto path = folder_.WriteFile("measured.dcs",
                                      "! elastic, 10 to 170 degrees\n; second comment\n"
                                      "170 2.0\n10 5.0\n90 3.0\n190 1.0\n45 -1.0\n");
  DifCcross record;
  DifferentialFileCounts counts;
  EXPECT_EQ(record.ReadFile(path.string(), &counts), 3);
  EXPECT_EQ(counts.points, 3);
  EXPECT_EQ(counts.commentLines, 2);
  EXPECT_EQ(counts.lines, 7);  // the lines at 190 degrees and of negative value count too
  EXPECT_EQ(record.GetComment(), " elastic, 10 to 170 degrees");
  EXPECT_EQ(record.GetFileName(), "measured.dcs");

  const distribution2* table = record.GetOmegaDistribution();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetLastIndex(), 4);
  const double angles[] = {0, 10, 90, 170, 180};
  const double values[] = {5, 5, 3, 2, 2};
  for (int i = 0; i <= 4; ++i) {
    EXPECT_DOUBLE_EQ(table->GetX(i), angles[i]);
    EXPECT_DOUBLE_EQ(table->GetValue(i), values[i]);
  }
  EXPECT_GT(record.GetIntegratedCrossSection(), 0.0);
}

TEST_F(DifferentialFile, AnInfiniteValueIsNoPointAndTheIntegralStaysFinite) {
  const auto path = folder_.WriteFile("infinite.dcs", "0 2.0\n90 1e999\n180 2.0\n");
  DifCcross record;
  DifferentialFileCounts counts;
  EXPECT_EQ(record.ReadFile(path.string(), &counts), 2);
  EXPECT_EQ(counts.lines, 3);
  EXPECT_TRUE(std::isfinite(record.GetIntegratedCrossSection()));
  EXPECT_NEAR(record.GetIntegratedCrossSection(), 4 * std::numbers::pi * 2.0, 1e-6);
}

// A measurement's file of three columns (angle, value, error): the error is not read, and the
// points make the table without a message.
TEST_F(DifferentialFile, AColumnAfterTheValueIsNotRead) {
  const auto path = folder_.WriteFile("measured.dcs", "! angle value error\n0 2.0 0.1\n90\t1.0\t0.05 mb/sr\n180 2.0,0.1\n");
  win::ScriptedMessageBox messages;
  DifCcross record;
  EXPECT_EQ(record.ReadFile(path.string()), 3);
  EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front().text;
  const distribution2* table = record.GetOmegaDistribution();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetLastIndex(), 2);
  EXPECT_DOUBLE_EQ(table->GetValue(1), 1.0);
  EXPECT_DOUBLE_EQ(table->GetValue(2), 2.0);
}

// Points a file may hold from a hand or a desktop that writes decimal commas: each is skipped but
// counted as a line, and named with its line in one message; the sound points make the table.
class RefusedDifferentialPoints : public DifferentialFile, public testing::WithParamInterface<RefusedLineCase> {};

TEST_P(RefusedDifferentialPoints, AreSkippedAndNamedInOneMessage) {
  const auto path = folder_.WriteFile("hostile.dcs", std::string("0 2.0\n") + GetParam().line + "\n180 2.0\n");
  win::ScriptedMessageBox messages;
  DifCcross record;
  DifferentialFileCounts counts;
  EXPECT_EQ(record.ReadFile(path.string(), &counts), 2);
  EXPECT_EQ(counts.lines, 3);
  EXPECT_NEAR(record.GetIntegratedCrossSection(), 4 * std::numbers::pi * 2.0, 1e-6);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, path.string());
  ExpectNamesLine(messages.Messages()[0].text, 2, "point", GetParam());
  EXPECT_NE(messages.Messages()[0].text.find(UsedLinesText(2)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Lines, RefusedDifferentialPoints,
                         testing::Values(RefusedLineCase{"DecimalComma", "90,5 1.0", "decimal comma"},
                                         RefusedLineCase{"DecimalCommaOfTheValue", "90 1,5", "decimal comma"},
                                         RefusedLineCase{"DecimalCommaOfTheError", "90 1.0 0,05", "decimal comma"},
                                         RefusedLineCase{"TextAfterANumber", "90 1.0mb", "text after the number"},
                                         RefusedLineCase{"NotANumber", "90 nan", "no number"},
                                         RefusedLineCase{"BeyondTheDoubles", "90 1e400", "beyond the range"},
                                         RefusedLineCase{"AngleBeyond180", "190 1.0", "0 to 180 degrees"},
                                         RefusedLineCase{"NegativeValue", "90 -1.0", "not below 0"}),
                         CaseName());

// A file of nothing but refused points gives no table, and every line is named.
TEST_F(DifferentialFile, AFileOfRefusedPointsGivesNoTableAndNamesEveryLine) {
  const auto path = folder_.WriteFile("hostile.dcs", "0 2,0\n90 1.0mb\n180 -2\n");
  win::ScriptedMessageBox messages;
  DifCcross record;
  EXPECT_EQ(record.ReadFile(path.string()), 0);
  EXPECT_EQ(record.GetOmegaDistribution(), nullptr);
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  ExpectTextHolds(text,
                  {"line 1: point = 0 2,0", "line 2: point = 90 1.0mb", "line 3: point = 180 -2", UsedLinesText(0)});
}

// Each unreadable or empty file leaves the record without the distribution read before it.
TEST_F(DifferentialFile, UnreadableOrEmptyFilesLeaveNoDistribution) {
  const std::string good = folder_.WriteFile("flat.dcs", "0 1\n180 1\n").string();
  const std::string empty = folder_.WriteFile("empty.dcs", "! nothing\n").string();
  const struct {
    std::string path;
    int result;
  } files[] = {{"", -1}, {(folder_ / "missing.dcs").string(), -2}, {empty, 0}};
  for (const auto& file : files) {
    DifCcross record;
    ASSERT_EQ(record.ReadFile(good), 2);
    EXPECT_EQ(record.ReadFile(file.path), file.result) << file.path;
    EXPECT_EQ(record.GetOmegaDistribution(), nullptr) << file.path;
    EXPECT_EQ(record.GetThetaDistribution(), nullptr) << file.path;
    EXPECT_EQ(record.GetIntegratedCrossSection(), 0.0) << file.path;
    EXPECT_FALSE(record.GetFileName().has_value()) << file.path;
  }
}

// An isotropic dCS/dOmega = c integrates to 4 pi c; dCS/dTheta = 2 pi c sin(theta).
// 1e-8 = Simpson's rule on 1801 points.
TEST_F(DifferentialFile, IsotropicCrossSectionIntegratesToFourPi) {
  const auto path = folder_.WriteFile("flat.dcs", "0 2.5\n180 2.5\n");
  DifCcross record;
  ASSERT_EQ(record.ReadFile(path.string()), 2);
  EXPECT_NEAR(record.GetIntegratedCrossSection(), 4 * std::numbers::pi * 2.5, 1e-8);
  const distribution* theta = record.GetThetaDistribution();
  ASSERT_NE(theta, nullptr);
  EXPECT_EQ(theta->GetLastIndex(), 1800);
  EXPECT_NEAR(theta->GetValue(900), 2 * std::numbers::pi * 2.5, 1e-9);  // 90 degrees

  // A copy rebuilds its dCS/dTheta table on demand.
  DifCcross copy(record);
  EXPECT_DOUBLE_EQ(copy.GetIntegratedCrossSection(), record.GetIntegratedCrossSection());
  ASSERT_NE(copy.GetThetaDistribution(), nullptr);
  EXPECT_NEAR(copy.GetThetaDistribution()->GetValue(900), theta->GetValue(900), 1e-12);
}

TEST_F(DifferentialFile, RowsTakeTheIntegratedCrossSection) {
  DifCcross record;
  ASSERT_EQ(record.ReadFile(folder_.WriteFile("flat.dcs", "0 1\n180 1\n").string()), 2);
  CSfile list;
  const Celement o16(8, 8);
  EXPECT_EQ(list.AddDifRow(o16, 7, &record), 1);
  EXPECT_NEAR(list.ValueOf(o16, 7), 4 * std::numbers::pi, 1e-8);
  EXPECT_EQ(list.GetDiffCSState(0), 2);
  EXPECT_EQ(list.Count(-1, 2), 1);
  EXPECT_EQ(list.Count(-1, 1), 0);

  list.AddRow(Celement(8, 9), 1.0, 0.1, 7);
  EXPECT_EQ(list.AttachDifCross(1, &record), 1);
  EXPECT_NEAR(list.GetCrossSection(1), 4 * std::numbers::pi, 1e-8);
  EXPECT_DOUBLE_EQ(list.GetError(1), 0.0);
  EXPECT_EQ(list.AttachDifCross(2, &record), -1);
  EXPECT_EQ(list.AttachDifCross(1, nullptr), -2);
  // A plain row replacing the differential one drops its record.
  list.AddRow(o16, 2.0, 0.0, 7);
  EXPECT_EQ(list.GetDifCross(0), nullptr);
}

}  // namespace
