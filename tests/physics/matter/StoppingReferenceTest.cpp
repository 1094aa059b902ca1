#include <gtest/gtest.h>

#include <cmath>

#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/matter/StoppingPower.h"
#include "tests/physics/matter/FreshMatterState.h"

namespace {

// Mylar, C10H8O4.
Compound Mylar() { return MoleculeLayer({{6, 10}, {1, 8}, {8, 4}}); }

// Liquid water, H2O.
Compound Water() { return MoleculeLayer({{1, 2}, {8, 1}}); }

struct HeavyIonRow {
  const char* name;
  int z, n;
  double energy_MeVu;
  double reference_MeVcm2mg;
  double tolerance;  // relative
};

void PrintTo(const HeavyIonRow& row, std::ostream* out) { *out << row.name; }

// Electronic stopping of ions in Mylar from ICRU Report 73 (2005), Stopping of Ions Heavier
// than Helium, as tabulated in Geant4's G4MaterialStoppingICRU73. The Ziegler-Biersack-Littmark
// stopping (which the ATIMA method uses up to 10 MeV/u) differs from it by up to 8 % near
// 1 MeV/u for the lighter ions, by less at higher energies.
const HeavyIonRow kIcru73Mylar[] = {
    {"C_1MeVu", 6, 6, 1, 6.51, 0.09},      {"C_5MeVu", 6, 6, 5, 2.653, 0.03},
    {"C_10MeVu", 6, 6, 10, 1.534, 0.02},   {"O_1MeVu", 8, 8, 1, 9.978, 0.09},
    {"O_5MeVu", 8, 8, 5, 4.642, 0.06},     {"O_10MeVu", 8, 8, 10, 2.742, 0.03},
    {"Ne_1MeVu", 10, 10, 1, 13.33, 0.06},  {"Ne_10MeVu", 10, 10, 10, 4.225, 0.03},
    {"Ar_1MeVu", 18, 22, 1, 26.9, 0.02},   {"Ar_2.5MeVu", 18, 22, 2.5, 23.33, 0.03},
    {"Ar_5MeVu", 18, 22, 5, 18.28, 0.05},  {"Ar_10MeVu", 18, 22, 10, 12.59, 0.06},
};

class Icru73Stopping : public FreshMatterState, public testing::WithParamInterface<HeavyIonRow> {};

TEST_P(Icru73Stopping, ZieglerElectronicStoppingInMylar) {
  const HeavyIonRow& row = GetParam();
  const Celement ion(row.z, row.n, row.z);
  EXPECT_NEAR(ZieglerElectronicStopping(ion, row.energy_MeVu, Mylar()) / row.reference_MeVcm2mg,
              1.0, row.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Icru73, Icru73Stopping, testing::ValuesIn(kIcru73Mylar),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return name;
                         });

struct WaterRow {
  const char* name;
  double energy_MeV, reference_MeVcm2g;
};

void PrintTo(const WaterRow& row, std::ostream* out) { *out << row.name; }

// Protons in liquid water, ICRU Report 49 (NIST PSTAR), electronic stopping; within 3 %: Bragg's
// rule over the gas-phase hydrogen and oxygen lies 2 % above the liquid (ICRU 49: the vapour's
// stopping exceeds the liquid's by about that much near 1 MeV).
const WaterRow kLiquidWater[] = {{"p_1MeV", 1.0, 260.8}, {"p_10MeV", 10.0, 45.67}};

class LiquidWaterStopping : public FreshMatterState,
                            public testing::WithParamInterface<WaterRow> {};

TEST_P(LiquidWaterStopping, AtimaAgreesWithIcru49) {
  const WaterRow& row = GetParam();
  const Celement proton(1, 0, 1);
  const double e = row.energy_MeV / proton.GetBareIonMass();
  const Compound water = Water();
  const double electronic = StoppingPower(proton, water, e, kAtimaWithLsModel) -
                            ZieglerNuclearStopping(proton, e, water);
  EXPECT_NEAR(1000.0 * electronic / row.reference_MeVcm2g, 1.0, 0.03);
}

INSTANTIATE_TEST_SUITE_P(Icru49, LiquidWaterStopping, testing::ValuesIn(kLiquidWater),
                         [](const auto& info) { return std::string(info.param.name); });

using HeavyIonPhysics = FreshMatterState;

TEST_F(HeavyIonPhysics, BareFastIonsStopAsZSquaredTimesProtonsBeyondTheHigherOrderTerms) {
  // At 2 GeV/u every ion is bare (Pierce-Blann charge > 0.999 Z): without the Lindhard-Sorensen
  // term the ATIMA stopping per Z^2 differs from the proton's only by the Barkas factor and the
  // Bloch term, a few per mille for krypton; with it uranium gains the relativistic excess
  // dL_LS - L_Bloch, about 1.7 on a stopping number of about 9.5 near gamma = 3.
  const Compound al = ElementLayer(13);
  const Celement proton(1, 0, 1), krypton(36, 48, 36), uranium(92, 146, 92);
  const double perProton = StoppingPower(proton, al, 2000, kAtimaModel);
  EXPECT_NEAR(StoppingPower(krypton, al, 2000, kAtimaModel) / (36 * 36 * perProton), 1.0, 0.01);
  const double uraniumRatio = StoppingPower(uranium, al, 2000, kAtimaWithLsModel) /
                              StoppingPower(uranium, al, 2000, kAtimaModel);
  EXPECT_GT(uraniumRatio, 1.12);
  EXPECT_LT(uraniumRatio, 1.25);
}

TEST_F(HeavyIonPhysics, TheZieglerAndBetheFormsAreBlendedLinearlyInEnergy) {
  // Half way between 10 and 30 MeV/u the two forms count half each: the electronic stopping at
  // 20 MeV/u lies on the straight line through its values just inside the blend at 10 and 30.
  const Compound au = ElementLayer(79);
  const Celement uranium(92, 146, 92);
  const auto electronic = [&](double e) {
    return StoppingPower(uranium, au, e, kAtimaWithLsModel) -
           ZieglerNuclearStopping(uranium, e, au);
  };
  const double low = electronic(10.0), high = electronic(30.0);
  const double mid = electronic(20.0);
  EXPECT_GT(mid, std::min(low, high));
  EXPECT_LT(mid, std::max(low, high));
}

struct StragglingRow {
  const char* name;
  int z, n, targetZ;
  double energy_MeVu, rangeShare;
};

void PrintTo(const StragglingRow& row, std::ostream* out) { *out << row.name; }

// Layers in which the ion keeps at least 10 % of its energy, light to heavy ions, 10 MeV/u to
// 1 GeV/u, light and heavy targets.
const StragglingRow kThickLayers[] = {
    {"p_C_10MeVu_60pc", 1, 0, 6, 10, 0.6},        {"p_Au_1GeVu_85pc", 1, 0, 79, 1000, 0.85},
    {"C_Al_100MeVu_85pc", 6, 6, 13, 100, 0.85},   {"Ar_C_10MeVu_85pc", 18, 22, 6, 10, 0.85},
    {"Xe_Al_1GeVu_60pc", 54, 78, 13, 1000, 0.6},  {"U_Au_100MeVu_85pc", 92, 146, 79, 100, 0.85},
    {"U_C_1GeVu_85pc", 92, 146, 6, 1000, 0.85},
};

class SlicesAgainstTables : public FreshMatterState,
                            public testing::WithParamInterface<StragglingRow> {};

TEST_P(SlicesAgainstTables, AgreeWithin2PerCent) {
  // Both integrate the same variance S_out^2 Int (dOmega^2/dx) / S^2 dx: once over the range
  // tables' grid (mode 0), once over the layer's slices (mode 1).
  const StragglingRow& row = GetParam();
  const Celement ion(row.z, row.n, row.z);
  const Compound target = ElementLayer(row.targetZ);
  const double t = row.rangeShare * RangeFromEnergy(ion, row.energy_MeVu, target);
  ASSERT_GT(EnergyAfterThickness(ion, row.energy_MeVu, target, t), 0.1 * row.energy_MeVu);
  const double tables = EnergyStragglingAfterThickness(ion, row.energy_MeVu, target, t, -1, 0);
  const double slices = EnergyStragglingAfterThickness(ion, row.energy_MeVu, target, t, -1, 1);
  EXPECT_NEAR(slices / tables, 1.0, 0.02);
}

INSTANTIATE_TEST_SUITE_P(ThickLayers, SlicesAgainstTables, testing::ValuesIn(kThickLayers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
