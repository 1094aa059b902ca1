#include <gtest/gtest.h>

#include <cmath>

#include "platform/atima/Atima.h"
#include "platform/atima/RadiationLength.h"

namespace {

struct RadiationLengthRow {
  const char* name;
  int z;
  double atomicWeight_u;
  double reference_gcm2;
};

void PrintTo(const RadiationLengthRow& row, std::ostream* out) { *out << row.name; }

// Radiation lengths of the Particle Data Group's table of atomic and nuclear properties.
const RadiationLengthRow kRadiationLengths[] = {
    {"H", 1, 1.008, 63.04},    {"C", 6, 12.011, 42.70},   {"Al", 13, 26.9815, 24.01},
    {"Fe", 26, 55.845, 13.84}, {"Cu", 29, 63.546, 12.86}, {"Pb", 82, 207.2, 6.37},
    {"U", 92, 238.029, 6.00}};

class ElementRadiationLengthOf : public testing::TestWithParam<RadiationLengthRow> {};

TEST_P(ElementRadiationLengthOf, AgreesWithThePdgTable) {
  const auto& row = GetParam();
  EXPECT_NEAR(ElementRadiationLength(row.z, row.atomicWeight_u) / row.reference_gcm2, 1.0, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Pdg, ElementRadiationLengthOf, testing::ValuesIn(kRadiationLengths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Omth, GivesAtimasScatteringLawWithoutTheLogarithm) {
  // Plane-angle variance (14.1 MeV z / (beta c p))^2 per radiation length; omth x t is the mean
  // square space angle, twice the plane one.
  const double mass = 12.0, energy = 500.0, z = 6;
  const double gamma = 1.0 + energy / 931.494061, beta2 = 1.0 - 1.0 / (gamma * gamma);
  const double betaP = beta2 * gamma * mass * 931.494061;
  const double x0_mgcm2 = 1000.0 * ElementRadiationLength(13, 26.98);
  for (double thickness : {0.01 * x0_mgcm2, x0_mgcm2}) {
    const double planeAngle = std::sqrt(omth(z, mass, 13, 26.98, energy) * thickness / 2.0);
    EXPECT_NEAR(planeAngle, 14.1 * z / betaP * std::sqrt(thickness / x0_mgcm2), 1e-9);
  }
}

TEST(Enlost, IsBohrsStragglingWithFanosRelativisticFactorForFastProtons) {
  // N. Bohr, K. Dan. Vidensk. Selsk. Mat.-Fys. Medd. 18 no. 8 (1948): Omega^2 = 4 pi e^4 N_A z^2
  // Z2/A2 per unit areal density = 0.1569 MeV^2 cm2/g z^2 Z2/A2; U. Fano, Annu. Rev. Nucl. Sci.
  // 13 (1963) 1: times (1 - beta^2/2)/(1 - beta^2) for a point charge of small z. The
  // Lindhard-Sorensen factor of a proton differs from Fano's by less than 1 % at 2 GeV/u.
  const double energy = 2000.0, gamma = 1.0 + energy / 931.494061,
               beta2 = 1.0 - 1.0 / (gamma * gamma);
  const double bohr = 0.1569e-3 * 13 / 26.98 * (1 - beta2 / 2) / (1 - beta2);
  EXPECT_NEAR(enlost(1, 1.007, 13, 26.98, energy) / bohr, 1.0, 0.01);
  // Slow ions straggle less (Lindhard-Scharff) and carry a smaller charge.
  EXPECT_LT(enlost(36, 84, 13, 26.98, 0.1) / (36.0 * 36.0), 0.5 * 0.1569e-3 * 13 / 26.98);
  EXPECT_EQ(enlost(36, 84, 13, 26.98, 0.0), 0.0);
}

TEST(Enlost, JoinsBohrsValueWithoutAStep) {
  // Protons in gold: the Lindhard-Scharff factor reaches 1 near chi = v^2/(v0^2 Z2) = 2.3
  // (4.5 MeV) and the formula's own limit is chi = 3 (5.9 MeV); the straggling runs on smoothly.
  for (double energy : {4.0, 4.5, 5.0, 5.9, 6.5}) {
    const double below = enlost(1, 1.007, 79, 196.97, energy * 0.999);
    const double above = enlost(1, 1.007, 79, 196.97, energy * 1.001);
    EXPECT_NEAR(above / below, 1.0, 0.003) << energy;
  }
}

TEST(Enlost, HeavyIonsAtLowVelocityKeepBohrsValueForTheirEffectiveCharge) {
  // Measured straggling of heavy ions at 1 to 10 MeV/u shows no Lindhard-Scharff reduction: the
  // fluctuating charge adds to Bohr's value (Yang, O'Connor, Wang, NIM B 61 (1991) 149). Uranium
  // in gold at 0.8 MeV/u, where the reduction would be 0.43: Bohr's value for the Pierce-Blann
  // charge (gamma^2 = 1.002).
  const double energy = 0.8, gamma = 1.0 + energy / 931.494061;
  const double beta = std::sqrt(1.0 - 1.0 / (gamma * gamma));
  const double charge = 92 * (1 - std::exp(-0.95 * beta * 137.035999 / std::pow(92.0, 2.0 / 3.0)));
  const double bohr = 0.15691e-3 * charge * charge * 79 / 196.97;
  EXPECT_NEAR(enlost(92, 238, 79, 196.97, energy) / bohr, 1.0, 0.01);
  // Light ions keep it: helium in gold at 0.25 MeV/u straggles clearly less than Bohr's value.
  const double heliumBohr = 0.15691e-3 * 4 * 79 / 196.97;
  EXPECT_LT(enlost(2, 4.0026, 79, 196.97, 0.25) / heliumBohr, 0.8);
}

TEST(Enlost, HeavyRelativisticIonsStraggleMoreThanFanosValue) {
  // Lindhard & Sorensen (1996): for a heavy nucleus at gamma ~ 2 the variance exceeds the Fano
  // value gamma^2 (1 - beta^2/2) Omega_B^2 by a factor of about three (X ~ 1.8 against 0.6).
  const double energy = 1000.0, gamma = 1.0 + energy / 931.494061,
               beta2 = 1.0 - 1.0 / (gamma * gamma);
  const double fano = 0.1569e-3 * 92 * 92 * 13 / 26.98 * (1 - beta2 / 2) / (1 - beta2);
  const double ratio = enlost(92, 238, 13, 26.98, energy) / fano;
  EXPECT_GT(ratio, 2.5);
  EXPECT_LT(ratio, 3.5);
}

}  // namespace
