// Ions leaving a layer about as thick as their range: the share that leaves is that of their
// Gaussian range distribution beyond the layer, and the energies of those that leave follow from
// their residual ranges; far from the range the layer straggles the ions as the energy
// straggling says.

#include <gtest/gtest.h>

#include <cmath>

#include "numerics/NormalDistribution.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/LayerExit.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/matter/StoppingPower.h"
#include "physics/matter/StragglingPerThickness.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/matter/FreshMatterState.h"
#include "tests/support/ParamCases.h"

namespace {

struct IonInLayer {
  const char* name;
  int Z, N;
  int layerZ;
  double E;  // [MeV/u]
};
PRINT_CASE_AS_NAME(IonInLayer)

// 42S at the energy with which the example's line brings it to its silicon detector, a heavy
// and a light ion.
const IonInLayer kIons[] = {
    {"S42_Si", 16, 26, 14, 59.74},
    {"U238_Al", 92, 146, 13, 300.0},
    {"proton_Al", 1, 0, 13, 100.0},
};

class LayerExitOfIons : public FreshMatterState, public testing::WithParamInterface<IonInLayer> {
 protected:
  const Celement ion{GetParam().Z, GetParam().N, GetParam().Z};
  const Compound layer = ElementLayer(GetParam().layerZ);
  const double E = GetParam().E;
  const double range = RangeFromEnergy(ion, E, layer);         // [mg/cm2]
  const double straggling = RangeStraggling(ion, E, layer);    // [mg/cm2], from the tables

