#include "physics/materials/AbsorbedDose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kSmallestMassKg = 1e-20;
constexpr double kFallbackPercent = 0.1;

}  // namespace

double ReducedBeamSigma(double halfWidthX, double halfWidthY) {
  const double product = halfWidthX * halfWidthY;
  return product != 0 ? std::sqrt(std::fabs(product)) : 0.0;
}

AbsorbedDoseResult ComputeAbsorbedDose(const AbsorbedDoseInput& input, const distribution2& shareRadius) {
  AbsorbedDoseResult result;
  switch (input.shape) {
    case kSpotEllipse:
      result.area = std::numbers::pi * input.halfWidthX * input.halfWidthY;
      result.fraction = 1.0;
      break;
    case kSpotRectangle:
      result.area = 4 * input.halfWidthX * input.halfWidthY;
      result.fraction = 1.0;
      break;
    default: {
      result.beamPercent = input.beamPercent;
      if (!(result.beamPercent > kFallbackPercent) || result.beamPercent > 99.9) result.beamPercent = kFallbackPercent;
      result.fraction = result.beamPercent * 0.01;
      result.radius = input.reducedSigma * shareRadius.ValueAtX(result.fraction, 2);
      result.area = std::numbers::pi * result.radius * result.radius;
      break;
    }
  }
  // mg/cm2 x 1e-6 is kg/cm2; mm2 x 0.01 is cm2.
  result.massKg = input.thicknessMgCm2 * 1e-6 * result.area * 0.01;
  result.doseRate = input.powerKW * 1000 * result.fraction / std::max(result.massKg, kSmallestMassKg);
  // Without a spot (a beam of no size) there is no mass to take the power: no dose either.
  result.shown = result.fraction > 0.001 && result.fraction <= 1 && result.area > 0;
  result.dose = result.shown ? result.doseRate * input.exposureHours * 3600 : 0.0;
  return result;
}
