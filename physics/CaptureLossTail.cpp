#include "physics/CaptureLossTail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "physics/Celement.h"
#include "physics/ChargeFractionShapes.h"
#include "physics/ElementTables.h"
#include "platform/global/ChargeChangingCrossSections.h"
#include "platform/global/GlobalExtern.h"
#include "settings/ChargeStateFormulas.h"

namespace {

// The tail fades in from the rate code's lower limit to where the rate equations serve the
// GLOBAL codes [MeV/u].
constexpr double kLowestEnergy = 10.0;
constexpr double kFullEnergy = 30.0;
// The rate code's range: ions up to Z 96, energies up to 10 GeV/u.
constexpr int kHighestBalanceZ = 96;
constexpr double kHighestBalanceEnergy = 10000.0;  // MeV/u
// The hand-over to the balance beyond a fit's range spans a factor of ten in energy.
constexpr double kHandOverSpan = 10.0;

double Ratio(const globalcode::ChargeChangingCrossSections& sections, int n) {
  const auto i = static_cast<std::size_t>(n);
  if (n + 1 >= sections.StateCount() || !(sections.loss_cm2[i + 1] > 0.0)) return 0.0;
  return sections.capture_cm2[i] / sections.loss_cm2[i + 1];
}

// Within the formula's order: F(1) / F(0) raised to at least w r(0), F(2) / F(1) to at least
// (1 - F(1) / F(0)) w r(1) where below 1, neither above 1; normalised again.
void RaiseWithinTheFormulasOrder(double* fractions, int Z, double weight, const CaptureLossRatios& balance) {
  const double raisedOneToBare = std::min(std::max(fractions[1] / fractions[0], weight * balance.oneToBare), 1.0);
  fractions[1] = fractions[0] * raisedOneToBare;
  if (Z > 2 && fractions[1] > 0.0) {
    const double twoToOne = fractions[2] / fractions[1];
    const double floor = (1.0 - raisedOneToBare) * weight * balance.twoToOne;
    if (twoToOne < 1.0) fractions[2] = fractions[1] * std::min(std::max(twoToOne, floor), 1.0);
  }
  NormaliseFractions(fractions, Z);
}

// The states first..last share their sum as the balance has it: F(n+1) = ratio[n] F(n).
void ShareByBalance(double* fractions, int first, int last, const std::array<double, 2>& ratio) {
  double sum = 0.0, weights = 0.0, weight = 1.0;
  std::array<double, 3> share{};
  for (int n = first; n <= last; ++n) {
    const auto i = static_cast<std::size_t>(n);
    sum += fractions[n];
    share[i] = weight;
    weights += weight;
    if (n < last) weight *= ratio[i];
  }
  for (int n = first; n <= last; ++n) fractions[n] = sum * share[static_cast<std::size_t>(n)] / weights;
}

// By the balance alone: a state short of the balance is pooled with the states below it, from
// the bare ion up, and the pool shares its sum by the balance (pooling only where a ratio falls
// short, the fractions change continuously with the formula's).
void ShareWithTheBalance(double* fractions, int Z, double weight, const CaptureLossRatios& balance) {
  const int last = std::min(Z - 1, 2);  // the two-electron state, where the ion has one
  const std::array<double, 2> ratio{weight * balance.oneToBare, weight * balance.twoToOne};
  bool bareInPool = false;
  if (fractions[1] < ratio[0] * fractions[0]) {
    ShareByBalance(fractions, 0, 1, ratio);
    bareInPool = true;
  }
  if (last == 2 && fractions[2] < ratio[1] * fractions[1]) {
    if (!bareInPool) ShareByBalance(fractions, 1, 2, ratio);
    if (bareInPool || fractions[1] < ratio[0] * fractions[0]) ShareByBalance(fractions, 0, 2, ratio);
  }
}

}  // namespace

CaptureLossRatios FewElectronCaptureLossRatios(int Z, double E, int Zt) {
  const auto sections = globalcode::ComputeChargeChangingCrossSections(Z, Zt, E, 2);
  return {Ratio(sections, 0), Ratio(sections, 1)};
}

double WithCaptureLossTail(double* fractions, int Z, double E, int Zt, double meanCharge, TailBound bound) {
  const double weight = SmoothStep(E, kLowestEnergy, kFullEnergy);
  if (Z < 2 || weight <= 0.0) return meanCharge;
  const bool nearlyBare = fractions[0] > 0.0 && fractions[1] < fractions[0];
  if (bound == TailBound::kFormulaOrder && !nearlyBare) return meanCharge;

  const CaptureLossRatios balance = FewElectronCaptureLossRatios(Z, E, Zt);
  const double meanBefore = MeanChargeOfFractions(fractions, Z);
  if (bound == TailBound::kFormulaOrder)
    RaiseWithinTheFormulasOrder(fractions, Z, weight, balance);
  else
    ShareWithTheBalance(fractions, Z, weight, balance);
  // The formula's mean moves by what the tail moves the fractions' mean.
  return meanCharge + MeanChargeOfFractions(fractions, Z) - meanBefore;
}

void TowardsCaptureLossBalance(double* fractions, const Celement& ion, double E, int Zt, double weight) {
  const int Z = ion.GetZ();
  if (!(weight > 0.0) || Z < 1 || Z > kHighestBalanceZ) return;
  std::array<double, 200> balance{};
  double result[globalcode::kResultSize] = {};
  const double At = AtomicWeightOf(Zt);
  const int status =
      GlobalExtern(balance.data(), result, 1, ion.GetAReal(), Z, At > 0.0 ? At : 2.0 * Zt, Zt, 0.0,
                   std::min(E, kHighestBalanceEnergy), 0, globalcode::kModeEquilibrium);
  if (status < 0) return;
  BlendFractions(fractions, balance.data(), Z, std::min(weight, 1.0));
}

double BeyondRangeBalanceWeight(double E, double rangeEnd) {
  if (!std::isfinite(rangeEnd)) return 0.0;
  const double from = std::max(rangeEnd, kGlobalLowestEnergy);
  return SmoothStep(E, from, kHandOverSpan * from);
}
