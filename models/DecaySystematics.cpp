#include "models/DecaySystematics.h"

#include <algorithm>
#include <cmath>

#include "models/NuclideHalfLife.h"
#include "numerics/NoValue.h"
#include "physics/Celement.h"
#include "physics/DecayTables.h"
#include "physics/PhysicalConstants.h"
#include "physics/reactions/FissionBarrier.h"
#include "physics/reactions/NuclideProperties.h"

namespace {

constexpr double kStable_s = 1e20;
constexpr double kShortest_s = 1e-20;
constexpr double kSmallestQAlpha_MeV = 0.0001;
constexpr double kSlowAlphaBelow_MeV = 1.0;
constexpr double kAlphaTableFrom_MeV = 6.0;
constexpr double kLongestLogYears = 23.0;

double AlphaTableHalfLife(const Celement& nucleus) {
  if (!AlphaHalfLifeTable) return kNoValue;
  double error = 0.0;
  return AlphaHalfLifeTable->GetForNuclide(nucleus, error);
}

// The formula without a value: formula 1, whose shell term the program cannot feed.
constexpr int kFissionFormulaWithoutValue = 0;

// lg T [years] of the fission fits 1 to 3 and 5.
double FissionLogYears(const Celement& nucleus, int model) {
  const double Z = nucleus.GetZ(), N = nucleus.GetN(), A = Z + N;
  const int parity = nucleus.GetParityClass();
  const bool odd = parity != 0;
  const double x = Z * Z / A;
  switch (model) {
    case 1: {
      const double X = x - 30.444904;
      return 31.196159 - 5.086737 * X - 0.0742314 * X * X - 0.161829 * X * X * X +
             (X + 0.0398652) * (0.10839 * (N - Z) + 0.0585024 * (Z - 82) * (Z - 82) -
                                0.0124953 * (N - 126) * (N - 126)) +
             (odd ? 4.302383 : 0.0);
    }
    case 2:
    case 3: {
      // The published fit in powers of k = Z - 90 (- nu, the seniority, in formula 3-2) over A:
      // k^2/A and k^3/A, not (k/A)^2 and (k/A)^3, which agree with it up to Z = 104 but miss
      // 260Sg by 7 decades and the measured Z > 104 by 17 decades r.m.s. (8 with k^n/A).
      const double nu = odd ? 2.0 : 0.0;
      const double k = model == 2 ? Z - 90 : Z - 90 - nu;
      const double y = N - Z - 52;
      return 21.08 + (-548.825021 * k - 5.359139 * k * k + 0.767379 * k * k * k - 4.28222 * k * y * y) / A +
             (model == 2 && odd ? 4.138747 : 0.0);
    }
    default: {  // 5
      const double barrier = FissionBarrierOf(nucleus, 0, -1.0, -1, false);
      const double oddTerm = parity == 3 ? 0.80822 : odd ? 1.53897 : 0.0;
      return 1146.44 - 75.3153 * x + 1.63792 * x * x - 0.0119827 * x * x * x +
             barrier * (7.23613 - 0.09470222 * x) + oddTerm;
    }
  }
}

double FissionFitHalfLife(const Celement& nucleus, int model) {
  const double logYears = std::min(FissionLogYears(nucleus, model), kLongestLogYears);
  double T = std::pow(10.0, logYears) * kSecondsPerYear;
  if (T > 0.0 && T < kShortest_s) T = kShortest_s;
  return std::min(T, kStable_s);
}

}  // namespace

namespace {

double QAlpha(const Celement& nucleus) {
  double error = 0.0;
  return GetNuclideProperty(nucleus, kQAlpha, error, 0, false);
}

bool AlphaDecayClosed(double Q) { return Q == kNoValue || Q < kSmallestQAlpha_MeV; }

constexpr int kLowestZWithAlphaDecay = 3;  // the daughter needs a charge

}  // namespace

