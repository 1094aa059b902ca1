// The navigator's geometry, its clicks and its miniature.

#include "app/Navigation.h"

#include <gtest/gtest.h>

#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "platform/win/MainWindowCommands.h"
#include "settings/DecayColourTables.h"
#include "tests/physics/FreshPhysicsState.h"

namespace {

struct SizeCase {
  const char* name;
  int width, height;
  double xScale, yScale;
  int mapWidth, mapHeight;
};

class NavigatorSize : public testing::TestWithParam<SizeCase> {};

TEST_P(NavigatorSize, ScalesFitTheMiniatureBetweenTheMargins) {
  const SizeCase& c = GetParam();
  const NavigatorLayout l = ComputeNavigatorLayout(c.width, c.height);
  EXPECT_DOUBLE_EQ(l.xScale, c.xScale);
  EXPECT_DOUBLE_EQ(l.yScale, c.yScale);
  EXPECT_EQ(l.mapWidth, c.mapWidth);
  EXPECT_EQ(l.mapHeight, c.mapHeight);
}

INSTANTIATE_TEST_SUITE_P(Sizes, NavigatorSize,
                         testing::Values(SizeCase{"Default", 232, 139, 0.5, 1.0, 90, 112},
                                         SizeCase{"Double", 464, 278, 1.0, 2.0, 180, 224},
                                         SizeCase{"TooSmall", 2, 2, 2.0, 2.0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class NavigatorClicks : public testing::Test {
 protected:
  void SetUp() override {
    ResetPhysicsState();
    GlobalProjectile.SetNuclide(20, 28, 20);
    SettingFragment.SetFullyStripped(16, 20, 16);
    navigator_.MoveWindow(TRect(0, 0, 232, 139));
    navigator_.Create();
  }
  void TearDown() override { ResetPhysicsState(); }
  TNavigation navigator_{nullptr};
};

TEST_F(NavigatorClicks, ZonesGiveTheirCommands) {
  const NavigatorLayout& l = navigator_.Layout();
  EXPECT_EQ(navigator_.HandleClick({0, 0}), 226);  // the top-left corner: its one pixel
  EXPECT_NE(navigator_.HandleClick({1, 0}), 226);
  EXPECT_NE(navigator_.HandleClick({0, 1}), 226);
  EXPECT_EQ(navigator_.HandleClick({231, 138}), 229);
  EXPECT_EQ(navigator_.HandleClick({2, 139 / 2}), 222);
  const TRect projectile = l.projectileZone;
  EXPECT_EQ(navigator_.HandleClick({projectile.left + 1, projectile.top + 1}), kCmIsoTableChanged);
  EXPECT_TRUE(CurrentNucleus.IsSameNuclide(GlobalProjectile));
  const TRect fragment = l.fragmentZone;
  EXPECT_EQ(navigator_.HandleClick({fragment.left + 1, fragment.bottom - 1}), kCmIsoTableChanged);
  EXPECT_TRUE(CurrentNucleus.IsSameNuclide(SettingFragment));
}

TEST_F(NavigatorClicks, MapClickMakesTheNucleusUnderItCurrent) {
  const NavigatorLayout& l = navigator_.Layout();
  // N 60 at 0.5 pixel per neutron, Z 40 at 1 pixel per proton.
  EXPECT_EQ(navigator_.HandleClick({l.x0 + 30, l.y0 - 40}), 221);
  EXPECT_EQ(CurrentNucleus.GetZ(), 40);
  EXPECT_EQ(CurrentNucleus.GetN(), 60);
}

TEST_F(NavigatorClicks, MarkerOfANucleusBeyondTheMiniatureStaysAtItsEdge) {
  CurrentNucleus.SetFullyStripped(120, 190, 120);
  const TRect beyond = navigator_.MarkerRect();
  CurrentNucleus.SetFullyStripped(111, 169, 111);
  EXPECT_EQ(beyond, navigator_.MarkerRect());
}

TEST_F(NavigatorClicks, MiniatureShowsTheDecayColours) {
  ResetNuclideCodeTables();
  SetIsoTableCode(Celement(50, 70), 1);
  navigator_.EvSize(0, {232, 139});
  const NavigatorLayout& l = navigator_.Layout();
  const TColor stable(DecayColourTables.background[1]);
  EXPECT_EQ(navigator_.Overview().pixelColor(l.x0 + 35, l.y0 - 50), QColor(stable.Red(), stable.Green(), stable.Blue()));
  ResetNuclideCodeTables();
}

}  // namespace
