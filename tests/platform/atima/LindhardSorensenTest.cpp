#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/atima/LindhardSorensen.h"
#include "platform/loss/BetheStopping.h"

namespace {

constexpr double kAlpha = 1.0 / 137.035999;

TEST(LindhardSorensenCorrection, TendsToTheBlochCorrectionAtLowVelocity) {
  // Lindhard & Sorensen (1996): for beta -> 0 the exact theory reduces to Bloch's.
  for (int z : {6, 36, 92}) {
    const double beta = 0.05;
    const double bloch = BlochCorrection(z, beta * beta);
    EXPECT_NEAR(LindhardSorensenCorrection(z, beta), bloch, 0.02 * std::abs(bloch)) << z;
  }
}

TEST(LindhardSorensenCorrection, AddsTheMottCorrectionForWeakCoupling) {
  // For small Z alpha the excess over Bloch is Mott's first-order term pi Z alpha beta / 2
  // (S.P. Ahlen, Rev. Mod. Phys. 52 (1980) 121).
  for (double beta : {0.3, 0.7, 0.9}) {
    const double excess = LindhardSorensenCorrection(1, beta) - BlochCorrection(1, beta * beta);
    EXPECT_NEAR(excess / (std::numbers::pi * kAlpha * beta / 2), 1.0, 0.05) << beta;
  }
}

TEST(LindhardSorensenStragglingFactor, HasTheBohrAndFanoLimits) {
  // Nonrelativistic straggling is Bohr's whatever the coupling (X -> 1 for beta -> 0); a light
  // point charge gets Fano's relativistic factor 1 - beta^2/2 (U. Fano, Annu. Rev. Nucl. Sci. 13
  // (1963) 1), up to the Mott-like term of order Z alpha beta.
  for (int z : {1, 36, 92}) EXPECT_NEAR(LindhardSorensenStragglingFactor(z, 0.03), 1.0, 0.02) << z;
  for (double beta : {0.3, 0.7, 0.9})
    EXPECT_NEAR(LindhardSorensenStragglingFactor(1, beta), 1 - beta * beta / 2, 0.01) << beta;
}

TEST(LindhardSorensenTables, InterpolateTheExactValues) {
  for (double energy : {20.0, 1000.0}) {
    const double gamma = 1.0 + energy / 931.494061, beta = std::sqrt(1.0 - 1.0 / (gamma * gamma));
    const double stopping = LindhardSorensenCorrection(92, beta);
    EXPECT_NEAR(LindhardSorensenStoppingTerm(92, energy), stopping, 0.005 * std::abs(stopping));
    const double straggling = LindhardSorensenStragglingFactor(92, beta);
    EXPECT_NEAR(LindhardSorensenStragglingTerm(92, energy), straggling, 0.005 * straggling);
  }
  EXPECT_EQ(LindhardSorensenStoppingTerm(0, 1000.0), 0.0);
  EXPECT_EQ(LindhardSorensenStragglingTerm(92, 0.5), 1.0);
}

}  // namespace
