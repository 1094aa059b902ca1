#include "physics/reactions/FissionBarrier.h"

#include <algorithm>
#include <cmath>

#include "physics/Celement.h"
#include "physics/MassFormula.h"
#include "physics/reactions/CohenBarrier.h"
#include "physics/reactions/FissionBarrierTable.h"
#include "physics/reactions/LiquidDropBarrier.h"
#include "physics/reactions/SierkBarrier.h"
#include "settings/MechanismOptions.h"

namespace {

double TableBarrier(int A, int Z, int model) {
  s_FB_table* table = FissionBarrierTableOf(model);
  if (!table) return kBarrierTableEmpty;
  return table->Barrier(A, Z, MechanismOptions.fissionBarrierColumn);
}

double LiquidDropTerms(int A, int Z) {
  const Celement nucleus(Z, A - Z);
  double terms = 0;
  if (MechanismOptions.fissionBarrierShell == 1) terms -= ShellCorrectionEnergy(nucleus);
  if (MechanismOptions.fissionBarrierOddEven == 1) terms += OddEvenBarrierTerm(nucleus);
  return terms;
}

}  // namespace

double FissionBarrier(int A, int Z, int L, double factor, int model, bool noFallback) {
  if (model < 0) model = MechanismOptions.fissionBarrierMode;
  if (factor < 0) factor = MechanismOptions.fissionBarrierFactor;
  const double spin = model >= 2 ? SpinFactor(A, Z, L, MechanismOptions.barrierVanishMode) : 1;
  // B at L; Cohen's stands in for Sierk's where that has none.
  double B = 0;
  bool cohen = model == 1;
  switch (model) {
    case 0:
      B = SierkBarrier(A, Z, L).barrier;
      if (B < 0) {
        B = CohenBarrier(A, Z, L);
        cohen = true;
      }
      break;
    case 1:
      B = CohenBarrier(A, Z, L);
      break;
    case 2:
      B = MyersSwiateckiBarrier(A, Z);
      break;
    case 3:
    case 4:
    case 5:
    case 6:
      B = TableBarrier(A, Z, model);
      if (B <= 0 && !noFallback) {
        // The fallback is one of the models without a table: it never falls back again.
        const int fallback = std::clamp(MechanismOptions.fissionBarrierModeForUser, 0, kLastFallbackBarrierModel);
        return FissionBarrier(A, Z, L, factor, fallback, false);
      }
      break;
    default:
      break;
  }
  B *= spin;
  // Sierk's marker below Z = 19 takes no factor and no terms. The shell and odd-even terms are
  // those of the ground state; they fall with spin as the liquid-drop barrier does (its ratio to
  // the barrier at L = 0), so that the barrier goes to 0 continuously where the rotating drop's
  // does: there saddle and ground state merge, and a correction of the ground state no longer
  // lifts one above the other.
  if (model <= 2 && B > 0 && B != kLightNucleusBarrier) {
    // The same model's barrier at L = 0, computed only here: the cascade asks for barriers often.
    const double atZeroSpin = model == 2 ? MyersSwiateckiBarrier(A, Z)
                              : cohen    ? CohenBarrier(A, Z, 0)
                                         : SierkBarrier(A, Z, 0).barrier;
    const double spinRatio = atZeroSpin > 0 ? B / atZeroSpin : 1;
    B = factor * B + spinRatio * LiquidDropTerms(A, Z);
  }
  return B > 0 ? B : 0;
}

double FissionBarrierOf(const Celement& nucleus, int L, double factor, int model, bool noFallback) {
  return FissionBarrier(nucleus.GetAInt(), nucleus.GetZ(), L, factor, model, noFallback);
}

int FissionBarrierVanishingL(int A, int Z, double factor, int model) {
  constexpr int kHighestL = 300;
  for (int L = 0; L <= kHighestL; ++L)
    if (FissionBarrier(A, Z, L, factor, model, true) <= 0) return L;
  return kHighestL + 1;
}

double SpinFactor(int A, int Z, int L, int mode) {
  if (L < 0) return 1;
  if (mode < 0) mode = MechanismOptions.barrierVanishMode;
  if (mode == 0) return SierkSpinRatio(A, Z, L);
  if (mode == 1) return CohenSpinRatio(A, Z, L);
  return 1;
}

double SierkSpinRatio(int A, int Z, int L) {
  if (Z > 102) {
    A = 102 + static_cast<int>((A - Z) * 102.0 / Z + 0.5);
    Z = 102;
  }
  const double atZeroSpin = SierkBarrier(A, Z, 0).barrier;
  if (atZeroSpin <= 0) return 1;
  return SierkBarrier(A, Z, L).barrier / atZeroSpin;
}

double CohenSpinRatio(int A, int Z, int L) {
  const double atZeroSpin = CohenBarrier(A, Z, 0);
  if (atZeroSpin <= 0) return 1;
  return CohenBarrier(A, Z, L) / atZeroSpin;
}

double OddEvenBarrierTerm(const Celement& nucleus) {
  if (nucleus.GetZ() <= 2 || nucleus.GetAInt() <= 0) return 0;
  const double numerator = (nucleus.IsOddN() ? MechanismOptions.fissionBarrierDeltaN : 0) +
                           (nucleus.IsOddZ() ? MechanismOptions.fissionBarrierDeltaZ : 0);
  return numerator / std::sqrt(nucleus.GetAReal());
}
