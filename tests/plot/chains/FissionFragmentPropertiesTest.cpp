// The fission-fragment property plots: items, weighted means, texts and the remembered choices.

#include "plot/chains/FissionFragmentProperties.h"

#include <gtest/gtest.h>

namespace {

// Checks the building blocks of the fission-fragment plots with fixed numbers: the reset of the
// remembered choices, the value taken for an emission item, the weighted accumulator and the text
// builders. Each test calls these functions directly and runs no fission model, so the expected
// results can be worked out by hand. The remembered choices are a global, which the first test
// changes and then resets.
TEST(FissionFragmentProperties, MemoryStartsWithOneModeItemZeroBothFragmentsAndTheCoulombValues) {
  // Moved off its default first, so that the zero expected below must come from the reset.
  FissionFragmentPlotMemory.item = 5;
  ResetFissionFragmentPlotMemory();
  EXPECT_EQ(FissionFragmentPlotMemory.mode, 0);
  EXPECT_EQ(FissionFragmentPlotMemory.item, 0);
  EXPECT_EQ(FissionFragmentPlotMemory.bothFragments, 1);
  EXPECT_EQ(FissionFragmentPlotMemory.coulombExcitation, 20.0);
  EXPECT_EQ(FissionFragmentPlotMemory.coulombCrossSection, 1.0);
}

TEST(FissionFragmentProperties, ChargeChangeNeverFallsBelowItsFloor) {
  struct Case {
    int item;
    double a, b, expected;
  };
  // Charge items give a - b, but at least 1e-9: 3.5 - 3.0 = 0.5, while 3.0 - 3.0 and 2.0 - 2.5
  // both end at 1e-9. The nucleon items return a, the neutron item b.
  const Case cases[] = {
      {kItemNucleonsToFinal, 3.5, 3.0, 3.5}, {kItemNeutronsToFinal, 3.5, 3.0, 3.0},
      {kItemChargeToFinal, 3.5, 3.0, 0.5},   {kItemChargeToFinal, 3.0, 3.0, 1e-9},
      {kItemChargeFromExcited, 2.0, 2.5, 1e-9}, {kItemNucleonsFromExcited, 4.0, 1.0, 4.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(EmissionItemValue(c.item, c.a, c.b), c.expected) << c.item;
}

TEST(FissionFragmentProperties, YieldWeightedMeansAndSums) {
  WeightedPoint point;
  point.Add(100.0, 2.0);
  point.Add(160.0, 1.0);
  point.Add(0.0, 5.0);  // no value: its weight does not count
  // (100 * 2 + 160 * 1) / (2 + 1) = 120; with the weight 5 of the zero value it would be 360 / 8 =
  // 45.
  EXPECT_DOUBLE_EQ(point.Value(true), 120.0);
  EXPECT_DOUBLE_EQ(point.Value(false), 360.0);
  WeightedPoint empty;
  // A weight this small counts as none: a plain division would give back 100, and the plain sum
  // 1e-98 instead of an exact 0.
  empty.Add(100.0, 1e-100);
  EXPECT_EQ(empty.Value(true), 0.0);
  EXPECT_EQ(empty.Value(false), 0.0);
}

TEST(FissionFragmentProperties, TitlesAndHeaderTexts) {
  EXPECT_EQ(FragmentValueTitle(kItemKineticEnergy, true), "TKE (MeV)");
  EXPECT_EQ(FragmentValueTitle(kItemKineticEnergy, false), "<TKE> (MeV)");
  EXPECT_EQ(FragmentAxisTitle("Protons (Z)", kItemNucleonsFromExcited), "Protons (Z)   -- excited --");
  EXPECT_EQ(FragmentAxisTitle("Neutrons (N)", kItemNucleonsFromExcited), "Neutrons (N)   -- excited --");
  EXPECT_EQ(FragmentAxisTitle("Neutrons (N)", kItemChargeToFinal), "Neutrons (N)   -- final --");
  EXPECT_EQ(FragmentModelText(3, "", 0), "\"Average weighted\" mode;");
  EXPECT_EQ(FragmentModelText(1, "236U", 12.34), "236U*   Ex.Energy: 12.3 MeV;");
  EXPECT_EQ(FragmentCountText(false), "--- just ONE fragment ---      ");
  EXPECT_STREQ(FragmentItemOf(kItemChargeFromExcited).title, "Charge change of excited fragment (dZ_out)");
}

}  // namespace
