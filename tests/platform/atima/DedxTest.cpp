#include <gtest/gtest.h>

#include <algorithm>

#include "platform/atima/Atima.h"
#include "platform/loss/HubertStopping.h"

namespace {

constexpr double kProtonMass_u = 1.007276;

struct BetheRow {
  const char* name;
  int targetZ;
  double targetAtomicWeight_u;
  double kineticEnergy_MeV;
  double reference_MeVcm2g;
  double tolerance;  // relative
};

void PrintTo(const BetheRow& row, std::ostream* out) { *out << row.name; }

// Fast protons, where the Bethe formula with its corrections holds: electronic stopping of
// ICRU Report 49 (NIST PSTAR; graphite for carbon) within 1 %, 1.5 % for carbon, whose mean
// excitation energy of ICRU Report 73 (81 eV against ICRU 49's 78 eV) lowers it by 0.5 %.
const BetheRow kRows[] = {
    {"Al_100MeV", 13, 26.98, 100, 5.676, 0.01},   {"Al_1GeV", 13, 26.98, 1000, 1.749, 0.01},
    {"Al_10GeV", 13, 26.98, 10000, 1.768, 0.01},  {"C_100MeV", 6, 12.011, 100, 6.518, 0.015},
    {"C_1GeV", 6, 12.011, 1000, 1.946, 0.015},    {"C_10GeV", 6, 12.011, 10000, 1.881, 0.015},
    {"Au_100MeV", 79, 196.97, 100, 3.627, 0.01},  {"Au_1GeV", 79, 196.97, 1000, 1.201, 0.01},
    {"Au_10GeV", 79, 196.97, 10000, 1.288, 0.01},
};

class DedxBetheLimit : public testing::TestWithParam<BetheRow> {};

TEST_P(DedxBetheLimit, AgreesWithIcru49ForProtons) {
  const BetheRow& row = GetParam();
  const double stopping =
      1000.0 * dedx(1, row.targetZ, kProtonMass_u, row.targetAtomicWeight_u, nullptr, 0.0, 1.0,
                    row.kineticEnergy_MeV / kProtonMass_u, 0, 1);
  EXPECT_NEAR(stopping / row.reference_MeVcm2g, 1.0, row.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Icru49, DedxBetheLimit, testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

struct MinimumIonisationRow {
  const char* name;
  int targetZ;
  double targetAtomicWeight_u;
  double minimum_MeVcm2g;
};

void PrintTo(const MinimumIonisationRow& row, std::ostream* out) { *out << row.name; }

// Minimum ionisation <-dE/dx>min of the Particle Data Group's table of atomic and nuclear
// properties of materials (Review of Particle Physics), computed there with the density-effect
// parameters of Sternheimer, Berger & Seltzer (1984); near beta gamma = 3.5, where the density
// effect takes 2 to 4 % off the stopping of a solid. Within 1 % (the table is for muons, whose
// smaller largest energy transfer lowers it by 0.2 %).
const MinimumIonisationRow kMinimumIonisation[] = {
    {"Be", 4, 9.0122, 1.595},  {"Al", 13, 26.98, 1.615},  {"Si", 14, 28.086, 1.664},
    {"Fe", 26, 55.845, 1.451}, {"Cu", 29, 63.546, 1.403}, {"W", 74, 183.84, 1.145},
    {"Au", 79, 196.97, 1.134}, {"Pb", 82, 207.2, 1.122},  {"U", 92, 238.03, 1.081},
};

class DedxMinimumIonisation : public testing::TestWithParam<MinimumIonisationRow> {};

TEST_P(DedxMinimumIonisation, AgreesWithTheParticleDataGroup) {
  const MinimumIonisationRow& row = GetParam();
  double lowest = 1e30;
  for (double energy = 1000.0; energy <= 10000.0; energy *= 1.02)  // beta gamma 1.8 to 11.7
    lowest = std::min(lowest, 1000.0 * dedx(1, row.targetZ, kProtonMass_u,
                                            row.targetAtomicWeight_u, nullptr, 0.0, 1.0, energy, 0,
                                            1));
  EXPECT_NEAR(lowest / row.minimum_MeVcm2g, 1.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Pdg, DedxMinimumIonisation, testing::ValuesIn(kMinimumIonisation),
                         [](const auto& info) { return std::string(info.param.name); });

double Dedx(int ionZ, int targetZ, double at, double energy_MeVu, int ls) {
  return dedx(ionZ, targetZ, 2.5 * ionZ, at, nullptr, 0.0, 1.0, energy_MeVu, 0, ls);
}

TEST(Dedx, LindhardSorensenCorrectionMattersForHeavyIonsOnly) {
  EXPECT_NEAR(Dedx(1, 13, 26.98, 1000, 1) / Dedx(1, 13, 26.98, 1000, 0), 1.0, 0.002);
  // Uranium at 1 GeV/u: the relativistic (Mott-like) part raises the stopping by about 15 %.
  const double ratio = Dedx(92, 13, 26.98, 1000, 1) / Dedx(92, 13, 26.98, 1000, 0);
  EXPECT_GT(ratio, 1.08);
  EXPECT_LT(ratio, 1.25);
}

TEST(Dedx, IsContinuousWhereTheZieglerAndBetheFormsAreBlended) {
  for (int ionZ : {1, 6, 36, 92})
    for (int targetZ : {6, 79})
      for (double join : {10.0, 30.0}) {
        const double at = targetZ == 6 ? 12.011 : 196.97;
        EXPECT_NEAR(
            Dedx(ionZ, targetZ, at, join * 1.0001, 1) / Dedx(ionZ, targetZ, at, join * 0.9999, 1),
            1.0, 2e-3)
            << ionZ << " in " << targetZ << " at " << join;
      }
}

TEST(Dedx, AgreesWithTheHubertTablesForMediumIonsAtIntermediateEnergies) {
  // Cross-check against the Hubert-Bimbot-Gauvin model (not a reference): argon in aluminium.
  for (double energy : {50.0, 100.0, 200.0}) {
    const double hubert = HubertStopping(18, 40, 13, 26.98, energy, false);
    EXPECT_NEAR(dedx(18, 13, 40, 26.98, nullptr, 0.0, 1.0, energy, 0, 1) / hubert, 1.0, 0.03)
        << energy;
  }
}

TEST(Dedx, WritesTheEffectiveChargeIntoTheScratchValue) {
  double charge = -1;
  dedx(92, 13, 238, 26.98, &charge, 0.0, 1.0, 1000, 0, 1);
  EXPECT_GT(charge, 0.99 * 92);
  dedx(92, 13, 238, 26.98, &charge, 0.0, 1.0, 10, 0, 1);
  EXPECT_LT(charge, 0.7 * 92);
  EXPECT_EQ(dedx(92, 13, 238, 26.98, nullptr, 0.0, 1.0, 0.0, 0, 1), 0.0);
}

}  // namespace
