/*
 * Turns a detector's area, distance and curve coefficients into the percentage of gammas it
 * registers, as the product of a solid-angle factor and an energy curve. GammaDetectorGeometry
 * writes its result and the limited inputs back into the model, so the functions that can reach it
 * take the model non-const. In modes 0 and 1 the stored efficiency is used as it stands; the
 * limits reach it only when GammaDetectorGeometry itself is called.
 */
#include "tools/calculators/GammaDetectorModel.h"

#include <algorithm>
#include <cmath>

#include "separator/AcceptanceGeometry.h"
#include "transport/IsomerList.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kTiny = 1e-10;
constexpr double kHalfSpace = 50;  // [%]

// Half-angle [rad] of the cone of geom_eff [%] of 4 pi.
double HalfAngleOfEfficiency(double percent) {
  // 1 % gives 0.01 * 4 pi sr, about 125.7 msr, the unit ConeHalfAngle is given here.
  const double omega = percent * 4 * kPi / 100 * 1000;  // [msr]
  return ConeHalfAngle(omega);
}

}  // namespace

void GammaDetectorModelInit(GammaDetectorModel& model) { model = GammaDetectorModel{}; }

GammaDetectorModel& GammaDetectorModelCopy(GammaDetectorModel& destination,
                                           const GammaDetectorModel& source) {
  destination = source;
  return destination;
}

double GammaDetectorGeometry(GammaDetectorModel& model) {
  if (model.mode < 0 || model.mode > 2) model.mode = 2;
  model.area = std::max(model.area, kTiny);
  model.distance = std::max(model.distance, kTiny);
  model.geom_eff = std::clamp(model.geom_eff, kTiny, kHalfSpace);
  switch (model.mode) {
    case 0: {
      const double radius = model.distance * std::tan(HalfAngleOfEfficiency(model.geom_eff));
      model.area = kPi * radius * radius;
      return model.area;
    }
    case 1: {
      const double radius = std::sqrt(model.area / kPi);
      const double tangent = std::tan(HalfAngleOfEfficiency(model.geom_eff));
      // The floor keeps the quotient finite when the cone is so narrow that its tangent vanishes.
      model.distance = radius / std::max(tangent, kTiny);
      return model.distance;
    }
    default: {  // 2
      const double radius = std::sqrt(model.area / kPi);
      const double omega = ConeSolidAngle(std::atan(radius / model.distance));  // [msr]
      model.geom_eff = omega * 0.001 * 100 / (4 * kPi);
      return model.geom_eff;
    }
  }
}

double GammaGeometricEfficiency(GammaDetectorModel& model) {
  if (model.mode == 0 || model.mode == 1) return model.geom_eff;
  return GammaDetectorGeometry(model);
}

double GammaEnergyEfficiency(const GammaDetectorModel& model, double keV) {
  // Negated so that a NaN energy or threshold gives 0 as well.
  if (!(keV >= model.threshold)) return 0;
  const double u = keV - model.coef2 + model.coef3 * std::exp(-model.coef4 * keV);
  if (!(u > 0)) return 0;
  // exp(-b ln u) is u to the power -b: a = b = 1 and u = 50 give 2 %.
  return 100 * model.coef0 * std::exp(-model.coef1 * std::log(u));
}

double GammaDetectionEfficiency(GammaDetectorModel& model, double keV) {
  double result = 100;
  // Both switches off leave 100; 10 % geometrical and 20 % energy efficiency give 100, then 10,
  // then 2.
  if (model.UseGeom != 0) result = GammaGeometricEfficiency(model) * 0.01 * result;
  if (model.UseEnergy != 0) result = GammaEnergyEfficiency(model, keV) * 0.01 * result;
  return result;
}

void CreateGammaDetectorModel() {
  GammaDetectorModelInit(GammaDetector);
  // The lambda reads GammaDetector at each call, so later changes to the model count without
  // registering again.
  SetGammaDetectionEfficiency([](double keV) { return GammaDetectionEfficiency(GammaDetector, keV); });
}
