// The scan of the wedge's slope angle over a fake transport.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/transport/wedge/WedgeLineFixture.h"
#include "transport/wedge/WedgeAngleScan.h"
#include "transport/wedge/WedgeAngles.h"

namespace {

constexpr double kAchromatic = 3.3;     // [mrad] where the position spread is smallest
constexpr double kMonochromatic = -2.1;  // ... the energy spread

class WedgeAngleScan : public WedgeLine {
 protected:
  void SetUp() override {
    WedgeLine::SetUp();
    wedge->SetSlopeAngle(1.5);
    // Spreads with a V at each angle; the reduced dispersion has its pole at the achromatic
    // angle: momentum per position 0.01 p / (a - kAchromatic).
    probe->SetModel([this](BLOCK*, int) {
      const double a = wedge->GetSlopeAngle();
      SettingBlockBeam beam;
      beam.transmitted = wedge->GetProfileMode() == kWedgeSlope;
      beam.position.sigma = 1.0 + 0.5 * std::fabs(a - kAchromatic);
      beam.energy.sigma = 0.1 + 0.2 * std::fabs(a - kMonochromatic);
      beam.momentumPerPosition = 0.01 * probe->referenceMomentum * (a - kAchromatic);
      beam.positionPerMomentum = 2.0 + a;
      return beam;
    });
    curves.Rebuild(32, -8.0, 8.0);
  }
  AngleScanResult Scan() { return RunWedgeAngleScan(*wedge, second, curves, *probe); }

  AngleScanCurves curves;
};

TEST_F(WedgeAngleScan, FindsBothAnglesAndLeavesTheWedgeAsItWas) {
  wedge->SetShapeKind(kWedgeCurved);
  const AngleScanResult r = Scan();
  ASSERT_EQ(r.outcome, AngleScanOutcome::kFound);
  EXPECT_NEAR(r.achromatic, kAchromatic, 1e-9);
  EXPECT_NEAR(r.monochromatic, kMonochromatic, 1e-9);
  EXPECT_EQ(probe->transports, 33);
  EXPECT_EQ(probe->lastBlock, second);
  EXPECT_DOUBLE_EQ(wedge->GetSlopeAngle(), 1.5);
  EXPECT_EQ(wedge->GetProfileMode(), kWedgeCurved);
  EXPECT_EQ(progress->titles, std::vector<std::string>{"Wedge calculation"});
  EXPECT_EQ(progress->lastPercent, 100);
  EXPECT_EQ(progress->closed, 1);
  // At each angle: 0.01 p_ref / (dp/dx) is the reduced dispersion, 1 / (a - achromatic).
  const distribution& d = *curves.reducedDispersion;
  EXPECT_NEAR(d.GetValue(0), 1.0 / (d.GetBinX(0) - kAchromatic), 1e-12);
  EXPECT_NEAR(curves.xOverP->GetValue(32), 10.0, 1e-12);
}

TEST_F(WedgeAngleScan, MasksTheFarExtremeOfTheReducedDispersion) {
  // The pole lies at 3.3 between the grid points 3 and 3.5: the largest value (just above the
  // pole) and the smallest (just below) frame it; nothing is masked.
  Scan();
  int masked = 0;
  for (int i = 0; i <= 32; ++i) masked += curves.reducedDispersion->GetValue(i) == -777.0;
  EXPECT_EQ(masked, 0);
  // With the achromatic angle (6.9, from the position spread) beyond both extremes (3 and 3.5)
  // the one farther from it goes.
  probe->SetModel([this](BLOCK*, int) {
    const double a = wedge->GetSlopeAngle();
    SettingBlockBeam beam;
    beam.transmitted = true;
    beam.position.sigma = 1.0 + std::fabs(a - 6.9);
    beam.energy.sigma = 1.0;
    beam.momentumPerPosition = 0.01 * probe->referenceMomentum * (a - kAchromatic);
    return beam;
  });
  const AngleScanResult r = Scan();
  ASSERT_NEAR(r.achromatic, 6.9, 1e-9);
  EXPECT_EQ(curves.reducedDispersion->GetValue(22), -777.0);  // at 3.0
  EXPECT_NEAR(curves.reducedDispersion->GetValue(23), 5.0, 1e-9);  // at 3.5
}

TEST_F(WedgeAngleScan, NothingTransmittedIsReportedAsSuch) {
  probe->SetModel([](BLOCK*, int) { return SettingBlockBeam{}; });
  const AngleScanResult r = Scan();
  EXPECT_EQ(r.outcome, AngleScanOutcome::kNothingReached);
  EXPECT_EQ(curves.sigmaX->GetValue(5), -777.0);
  EXPECT_EQ(curves.xOverP->GetValue(5), -777.0);
  EXPECT_DOUBLE_EQ(wedge->GetSlopeAngle(), 1.5);
}

TEST_F(WedgeAngleScan, EscapeStopsTheScanAndRestoresTheWedge) {
  wedge->SetShapeKind(kWedgeCustom);
  PressEscapeAt(4);
  const AngleScanResult r = Scan();
  EXPECT_EQ(r.outcome, AngleScanOutcome::kStopped);
  EXPECT_EQ(probe->transports, 4);
  EXPECT_DOUBLE_EQ(wedge->GetSlopeAngle(), 1.5);
  EXPECT_EQ(wedge->GetProfileMode(), kWedgeCustom);
  EXPECT_EQ(progress->closed, 1);
}

TEST_F(WedgeAngleScan, AnglesOutsideTheTransmittedRangeDoNotHideTheMinimum) {
  // The extreme angles lose the fragment; the minimum inside is still found.
  probe->SetModel([this](BLOCK*, int) {
    const double a = wedge->GetSlopeAngle();
    SettingBlockBeam beam;
    beam.transmitted = std::fabs(a) < 6.0;
    beam.position.sigma = 1.0 + std::fabs(a - kAchromatic);
    beam.energy.sigma = 1.0 + std::fabs(a - kMonochromatic);
    return beam;
  });
  const AngleScanResult r = Scan();
  EXPECT_NEAR(r.achromatic, kAchromatic, 1e-9);
  EXPECT_NEAR(r.monochromatic, kMonochromatic, 1e-9);
  EXPECT_EQ(curves.sigmaX->GetValue(0), -777.0);
}

}  // namespace
