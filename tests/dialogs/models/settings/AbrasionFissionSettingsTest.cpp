// What the abrasion-fission dialog checks and shows: the boundary and Zb checks, the texts of
// the region cells, the primary region, the hint panel and the reactions of the regions.

#include <gtest/gtest.h>

#include "dialogs/models/settings/AbrasionFissionPlot.h"
#include "dialogs/models/settings/AbrasionFissionSettings.h"
#include "models/AbrasionFissionRegion.h"
#include "transport/ReactionSelection.h"
#include "tests/models/FreshModelsState.h"

namespace {

// Tests the functions behind the abrasion-fission dialog without opening it. The checks return an
// error text, empty when the value is accepted, and the first tests compare these and the cell
// texts directly. The later tests need the global set of regions, which their fixture creates on a
// line with a target; they fill it with region values, results or distributions and then read the
// hint panel, the sums, the plot or the selected reactions. Here both ends of the 15 to 150 range
// pass for the first boundary, and the second boundary may equal the first but not lie below it.
TEST(AbrasionFissionChecks, EnergyBoundaries) {
  struct Case {
    double e1, e2;
    const char* error;
  };
  const Case cases[] = {
      {15, 180, ""},
      {150, 180, ""},
      {40, 40, ""},  // equal boundaries pass
      {14.9, 180, "15 < E_boundary_1 < 150!"},
      {150.1, 180, "15 < E_boundary_1 < 150!"},
      {100, 99, "E_bound LOW >\nE_bound HIGH !"},
  };
  for (const Case& c : cases) EXPECT_EQ(EnergyBoundariesError(c.e1, c.e2), c.error) << c.e1 << " " << c.e2;
}

TEST(AbrasionFissionChecks, ZbCoefficient) {
  // The limits 0.1 and 0.9 themselves pass.
  for (double passes : {0.1, 0.75, 0.9}) EXPECT_EQ(ZbCoefficientError(passes), "") << passes;
  for (double fails : {0.09, 0.95}) EXPECT_EQ(ZbCoefficientError(fails), "0.1 < coef for Zb < 0.9!") << fails;
}

TEST(AbrasionFissionTexts, RegionCrossSections) {
  // Small values switch to an exponent, but 0 must stay a plain "0", and 125.04 loses its
  // decimals.
  EXPECT_EQ(RegionCrossSectionText(0.05), "5e-2");
  EXPECT_EQ(RegionCrossSectionText(0.2), "0.2");
  EXPECT_EQ(RegionCrossSectionText(0), "0");
  EXPECT_EQ(RegionCrossSectionText(125.04), "125");
}

TEST(AbrasionFissionTexts, PrimaryRegionIsLowUnlessAnotherIsChecked) {
  EXPECT_EQ(PrimaryRegionOf(false, false), 0);
  EXPECT_EQ(PrimaryRegionOf(true, false), 1);
  EXPECT_EQ(PrimaryRegionOf(false, true), 2);
  // With both flags set the middle region wins over the high one.
  EXPECT_EQ(PrimaryRegionOf(true, true), 1);
}

class AbrasionFissionRegionsTest : public LineWithTarget {
 protected:
  // The regions are created once the line and its target stand, and TearDown releases them before
  // the line goes. The reaction selection is reset on both sides because one test changes it.
  void SetUp() override {
    LineWithTarget::SetUp();
    ResetReactionSelectionState();
    CreateAbrasionFissionRegions();
  }
  void TearDown() override {
    ReleaseAbrasionFissionRegions();
    ResetReactionSelectionState();
    LineWithTarget::TearDown();
  }
  // Valid only between SetUp and TearDown, while the global pointer holds a set.
  AF_FissileRegion& Set() { return *AbrasionFissionRegions; }
};

TEST_F(AbrasionFissionRegionsTest, HintPanelBeforeAndAfterAnEstimate) {
  // The flag says whether the results are current. With no results in the set, only the
  // calculation is offered and the columns stay blank.
  HintPanel panel = BuildHintPanel(Set(), false);
  EXPECT_TRUE(panel.statusShown);
  EXPECT_EQ(panel.status, "no calculations were found");
  EXPECT_TRUE(panel.calculateEnabled);
  EXPECT_FALSE(panel.plotEnabled);
  EXPECT_FALSE(panel.useEnabled);
  EXPECT_FALSE(panel.sumsShown);
  EXPECT_EQ(panel.columns[0].nucleus, "");

  // The fourth value is the EM fission result and counts only in the second sum: 100 + 20.26 + 5 =
  // 125.26 is shown as 125.3, and with 50 added 175.26 as 175.3. The excitation of column 3 is 30
  // * (3 + 1) = 120.
  const double crossSections[] = {100, 20.26, 5, 50};
  for (int k = 0; k < kAbrasionFissionResultCount; ++k)
    Set().SetResult(k, std::make_unique<AF_FissileNucleus>(80, 120, crossSections[k], 30.0 * (k + 1), 5));
  panel = BuildHintPanel(Set(), true);
  EXPECT_FALSE(panel.statusShown);
  EXPECT_FALSE(panel.calculateEnabled);
  EXPECT_TRUE(panel.plotEnabled);
  EXPECT_TRUE(panel.useEnabled);
  EXPECT_EQ(panel.columns[1].crossSection, "20.3");
  EXPECT_EQ(panel.columns[3].excitation, "120");
  EXPECT_TRUE(panel.sumsShown);
  EXPECT_EQ(panel.sumRegions, "125.3");
  EXPECT_EQ(panel.sumAll, "175.3");
  // A change after the estimate: results no longer current.
  panel = BuildHintPanel(Set(), false);
  // The set still holds results, so the text differs from the one for an empty set.
  EXPECT_EQ(panel.status, "probably settings have been changed");
  EXPECT_TRUE(panel.calculateEnabled);
}

TEST_F(AbrasionFissionRegionsTest, SumOfTheCalculatedRegions) {
  Set().Region(0)->SetValues(10, 20, 5);
  Set().Region(1)->SetValues(2, 100, 5);
  Set().Region(2)->SetValues(0.5, 300, 5);
  // Bit k of the mask takes region k: 0b111 gives 10 + 2 + 0.5, while 0b101 leaves out region 1
  // and gives 10 + 0.5.
  EXPECT_DOUBLE_EQ(CalculatedCrossSection(Set(), 0b111), 12.5);
  EXPECT_DOUBLE_EQ(CalculatedCrossSection(Set(), 0b101), 10.5);
}

TEST_F(AbrasionFissionRegionsTest, PlotSumsTheExcitationFunctionsOfTheEstimate) {
  EXPECT_TRUE(BuildAbrasionFissionPlot(Set(), 6).curves.empty()) << "no estimate, no curves";
  for (int k = 0; k < kAbrasionFissionResultCount; ++k) {
    // Ten steps from 0 to 100 have eleven nodes, hence the loop up to and including 10.
    auto function = std::make_unique<distribution2>(0, 100, 10);
    for (int i = 0; i <= 10; ++i) function->SetValue(i, (k + 1) * i);  // k + 1 mb/MeV per 10 MeV
    Set().SetDistribution(k, std::move(function));
  }
  const AbrasionFissionPlot plot = BuildAbrasionFissionPlot(Set(), 6);
  ASSERT_EQ(plot.names, (std::vector<std::string>{"Low AF", "Middle AF", "High AF", "EM Fission", "Sum"}));
  const distribution2& sum = *plot.curves.back();
  // The four slopes add up to 1 + 2 + 3 + 4 = 10, so the sum is 10 * i at node i. Its peak of 100
  // at the last node gives an upper plot edge of 110, a tenth above it.
  for (int i = 0; i <= 10; ++i) EXPECT_NEAR(sum.GetValue(i), 10 * i, 1e-9) << i;
  EXPECT_NEAR(plot.yHigh, 110, 1e-9);
  EXPECT_DOUBLE_EQ(plot.xHigh, 700);
  EXPECT_DOUBLE_EQ(plot.barrier, 6);
}

TEST_F(AbrasionFissionRegionsTest, ReactionsFollowTheCalculatedRegions) {
  SelectReaction(5);
  // Bit k stands for reaction 4 + k, so 0b101 selects 4 and 6. Reaction 5, selected just before,
  // must be switched off, not merely left alone.
  SelectAbrasionFissionReactions(0b101);
  EXPECT_TRUE(IsReactionSelected(4));
  EXPECT_FALSE(IsReactionSelected(5));
  EXPECT_TRUE(IsReactionSelected(6));
}

}  // namespace
