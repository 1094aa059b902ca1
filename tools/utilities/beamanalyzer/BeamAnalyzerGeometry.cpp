#include "tools/utilities/beamanalyzer/BeamAnalyzerGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "physics/Angles.h"
#include "physics/Celement.h"
#include "physics/Kinematics.h"
#include "physics/NumberText.h"

namespace {

constexpr double kTiny = 1e-10;       // guard of the geometric divisors
constexpr double kSmallSpread = 1e-5;  // guard of the rigidity and spread divisors

double AtLeast(double value, double floor) { return std::max(value, floor); }
double AwayFromZero(double value) { return std::fabs(value) < kTiny ? kTiny : value; }

double SquaredDistanceFromOrigin(double x, double y) { return x * x + y * y; }

}  // namespace

bool IntersectRayWithExitFace(AnalyzerRay& ray, double k, double b, double theta) {
  ray.valid = false;
  ray.sweep = theta;
  if (ray.R <= 0) return false;
  const double delta = b - ray.yc;
  const double A = k * k + 1;
  const double Bq = 2 * (k * delta - ray.xc);
  const double C = ray.xc * ray.xc - ray.R * ray.R + delta * delta;
  const double D = Bq * Bq - 4 * A * C;
  if (D < 0) return false;
  // Beyond half a turn the exit lies on the far (negative x) side of the circle.
  ray.x1 = theta > 180 ? (-Bq - std::sqrt(D)) / (2 * A) : (-Bq + std::sqrt(D)) / (2 * A);
  ray.y1 = k * ray.x1 + b;
  // The exit face is the half-line from the centre of curvature; a circle that only meets its
  // extension beyond the centre curls inside the dipole and never leaves it.
  const double faceAngle = DegToRad(90 - theta);
  if (ray.x1 * std::cos(faceAngle) + ray.y1 * std::sin(faceAngle) <= 0) return false;
  if (ray.x1 == ray.xc)
    ray.sweep = ray.y1 > ray.yc ? 180 : 0;
  else
    ray.sweep = 90 - RadToDeg(std::atan((ray.y1 - ray.yc) / (ray.x1 - ray.xc))) + (theta > 180 ? 180 : 0);
  ray.valid = true;
  return true;
}

bool IntersectDriftWithEndLine(AnalyzerRay& ray, double k, double c) {
  const double d = k - ray.s;
  ray.valid = std::fabs(d) > 1e-6;
  if (ray.valid) {
    ray.x2 = ((ray.y1 - ray.s * ray.x1) - c) / d;
    ray.y2 = c + k * ray.x2;
  }
  return ray.valid;
}

double TracedBendingAngle(double theta) {
  if (theta > 360) {  // whole turns off, into (0, 360]
    theta = std::fmod(theta, 360.0);
    if (theta == 0) theta = 360;
  }
  for (const double right : {360.0, 270.0, 180.0, 90.0, 0.0})
    if (std::fabs(theta - right) < 0.01) return right == 0 ? 0.01 : right - 0.01;
  return theta;
}

AnalyzerBeam AnalyzerBeamOf(const Celement& ion, double energy, double dPP, double dX) {
  AnalyzerBeam beam;
  beam.ionMass = ion.GetIonMassAtQ();
  beam.Q = ion.GetQ();
  beam.energy = energy;
  beam.dPP = dPP;
  beam.dX = dX;
  beam.brho = BrhoFromEnergy(energy, beam.ionMass, beam.Q);
  beam.erhoShown = ErhoFromEnergy(energy, beam.ionMass, beam.Q);
  beam.erho = beam.erhoShown > 0 ? beam.erhoShown : kSmallSpread;
  const double f = dPP * 0.01;
  const double upper = ErhoFromBrho((1 + f) * beam.brho, beam.ionMass, beam.Q);
  const double lower = ErhoFromBrho(AtLeast((1 - f) * beam.brho, kSmallSpread), beam.ionMass, beam.Q);
  beam.dErhoUp = (upper - beam.erho) / beam.erho * 100;
  beam.dErhoDown = -(lower - beam.erho) / beam.erho * 100;
  return beam;
}

void BeamAnalyzerGeometry::DeriveSettings(int n) {
  const double m = beam.ionMass;
  const int Q = beam.Q;
  switch (n) {
    case kSettingB: V[kSettingBrho] = V[kSettingB] * rho; break;
    case kSettingErho: V[kSettingBrho] = BrhoFromErho(V[kSettingErho], m, Q); break;
    case kSettingE: V[kSettingBrho] = BrhoFromErho(V[kSettingE] * 1000 * rho, m, Q); break;
    default: break;
  }
  const double brho0 = V[kSettingBrho];
  if (n != kSettingB) V[kSettingB] = brho0 / rho;
  if (n != kSettingErho) V[kSettingErho] = ErhoFromBrho(brho0, m, Q);
  if (n != kSettingE) V[kSettingE] = ErhoFromBrho(brho0, m, Q) / rho * 0.001;  // V/m to kV/m
}

