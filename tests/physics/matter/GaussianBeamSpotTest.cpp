// The circular Gaussian beam spot: densities, ring fluxes and the radius that holds a share.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "physics/matter/GaussianBeamSpot.h"

namespace {

TEST(GaussianBeamSpot, DensityAndRingFluxOfACircularGaussian) {
  // At r = sigma the density is exp(-1/2) / (2 pi sigma^2) of the total.
  EXPECT_NEAR(GaussianFluxDensity(2.0, 2.0, 10.0), 10.0 / (8 * std::numbers::pi) * std::exp(-0.5), 1e-12);
  EXPECT_NEAR(GaussianRingFlux(1.0, 1.0, 1.0), std::exp(-0.5), 1e-12);
  EXPECT_EQ(GaussianFluxDensity(-0.1, 1.0, 1.0), 0.0);
  EXPECT_EQ(GaussianFluxDensity(1.0, 1e-11, 1.0), 0.0);
  EXPECT_EQ(GaussianRingFlux(0.0, 1.0, 1.0), 0.0);
}

// The share inside r of a circular Gaussian is 1 - exp(-r^2 / 2): r = sqrt(-2 ln(1 - share)).
TEST(GaussianBeamSpot, ShareRadiusFollowsTheClosedForm) {
  const distribution2 radius = GaussianShareRadiusTable();
  for (double share : {0.1, 0.393469, 0.68, 0.9, 0.99}) {
    const double exact = std::sqrt(-2 * std::log(1 - share));
    EXPECT_NEAR(radius.ValueAtX(share, 2), exact, 0.01 * exact) << share;
  }
  // The table ends at 4 sigma.
  EXPECT_NEAR(radius.ValueAtX(1.0, 2), 4.0, 1e-9);
}

}  // namespace
