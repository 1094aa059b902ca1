// What the wedge editor shows beside the material: the slit window, the edge thicknesses, the
// checks behind the warnings, d / R and the thickness for the setting fragment.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "physics/matter/RangeEnergy.h"
#include "separator/BlockMaterial.h"
#include "tests/transport/wedge/WedgeLineFixture.h"
#include "transport/wedge/WedgeWindowFigures.h"

namespace {

class WedgeWindow : public WedgeLine {
 protected:
  WedgeWindowFigures Figures() {
    BLOCK_Wedge_Dlg record(wedge);
    return ComputeWedgeWindowFigures(record);
  }
};

TEST_F(WedgeWindow, WithoutSlitsBothSidesAreOpenAndTheEdgesBlank) {
  SetSlits(-1000.0, 1000.0);
  const WedgeWindowFigures f = Figures();
  EXPECT_EQ(f.low, -1000.0);
  EXPECT_EQ(f.high, 1000.0);
  EXPECT_FALSE(f.edgeThickness[0]);
  EXPECT_FALSE(f.edgeThickness[1]);
  EXPECT_TRUE(f.thicknessSignValid && f.energyValid && f.profileCoversSlit);
}

TEST_F(WedgeWindow, EdgeThicknessesFollowTheSlope) {
  // 1000 micron at the axis and tan(5 mrad) more per unit of x.
  wedge->SetSlopeAngle(5.0);
  const WedgeWindowFigures f = Figures();
  EXPECT_EQ(f.low, -10.0);
  EXPECT_EQ(f.high, 10.0);
  ASSERT_TRUE(f.edgeThickness[0] && f.edgeThickness[1]);
  EXPECT_NEAR(*f.edgeThickness[0], 1000.0 - std::tan(0.005) * 10000.0, 1e-6);
  EXPECT_NEAR(*f.edgeThickness[1], 1000.0 + std::tan(0.005) * 10000.0, 1e-6);
  EXPECT_TRUE(f.thicknessSignValid);
  // In the thickness unit chosen for the material.
  wedge->SetUnit(kMgCm2);
  EXPECT_NEAR(*Figures().edgeThickness[1], 0.1 * wedge->GetDensity() * (1000.0 + std::tan(0.005) * 10000.0), 1e-6);
}

TEST_F(WedgeWindow, SignOfTheEdgesAgainstTheWedgeDirection) {
  const struct {
    double angle;       // [mrad]
    int reverseMode;
    bool valid;
  } cases[] = {{5.0, 0, true}, {150.0, 0, false}, {5.0, 1, false}};
  for (const auto& c : cases) {
    wedge->SetSlopeAngle(c.angle);
    wedge->SetReverseMode(c.reverseMode);
    EXPECT_EQ(Figures().thicknessSignValid, c.valid) << c.angle << " " << c.reverseMode;
  }
}

// The question before a wedge that fails its checks is saved says which check fails, with the
// slit edge where the thickness has passed 0 and its value there.
TEST_F(WedgeWindow, FaultsSayWhichSettingIsWrong) {
  const struct {
    const char* name;
    double angle;  // [mrad]
    int reverseMode;
    double thickness;  // [micron]
    std::string faults;
  } cases[] = {
      {"fits", 5.0, 0, 1000.0, ""},
      // 1000 micron - tan(150 mrad) x 10 mm at the low edge.
      {"steep", 150.0, 0, 1000.0,
       "The wedge thickness reaches 0 inside the slit window:\nat the slit edge x = -10 mm it is -511.35 micron.\n"},
      {"reversed", 5.0, 1, 1000.0,
       "The thickness of the reversed wedge is not negative everywhere in the slit window:\n"
       "at the slit edge x = -10 mm it is 950 micron.\nat the slit edge x = +10 mm it is 1050 micron.\n"},
      {"stopping", 5.0, 0, 50000.0, "The setting fragment stops in the wedge.\n"},
      // A hair below zero at the low edge rounds to a zero without a sign.
      {"zeroAtTheEdge", 5.0, 0, std::tan(0.005) * 10000.0 - 0.001,
       "The wedge thickness reaches 0 inside the slit window:\nat the slit edge x = -10 mm it is 0 micron.\n"},
  };
  for (const auto& c : cases) {
    wedge->SetSlopeAngle(c.angle);
    wedge->SetReverseMode(c.reverseMode);
    wedge->SetThicknessInUnit(c.thickness, kMicron);
    EXPECT_EQ(WedgeSettingFaults(Figures(), c.reverseMode != 0, "micron"), c.faults) << c.name;
  }
}

TEST_F(WedgeWindow, ACurvedProfileNarrowerThanTheSlitLeavesItsEdgesBlank) {
  wedge->SetShapeKind(kWedgeCurved);
  auto profile = std::make_unique<CurvedProfile>();
  profile->Create(16, 5.0, 25.0, true);  // -5 .. 20 mm
  for (int i = 0; i <= 16; ++i) profile->GetThicknessDistribution()->SetBinValue(i, 1000.0);
  wedge->SetCurvedProfile(std::move(profile));
  const WedgeWindowFigures f = Figures();
  EXPECT_FALSE(f.profileCoversSlit);
  EXPECT_FALSE(f.edgeThickness[0]);  // -10 lies beyond -5
  EXPECT_TRUE(f.edgeThickness[1]);   // +10 lies inside
}

TEST_F(WedgeWindow, ThicknessOverTheFragmentsRange) {
  const WedgeWindowFigures f = Figures();
  const double range = RangeFromEnergy(SettingFragment, kEnergy, wedge->GetMaterial());
  EXPECT_NEAR(f.rangeRatio, wedge->GetThickness() / range, 1e-3 * f.rangeRatio);
  EXPECT_TRUE(f.energyValid);
  // Without energy there is no range: 777.
  first->SetOwnMomentum(0.0);
  EXPECT_EQ(Figures().rangeRatio, kNoRangeRatio);
}

TEST_F(WedgeWindow, AFragmentStoppedInTheWedgeIsNoValidEnergy) {
  wedge->SetThicknessInUnit(50.0, kMillimetre);
  EXPECT_FALSE(Figures().energyValid);
}

TEST_F(WedgeWindow, ThicknessForTheSettingFragmentMatchesTheNextSection) {
  const double E2 = 90.0;  // [MeV/u] at the next dipole
  second->SetOwnMomentum(MomentumFromEnergy(SettingFragment, E2, 0.0));
  const Compound& aluminium = wedge->GetMaterial();
  {
    const BLOCK_Wedge_Dlg record(wedge);
    const std::optional<double> t = WedgeThicknessForSettingFragment(record);
    ASSERT_TRUE(t);
    EXPECT_NEAR(*t, RangeFromEnergy(SettingFragment, kEnergy, aluminium) -
                        RangeFromEnergy(SettingFragment, E2, aluminium),
                1e-9);
  }
  // A detector between slows the fragment too: the wedge leaves it the energy before that.
  auto* detector = new BLOCK_M(kBlockMaterial, "Detector", 14, after);
  detector->SetThicknessInUnit(500.0, kMicron);
  const double E = EnergyAfterThickness(SettingFragment, E2, detector->GetMaterial(), -detector->GetThickness());
  EXPECT_GT(E, E2);
  const BLOCK_Wedge_Dlg record(wedge);
  EXPECT_NEAR(*WedgeThicknessForSettingFragment(record),
              RangeFromEnergy(SettingFragment, kEnergy, aluminium) - RangeFromEnergy(SettingFragment, E, aluminium),
              1e-9);
}

TEST_F(WedgeWindow, NoThicknessWithoutASectionAfterTheWedge) {
  second->SetAvailable(false);
  const BLOCK_Wedge_Dlg record(wedge);
  EXPECT_FALSE(WedgeThicknessForSettingFragment(record));
}

}  // namespace
