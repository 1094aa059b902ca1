// The wedge's achromatic and monochromatic slope angles from the optics, and the angle at the
// minimum of a scanned curve.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "physics/matter/RangeEnergy.h"
#include "tests/transport/wedge/WedgeLineFixture.h"
#include "tests/transport/wedge/WedgeSlopes.h"
#include "transport/wedge/WedgeAngles.h"

namespace {

// --- The angle at the minimum of a V-shaped curve

struct MinimumCase {
  const char* name;
  double low, high;  // abscissa range of the curve, 16 intervals
  std::function<double(double)> curve;
  double expected;   // -777: none
};

// |x - v| with slopes -left and +right.
std::function<double(double)> Vee(double v, double left, double right) {
  return [=](double x) { return x < v ? left * (v - x) : right * (x - v); };
}

class AngleAtMinimum : public testing::TestWithParam<MinimumCase> {};

TEST_P(AngleAtMinimum, IsTheVertexOfTheV) {
  const MinimumCase& c = GetParam();
  distribution d(c.low, c.high, 16);
  for (int i = 0; i <= 16; ++i) d.SetBinValue(i, c.curve(d.GetBinX(i)));
  EXPECT_NEAR(AngleAtCurveMinimum(d), c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, AngleAtMinimum,
    testing::Values(
        MinimumCase{"Symmetric", -2.0, 2.0, Vee(0.3, 1.0, 1.0), 0.3},
        MinimumCase{"Asymmetric", -4.0, 4.0, Vee(0.05, 2.0, 0.5), 0.05},
        // The lowest point next to an end: the line on the short side mirrors the other one.
        MinimumCase{"MirroredOnTheLeft", 0.0, 16.0, Vee(0.7, 1.0, 1.0), 0.7},
        MinimumCase{"MirroredOnTheRight", 0.0, 16.0, Vee(15.2, 1.0, 1.0), 15.2},
        MinimumCase{"LowestAtTheFirstPoint", 0.0, 16.0, Vee(-1.0, 1.0, 1.0), kAngleNotFound},
        MinimumCase{"LowestAtTheLastPoint", 0.0, 16.0, Vee(17.0, 1.0, 1.0), kAngleNotFound},
        MinimumCase{"NoV", 0.0, 16.0, [](double x) { return std::fabs(x - 8) < 1.5 ? 1.0 : 2.0; },
                    kAngleNotFound}),
    [](const testing::TestParamInfo<MinimumCase>& info) { return std::string(info.param.name); });

TEST(AngleAtMinimumUnknownPoints, UntransmittedEndsAreNoPointsOfTheCurve) {
  // A scan whose extreme angles transmit nothing still has its minimum inside.
  distribution d(0.0, 16.0, 16);
  for (int i = 0; i <= 16; ++i) d.SetBinValue(i, i < 3 || i > 13 ? -777.0 : std::fabs(d.GetBinX(i) - 8.4));
  EXPECT_NEAR(AngleAtCurveMinimum(d), 8.4, 1e-9);
  // The lowest known point next to an unknown one counts as an end point.
  for (int i = 0; i <= 16; ++i) d.SetBinValue(i, i < 5 ? -777.0 : std::fabs(d.GetBinX(i) - 4.0));
  EXPECT_EQ(AngleAtCurveMinimum(d), kAngleNotFound);
  EXPECT_EQ(IndexOfLowestKnown(d), 5);
  for (int i = 0; i <= 16; ++i) d.SetBinValue(i, -777.0);
  EXPECT_EQ(AngleAtCurveMinimum(d), kAngleNotFound);
  EXPECT_EQ(IndexOfHighestKnown(d), -1);
}

// --- Angles from the optics

class WedgeAnglesFromOptics : public WedgeLine {
 protected:
  struct Angles {
    double achromatic;
    double monochromatic;
  };
  Angles Compute(BLOCK* setting) {
    BLOCK_Wedge_Dlg record(wedge);
    record.ComputeAngleLimits();
    record.settingBlock = setting;
    Angles a{};
    ComputeWedgeAnglesFromOptics(&a.achromatic, &a.monochromatic, record);
    return a;
  }
  double RangeSlope(double E, double k) const { return ::RangeSlope(wedge->GetMaterial(), E, k); }
  double AsAngle(double slope) const { return SlopeAsAngle(wedge->GetMaterial(), slope); }
};

TEST_F(WedgeAnglesFromOptics, AnOpenSideOrNoDispersionAtTheWedgeGivesNeither) {
  const struct {
    const char* name;
    double low, high, dispersion;
  } cases[] = {{"low side open", -1000.0, 10.0, kDispersion},
               {"high side open", -10.0, 1000.0, kDispersion},
               {"both open", -1000.0, 1000.0, kDispersion},
               {"no dispersion before the wedge", -10.0, 10.0, 0.0}};
  for (const auto& c : cases) {
    SetSlits(c.low, c.high);
    SetDispersionBeforeWedge(c.dispersion);
    const Angles a = Compute(second);
    EXPECT_EQ(a.achromatic, kAngleNotFound) << c.name;
    EXPECT_EQ(a.monochromatic, kAngleNotFound) << c.name;
  }
}

TEST_F(WedgeAnglesFromOptics, WithoutDispersionToTheSettingBlockOnlyTheMonochromaticAngle) {
  // The wedge itself as setting block: no optics between, the unit matrix, D = 0.
  SetSlits(-1.0, 1.0);
  const Angles a = Compute(wedge);
  EXPECT_EQ(a.achromatic, kAngleNotFound);
  // Every ion leaves with the central energy: the material follows the range of the momentum
  // at x, P (1 + 0.01 x / D_w); 0.2 % accuracy from the fit over the window.
  const BLOCK_Wedge_Dlg record(wedge);
  EXPECT_NEAR(a.monochromatic, AsAngle(RangeSlope(record.GetEnergyBefore(), 0.01 / kDispersion)),
              2e-3 * std::fabs(a.monochromatic));
  EXPECT_GT(a.monochromatic, 0.0);  // faster ions, at larger x, need more material
}

TEST_F(WedgeAnglesFromOptics, AchromaticAngleCancelsTheDispersionAtTheSettingBlock) {
  // From the wedge to D2: magnification M = -1, dispersion D = 15 mm/%.
  const double M = -1.0;
  const double D = 15.0;
  OPTICAL_MATRIX T;
  T[0][0] = M;
  T[0][5] = D;
  second->CumulativeMatrix().Assign(MATRIX::Multiply(T, before->CumulativeMatrix()));
  SetSlits(-1.0, 1.0);
  const Angles a = Compute(second);
  const BLOCK_Wedge_Dlg record(wedge);
  // Behind the wedge an ion at x must have delta = -(M / D) x so that M x + D delta = 0.
  const double slope = RangeSlope(record.GetEnergyBefore(), 0.01 / kDispersion) -
                       RangeSlope(record.GetEnergyAfter(), -0.01 * M / D);
  EXPECT_NEAR(a.achromatic, AsAngle(slope), 2e-3 * std::fabs(a.achromatic));
}

TEST_F(WedgeAnglesFromOptics, FitUsesExactly257PointsIncludingBothEdges) {
  // A wide window makes the material curve, so the fitted slope depends on the points taken.
  SetSlits(-300.0, 200.0);
  const Angles a = Compute(wedge);
  const BLOCK_Wedge_Dlg record(wedge);
  const Compound& m = wedge->GetMaterial();
  const double P1 = MomentumFromEnergy(SettingFragment, record.GetEnergyBefore(), 0.0);
  const auto slopeWith = [&](int points) {
    std::vector<double> x, y;
    for (int i = 0; i < points; ++i) {
      x.push_back(-300.0 + i * 500.0 / (points - 1));
      y.push_back(RangeFromEnergy(SettingFragment,
                                  EnergyFromMomentum(SettingFragment, P1 * (1 + 0.01 * x.back() / kDispersion), 0.0),
                                  m));
    }
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      sx += x[i];
      sy += y[i];
      sxx += x[i] * x[i];
      sxy += x[i] * y[i];
    }
    const double n = static_cast<double>(points);
    return AsAngle((n * sxy - sx * sy) / (n * sxx - sx * sx));
  };
  EXPECT_NEAR(a.monochromatic, slopeWith(257), 1e-9 * std::fabs(a.monochromatic));
  EXPECT_GT(std::fabs(slopeWith(17) - slopeWith(257)), 1e-6 * std::fabs(a.monochromatic));
}

}  // namespace
