// The wedge editor's companion: its copy of the wedge, the energies and the angle limits.
#include <gtest/gtest.h>

#include <cmath>

#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockDrift.h"
#include "separator/WedgeEditCompanion.h"
#include "tests/separator/LineTestSupport.h"

namespace {

class WedgeEditCompanionTest : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    const double p = MomentumFromEnergy(SettingFragment, 100.0, 0.0);
    TransportServices.transportSettingFragment = [p] { return p; };
  }
  BLOCK_Wedge* NewWedge() {
    auto* wedge = new BLOCK_Wedge(nullptr, 13, nullptr);
    wedge->SetThicknessInUnit(2000.0, kMicron);
    wedge->SetShapeKind(kWedgeSlope);
    wedge->SetSlopeAngle(5.0);
    return wedge;
  }
};

TEST_F(WedgeEditCompanionTest, CopiesTheWedgeAndTakesTheEnergies) {
  BLOCK_Wedge* wedge = NewWedge();
  const BLOCK_Wedge_Dlg companion(wedge);
  EXPECT_DOUBLE_EQ(companion.slopeAngle, 5.0);
  EXPECT_EQ(companion.GetSectionStartBefore(), nullptr);
  EXPECT_NEAR(companion.GetEnergyBefore(), 100.0, 1e-9);
  EXPECT_NEAR(companion.GetEnergyAfter(),
              EnergyAfterOwnThickness(SettingFragment, 100.0, wedge->GetMaterial()), 1e-6);
  // Without a section start before the wedge the plain thickness.
  EXPECT_DOUBLE_EQ(companion.ThicknessAt(10.0, -777.0), wedge->GetThickness());
}

TEST_F(WedgeEditCompanionTest, SlopeCountsBehindASectionStart) {
  auto* dipole = new TestOpticBlock(kBlockDipole);
  dipole->SetOwnMomentum(MomentumFromEnergy(SettingFragment, 100.0, 0.0));
  BLOCK_Wedge* wedge = NewWedge();
  const BLOCK_Wedge_Dlg companion(wedge);
  EXPECT_EQ(companion.GetSectionStartBefore(), dipole);
  EXPECT_DOUBLE_EQ(companion.ThicknessAt(10.0, -777.0), wedge->SlopeThicknessAt(10.0, 5.0));
  EXPECT_DOUBLE_EQ(companion.ThicknessAt(10.0, 0.0), wedge->GetThickness());
  wedge->SetThicknessInUnit(0.0, kMicron);
  EXPECT_DOUBLE_EQ(companion.ThicknessAt(10.0, 5.0), 0.0);
}

TEST_F(WedgeEditCompanionTest, WithoutSlitsTheLimitsComeFromTheOpenBounds) {
  BLOCK_Wedge* wedge = NewWedge();
  BLOCK_Wedge_Dlg companion(wedge);
  companion.ComputeAngleLimits();
  const double t = wedge->GetThicknessInUnit(kMicronAlongBeam) * 0.001;  // [mm]
  EXPECT_DOUBLE_EQ(companion.GetLowerBound(), -1000.0);
  EXPECT_DOUBLE_EQ(companion.GetUpperBound(), 1000.0);
  EXPECT_DOUBLE_EQ(companion.GetNegativeAngleLimit(), -1000.0 * std::atan(0.9 * t / 1000.0));
  EXPECT_DOUBLE_EQ(companion.GetPositiveAngleLimit(), 1000.0 * std::atan(0.9 * t / 1000.0));
}

TEST_F(WedgeEditCompanionTest, SlitsUpToTheNearestLongBlocksBoundTheBeam) {
  auto* far = new BLOCK_Drift(nullptr, nullptr);  // beyond the long block: not seen
  far->GetComponentX().slit.TurnOn();
  far->GetComponentX().slit.SetInterval(-1.0, 1.0, false, kEdgeExchange);
  auto* longBefore = new BLOCK_Drift(nullptr, nullptr);
  longBefore->SetLength(1.0, false);
  longBefore->GetComponentX().slit.TurnOn();
  longBefore->GetComponentX().slit.SetInterval(-30.0, 30.0, false, kEdgeExchange);
  auto* shortBefore = new BLOCK_Drift(nullptr, nullptr);
  shortBefore->GetComponentX().slit.TurnOn();
  shortBefore->GetComponentX().slit.SetInterval(-5.0, 40.0, false, kEdgeExchange);
  BLOCK_Wedge* wedge = NewWedge();
  auto* shortAfter = new BLOCK_Drift(nullptr, nullptr);
  shortAfter->GetComponentX().slit.TurnOn();
  shortAfter->GetComponentX().slit.SetInterval(-20.0, 10.0, false, kEdgeExchange);
  auto* longAfter = new BLOCK_Drift(nullptr, nullptr);
  longAfter->SetLength(1.0, false);
  longAfter->GetComponentX().slit.TurnOn();
  longAfter->GetComponentX().slit.SetInterval(-2.0, 2.0, false, kEdgeExchange);
  BLOCK_Wedge_Dlg companion(wedge);
  companion.ComputeAngleLimits();
  EXPECT_DOUBLE_EQ(companion.GetLowerBound(), -5.0);
  EXPECT_DOUBLE_EQ(companion.GetUpperBound(), 10.0);
  const double t = wedge->GetThicknessInUnit(kMicronAlongBeam) * 0.001;
  EXPECT_DOUBLE_EQ(companion.GetNegativeAngleLimit(), -1000.0 * std::atan(0.9 * t / 10.0));
  EXPECT_DOUBLE_EQ(companion.GetPositiveAngleLimit(), 1000.0 * std::atan(0.9 * t / 5.0));
}

}  // namespace