bool BeamAnalyzerGeometry::Trace() {
  theta = TracedBendingAngle(theta);

  // Exit face through the origin at polar angle 90 - theta.
  const double phi = DegToRad(90 - theta);
  const double xe = rho * std::cos(phi), ye = rho * std::sin(phi);
  k = ye / (std::fabs(xe) < kTiny ? kTiny : xe);
  if (std::fabs(k) < kTiny) k = kTiny;
  b = ye - k * xe;

  // Direction of the drift: along the tangent of the reference at its exit (slope -tan theta),
  // towards +x up to 90 degrees and from 270 on.
  const double h = 90 - theta;
  m = (0 < h && h < 90) || (-180 < h && h < -90) ? -1 : 1;
  t = -180 < h && h < 0 ? -1 : 1;
  const double driftSlope = m * std::fabs(1 / k);
  const double driftDx = t * std::sqrt(L * L / (driftSlope * driftSlope + 1));

  for (int i = 0; i < 3; ++i) {
    AnalyzerRay& ray = contour[i];
    ray = AnalyzerRay{};
    ray.R = rho + (i - 1) * dRho;
    ray.y0 = ray.R;
    if (IntersectRayWithExitFace(ray, k, b, theta)) {
      ray.s = driftSlope;
      ray.x2 = ray.x1 + driftDx;
      ray.y2 = ray.y1 + (ray.x2 - ray.x1) * driftSlope;
    }
  }
  // All drift ends lie on this line, parallel to the exit face at the distance L.
  const double c = contour[2].y2 - k * contour[2].x2;

  const double p0 = MomentumFromBrho(beam.brho, beam.Q);
  std::array<double, 3> radius{};
  if (V[kSettingB] <= 0 || V[kSettingE] <= 0) return false;
  for (int j = 0; j < 3; ++j) {
    const double p = (1 + (j - 1) * beam.dPP * 0.01) * p0;
    radius[j] = magnetic ? BrhoFromMomentum(p, beam.Q) / V[kSettingB]
                         : ErhoFromMomentum(p, beam.ionMass, beam.Q) / V[kSettingE] * 0.001;
  }

  const AnalyzerRay& reference = contour[1];
  const double xRef = useDrift ? reference.x2 : reference.x1;
  const double yRef = useDrift ? reference.y2 : reference.y1;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      AnalyzerRay& ray = rays[j][i];
      ray = AnalyzerRay{};
      ray.R = radius[j];
      ray.y0 = rho + (i - 1) * beam.dX * 0.001;
      ray.yc = ray.y0 - ray.R;
      IntersectRayWithExitFace(ray, k, b, theta);
      if (useDrift && ray.valid) {
        // Tangent of the ray's circle at its exit.
        const double d = AwayFromZero(ray.yc - ray.y1);
        const bool sameSide = (ray.x1 > ray.xc && ray.y1 > ray.yc) || (ray.x1 <= ray.xc && ray.y1 <= ray.yc);
        ray.s = (sameSide ? -1 : 1) * std::fabs((ray.xc - ray.x1) / d);
        IntersectDriftWithEndLine(ray, k, c);
      }
      if (!ray.valid) {
        ray.shift = kShiftNoExit;
        continue;
      }
      const double x = useDrift ? ray.x2 : ray.x1;
      const double y = useDrift ? ray.y2 : ray.y1;
      ray.shift = 1000 * std::hypot(x - xRef, y - yRef);
      if (SquaredDistanceFromOrigin(x, y) < SquaredDistanceFromOrigin(xRef, yRef)) ray.shift = -ray.shift;
    }
  }
  EstimateDispersion();
  return true;
}

// The dispersion at the beam position (the beam's shift over its deviation from the setting)
// when the beam lies outside the setting; else the spread of the +dP/P and -dP/P rays. An
// estimate that needs a ray without exit is not made.
void BeamAnalyzerGeometry::EstimateDispersion() {
  brhoDispersion.reset();
  erhoDispersion.reset();
  double sumPlus = 0, sumMinus = 0;
  bool spreadRaysExit = true;
  for (int i = 0; i < 3; ++i) {
    sumPlus += rays[2][i].shift;
    sumMinus += rays[0][i].shift;
    spreadRaysExit = spreadRaysExit && rays[2][i].valid && rays[0][i].valid;
  }
  const double Dp = (sumPlus - sumMinus) / 3 * 0.5;
  const AnalyzerRay& central = rays[1][1];
  const double X0 = central.shift;
  const double dB = std::fabs(beam.brho / AtLeast(V[kSettingBrho], kSmallSpread) - 1) * 100;
  const double dE = std::fabs(beam.erho / AtLeast(V[kSettingErho], kSmallSpread) - 1) * 100;
  if (central.valid && X0 > kTiny) {
    brhoDispersion = X0 / AtLeast(dB, kSmallSpread);
    erhoDispersion = X0 / AtLeast(dE, kSmallSpread);
  } else if (spreadRaysExit && Dp > kTiny) {
    brhoDispersion = Dp / AtLeast(beam.dPP, kSmallSpread);
    erhoDispersion = Dp / AtLeast((beam.dErhoUp + beam.dErhoDown) / 2, kSmallSpread);
  }
}

std::string ShiftText(const AnalyzerRay& ray) {
  if (!ray.valid) return "---";
  // Rounding leaves the ray at the reference a hair off it: shown as 0, never "-0".
  if (std::fabs(ray.shift) < 0.0001) return TrimmedNumber("%.2f", 0.0);
  return TrimmedNumber("%7.3g", ray.shift);
}

std::string DispersionText(const std::optional<double>& dispersion) {
  if (!dispersion) return "---";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", *dispersion);
  return text;
}
