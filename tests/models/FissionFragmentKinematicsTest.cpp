// The kinematics of a fission fragment and its partner.

#include "models/FissionFragmentKinematics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "models/FissileNucleus.h"

namespace {

TEST(FissionFragmentKinematics, PartnerTakesTheRestAndMomentaBalance) {
  const Celement uranium(92, 146);  // 238U
  const FissileNucleus model(&uranium, 20.0, 1.0, false);
  FissionFragmentMotion motion;
  ASSERT_GT(FissionFragmentKinematics(Celement(50, 82), 1000.0, 20.0, model, motion), 0);
  EXPECT_EQ(motion.partner.GetZ(), 42);
  EXPECT_EQ(motion.partner.GetN(), 64);
  // Viola 1985: 0.1189 Z^2 / A^(1/3) + 7.3 = 169.7 MeV for 238U (measured about 170 MeV).
  const double tke = ViolaTotalKineticEnergy(92, 238);
  EXPECT_NEAR(tke, 169.7, 0.1);
  const double E1 = motion.fragmentEnergy * 132, E2 = motion.partnerEnergy * 106;
  EXPECT_NEAR(E1 + E2, tke, 1e-9);
  // Equal momenta: A1 E1 = A2 E2 (non-relativistic).
  EXPECT_NEAR(std::sqrt(132 * E1), std::sqrt(106 * E2), 1e-9);
}

TEST(FissionFragmentKinematics, UndefinedWithoutAPartner) {
  const Celement nucleus(40, 50);
  const FissileNucleus model(&nucleus, 20.0, 1.0, false);
  FissionFragmentMotion motion;
  EXPECT_EQ(FissionFragmentKinematics(Celement(40, 50), 500.0, 10.0, model, motion), 0);
  EXPECT_EQ(FissionFragmentKinematics(Celement(45, 40), 500.0, 10.0, model, motion), 0);
  EXPECT_EQ(FissionFragmentKinematics(Celement(0, 4), 500.0, 10.0, model, motion), 0);
}

}  // namespace
