// Rutherford cross section of the entrance channel of a ReactionCinematiqueDistribution, in the
// centre of mass, with the optional relativistic and identical-particle terms, and its
// integrals between two angles.
#include <algorithm>
#include <cmath>

#include "numerics/NoValue.h"
#include "physics/Angles.h"
#include "physics/Kinematics.h"
#include "physics/reactions/ReactionProducts.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kFineStructure = 0.007297352521;
constexpr double kSmallestAngle = 1e-05;  // [rad], stands for 0 in the cross section

}  // namespace

// McKinley and Feshbach, Phys. Rev. 74 (1948) 1759, Eq. (7): the ratio of the Mott to the
// Rutherford cross section to first order in Z alpha, with the product's velocity in the
// centre of mass.
double ReactionCinematiqueDistribution::McKinleyFeshbachFactor(double theta) const {
  if (!corrections_) return 1.0;
  const double s = std::sin(theta / 2);
  const double beta = BetaFromEnergy(GetProductCmEnergy(0));
  return 1 - (beta * s) * (beta * s) +
         kPi * beta * GetTarget().GetZAsReal() * kFineStructure * s * (1 - s);
}

bool ReactionCinematiqueDistribution::IsIdenticalPair() const {
  return corrections_ && GetBeam().IsSameNuclide(GetTarget());
}

// Mott scattering of identical nuclei of spin S (Mott, Proc. R. Soc. A 126 (1930) 259): the
// exchange term 1 / cos^4(theta / 2) and the interference term
// 2 (-1)^(2S) cos(eta ln tan^2(theta / 2)) / ((2S + 1) sin^2 cos^2), both in units of the
// Rutherford scale; the interference adds for bosons and subtracts for fermions.
double ReactionCinematiqueDistribution::IdenticalParticleTerm(double theta) const {
  if (!IsIdenticalPair()) return 0.0;
  const double c = std::cos(theta / 2);
  const double s = std::sin(theta / 2);
  const double spin = GetBeam().GetSpin();
  const int n = static_cast<int>(2 * spin);
  const double parity = n % 2 == 0 ? 1.0 : -1.0;
  return 1 / (c * c * c * c) + 2 * parity * std::cos(2 * GetEta() * std::log(std::tan(theta / 2))) /
                                   ((2 * spin + 1) * c * c * s * s);
}

double ReactionCinematiqueDistribution::RutherfordCmCrossSection(double theta) const {
  if (theta == 0) theta = kSmallestAngle;
  const double s = std::sin(theta / 2);
  return (1 / (s * s * s * s) + IdenticalParticleTerm(theta)) * GetRutherfordScale() *
         McKinleyFeshbachFactor(theta);
}

double ReactionCinematiqueDistribution::RutherfordCmCrossSectionDeg(double thetaDeg) const {
  return RutherfordCmCrossSection(DegToRad(thetaDeg));
}

// The integral of sin(theta) / sin^4(theta / 2) over theta1..theta2 is twice this factor.
double ReactionCinematiqueDistribution::RutherfordAngularFactor(double theta1, double theta2) {
  if (theta1 * theta2 < 0 || theta1 == 0 || theta2 == 0) return 0.0;
  const double lowest = std::min(std::min(std::fabs(theta1), std::fabs(theta2)), kPi);
  const double highest = std::min(std::max(std::fabs(theta1), std::fabs(theta2)), kPi);
  const double sLow = std::sin(lowest / 2);
  const double sHigh = std::sin(highest / 2);
  return 1 / (sLow * sLow) - 1 / (sHigh * sHigh);
}

double ReactionCinematiqueDistribution::RutherfordIntegral(double theta1, double theta2,
                                                           double dphi, double flat) const {
  if (flat == 0 && theta1 * theta2 == 0) return kNoValue;
  const double weight = GetScale() * GetArealDensity() * dphi;
  if (flat == 0) {
    return 2 * GetRutherfordScale() * RutherfordAngularFactor(theta1, theta2) *
           McKinleyFeshbachFactor((theta1 + theta2) / 2) * weight;
  }
  return std::fabs(std::cos(theta1) - std::cos(theta2)) * flat * weight;
}

double ReactionCinematiqueDistribution::RutherfordIntegralDeg(double theta1, double theta2,
                                                              double dphi, double flat) const {
  return RutherfordIntegral(DegToRad(theta1), DegToRad(theta2), DegToRad(dphi), flat);
}

// The identical-particle term has no closed integral: Simpson's rule over the window, fine
// enough for the 1/sin^4 rise of a window starting near 0.
double ReactionCinematiqueDistribution::MonitorCountRate(double cm1, double cm2, double opening,
                                                         double sigma) const {
  if (sigma == 0 && cm1 * cm2 == 0) return kNoValue;
  if (sigma != 0 || !IsIdenticalPair()) {
    return beamIntensity_ * RutherfordIntegralDeg(cm1, cm2, opening, sigma);
  }
  constexpr int kIntervals = 400;  // even
  const double lo = DegToRad(std::min(cm1, cm2));
  const double h = (DegToRad(std::max(cm1, cm2)) - lo) / kIntervals;
  double sum = 0;
  for (int i = 0; i <= kIntervals; ++i) {
    const double theta = lo + i * h;
    const double weight = (i == 0 || i == kIntervals) ? 1 : (i % 2 == 1 ? 4 : 2);
    sum += weight * RutherfordCmCrossSection(theta) * std::sin(theta);
  }
  return beamIntensity_ * sum * h / 3 * DegToRad(opening) * GetScale() * GetArealDensity();
}

double ReactionCinematiqueDistribution::RutherfordLabIntegral(double lab1, double lab2, double dphi,
                                                              int branch, double flat) const {
  const double cm1 = CmAngleFromLab(lab1, 0, branch);
  const double cm2 = CmAngleFromLab(lab2, 0, branch);
  if (cm1 <= 0 || cm2 <= 0) return 0.0;
  return RutherfordIntegralDeg(cm1, cm2, dphi, flat);
}

double ReactionCinematiqueDistribution::RutherfordLabIntegralRad(double lab1, double lab2,
                                                                 double dphi, int branch,
                                                                 double flat) const {
  return RutherfordLabIntegral(RadToDeg(lab1), RadToDeg(lab2), RadToDeg(dphi), branch, flat);
}
