#include <gtest/gtest.h>

#include <cmath>

#include "platform/loss/BetheStopping.h"
#include "platform/loss/DensityEffect.h"

namespace {

constexpr double kAlpha = 1.0 / 137.035999;

TEST(BlochCorrection, HasItsWeakAndStrongCouplingLimits) {
  // y = z alpha / beta; small y: -zeta(3) y^2; large y: -(ln y + Euler gamma) (Bloch 1933).
  const double smallBeta2 = std::pow(1 * kAlpha / 0.01, 2);  // beta = 0.73, y = 0.01
  EXPECT_NEAR(BlochCorrection(1, smallBeta2) / (-1.2020569 * 1e-4), 1.0, 1e-3);
  const double beta = 92 * kAlpha / 20.0;  // y = 20
  EXPECT_NEAR(BlochCorrection(92, beta * beta), -(std::log(20.0) + 0.5772157), 2e-3);
}

TEST(DensityEffectCorrection, TendsToTheFermiPlateauOfAluminium) {
  // Sternheimer: delta -> 2 ln(betaGamma) - Cbar at high energy; Cbar(Al) = 4.2395 (PDG table),
  // and a small effect for a solid at betaGamma = 1.
  const double betaGamma = 1e4;
  EXPECT_NEAR(DensityEffectCorrection(betaGamma, 13, 166, 2.699, 13 / 26.9815, false),
              2 * std::log(betaGamma) - 4.2395, 0.01);
  EXPECT_LT(DensityEffectCorrection(1.0, 13, 166, 2.699, 13 / 26.9815, false), 0.1);
  // A gas at the same betaGamma has a far smaller effect.
  EXPECT_LT(DensityEffectCorrection(10, 18, 188, 0.00166, 18 / 39.95, true),
            DensityEffectCorrection(10, 13, 166, 2.699, 13 / 26.9815, false));
}

TEST(BetheTerms, CorrectionsAreSmallForFastProtonsAndBarkasChangesSignWithCharge) {
  const BetheStoppingTerms terms = BetheTerms(1.0, 1.007276, 13, 26.98, 200.0, false);
  EXPECT_GT(terms.bethe, 5.0);
  EXPECT_LT(std::abs(terms.shell) + std::abs(terms.barkas) + std::abs(terms.bloch),
            0.05 * terms.bethe);
  EXPECT_GT(terms.barkas, 0.0);
  EXPECT_DOUBLE_EQ(BetheTerms(-1.0, 1.007276, 13, 26.98, 200.0, false).barkas, -terms.barkas);
}

}  // namespace
