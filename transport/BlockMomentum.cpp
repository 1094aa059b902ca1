#include "transport/BlockMomentum.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "numerics/PolynomialFit.h"
#include "physics/matter/AxisConverters.h"
#include "separator/BlockCompound.h"
#include "transport/RunState.h"
#include "transport/SpotCouplings.h"
#include "transport/TargetComponentSets.h"
#include "transport/distrFour.h"
#include "transport/records/Ccalc.h"

namespace {

// Below this energy [MeV/u] a spectrum counts as stopped; its distribution keeps this width.
constexpr double kStoppedEnergyWidth = 1e-4;
// Energies [MeV/u] given to points moved just above zero, and the step between them.
constexpr double kFirstMovedEnergy = 1e-6;
constexpr double kMovedEnergyStep = 1e-7;
// Reach of a point's Gaussian, in widths.
constexpr double kGaussianReach = 3.0;

// The area of the part of a half Gaussian (centre c, width s, cut at kGaussianReach widths
// on its side) from the centre to x, x taken on that side; sign = -1 for the lower half.
double HalfGaussianArea(double c, double s, double x, int sign) {
  if (!(s > 0)) return 0;
  const double reach = std::clamp(sign * (x - c) / s, 0.0, kGaussianReach);
  return s * std::sqrt(M_PI / 2) * std::erf(reach / std::sqrt(2.0));
}

// The area of the asymmetric Gaussian (centre c, lower width l, upper width u, cut at three
// widths on each side) below x.
double AsymmetricGaussianBelow(double c, double l, double u, double x) {
  if (x <= c) return HalfGaussianArea(c, l, c - kGaussianReach * l, -1) - HalfGaussianArea(c, l, x, -1);
  return HalfGaussianArea(c, l, c - kGaussianReach * l, -1) + HalfGaussianArea(c, u, x, +1);
}

// The share of that Gaussian between a and b.
double AsymmetricGaussianShare(double c, double l, double u, double a, double b) {
  const double total = AsymmetricGaussianBelow(c, l, u, c + kGaussianReach * u);
  if (!(total > 0)) return (c >= a && c <= b) ? 1.0 : 0.0;
  return (AsymmetricGaussianBelow(c, l, u, b) - AsymmetricGaussianBelow(c, l, u, a)) / total;
}

// The spectrum's part below zero energy laid over the part above it, mirrored at zero: the ions
// that leave a layer near the end of their range have small energies, which their Gaussians,
// placed at the median energy, reach below zero.
void MirrorBelowZero(distribution& D) {
  const distribution below(D);
  for (int i = 0; i <= D.GetLastIndex(); ++i) {
    const double x = D.GetBinX(i);
    if (x > 0 && -x >= below.GetXLow()) D.SetValue(i, D.GetValue(i) + below.ValueAtX(-x, 1));
  }
}

void DebugDump(const distribution& d, const BLOCK* block, int which, const char* what) {
  const std::string name = block->GetName() + " mode " + std::to_string(which) + " OUTPUT " + what;
  d.WriteDebugLog(name.c_str());
}

// Points of a matter block's set that reach below zero energy: those entirely below lose their
// intensity, those straddling zero move just above it (in the order in which they are met), with
// the share of their Gaussian above zero when stopped ions count. H is the spectrum's highest
// energy [MeV/u].
void CutPointsBelowZeroEnergy(distrFour& set, double H, bool countStopped) {
  distribution2& energy = set.Component(kFourEnergy);
  distribution2& intensity = set.Component(kFourIntensity);
  distribution2& low = set.Component(kFourEnergyLow);
  distribution2& high = set.Component(kFourEnergyHigh);
  double upperCounter = kFirstMovedEnergy;
  double lowerCounter = kFirstMovedEnergy;
  double largestNonPositive = -1e50;
  for (int j = 0; j <= set.GetLastIndex(); ++j) {
    double E = energy.GetX(j);
    double l = std::fabs(low.GetValue(j));
    double u = std::fabs(high.GetValue(j));
    if (E - kGaussianReach * l >= 0) continue;
    if (E + kGaussianReach * u <= 0) {
      intensity.SetBinValue(j, 0.0);
      continue;
    }
    const double share = AsymmetricGaussianShare(E, l, u, 0.0, H);
    if (E > 0) {
      l = E / kGaussianReach;
    } else {
      const double upperEdge = E + kGaussianReach * u;
      if (E > largestNonPositive) {
        largestNonPositive = E;
        upperCounter += kMovedEnergyStep;
        E = upperCounter;
      } else {
        lowerCounter -= kMovedEnergyStep;
        E = lowerCounter;
      }
      u = std::fabs(upperEdge - E) / kGaussianReach;
      l = E / kGaussianReach;
      energy.SetPoint(j, E, E);
    }
    low.SetBinValue(j, l);
    high.SetBinValue(j, u);
    if (countStopped) intensity.SetBinValue(j, std::max(0.0, intensity.GetValue(j) * share));
  }
}

}  // namespace

