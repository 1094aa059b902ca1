// The secondary-reaction chain in the production target: the window of nuclei, the correction
// factors it leaves in the table, the plot curves, the report and a stop.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/win/EscapeKey.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/transport/secondaryproducts/SecondaryReactionsFixture.h"
#include "transport/ContributionReport.h"

namespace {

// Chart nuclei of the fixture inside the window of a mode-0 run on 20O (Z 7..19, N 11..24)
// that the predicate lets through, without the beam.
template <typename Accept>
int ChartNucleiInWindow(Accept accept) {
  int count = 0;
  for (int Z = 7; Z <= 19; ++Z)
    for (int N = 11; N <= 24; ++N)
      if (GetIsoTableCodeZN(Z, N) > 0 && !(Z == 18 && N == 22) && accept(Z, N)) ++count;
  return count;
}

// The report without its date line.
std::string ReportWithoutDate(const std::filesystem::path& file) {
  std::string text = TemporaryFolder::ReadFile(file);
  const auto date = text.find("Date :");
  return text.erase(date, text.find('\n', date) - date);
}

using SecondaryReactionsCalculationTest = SecondaryReactionsLine;

TEST_F(SecondaryReactionsCalculationTest, SliceCountIsHalfThePoints) {
  int rows = 0;
  ASSERT_GT(Run(kSecondaryCurrentNucleus, rows), 0);
  EXPECT_EQ(SecondaryReactionCurves[0]->GetLastIndex(), 5);
  EXPECT_EQ(SecondaryReactionSums[4]->GetLastIndex(), 5);
  DistributionSizes.secondaryReactions = 40;
  ASSERT_GT(Run(kSecondaryCurrentNucleus, rows), 0);
  EXPECT_EQ(SecondaryReactionCurves[0]->GetLastIndex(), 20);
}

TEST_F(SecondaryReactionsCalculationTest, FilterKindChoosesTheNucleiOfTheWindow) {
  int rows = 0;
  UseFilterKind(kFilterNone);
  // Z 7..19 (Zp + 1), N 11..24 (Np + 2).
  EXPECT_EQ(Run(kSecondaryCurrentNucleus, rows), 13 * 14);
  EXPECT_EQ(rows, 1 + ChartNucleiInWindow([](int, int) { return true; }));

  UseFilterKind(kFilterBoxes);
  Run(kSecondaryCurrentNucleus, rows);
  const int expected = ChartNucleiInWindow([](int Z, int N) {
    return (std::abs(Z - 18) <= 5 && std::abs(N - 22) <= 5) ||
           (std::abs(Z - 8) <= 5 && std::abs(N - 12) <= 5);
  });
  EXPECT_EQ(rows, 1 + expected);
  EXPECT_LT(expected, ChartNucleiInWindow([](int, int) { return true; }));
}

TEST_F(SecondaryReactionsCalculationTest, CurrentNucleusGainsFromSecondaryReactions) {
  int rows = 0;
  ASSERT_GT(Run(kSecondaryCurrentNucleus, rows), 0);
  // A light fragment far from the beam is fed by the fragments of heavier ones: the yield
  // with secondary reactions exceeds the primary one.
  const double factor = table.CorrectionFactor(CurrentNucleus, true);
  EXPECT_GT(factor, 1.0);
  EXPECT_LT(factor, 10.0);
  EXPECT_EQ(table.CorrectionFactor(Celement(10, 10), true), 1.0);  // no row in mode 0
  // The sums start from the beam alone.
  const double start[] = {1, 1, 0, 0, 1};
  for (int c = 0; c < kSecondaryCurveCount; ++c)
    EXPECT_EQ(SecondaryReactionSums[c]->GetValue(0), start[c]);
  // Projectile and target are back.
  EXPECT_EQ(GlobalProjectile.GetZ(), 18);
  EXPECT_EQ(GlobalProjectile.GetN(), 22);
  EXPECT_NEAR(ProductionTargetMaterial()->GetBeamThicknessMgCm2(), 500.0, 1e-9);
}

TEST_F(SecondaryReactionsCalculationTest, SamePlotRunTwiceGivesTheSameSumsAndReport) {
  int rows = 0;
  ASSERT_GT(Run(kSecondaryPlot, rows), 0);
  const auto report = folder / "contribution.txt";
  ASSERT_TRUE(std::filesystem::exists(report));
  const std::string first = ReportWithoutDate(report);
  std::vector<double> sums;
  for (const auto& curve : SecondaryReactionSums)
    for (int s = 0; s <= curve->GetLastIndex(); ++s) sums.push_back(curve->GetValue(s));
  EXPECT_EQ(ContributionList.size(), static_cast<std::size_t>(rows));

  ASSERT_GT(Run(kSecondaryPlot, rows), 0);
  EXPECT_EQ(ReportWithoutDate(report), first);
  std::size_t i = 0;
  for (const auto& curve : SecondaryReactionSums)
    for (int s = 0; s <= curve->GetLastIndex(); ++s) EXPECT_EQ(curve->GetValue(s), sums[i++]);

  EXPECT_NE(first.find("CONTRIBUTION OF SECONDARY REACTIONS  in output of 20O"),
            std::string::npos);
  EXPECT_NE(first.find("Total output                "), std::string::npos);
}

TEST_F(SecondaryReactionsCalculationTest, StopLeavesEveryFactorAtOne) {
  int rows = 0;
  ASSERT_GT(Run(kSecondaryCurrentNucleus, rows), 0);
  ASSERT_GT(table.CorrectionFactor(CurrentNucleus, true), 1.0);
  int polls = 0;
  const auto previous = win::SetEscapeKeyPoller([&polls] { return ++polls == 3; });
  const int result = Run(kSecondaryCurrentNucleus, rows);
  win::SetEscapeKeyPoller(previous);
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(StopRequested);
  StopRequested = false;
  EXPECT_EQ(table.GetMechanism(), -777);
  EXPECT_EQ(table.CorrectionFactor(CurrentNucleus, true), 1.0);
  EXPECT_EQ(GlobalProjectile.GetAInt(), 40);
  EXPECT_NEAR(ProductionTargetMaterial()->GetBeamThicknessMgCm2(), 500.0, 1e-9);
}

TEST_F(SecondaryReactionsCalculationTest, ReportGoesToTheWorkFolderAndAFailureIsTold) {
  const ContributionOutputs outputs = {2, 1, 1, 0, 1};
  const std::vector<ContributionRow> rows = {{Celement(9, 12), 1e-3, 0.5, 0.4, 1.25}};
  EXPECT_EQ(WriteContributionReport(rows, Celement(8, 12), *ProductionTargetMaterial(), outputs),
            1);
  const std::string text = TemporaryFolder::ReadFile(folder / "contribution.txt");
  EXPECT_NE(text.find(" 21 F|  9| 12|   1.00e-03  |   5.00e-01 |  4.00e-01  |     1.25 |    1.250 |"),
            std::string::npos)
      << text;

  const std::string missing = (folder / std::string(300, 'x') / "deeper").string();
  SetUserWorkFolder(missing);
  win::ScriptedMessageBox boxes;
  EXPECT_EQ(WriteContributionReport(rows, Celement(8, 12), *ProductionTargetMaterial(), outputs),
            0);
  ASSERT_EQ(boxes.Messages().size(), 1u);
  EXPECT_EQ(boxes.Messages()[0].caption, "Error!");
  EXPECT_NE(boxes.Messages()[0].text.find(missing + "/contribution.txt"), std::string::npos);
}

}  // namespace
