#include "separator/IdealElement.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegree = 0.017453292519943;  // rad
constexpr double kSmallest = 1e-5;
constexpr double kVanishingCurvature = 1e-12;  // [1/m] of a quadrupole or sextupole
constexpr double kSmallestIndex = 1e-7;

// value, or the substitute with the error bit set when it is below the limit.
double Checked(IdealElement& e, double value, double limit, double substitute, int bit) {
  if (value < limit) {
    e.SetErrors(bit);
    return substitute;
  }
  e.ClearErrors(bit);
  return value;
}

}  // namespace

int IdealElement::SetKind(int kind) {
  kind_ = kind;
  errors_ = 0;
  switch (kind) {
    case kIdealBendingMagnet:
      ComputeMagnetRadius();
      ComputeStrengths();
      break;
    case kIdealQuadrupole:
      beta = 0.0;
      ComputeCurvature();
      break;
    case kIdealSextupole:
      n = 0.0;
      ComputeCurvature();
      break;
    case kIdealElectrostaticDipole:
      rhoE = std::max(kSmallest, rhoE);
      L = std::fabs(angle) * kDegree * rhoE;
      if (std::fabs(torusRadius) < kVanishingCurvature) torusRadius = kVanishingCurvature;
      rho = rhoE;
      switch (electrodes) {
        case kElectrodesCylindrical:
          n = 0.0;
          c1 = -7.0 / 3.0;
          c2 = 0.0;
          break;
        case kElectrodesSpherical:
          n = 1.0;
          c1 = -1.0;
          c2 = -0.5;
          break;
        case kElectrodesToroidal:
          n = rhoE / torusRadius;
          c1 = 2.0 * (n - 1.0);
          c2 = (2.0 + 5.0 * n) / 2.0;
          break;
        default:  // an unknown shape keeps the coefficients it has
          break;
      }
      ComputeStrengths();
      break;
    default:
      break;
  }
  return errors_;
}

double IdealElement::ComputeMagnetRadius() {
  const double t = Checked(*this, std::fabs(angle), kSmallest, kSmallest, kIdealWrongAngle);
  rho = L / (t * kDegree);
  return rho;
}

double IdealElement::ComputeCurvature() {
  switch (kind_) {
    case kIdealBendingMagnet:
      h = angle * kDegree / Checked(*this, L, kSmallest, kSmallest, kIdealBadLength);
      break;
    case kIdealQuadrupole:
      ComputeStrengths();
      h = Checked(*this, std::fabs(n), kSmallestIndex, 0.0, kIdealWrongN) > 0.0 ? std::sqrt(std::fabs(kx2 / n))
                                                                                : kVanishingCurvature;
      break;
    case kIdealSextupole:
      ComputeStrengths();
      h = Checked(*this, std::fabs(beta), kSmallestIndex, 0.0, kIdealWrongBeta) > 0.0
              ? std::cbrt(std::fabs(ks / beta))
              : kVanishingCurvature;
      break;
    default:
      break;
  }
  return h;
}

void IdealElement::ComputeStrengths() {
  switch (kind_) {
    case kIdealBendingMagnet:
      ComputeCurvature();
      kx2 = (1.0 - n) * h * h;
      ky2 = n * h * h;
      ks = 0.0;
      break;
    case kIdealQuadrupole:
    case kIdealSextupole: {
      // The substitutes enter the formulas only; the record keeps the typed values.
      const double a = Checked(*this, aperture, kSmallest, kSmallest, kIdealBadAperture);
      const double r = Checked(*this, brho, kSmallest, kSmallest, kIdealWrongBrho);
      const double b = std::fabs(field) < kSmallest ? (SetErrors(kIdealBadField), kSmallest)
                                                    : (ClearErrors(kIdealBadField), field);
      if (kind_ == kIdealQuadrupole) {
        kx2 = 10.0 * b / (a * r);  // kG / cm = 10 T/m
        ky2 = -kx2;
        ks = 0.0;
      } else {
        ks = 10.0 * b / (a * a * r);
        kx2 = 0.0;
        ky2 = 0.0;
      }
      break;
    }
    case kIdealElectrostaticDipole:
      kx2 = (2.0 - velocity * velocity - n) / (rhoE * rhoE);
      ky2 = n / (rhoE * rhoE);
      break;
    default:
      break;
  }
}

const char* IdealElementKindName(int kind) {
  static const char* const kNames[] = {"Bending magnet", "Quadrupole", "Sextupole", "Electrostatic dipole"};
  return kind >= 0 && kind < 4 ? kNames[kind] : "";
}

IdealElement IdealDeflector(double rhoE, double degrees, double velocity, double torusRadius, int electrodes) {
  IdealElement e;
  e.rhoE = rhoE;
  e.angle = degrees;
  e.velocity = velocity;
  e.torusRadius = torusRadius;
  e.electrodes = electrodes;
  e.SetKind(kIdealElectrostaticDipole);
  return e;
}
