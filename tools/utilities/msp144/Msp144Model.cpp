/*
 * Calculates the relation between field, landing distance and energy per nucleon, plus the
 * detector's channel scale and stopping pressure. Energy and distance are closed formulas that
 * invert each other at a given field; the field has no such formula, because the coefficient
 * itself depends on it, so it is searched by repeated energy calculations. The functions hold no
 * state of their own: calibration and detector are read from the shared settings at each call, so
 * an edit there acts on the next call.
 */
#include "tools/utilities/msp144/Msp144Model.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "documents/options/Msp144Settings.h"
#include "numerics/Interpolation.h"
#include "physics/matter/RangeEnergy.h"

namespace {

struct CoefficientPoint {
  double B;  // [T]
  double k;
};

// The measured coefficient against the field, B rising.
constexpr std::array<CoefficientPoint, 42> kCoefficients{{
    {-10000, 13.15}, {0.001, 13.15}, {0.53, 13.15},  {0.55, 13.15},  {0.56, 13.15},  {0.59, 13.145},
    {0.6, 13.145},   {0.62, 13.14},  {0.635, 13.13}, {0.65, 13.125}, {0.68, 13.1},   {0.73, 13.05},
    {0.75, 13.025},  {0.765, 13.01}, {0.775, 12.995}, {0.8, 12.965}, {0.82, 12.935}, {0.83, 12.925},
    {0.835, 12.92},  {0.84, 12.915}, {0.85, 12.905}, {0.855, 12.895}, {0.875, 12.875}, {0.89, 12.855},
    {0.9, 12.845},   {0.915, 12.83}, {0.92, 12.82},  {0.93, 12.8},   {0.94, 12.775}, {0.95, 12.75},
    {0.96, 12.73},   {0.97, 12.715}, {0.98, 12.675}, {0.99, 12.64},  {1, 12.6},      {1.085, 12.34},
    {1.1, 12.3},     {1.13, 12.2},   {1.18, 12.08},  {1.3, 11.79},   {2, 9.9},       {5, 1.8},
}};

// Absolute, so its relative weight depends on the energy: 0.05% at 1 MeV/u, 0.5% at 0.1 MeV/u.
constexpr double kEnergyTolerance = 0.0005;  // [MeV/u]

// A span below 1e-8 replaced by 0.01, for the conversions only.
double SafeSpan(double span) { return std::fabs(span) < 1e-8 ? 0.01 : span; }

}  // namespace

double MspCoefficient(double B) {
  const auto first = std::find_if(kCoefficients.begin(), kCoefficients.end(),
                                  [B](const CoefficientPoint& p) { return p.B >= B; });
  // At least 1, so that a point to the left exists. The parabola uses the first point at or above
  // B and its two neighbours: B = 1 takes 0.99, 1 and 1.085 and returns the tabulated 12.6.
  const auto i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(first - kCoefficients.begin(), 1));
  double k;
  if (i + 1 < kCoefficients.size()) {
    const CoefficientPoint& a = kCoefficients[i - 1];
    const CoefficientPoint& b = kCoefficients[i];
    const CoefficientPoint& c = kCoefficients[i + 1];
    k = InterpolateThreePoints(a.B, a.k, b.B, b.k, c.B, c.k, B);
  } else {
    // The last two points, given by index; a change in the table's length must be followed here.
    // At 3 T the line gives 9.9 - 2.7 = 7.2, and it is also extended beyond 5 T.
    const CoefficientPoint& a = kCoefficients[40];
    const CoefficientPoint& b = kCoefficients[41];
    k = InterpolateLinear(a.B, a.k, b.B, b.k, B);
  }
  // The extended line turns negative at about 5.7 T; the floor keeps the square root in
  // MspDistance valid.
  return std::max(k, 0.1);
}

double MspEnergyPerNucleon(double B, double X, double Q, double M) {
  // With B = 1, X = 1, Q = 10 and M = 40, p is 0.25 and the energy 12.6 * 0.0625 = 0.7875 MeV/u.
  const double p = B * X * Q / M;
  return std::max(MspCoefficient(B) * p * p, 1e-7);
}

double MspDistance(double energyPerNucleon, double B, double Q, double M) {
  // The inverse of the energy formula: 0.7875 MeV/u with the same B, Q and M gives back 1 m. Q and
  // B must not be zero.
  return M * std::sqrt(energyPerNucleon / MspCoefficient(B)) / (Q * B);
}

MspFieldSearch MspFieldForEnergy(double energyPerNucleon, double X, double Q, double M) {
  MspFieldSearch search;
  double step = 1.0;
  int direction = 1;
  for (int n = 0; n < kMspFieldSearchSteps; ++n) {
    // The first field tried is 2 T, one step from the start. For 0.7875 MeV/u at X = 1, Q = 10, M
    // = 40 the search tries 2, 1.5 and 1 T and ends there.
    search.B = std::max(search.B + direction * step, 1e-8);
    const double e = MspEnergyPerNucleon(search.B, X, Q, M);
    if (std::fabs(energyPerNucleon - e) <= kEnergyTolerance) {
      search.met = true;
      break;
    }
    // The step is halved only when the target has been passed; otherwise the search walks on at
    // the same pace.
    if (e > energyPerNucleon && direction == 1) {
      direction = -1;
      step /= 2;
    } else if (e < energyPerNucleon && direction == -1) {
      direction = 1;
      step /= 2;
    }
  }
  return search;
}

double MspMetresFromChannel(double channel) {
  const Msp144SettingsRecord& c = Msp144Settings();
  // With A = 0.5, B = 0.8, X1 = 0 and X2 = 1000, channel 500 lies at 1.05 m.
  return c.calibrationA * (channel - c.positionX1) / SafeSpan(c.positionX2 - c.positionX1) + c.calibrationB;
}

double MspChannelFromMetres(double X) {
  const Msp144SettingsRecord& c = Msp144Settings();
  // A is guarded here because it is the divisor in this direction; the same numbers turn 1.05 m
  // back into channel 500.
  return (X - c.calibrationB) * SafeSpan(c.positionX2 - c.positionX1) / SafeSpan(c.calibrationA) + c.positionX1;
}

bool MspInsideDetector(double X) {
  const Msp144SettingsRecord& c = Msp144Settings();
  // Takes A as stored, without SafeSpan: with A of 0 only X = B counts as inside.
  return c.calibrationB <= X && X <= c.calibrationB + c.calibrationA;
}

double MspStoppingPressure(const Celement& ion, double energyPerNucleon) {
  const Compound& detector = Msp144Settings().detector;
  const double range = RangeFromEnergy(ion, energyPerNucleon, detector);  // [mg/cm2]
  const double length = std::max(detector.GetThicknessInUnit(kMgCm2AlongBeam), 1e-10);
  // Gas thickness grows in proportion to pressure: a range of 30 mg/cm2 in a layer of 60 at 760
  // torr needs 380 torr.
  return 760 * range / length;
}