double AlphaDecayHalfLife(const Celement& nucleus, int model) {
  const double Q = QAlpha(nucleus);
  const double Zd = nucleus.GetZ() - 2;  // the daughter's charge
  if (AlphaDecayClosed(Q) || nucleus.GetZ() < kLowestZWithAlphaDecay) return kNoValue;
  if (Q < kSlowAlphaBelow_MeV) return kStable_s;
  double T = kNoValue;
  double error = 0.0;
  switch (model) {
    case 0:
      // The table holds the measured partial half-lives at every Q-alpha and calculated ones
      // from 6 MeV on; below, an alpha decay never measured is too slow to count.
      T = AlphaTableHalfLife(nucleus);
      if (T == kNoValue && Q < kAlphaTableFrom_MeV) T = kStable_s;
      break;
    case 1:
      T = std::pow(10.0, 9.54 * std::pow(Zd, 0.6) / std::sqrt(Q) - 51.37);
      break;
    case 2:
      T = std::pow(10.0, (1.001 * Zd + 51.89) / std::sqrt(Q) - 51.37);
      break;
    case 3:
      T = std::pow(10.0, 1.598 * (Zd / std::sqrt(Q) - std::pow(Zd, 2.0 / 3.0)) - 19.94);
      break;
    case 4:
      T = EstimatedHalfLife(nucleus, kEstimateDatabase, false, error);
      break;
    default:
      return kNoValue;
  }
  return std::min(T, kStable_s);
}

namespace {

// Model 0's stand-in of 1e20 s for an alpha decay never measured below the table's calculated
// values, on a nucleus the nuclide database does not call stable.
bool UnmeasuredSlowAlphaDecay(const Celement& nucleus, int model, double T) {
  if (model != 0 || T != kStable_s) return false;
  const double Q = QAlpha(nucleus);
  if (Q < kSlowAlphaBelow_MeV || Q >= kAlphaTableFrom_MeV || AlphaTableHalfLife(nucleus) != kNoValue) return false;
  double error = 0.0;
  return EstimatedHalfLife(nucleus, kEstimateDatabase, false, error) < kStable_s;
}

}  // namespace

double ShownAlphaDecayHalfLife(const Celement& nucleus, int model) {
  const double T = AlphaDecayHalfLife(nucleus, model);
  return UnmeasuredSlowAlphaDecay(nucleus, model, T) ? kNoValue : T;
}

std::string AlphaDecayNoValueReason(const Celement& nucleus, int model) {
  const double T = AlphaDecayHalfLife(nucleus, model);
  if (UnmeasuredSlowAlphaDecay(nucleus, model, T)) return "alpha decay not measured (Q-alpha below 6 MeV)";
  if (T != kNoValue) return {};
  if (nucleus.GetZ() < kLowestZWithAlphaDecay) return "no alpha decay below Z = 3";
  if (AlphaDecayClosed(QAlpha(nucleus))) return "alpha decay closed";
  if (model == 0) return "no value in the alpha half-life table";
  if (model == 4) return "no half-life in the nuclide database";
  return "no such model";
}

double SpontaneousFissionHalfLife(const Celement& nucleus, int model) {
  if (nucleus.GetZ() + nucleus.GetN() <= 0) return kNoValue;
  switch (model) {
    case 1:
    case 2:
    case 3:
    case 5:
      return FissionFitHalfLife(nucleus, model);
    case 4: {
      double largest = kNoValue;
      for (int fit = 0; fit <= 3; ++fit)
        largest = std::max(largest, SpontaneousFissionHalfLife(nucleus, fit));
      return largest;
    }
    default:
      return kNoValue;
  }
}

std::string SpontaneousFissionNoValueReason(const Celement& nucleus, int model) {
  if (SpontaneousFissionHalfLife(nucleus, model) != kNoValue) return {};
  if (model == kFissionFormulaWithoutValue) return "formula 1 needs its authors' shell corrections";
  return "no such model";
}
