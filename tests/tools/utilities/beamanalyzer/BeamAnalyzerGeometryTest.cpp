// Ray geometry and dispersion of the Brho(Erho) analyzer, against hand-computed rays and the
// first-order optics of a sector magnet.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "physics/Kinematics.h"
#include "tools/utilities/beamanalyzer/BeamAnalyzerCurves.h"
#include "tools/utilities/beamanalyzer/BeamAnalyzerGeometry.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180;

// 40Ar18+ at 10 MeV/u (mass in u taken round: the geometry needs no mass table).
AnalyzerBeam Argon(double dPP, double dX) {
  AnalyzerBeam beam;
  beam.ionMass = 40;
  beam.Q = 18;
  beam.energy = 10;
  beam.dPP = dPP;
  beam.dX = dX;
  beam.brho = BrhoFromEnergy(beam.energy, beam.ionMass, beam.Q);
  beam.erho = beam.erhoShown = ErhoFromEnergy(beam.energy, beam.ionMass, beam.Q);
  beam.dErhoUp = beam.dErhoDown = 2 * dPP;  // non-relativistic: Erho goes as p^2
  return beam;
}

// A magnetic dipole set to brhoSetting / beam rigidity times the beam's own rigidity.
BeamAnalyzerGeometry Analyzer(double theta, double rho, const AnalyzerBeam& beam, double setting = 1.0) {
  BeamAnalyzerGeometry a;
  a.beam = beam;
  a.theta = theta;
  a.rho = rho;
  a.V[kSettingBrho] = setting * beam.brho;
  a.DeriveSettings(kSettingBrho);
  return a;
}

TEST(BeamAnalyzerGeometry, BendingAngleIsKeptOffTheRightAngles) {
  const struct {
    double typed, traced;
  } cases[] = {{90, 89.99}, {180, 179.99}, {400, 40}, {360, 359.99}, {0, 0.01}, {270.005, 269.99}, {720, 359.99},
               {45, 45}};
  for (const auto& c : cases) EXPECT_NEAR(TracedBendingAngle(c.typed), c.traced, 1e-9) << c.typed;
}

// A circle of radius 1.5 about (0, 0.5) meets the exit face of a 60 degree dipole (the line
// y = tan 30 x) where (4/3) x^2 - tan 30 x - 2 = 0: x = 1.46024, y = 0.84307, after sweeping
// 90 - atan(0.34307 / 1.46024) = 76.779 degrees about its own centre.
TEST(BeamAnalyzerGeometry, RayMeetsTheExitFaceWhereComputedByHand) {
  AnalyzerRay ray;
  ray.R = 1.5;
  ray.y0 = 2;
  ray.yc = 0.5;
  const double k = std::tan(30 * kDegree);
  ASSERT_TRUE(IntersectRayWithExitFace(ray, k, 0, 60));
  EXPECT_NEAR(ray.x1, 1.46024, 1e-5);
  EXPECT_NEAR(ray.y1, 0.84307, 1e-5);
  EXPECT_NEAR(ray.sweep, 76.779, 1e-3);

  AnalyzerRay small = ray;
  small.R = 0.2;  // the circle about (0, 0.5) stays clear of the face (distance 0.433)
  EXPECT_FALSE(IntersectRayWithExitFace(small, k, 0, 60));
  small.R = 0;
  EXPECT_FALSE(IntersectRayWithExitFace(small, k, 0, 60));
  EXPECT_FALSE(small.valid);
}

// Behind a 45 degree dipole of radius 2 the reference runs down-right at 45 degrees: one metre
// of drift ends 1/sqrt 2 further along x and down along y.
TEST(BeamAnalyzerGeometry, DriftFollowsTheReferenceTangent) {
  BeamAnalyzerGeometry a = Analyzer(45, 2, Argon(0, 0));
  a.useDrift = true;
  ASSERT_TRUE(a.Trace());
  const AnalyzerRay& reference = a.contour[1];
  const double x1 = 2 * std::cos(45 * kDegree), h = 1 / std::sqrt(2.0);
  EXPECT_NEAR(reference.x1, x1, 1e-9);
  EXPECT_NEAR(reference.y1, x1, 1e-9);
  EXPECT_NEAR(reference.x2, x1 + h, 1e-9);
  EXPECT_NEAR(reference.y2, x1 - h, 1e-9);
  // The central ray is the reference: it ends on the end line, at the reference's drift end.
  EXPECT_NEAR(a.rays[1][1].x2, reference.x2, 1e-9);
  EXPECT_NEAR(a.rays[1][1].shift, 0, 1e-6);
}

