#include "physics/CaptureLossTail.h"

#include <algorithm>
#include <cstddef>

#include "physics/ChargeFractionShapes.h"
#include "platform/global/ChargeChangingCrossSections.h"

namespace {

// The tail fades in from the rate code's lower limit to where the rate equations serve the
// GLOBAL codes [MeV/u].
constexpr double kLowestEnergy = 10.0;
constexpr double kFullEnergy = 30.0;

// 0 at kLowestEnergy, 1 from kFullEnergy on, smooth between.
double EnergyWeight(double E) {
  const double t = std::clamp((E - kLowestEnergy) / (kFullEnergy - kLowestEnergy), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

double Ratio(const globalcode::ChargeChangingCrossSections& sections, int n) {
  const auto i = static_cast<std::size_t>(n);
  if (n + 1 >= sections.StateCount() || !(sections.loss_cm2[i + 1] > 0.0)) return 0.0;
  return sections.capture_cm2[i] / sections.loss_cm2[i + 1];
}

}  // namespace

CaptureLossRatios FewElectronCaptureLossRatios(int Z, double E, int Zt) {
  const auto sections = globalcode::ComputeChargeChangingCrossSections(Z, Zt, E, 2);
  return {Ratio(sections, 0), Ratio(sections, 1)};
}

double WithCaptureLossTail(double* fractions, int Z, double E, int Zt, double meanCharge) {
  const double weight = EnergyWeight(E);
  if (Z < 2 || weight <= 0.0 || !(fractions[0] > 0.0)) return meanCharge;
  const double oneToBare = fractions[1] / fractions[0];
  if (oneToBare >= 1.0) return meanCharge;  // not a nearly bare ion

  const CaptureLossRatios balance = FewElectronCaptureLossRatios(Z, E, Zt);
  const double meanBefore = MeanChargeOfFractions(fractions, Z);
  const double raisedOneToBare = std::min(std::max(oneToBare, weight * balance.oneToBare), 1.0);
  fractions[1] = fractions[0] * raisedOneToBare;
  if (Z > 2 && fractions[1] > 0.0) {
    const double twoToOne = fractions[2] / fractions[1];
    const double bareDominance = 1.0 - raisedOneToBare;
    const double floor = bareDominance * weight * balance.twoToOne;
    if (twoToOne < 1.0) fractions[2] = fractions[1] * std::min(std::max(twoToOne, floor), 1.0);
  }
  double sum = 0.0;
  for (int n = 0; n < Z; ++n) sum += fractions[n];
  for (int n = 0; n < Z; ++n) fractions[n] /= sum;
  // The formula's mean moves by what the tail moves the fractions' mean.
  return meanCharge + MeanChargeOfFractions(fractions, Z) - meanBefore;
}
