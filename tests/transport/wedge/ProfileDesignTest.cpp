// Bent-foil profiles: the curved profile that follows a plain wedge, and the comment lines of a
// profile made current.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "distributions/DistributionDefaults.h"
#include "separator/CurvedProfile.h"
#include "tests/transport/wedge/WedgeLineFixture.h"
#include "transport/wedge/ProfileDesign.h"

namespace {

class CurvedProfileDesignTest : public WedgeLine {
 protected:
  CurvedProfileDesign Design(double angle, double X0, double L) {
    const BLOCK_Wedge_Dlg record(wedge);
    return DesignCurvedProfile(record, profile, X0, L, angle);
  }
  CurvedProfile profile;
};

// The height of a foil of thickness e0 bent so that its path follows e(x) = e0 (1 + g (x - a))
// from a to b: the integral of sqrt(u^2 - 1) over x, u = e / e0, in closed form.
double BentFoilHeight(double g, double a, double b) {
  const auto F = [](double u) {
    const double s = std::sqrt(u * u - 1);
    return (u * s - std::log(u + s)) / 2;
  };
  return (F(1 + g * (b - a)) - F(1.0)) / g;
}

TEST_F(CurvedProfileDesignTest, FollowsThePlainWedgeAndIntegratesTheHeight) {
  GetDistributionDefaults().pointCount = 1024;
  // 1000 micron on the axis, tan(20 mrad) micron more per micron of x, from -20 to +20 mm.
  const CurvedProfileDesign d = Design(20.0, 20.0, 40.0);
  ASSERT_TRUE(d.built);
  const double slope = std::tan(0.02) * 1000.0;  // [micron per mm]
  EXPECT_NEAR(d.e0, 1000.0 - 20.0 * slope, 1e-6);
  const distribution& e = *profile.GetThicknessDistribution();
  EXPECT_EQ(e.GetLastIndex(), 1024);
  EXPECT_NEAR(e.GetValue(512), 1000.0, 1e-6);
  // The thin end is on the left: h grows from 0 there; trapezoids on 1024 steps within 0.1 %.
  const double expected = BentFoilHeight(slope / d.e0, -20.0, 20.0);
  EXPECT_NEAR(d.h, expected, 1e-3 * expected);
  EXPECT_EQ(profile.GetHeight()->GetValue(0), 0.0);
  EXPECT_NEAR(profile.GetTangent()->GetValue(0), 0.0, 1e-12);
}

TEST_F(CurvedProfileDesignTest, AThinEndOnTheRightIsIntegratedFromTheRight) {
  const CurvedProfileDesign d = Design(-20.0, 20.0, 40.0);
  ASSERT_TRUE(d.built);
  const distribution& h = *profile.GetHeight();
  EXPECT_EQ(h.GetValue(h.GetLastIndex()), 0.0);
  EXPECT_DOUBLE_EQ(d.h, h.GetValue(0));
  EXPECT_GT(d.h, 0.0);
}

TEST_F(CurvedProfileDesignTest, ANegativeThinEndBuildsNoFoil) {
  // At x = -150 mm a wedge of 20 mrad would be 2000 micron thinner than its 1000 on the axis.
  const CurvedProfileDesign d = Design(20.0, 150.0, 300.0);
  EXPECT_FALSE(d.built);
  EXPECT_LT(d.e0, 0.0);
  EXPECT_EQ(d.h, -777.0);
}

TEST_F(CurvedProfileDesignTest, KeepsTheGridWhenThePointCountIsTheDefault) {
  profile.Create(64, 150.0, 300.0, true);
  Design(1.0, 20.0, 40.0);
  EXPECT_EQ(profile.GetHeight()->GetLastIndex(), 64);
  EXPECT_DOUBLE_EQ(profile.GetHeight()->GetXMin(), -20.0);
  GetDistributionDefaults().pointCount = 32;
  Design(1.0, 20.0, 40.0);
  EXPECT_EQ(profile.GetHeight()->GetLastIndex(), 32);
}

std::tm FixedClock() {
  std::tm t{};
  t.tm_mday = 7;
  t.tm_mon = 2;  // March
  t.tm_year = 124;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 3;
  return t;
}

ProfileDescription Description() {
  ProfileDescription d;
  d.wedgeName = "Wedge";
  d.fragmentName = "42S16+";
  d.thicknessText = "Al (1000 micron)";
  d.modeName = "Achromatic";
  d.settingBlockName = "D2";
  d.energyBefore = 100.0;
  d.dispersion = 20.0;
  d.angle = 1.23456;
  return d;
}

TEST(ProfileComments, CurvedProfileLinesAndTheReaderTakesThemBack) {
  CurvedProfile p;
  p.Create(64, 150.0, 300.0, true);
  for (int i = 0; i <= 64; ++i) p.GetThicknessDistribution()->SetBinValue(i, 1000.0 + i);
  WriteProfileComments(p, "Version 10.0.10", FixedClock(), Description(), 150.0, 300.0, 50.0, 1000.0);
  const std::vector<std::string> expected = {
      "Curved profile*  Version 10.0.10   07-03-2024   09:05:03",
      "Block: \"Wedge\"    Settings: 42S16+      Energy before block: 100.00 MeV/u",
      "Degrader: Al (1000 micron)     Dispersion: 20.00 mm/%",
      "Mode: Achromatic for Block \"D2\"    Wedge angle=1.2346 mrad",
      "NP      X0      L       h       E0 (as it was created)",
      "64      150.00  300.00  50.00   1000.00",
      "comments here: "};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(*p.GetComment(i), expected[static_cast<std::size_t>(i)]) << i;

  std::stringstream file;
  ASSERT_EQ(p.SaveFile(nullptr, "", &file), 1);
  CurvedProfile read;
  EXPECT_EQ(read.LoadFile(nullptr, "", &file), kProfileLoaded);
  EXPECT_EQ(*read.GetComment(3), expected[3]);
  EXPECT_EQ(read.GetHeight()->GetLastIndex(), 64);
  EXPECT_DOUBLE_EQ(read.GetThicknessDistribution()->GetValue(64), 1064.0);
}

TEST(ProfileComments, CustomShapeListsNoHeight) {
  CustomShape p;
  p.Create(32, 150.0, 300.0, true);
  WriteProfileComments(p, "Version 10.0.10", FixedClock(), Description(), 150.0, 300.0, 50.0, 990.5);
  EXPECT_EQ(*p.GetComment(0), "Custom shape*  Version 10.0.10   07-03-2024   09:05:03");
  EXPECT_EQ(*p.GetComment(4), "NP      X0      L       E0 (as it was created)");
  EXPECT_EQ(*p.GetComment(5), "32      150.00  300.00  990.50 ");
  std::stringstream file;
  p.SaveFile(nullptr, "", &file);
  CustomShape read;
  EXPECT_EQ(read.LoadFile(nullptr, "", &file), kProfileLoaded);
}

}  // namespace
