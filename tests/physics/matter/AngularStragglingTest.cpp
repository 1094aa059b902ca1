#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "physics/Kinematics.h"
#include "physics/matter/AngularStraggling.h"
#include "physics/matter/CompoundRadiationLength.h"
#include "physics/matter/RangeEnergy.h"
#include "platform/atima/Atima.h"
#include "tests/physics/matter/FreshMatterState.h"

namespace {

using AngularSpread = FreshMatterState;

TEST_F(AngularSpread, ALayerThickerThanTheRangeCountsOnlyTheRange) {
  const Celement ion(18, 22, 18);
  const Compound al = ElementLayer(13);
  const double range = RangeFromEnergy(ion, 30, al);
  for (int method : {0, 1, 2})
    EXPECT_EQ(AngularStraggling(ion, 30, al, 10 * range, method),
              AngularStraggling(ion, 30, al, range, method))
        << method;
}

TEST_F(AngularSpread, AVeryThickLayerIsCappedAt174Mrad) {
  // A slow proton stopping in gold scatters by more than 10 degrees.
  const Celement proton(1, 0, 1);
  const Compound au = ElementLayer(79);
  EXPECT_EQ(AngularStraggling(proton, 0.1, au, 1e6, 0), kMaximumAngularStraggling_mrad);
  for (int method : {1, 2})
    EXPECT_LE(AngularStraggling(proton, 0.1, au, 1e6, method), kMaximumAngularStraggling_mrad);
}

TEST_F(AngularSpread, MethodsAndOptions) {
  const Celement ion(6, 6, 6);
  const Compound al = ElementLayer(13);
  EXPECT_EQ(AngularStraggling(ion, 100, al, 100, 3), 0.0);
  EXPECT_EQ(AngularStraggling(ion, 100, al, 100, 4), AngularStraggling(ion, 100, al, 100, 2));
  EXPECT_EQ(AngularStraggling(ion, 100, al, 0.0, 0), 0.0);
  MechanismOptions.angularStragglingMethod = 2;
  EXPECT_EQ(AngularStraggling(ion, 100, al, 100, -1), AngularStraggling(ion, 100, al, 100, 2));
  // A layer in which the ion loses 1.5 % of its energy gives Highland's value at the entry
  // energy within the change of 1/(beta p) across it.
  EXPECT_NEAR(AngularStraggling(ion, 100, al, 100, 2) / HighlandAngularStraggling(ion, 100, al, 100),
              1.0, 0.02);
}

TEST_F(AngularSpread, HighlandKeeps136MevAndAtimaScatters141MevWithoutTheLogarithm) {
  // Highland (PDG, Eq. 34.15) at x = X0, where its logarithmic term vanishes:
  // theta0 = 13.6 MeV z / (beta p c). ATIMA's law in a thin layer (1 % of X0, where the ion
  // keeps its energy): 14.1 MeV z sqrt(x) / (beta p c), with no logarithm.
  const Celement ion(6, 6, 6);
  const Compound al = ElementLayer(13);
  const double x0 = CompoundRadiationLength(al, 0), e = 1000;
  const double betaP = BetaFromEnergy(e) * MomentumFromEnergy(ion, e, 0);
  EXPECT_NEAR(HighlandAngularStraggling(ion, e, al, x0) / (1000 * 13.6 * 6 / betaP), 1.0, 1e-9);
  const double thin = 0.01 * x0;
  EXPECT_NEAR(AngularStraggling(ion, e, al, thin, 1) / (1000 * 14.1 * 6 * 0.1 / betaP), 1.0, 0.003);
}

TEST_F(AngularSpread, ThickLayersIntegrateTheScatteringAsTheIonSlowsDown) {
  // The ATIMA variance adds up over the layer: two halves in a row give the whole layer's
  // variance, the second half taken at the energy behind the first.
  const Celement ion(18, 22, 18);
  const Compound al = ElementLayer(13);
  const double e = 50, t = 0.8 * RangeFromEnergy(ion, e, al);
  const double middle = EnergyAfterThickness(ion, e, al, t / 2);
  const double first = AngularStraggling(ion, e, al, t / 2, 1);
  const double second = AngularStraggling(ion, middle, al, t / 2, 1);
  EXPECT_NEAR(AngularStraggling(ion, e, al, t, 1), std::hypot(first, second),
              0.01 * std::hypot(first, second));
  // Evaluated at the entry energy alone the layer would scatter far less.
  const double entryOnly = 1000 * std::sqrt(omth(18, ion.GetBareIonMass(), 13, 26.98, e) * t / 2);
  EXPECT_GT(AngularStraggling(ion, e, al, t, 1), 1.3 * entryOnly);
}

struct ThickLayerRow {
  const char* name;
  int z, n, targetZ;
  double targetAtomicWeight_u, energy_MeVu;
};

void PrintTo(const ThickLayerRow& row, std::ostream* out) { *out << row.name; }

// Layers behind which the ion keeps 10 % of its energy, light to heavy ions and targets.
const ThickLayerRow kThickLayers[] = {
    {"p_Al_100MeVu", 1, 0, 13, 26.98, 100},      {"C_Be_200MeVu", 6, 6, 4, 9.012, 200},
    {"Ar_C_50MeVu", 18, 22, 6, 12.011, 50},     {"Ni_Cu_20MeVu", 28, 30, 29, 63.546, 20},
    {"Xe_Al_1GeVu", 54, 78, 13, 26.98, 1000},   {"U_Au_100MeVu", 92, 146, 79, 196.97, 100},
    {"U_Pb_10MeVu", 92, 146, 82, 207.2, 10},
};

class ThickLayerScattering : public FreshMatterState,
                             public testing::WithParamInterface<ThickLayerRow> {};

TEST_P(ThickLayerScattering, AgreesWithAFineIntegrationOverTheDepth) {
  // The ATIMA variance of the layer is 1e6/2 times the integral of omth over the depth, at each
  // depth's energy: here by the midpoint rule over 2000 sub-layers.
  const ThickLayerRow& row = GetParam();
  const Celement ion(row.z, row.n, row.z);
  const Compound target = ElementLayer(row.targetZ);
  const double e = row.energy_MeVu;
  const double t = RangeFromEnergy(ion, e, target) - RangeFromEnergy(ion, 0.1 * e, target);
  constexpr int kSubLayers = 2000;
  double integral = 0.0;
  for (int i = 0; i < kSubLayers; ++i) {
    const double energy = EnergyAfterThickness(ion, e, target, (i + 0.5) * t / kSubLayers);
    integral += omth(row.z, ion.GetBareIonMass(), row.targetZ, row.targetAtomicWeight_u, energy) *
                t / kSubLayers;
  }
  const double fine_mrad = 1000.0 * std::sqrt(integral / 2.0);
  EXPECT_NEAR(AngularStraggling(ion, e, target, t, 1) / fine_mrad, 1.0, 0.02);
}

INSTANTIATE_TEST_SUITE_P(KeepingTenPerCent, ThickLayerScattering, testing::ValuesIn(kThickLayers),
                         [](const auto& info) { return std::string(info.param.name); });

// 48Ca at 136 MeV/u behind a 1000 mg/cm2 carbon stripper, which takes a third of its energy.
// The layer's value of the reduced-thickness formula (method 0) against Highland's formula in
// the form of Lynch and Dahl (NIM B 58 (1991) 6; Particle Data Group, Eq. 34.15):
//   theta0 = 13.6 MeV z / (beta c p) sqrt(x/X0) (1 + 0.038 ln(x/X0)), X0 = 42.7 g/cm2 for carbon,
// by hand with 1/(beta p)^2 averaged over 2000 sub-layers at each one's middle energy (the
// logarithm of the whole layer): 3.58 mrad. Highland's formula is good to 11 % for
// 1e-3 < x/X0 < 100 (here 0.023); the layer's value, 3.49 mrad, agrees within that.
TEST_F(AngularSpread, HeavyIonBehindAThickCarbonStripperAgreesWithHighland) {
  const Celement ion(20, 28, 20);
  const Compound carbon = ElementLayer(6);
  const double e = 136.0, t = 1000.0, X0 = 42700.0;  // [mg/cm2]
  ASSERT_LT(EnergyAfterThickness(ion, e, carbon, t), 0.75 * e);
  constexpr int kSubLayers = 2000;
  double inverseSquares = 0.0;
  for (int i = 0; i < kSubLayers; ++i) {
    const double energy = EnergyAfterThickness(ion, e, carbon, (i + 0.5) * t / kSubLayers);
    const double betaP = BetaFromEnergy(energy) * MomentumFromEnergy(ion, energy, 0);
    inverseSquares += 1.0 / (betaP * betaP) / kSubLayers;
  }
  const double x = t / X0;
  const double highland = 1000 * 13.6 * 20 * std::sqrt(x) * (1 + 0.038 * std::log(x)) * std::sqrt(inverseSquares);
  const double layer = AngularStraggling(ion, e, carbon, t, 0);
  EXPECT_NEAR(layer, highland, 0.11 * highland);
}

TEST_F(AngularSpread, ReducedThicknessFormulaGrowsWithThePower055OfTheThickness) {
  const double one = ReducedThicknessAngularStraggling(6, 12, 13, 26.98, 10, 50);
  EXPECT_NEAR(ReducedThicknessAngularStraggling(6, 12, 13, 26.98, 20, 50) / one,
              std::pow(2.0, 0.55), 1e-12);
  EXPECT_EQ(ReducedThicknessAngularStraggling(6, 12, 13, 26.98, 0, 50), 0.0);
  EXPECT_NEAR(AngularStragglingFloorEnergy(6, 12, 13, 26.98),
              0.05 * 6 * 13 / 12 * std::pow(26.98, -0.55), 1e-15);
}

TEST_F(AngularSpread, RadiationLengthOfWaterAndAluminium) {
  // Particle Data Group: water 36.08 g/cm2, aluminium 24.01 g/cm2.
  Compound water = ElementLayer(1);
  water.SetIngredientAtoms(0, 2, true);
  water.SetIngredientUsed(1, true, true);
  water.SetIngredientZ(1, 8, true);
  EXPECT_NEAR(CompoundRadiationLength(water, 0) / 36080, 1.0, 0.01);
  EXPECT_NEAR(CompoundRadiationLength(ElementLayer(13), 0) / 24010, 1.0, 0.005);
}

// The lateral spread carries the angle gained at each depth z over the rest of the layer:
// sigma_x^2 = integral of (L - z)^2 d(theta^2(z)), theta(z) the angular straggling of the layer
// from the entry to z. In a layer thin enough that the ion keeps its energy, theta^2 grows as
// z^(2p) (p = 1/2 for ATIMA's additive law, 0.55 for the reduced-thickness formula), which gives
// sigma_x = theta(L) L sqrt(2p B(2p, 3)): L / sqrt(3) for p = 1/2, 0.5543 L for p = 0.55 (B the
// beta function). Thick layers, where the ion slows down: the integral by hand over 2000 depths
// (40Ar at 80 MeV/u in 487 mg/cm2 of silicon, 48Ca at 136 MeV/u in 1000 mg/cm2 of carbon: about
// 6.5 and 7.6 microns with the reduced-thickness formula).
struct LateralRow {
  const char* name;
  int z, n, targetZ;
  double energy;     // [MeV/u]
  double thickness;  // [mg/cm2]
  int method;
  double thinLayerFactor;  // sigma_x / (theta(L) L) in a thin layer; 0: integrate by hand
};

void PrintTo(const LateralRow& row, std::ostream* out) { *out << row.name; }

const LateralRow kLateralRows[] = {
    {"ThinAtima", 18, 22, 13, 1000, 10, 1, 0.57735},
    {"ThinReducedThickness", 18, 22, 13, 1000, 10, 0, 0.55427},
    {"Argon40InSilicon", 18, 22, 14, 80, 487, 0, 0},
    {"Calcium48InCarbon", 20, 28, 6, 136, 1000, 0, 0},
    {"Calcium48InCarbonAtima", 20, 28, 6, 136, 1000, 1, 0},
};

class LateralSpread : public FreshMatterState, public testing::WithParamInterface<LateralRow> {};

TEST_P(LateralSpread, CarriesEachDepthsAngleToTheExit) {
  const LateralRow& row = GetParam();
  const Celement ion(row.z, row.n, row.z);
  const Compound layer = ElementLayer(row.targetZ);
  const double L = row.thickness;
  const double millimetres = 0.01 / layer.GetDensity();  // of 1 mg/cm2
  double expected = 0;  // [mm]
  if (row.thinLayerFactor > 0) {
    expected = row.thinLayerFactor * AngularStraggling(ion, row.energy, layer, L, row.method) *
               1e-3 * L * millimetres;
  } else {
    constexpr int kDepths = 2000;
    double squared = 0;
    double before = 0;
    for (int i = 1; i <= kDepths; ++i) {
      const double theta = AngularStraggling(ion, row.energy, layer, i * L / kDepths, row.method);
      const double ahead = L - (i - 0.5) * L / kDepths;
      squared += (theta * theta - before) * ahead * ahead;
      before = theta * theta;
    }
    expected = 1e-3 * std::sqrt(squared) * millimetres;
  }
  EXPECT_NEAR(LateralStraggling(ion, row.energy, layer, L, row.method), expected, 0.02 * expected);
}

INSTANTIATE_TEST_SUITE_P(Layers, LateralSpread, testing::ValuesIn(kLateralRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AngularSpread, LateralSpreadOfAStoppingIonDoesNotDependOnTheExcessThickness) {
  const Celement ion(6, 6, 6);
  const Compound al = ElementLayer(13);
  const double range = RangeFromEnergy(ion, 50, al);
  const double stopped = LateralStraggling(ion, 50, al, 2 * range, 0);
  EXPECT_GT(stopped, 0.0);
  EXPECT_EQ(LateralStraggling(ion, 50, al, 3 * range, 0), stopped);
  EXPECT_LT(LateralStraggling(ion, 50, al, 0.5 * range, 0), stopped);
  EXPECT_EQ(LateralStraggling(ion, 50, al, 0.0, 0), 0.0);
  // Floor energy where beta = Zp Zt alpha / 500.
  EXPECT_NEAR(BetaFromEnergy(LateralStragglingFloorEnergy(6, 13, 0)), 6 * 13 * 0.007297352521 / 500,
              1e-9);
}

}  // namespace
