#include <gtest/gtest.h>

#include <cmath>

#include "physics/Globals.h"
#include "settings/MechanismOptions.h"
#include "settings/StragglingSettings.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/matter/StoppingPower.h"
#include "physics/matter/StragglingPerThickness.h"
#include "tests/physics/matter/FreshMatterState.h"

namespace {

using EnergySpread = FreshMatterState;

TEST_F(EnergySpread, ThinLayersGiveBohrsStragglingOfTheLayer) {
  // A thin layer at high energy: the slices add StragglingPerThickness x t and the stopping
  // hardly changes, so sigma = sqrt(variance per thickness x t) / mass.
  const Celement ion(36, 48, 36);
  const Compound al = ElementLayer(13);
  const double e = 500, t = 50;
  const double expected =
      std::sqrt(StragglingPerThickness(ion, e, al, -1) * t) / ion.GetBareIonMass();
  EXPECT_NEAR(EnergyStragglingBySlices(ion, e, al, t, -1) / expected, 1.0, 0.01);
  EXPECT_NEAR(EnergyStragglingAfterThickness(ion, e, al, t, -1, -1) / expected, 1.0, 0.01);
  // The tables agree with the slices within a few per cent for such a layer.
  EXPECT_NEAR(EnergyStragglingAfterThickness(ion, e, al, t, -1, 0) / expected, 1.0, 0.05);
}

TEST_F(EnergySpread, RangeStragglingOfProtonsIsAboutOnePerCentOfTheRange) {
  // Bohr straggling of protons: sigma_R / R = 1.1-1.3 % for 50-200 MeV in aluminium
  // (ICRU Report 49, Fig. 5.1 of range straggling); 0.9-1.6 % accepted.
  const Celement proton(1, 0, 1);
  const Compound al = ElementLayer(13);
  for (double e : {50.0, 100.0, 200.0}) {
    const double ratio = RangeStraggling(proton, e, al) / RangeFromEnergy(proton, e, al);
    EXPECT_GT(ratio, 0.009) << e;
    EXPECT_LT(ratio, 0.016) << e;
  }
  EXPECT_EQ(RangeStraggling(proton, 0.0, al), 0.0);
  EXPECT_GT(RangeStraggling(proton, 60000, al), RangeStraggling(proton, 50000, al));
}

TEST_F(EnergySpread, RangeStragglingOfIsotopesScalesWithTheSquareRootOfTheMass) {
  // sigma_R^2 = M x integral of (variance per thickness) / S^3 dE (E per nucleon): isotopes at
  // the same velocity differ by sqrt(M), below and above the end of the tables alike.
  const Compound al = ElementLayer(13);
  const Celement c12(6, 6, 6), c14(6, 8, 6);
  const double scale = std::sqrt(c14.GetBareIonMass() / c12.GetBareIonMass());
  for (double e : {100.0, 60000.0})
    EXPECT_NEAR(RangeStraggling(c14, e, al) / RangeStraggling(c12, e, al), scale, 1e-3 * scale)
        << e;
}

TEST_F(EnergySpread, ALayerThickerThanTheRangeUsesTheFullRangeStraggling) {
  // Mode 0: the exit straggling is 0 and the entry straggling is converted at 0.001 MeV/u.
  const Celement ion(6, 6, 6);
  const Compound al = ElementLayer(13);
  const double e = 20, t = 2 * RangeFromEnergy(ion, e, al);
  const double expected = RangeStraggling(ion, e, al) *
                          StoppingPower(ion, al, 0.001, MechanismOptions.energyLossMethod) /
                          ion.GetBareIonMass();
  EXPECT_NEAR(EnergyStragglingFromTables(ion, e, al, t), expected, 1e-12 * expected);
  EXPECT_NEAR(EnergyStragglingAfterThickness(ion, e, al, t, -1, 0), expected, 1e-12 * expected);
}

TEST_F(EnergySpread, AnIonThatStopsCountsOnlyTheSlicesItCrosses) {
  const Celement ion(6, 6, 6);
  const Compound al = ElementLayer(13);
  const double e = 20, range = RangeFromEnergy(ion, e, al);
  NP = 10;
  // Layer of 2.2 ranges: the ion crosses 4 of 10 slices (0.22 R each) and stops in the 5th.
  // Each crossed slice's variance reaches the exit times (S_out / S)^2 (trapezoidal rule over
  // the slice), and the exit stopping power of a stopped ion is taken at 0.001 MeV/u.
  const double t = 2.2 * range, dt = t / 10;
  const auto varianceOverStoppingSquared = [&](double energy) {
    const double s = StoppingPower(ion, al, energy, MechanismOptions.energyLossMethod);
    return StragglingVarianceOfSlice(ion, energy, al, dt, -1) / (s * s);
  };
  double sum = 0, current = e;
  for (int k = 0; k < 4; ++k) {
    const double next = EnergyAfterThickness(ion, current, al, dt);
    sum += 0.5 * (varianceOverStoppingSquared(current) + varianceOverStoppingSquared(next));
    current = next;
  }
  const double exitStopping = StoppingPower(ion, al, 0.001, MechanismOptions.energyLossMethod);
  const double expected = exitStopping * std::sqrt(sum) / ion.GetBareIonMass();
  EXPECT_NEAR(EnergyStragglingBySlices(ion, e, al, t, -1), expected, 1e-12 * expected);
}

// The straggling of a layer asked again is answered from what was kept; any change of what it
// is made of (ion, layer, options, slice count) gives the value computed afresh.
TEST_F(EnergySpread, AKeptStragglingIsNeverAnsweredForChangedInputs) {
  constexpr int kSlices = 1;           // straggling mode: by slices
  constexpr int kEmpiricalModel = 0;   // straggling model: the empirical formula
  struct Case {
    const char* change;
    void (*prepare)();
    void (*apply)(Celement& ion, Compound& layer);
  };
  const Case cases[] = {
      {"energy-loss method", [] {},
       [](Celement&, Compound&) { MechanismOptions.energyLossMethod = kHubertModel; }},
      {"straggling model", [] {},
       [](Celement&, Compound&) { MechanismOptions.energyStragglingModel = kEmpiricalModel; }},
      {"empirical coefficient", [] { MechanismOptions.energyStragglingModel = kEmpiricalModel; },
       [](Celement&, Compound&) { CoefStraggK1 *= 1.5; }},
      {"slice count", [] {}, [](Celement&, Compound&) { NP /= 2; }},
      {"layer ingredient", [] {},
       [](Celement&, Compound& layer) { layer.SetIngredientZ(0, 14, true); }},
      {"ion mass", [] {}, [](Celement& ion, Compound&) { ion = Celement(36, 50, 36); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ResetMatterState();
    c.prepare();
    Celement ion(36, 48, 36);
    Compound layer = ElementLayer(13);
    const double first = EnergyStragglingAfterThickness(ion, 300, layer, 400, -1, kSlices);
    EXPECT_EQ(EnergyStragglingAfterThickness(ion, 300, layer, 400, -1, kSlices), first);
    c.apply(ion, layer);
    const double fresh = EnergyStragglingBySlices(ion, 300, layer, 400, -1);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(EnergyStragglingAfterThickness(ion, 300, layer, 400, -1, kSlices), fresh);
  }
}

TEST_F(EnergySpread, ZeroThicknessOrNoIonGivesNoStraggling) {
  const Compound al = ElementLayer(13);
  EXPECT_EQ(EnergyStragglingAfterThickness(Celement(6, 6, 6), 50, al, 0.0, -1, -1), 0.0);
  EXPECT_EQ(EnergyStragglingAfterThickness(Celement(0, 1, 0), 50, al, 10.0, -1, -1), 0.0);
  EXPECT_EQ(EnergyStragglingBySlices(Celement(6, 6, 6), 50, al, -1.0, -1), 0.0);
  EXPECT_EQ(EnergyStragglingFromTables(Celement(6, 6, 6), 0.0, al, 1.0), 0.0);
}

}  // namespace