  LayerExit Through(double t) const { return IonsLeavingLayer(ion, layer, {E, 0.0, 0.0}, t, 0.0, 2.0); }
};

// Ions of one energy in a layer 2 widths of their range straggling short of their range to 3
// widths beyond: the share that leaves is 1/2 erfc(k / sqrt 2) of the range straggling of the
// tables, within 2e-3 (the straggling over the layer comes from slices; the Gaussian is cut at
// four widths). Behind 1.2 widths, where a layer used to pass nothing at all, 11.5 % leave.
TEST_P(LayerExitOfIons, ShareThatLeavesIsTheRangeDistributionBeyondTheLayer) {
  for (const double k : {-2.0, -1.0, 0.0, 1.0, 1.2, 2.0, 3.0}) {
    const LayerExit exit = Through(range + k * straggling);
    EXPECT_NEAR(exit.share, NormalUpperTail(k), 2e-3) << k << " widths";
    EXPECT_GT(exit.leaving.energy, 0.0) << k;
  }
  EXPECT_EQ(Through(range + 4.1 * straggling).share, 0.0) << "the Gaussian reaches four widths";
}

// At the range half the ions leave: their median residual range lies where a quarter of the
// Gaussian lies beyond, 0.674 widths (Abramowitz and Stegun, table 26.5).
TEST_P(LayerExitOfIons, IonsLeavingAtTheRangeHaveTheEnergyOfTheirMedianRange) {
  const LayerExit exit = Through(range);
  const double median = straggling * NormalUpperQuantile(0.25);
  EXPECT_NEAR(NormalUpperQuantile(0.25), 0.6745, 1e-4);
  EXPECT_NEAR(exit.leaving.energy / EnergyFromRange(ion, median, layer), 1.0, 0.01);
}

// Through the range in steps of a hundredth of the straggling, from 6 widths short of it to 5
// beyond: the share and the energies of the ions that leave fall steadily, without a jump, and
// stay above zero; beyond the reach the ions are stopped with the signed energy of the thickness
// left beyond their range.
TEST_P(LayerExitOfIons, ShareAndEnergiesFallSteadilyThroughTheRange) {
  LayerExit before = Through(range - 6 * straggling);
  for (double k = -5.99; k <= 5; k += 0.01) {
    const double t = range + k * straggling;
    const LayerExit exit = Through(t);
    ASSERT_LE(exit.share, before.share) << k;
    ASSERT_LT(before.share - exit.share, 0.005) << k << ": the Gaussian's steepest step is 0.004";
    if (exit.share > 0) {
      ASSERT_GT(exit.leaving.energy, 0.0) << k;
      ASSERT_LT(exit.leaving.energy, before.leaving.energy) << k;
      ASSERT_GT(exit.leaving.high, 0.0) << k;
      ASSERT_LE(exit.leaving.low, exit.leaving.energy) << k;
    } else {
      ASSERT_DOUBLE_EQ(exit.leaving.energy, SignedEnergyAfterThickness(ion, E, layer, t)) << k;
      ASSERT_LT(exit.leaving.energy, 0.0) << k;
    }
    before = exit;
  }
}

INSTANTIATE_TEST_SUITE_P(Ions, LayerExitOfIons, testing::ValuesIn(kIons), CaseName());

using LayerExitFarFromTheRange = FreshMatterState;

// A layer of a fifth of the range: every ion leaves, at the energy after the layer, with the
// energy straggling of the layer on the upper side and twice it on the lower (the Moyal shape's
// factor), within 2 %: the widths are images of the range straggling, whose curvature over
// one width is of that order here.
TEST_F(LayerExitFarFromTheRange, IonsLeaveWithTheEnergyStragglingOfTheLayer) {
  const Celement ion(16, 26, 16);
  const Compound si = ElementLayer(14);
  const double E = 59.74;
  const double t = RangeFromEnergy(ion, E, si) / 5;
  const LayerExit exit = IonsLeavingLayer(ion, si, {E, 0.0, 0.0}, t, 0.0, 2.0);
  EXPECT_EQ(exit.share, 1.0);
  EXPECT_NEAR(exit.leaving.energy / EnergyAfterThickness(ion, E, si, t), 1.0, 1e-4);
  const double s = EnergyStragglingAfterThickness(ion, E, si, t, -1, -1);
  EXPECT_NEAR(exit.leaving.high / s, 1.0, 0.02);
  EXPECT_NEAR(exit.leaving.low / (2 * s), 1.0, 0.02);
  // The entrance spread and a thickness spread add to the straggling.
  const LayerExit wider = IonsLeavingLayer(ion, si, {E, 0.5, 0.5}, t, 2.0, 2.0);
  EXPECT_GT(wider.leaving.high, 1.2 * exit.leaving.high);
  EXPECT_GT(wider.leaving.low, 1.05 * exit.leaving.low);
}

// A layer of no thickness passes the entrance spread as it is, to the round trip through the
// range tables (about 1e-3 MeV/u).
TEST_F(LayerExitFarFromTheRange, NoThicknessLeavesTheIonsAsTheyCame) {
  const Celement ion(16, 26, 16);
  const Compound si = ElementLayer(14);
  const LayerExit exit = IonsLeavingLayer(ion, si, {59.74, 0.3, 0.2}, 0.0, 0.0, 2.0);
  EXPECT_EQ(exit.share, 1.0);
  EXPECT_NEAR(exit.leaving.energy, 59.74, 1e-9);
  EXPECT_NEAR(exit.leaving.low, 0.3, 2e-3);
  EXPECT_NEAR(exit.leaving.high, 0.2, 2e-3);
}

using ResidualRangeStraggling = FreshMatterState;

// The straggling of the residual range grows as Bohr's sqrt(variance per thickness x t) / S in a
// thin layer, and in a layer the ion does not leave it is the straggling of its whole range (the
// tables, within 0.5 %), with either method of the energy straggling. It does not jump where the
// layer is as thick as the range: the conversion of the energy straggling at a last slice's
// exit energy did, to 4.4 times the range straggling for protons in aluminium.
TEST_F(ResidualRangeStraggling, GrowsFromBohrsToTheWholeRangeStraggling) {
  const Celement proton(1, 0, 1);
  const Compound al = ElementLayer(13);
  const double E = 100;
  const double R = RangeFromEnergy(proton, E, al);
  const double S = StoppingPower(proton, al, E, -1);
  const double thin = 10;  // [mg/cm2]
  EXPECT_NEAR(RangeStragglingOverThickness(proton, E, al, thin) /
                  (std::sqrt(StragglingPerThickness(proton, E, al, -1) * thin) / S),
              1.0, 0.01);
  for (const int mode : {0, 1}) {
    MechanismOptions.energyStragglingMethod = mode;
    const double whole = RangeStraggling(proton, E, al);
    for (const double f : {0.9999, 1.0, 1.0001, 1.5})
      EXPECT_NEAR(RangeStragglingOverThickness(proton, E, al, f * R) / whole, 1.0, 0.005) << mode << " at " << f;
  }
}

}  // namespace