// For small dP/P the +-dP/P rays land at +-D dP/P with the first-order dispersion of a sector
// magnet: D = rho (1 - cos theta) at its exit, rho (1 - cos theta) + L sin theta behind a drift
// of length L. The beam sits at the setting, so the estimate is the spread of those rays
// (D in mm/%: 10 times D in m). Second-order terms are below 1 % at dP/P = 0.1 %.
TEST(BeamAnalyzerGeometry, ShiftsAgreeWithFirstOrderDispersion) {
  const struct {
    double theta, rho, L;
    bool drift;
  } cases[] = {{45, 3, 0, false}, {30, 2, 0, false}, {120, 1.5, 0, false}, {45, 3, 2, true}, {60, 2.5, 1, true}};
  for (const auto& c : cases) {
    BeamAnalyzerGeometry a = Analyzer(c.theta, c.rho, Argon(0.1, 0));
    a.useDrift = c.drift;
    a.L = c.L;
    ASSERT_TRUE(a.Trace());
    const double D = c.rho * (1 - std::cos(c.theta * kDegree)) + c.L * std::sin(c.theta * kDegree);  // [m]
    const double expected = 1000 * D * 0.001;  // [mm] at dP/P = 0.1 %
    EXPECT_NEAR(a.rays[2][1].shift, expected, 0.01 * expected) << c.theta;
    EXPECT_NEAR(a.rays[0][1].shift, -expected, 0.01 * expected) << c.theta;
    EXPECT_EQ(ShiftText(a.rays[1][1]), "0") << "the beam at the setting";
    ASSERT_TRUE(a.brhoDispersion);
    EXPECT_NEAR(*a.brhoDispersion, 10 * D, 0.01 * 10 * D) << c.theta;
  }
}

// Half a turn images a displaced entry onto the other side: entering dX outside, the ray
// leaves about dX inside (cell under "- d X").
TEST(BeamAnalyzerGeometry, HalfTurnMirrorsTheEntryPosition) {
  BeamAnalyzerGeometry a = Analyzer(180, 3, Argon(0, 2));
  ASSERT_TRUE(a.Trace());
  EXPECT_NEAR(a.theta, 179.99, 1e-12);
  EXPECT_NEAR(a.rays[1][2].shift, -2, 0.01);
  EXPECT_NEAR(a.rays[1][0].shift, 2, 0.01);
}

TEST(BeamAnalyzerGeometry, DispersionEstimateFollowsTheBeamPosition) {
  // Above the setting: the beam's own shift over its deviation from the setting.
  BeamAnalyzerGeometry above = Analyzer(45, 3, Argon(0.5, 1), 1 / 1.002);
  ASSERT_TRUE(above.Trace());
  const double D = 10 * 3 * (1 - std::cos(45 * kDegree));  // [mm/%]
  ASSERT_TRUE(above.brhoDispersion);
  EXPECT_NEAR(*above.brhoDispersion, D, 0.01 * D);

  // Below the setting the central shift is negative and the +-dP/P spread is used.
  BeamAnalyzerGeometry below = Analyzer(45, 3, Argon(0.5, 1), 1.002);
  ASSERT_TRUE(below.Trace());
  EXPECT_LT(below.rays[1][1].shift, 0);
  ASSERT_TRUE(below.brhoDispersion);
  EXPECT_NEAR(*below.brhoDispersion, D, 0.01 * D);
  ASSERT_TRUE(below.erhoDispersion);
  EXPECT_NEAR(*below.erhoDispersion, D / 2, 0.01 * D) << "Erho spreads twice as fast as P";

  // No spread and the beam at the setting: nothing to estimate.
  BeamAnalyzerGeometry none = Analyzer(45, 3, Argon(0, 1));
  ASSERT_TRUE(none.Trace());
  EXPECT_EQ(DispersionText(none.brhoDispersion), "---");
  EXPECT_EQ(DispersionText(none.erhoDispersion), "---");
}

// 170 degrees, radius 3: a ray entering at height y0 (about the centre at y0 - R) reaches the
// exit face only when R > y0 / 2; below that it curls inside the dipole, and meets only the
// face's extension beyond the centre. Beam at 1.52/3 of the setting (central radius 1.52 m,
// dP/P 1 %): the rays entering 100 mm outside need 1.55 m, so that whole column misses. The
// spread estimate needs those rays and shows "---" instead of a sum with placeholders in it.
TEST(BeamAnalyzerGeometry, MissedRaysShowDashesAndSpoilNoEstimate) {
  BeamAnalyzerGeometry a = Analyzer(170, 3, Argon(1, 100), 3 / 1.52);
  ASSERT_TRUE(a.Trace());
  for (int j = 0; j < 3; ++j) {
    EXPECT_FALSE(a.rays[j][2].valid) << j;
    EXPECT_EQ(a.rays[j][2].shift, kShiftNoExit);
    EXPECT_EQ(ShiftText(a.rays[j][2]), "---");
  }
  ASSERT_TRUE(a.rays[1][1].valid);
  EXPECT_LT(a.rays[1][1].shift, 0);
  EXPECT_EQ(DispersionText(a.brhoDispersion), "---");
  EXPECT_EQ(DispersionText(a.erhoDispersion), "---");
  for (int j = 0; j < 3; ++j) EXPECT_TRUE(a.rays[j][1].valid) << j;
}