void BuildBlockMomentumDistribution(BLOCK* block, Ccalc& nucleus, int which) {
  distribution& result =
      which == kEntranceMomentum ? *block->GetEntranceMomentum() : *block->GetExitMomentum();
  if (!TransportAlive) {
    result.Clear();
    return;
  }
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  distrFour Q(set);
  Q.SelectComponent(kFourEnergy, true);
  Q.RegularGrid();
  const distribution2& intensity = Q.Component(kFourIntensity);
  const int n = Q.GetLastIndex();
  distribution D(intensity.GetX(0), intensity.GetX(n), n);
  D.SetValues(intensity.GetBins());
  DebugDump(D, block, which, "before SumGauss");
  DebugDump(Q.Component(kFourEnergyLow), block, which, "dP down");
  DebugDump(Q.Component(kFourEnergyHigh), block, which, "dP up");

  // SumGauss: every point folded with its own asymmetric Gaussian. A point's energy is the mean
  // of its ions (behind a layer, that of the mean energy loss), so each Gaussian is placed with
  // its mean, not its peak, at the point. (Peaked at the points and moved back to their mean as a
  // whole, the Gaussians of points whose wider side turns across them, as a slit's window leaves
  // them, were each moved towards the middle: behind the example's second dipole with 2000 micron
  // in its wedge the momenta of 42S came out 0.87 of their spread.)
  D.Smear(Q.Component(kFourEnergyLow).GetBins(), Q.Component(kFourEnergyHigh).GetBins(),
          D.GetXHigh() < 0, true);
  DebugDump(D, block, which, "after SumGauss");

  auto* matter = dynamic_cast<BLOCK_Compound*>(block);
  if (D.GetXLow() < 0) {
    const double H = D.GetXHigh();
    if (!(H > 0)) {
      // Every ion stopped.
      TransportAlive = false;
      D.ChangeRange(-kStoppedEnergyWidth, 0.0, 3);
      Q.Component(kFourEnergy).SetRange(-kStoppedEnergyWidth, 0.0);
      if (matter != nullptr) matter->SetUnstoppedFactor(0.0);
    } else {
      if (matter != nullptr && which != kEntranceMomentum) {
        if (which == kExitMomentum) matter->SetUnstoppedFactor(D.FractionBetween(0.0, H, false, false));
        if (which == kLeavingMomentum) MirrorBelowZero(D);
        CutPointsBelowZeroEnergy(Q, H, which == kExitMomentum);
        Q.ShareAbscissa();
        Q.EnergyToMomentum(true);
        Q.SelectComponent(kFourMomentum, false);
        set.Assign(Q);
      }
      D.ChangeRange(0.0, H, 3);
      DebugDump(D, block, which, "after Align");
    }
  }
  EnergyToMomentumDistribution(nucleus, D, result, 0);
  FoldSpotMomentum(block, result);
}

namespace {

// Points a < b of the explicit abscissae x (0..n) around v (on a point i: i - 1 and i + 1);
// false when v lies outside them.
bool BracketOf(const double* x, int n, double v, int& a, int& b) {
  for (int i = 1; i < n; ++i) {
    if (x[i] == v) {
      a = i - 1;
      b = i + 1;
      return true;
    }
  }
  for (int i = 0; i < n; ++i) {
    if ((x[i] <= v && v <= x[i + 1]) || (x[i + 1] <= v && v <= x[i])) {
      a = i;
      b = i + 1;
      return true;
    }
  }
  return false;
}

}  // namespace

int RemapAbscissae(const distribution2& I, const double* in, double* out, bool linear) {
  const int n = I.GetLastIndex();
  const int count = n + 1;
  const int k = I.IndexOfMax();
  const double* x = I.GetXArray();
  int degree = linear ? 1 : 2;
  const int dir = distribution2::DirectionOfX(in, count);
  if (dir != 0 && !linear) {
    std::copy(in, in + count, out);
    return dir;
  }
  double coef[3] = {0, 0, 0};
  double relativeError = 0;
  double rms = 0;
  PolynomialFit(x, in, out, coef, count, degree, kFitLinear, relativeError, rms);
  const double xLow = I.LowestValidX();
  const double xHigh = I.HighestValidX();

  if (degree > 1 && std::fabs(coef[2]) > 1e-20) {
    const double vertex = -coef[1] / (2 * coef[2]);
    if (xLow <= vertex && vertex <= xHigh) {
      // The parabola turns inside the valid range: beyond the vertex the values go on as a
      // line with the step found there.
      enum { kNoSide = 0, kBelowMaximum = 1, kAboveMaximum = 255 };
      int a = 0;
      int b = 0;
      int side = kNoSide;
      if (BracketOf(x, n, vertex, a, b)) {
        // Below the maximum point (both points), around it (none), at or above it.
        if (b <= k) side = kBelowMaximum;
        else if (a >= k) side = kAboveMaximum;
      }
      if (side != kNoSide) {
        double e = std::max(std::fabs(out[a] - out[b]) / 2, 1e-5);
        if (side == kAboveMaximum && a > 0) e = std::max(e, std::fabs(out[a] - out[a - 1]) / 2);
        if (side == kBelowMaximum && b < n) e = std::max(e, std::fabs(out[b] - out[b + 1]) / 2);
        if (coef[2] > 0) e = -e;
        if (side == kBelowMaximum) {
          for (int m = b; m >= 1; --m) out[m - 1] = out[m] + e;
        } else {
          for (int m = a; m < n; ++m) out[m + 1] = out[m] + e;
        }
      } else {
        degree = 1;
        PolynomialFit(x, in, out, coef, count, degree, kFitLinear, relativeError, rms);
      }
    }
  }
  if (degree == 1 && std::fabs(coef[0]) > 1e-15 && std::fabs(coef[1]) > 1e-15) {
    // A nearly constant line still has to order the points: relative slope at least 1e-4.
    constexpr double kSmallestRelativeSlope = 1e-4;
    const double r = std::fabs(coef[1] / coef[0]);
    if (r < kSmallestRelativeSlope) {
      coef[1] *= kSmallestRelativeSlope / r;
      for (int m = 0; m <= n; ++m) out[m] = coef[1] * x[m] + coef[0];
    }
  }
  // The point of largest intensity keeps its value.
  const double shift = out[k] - in[k];
  for (int m = 0; m <= n; ++m) out[m] -= shift;
  return dir;
}