TEST(BeamAnalyzerGeometry, CirclesClearOfTheExitHalfLineHaveNoExit) {
  AnalyzerRay curling;
  curling.R = 0.45;
  curling.y0 = 3;
  curling.yc = 2.55;  // meets the line of the 170 degree face only beyond the centre
  const double k = std::tan(-80 * kDegree);
  EXPECT_FALSE(IntersectRayWithExitFace(curling, k, 0, 170));
  curling.R = 1.6;
  curling.yc = 1.4;
  ASSERT_TRUE(IntersectRayWithExitFace(curling, k, 0, 170));
  EXPECT_GT(curling.x1, 0);
  EXPECT_LT(curling.y1, 0);
}

TEST(BeamAnalyzerGeometry, NoFieldTracesNothing) {
  BeamAnalyzerGeometry a = Analyzer(45, 3, Argon(1, 1));
  a.V[kSettingB] = 0;
  EXPECT_FALSE(a.Trace());
  EXPECT_FALSE(a.rays[1][1].valid);
}

// Erho_0 typed as 2 MJ/C: Brho_0 is derived from it and B_0 and E_0 from Brho_0.
TEST(BeamAnalyzerGeometry, SettingsFollowTheSelectedOne) {
  BeamAnalyzerGeometry a = Analyzer(45, 2.5, Argon(0, 0));
  a.V[kSettingErho] = 2e6;
  a.DeriveSettings(kSettingErho);
  EXPECT_NEAR(a.V[kSettingBrho], BrhoFromErho(2e6, 40, 18), 1e-12);
  EXPECT_NEAR(a.V[kSettingB], a.V[kSettingBrho] / 2.5, 1e-12);
  EXPECT_NEAR(a.V[kSettingE], 2e6 / 2.5 * 0.001, 1e-6 * 800);
  a.V[kSettingB] = 0.8;
  a.DeriveSettings(kSettingB);
  EXPECT_NEAR(a.V[kSettingBrho], 2.0, 1e-12);
  EXPECT_NEAR(a.V[kSettingErho], ErhoFromBrho(2.0, 40, 18), 1e-6);
}

// The outline has 601 points (1202 with the drift box) and closes at the entrance; a ray that
// missed the exit face lies at the origin.
TEST(BeamAnalyzerCurves, OutlineAndRays) {
  BeamAnalyzerGeometry a = Analyzer(170, 3, Argon(1, 100), 3 / 1.52);
  ASSERT_TRUE(a.Trace());
  AnalyzerCurves plain = BuildAnalyzerCurves(a);
  EXPECT_EQ(plain.curves[0].GetLastIndex() + 1, 601);
  EXPECT_EQ(plain.names[0], "Dipole");
  EXPECT_NEAR(plain.curves[0].GetX(600), 0, 1e-12);
  EXPECT_NEAR(plain.curves[0].GetValue(600), 3.1, 1e-12);
  const distribution2& missed = plain.curves[2 + 3 * 1 + 2];
  for (int k = 0; k <= missed.GetLastIndex(); ++k) ASSERT_EQ(missed.GetX(k), 0.0);
  // The central ray starts at the entrance (0, rho) and ends on the exit point.
  const distribution2& central = plain.curves[2 + 3 * 1 + 1];
  EXPECT_NEAR(central.GetValue(0), 3, 1e-12);
  EXPECT_NEAR(central.GetX(200), a.rays[1][1].x1, 1e-9);
  EXPECT_NEAR(central.GetValue(200), a.rays[1][1].y1, 1e-9);

  a.useDrift = true;
  ASSERT_TRUE(a.Trace());
  AnalyzerCurves drift = BuildAnalyzerCurves(a);
  EXPECT_EQ(drift.curves[0].GetLastIndex() + 1, 1202);
  EXPECT_EQ(drift.names[0], "Dipole/Drift");
  EXPECT_EQ(drift.curves[1].GetLastIndex() + 1, 401);
  EXPECT_LE(drift.xMin, a.contour[2].x2);
  EXPECT_GE(drift.yMax, 3.1);
}

}  // namespace
