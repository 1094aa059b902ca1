/*
 * Cuts a fragment's angle distribution plane by plane and carries each cut back to the source
 * distributions at the target. ApplyAngularAcceptance collects the source terms and their matrix
 * coefficients, CutAngleDistribution finds the plane's transmission and the cut angles, and
 * CutSource multiplies each source by its passing share. The sources are shared between the
 * planes, so the second plane works on what the first one left. A cut of the momentum-correlated
 * term is reported through a marker in the coefficients and then written into the fragment's
 * component set.
 */
#include "transport/AngularAcceptance.h"

#include <algorithm>
#include <cmath>

#include "distributions/DistributionDefaults.h"
#include "distributions/distribution.h"
#include "separator/Block.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWalk.h"
#include "settings/MechanismOptions.h"
#include "transport/KinematicsCuts.h"
#include "transport/SpotCouplings.h"
#include "transport/TargetComponentSets.h"
#include "transport/TransportDistributionTools.h"
#include "transport/distrFour.h"

bool AcceptanceChangedMomentum = false;

namespace {

constexpr int kSourceTerms = 5;
constexpr int kMomentumTerm = 4;
// Marker, not a coefficient. It is assigned and compared as the same constant, so the exact
// comparison in ApplyAngularAcceptance holds.
constexpr double kMomentumTermCut = -777.0;
// Terms this weak hardly move the angle, and CutSource would divide by their coefficient.
constexpr double kSmallestCoefficient = 0.001;
constexpr int kEllipse = 1;
constexpr double kHalfLost = 0.5;

// The window of the acceptance, full width 2A centred at 0.
distribution AcceptanceWindow(double A) {
  distribution W(-A, A, -1, "mrad", "window");
  W.SetSoftRectangle(2 * A, 0.0, GetDistributionDefaults().cutEdgeEffect);
  return W;
}

// The share of ions that pass as a function of source variable k: the gate (the angle
// distribution of every other term) folded with the window, on the source's axis.
void CutSource(distribution& source, const distribution* gate, const distribution& W,
               double c) {
  // Without a filled gate the other terms add no spread, and the window itself is the passing
  // share.
  distribution F(W);
  if (gate != nullptr && gate->GetMaxValue() > 0) {
    distribution g(*gate);
    distribution reflected(W);
    // Folding the gate with the mirrored window and mirroring the result gives F(x) = integral of
    // g(a) W(x + a), the share passing when this source contributes x.
    ReflectAboutZero(reflected);
    distribution* pair[2] = {&g, &reflected};
    F.Convolve(2, pair, 2, false, 3);
    ReflectAboutZero(F);
  }
  // From angle to source variable: with c = 2 a window of +-10 mrad becomes +-5. A negative c
  // reverses the axis, hence the reordering before resampling.
  F.ScaleRange(1.0 / c, true);
  F.MakeAscending();
  ResampleOntoOverlap(F, source, 3);
  MultiplyPointwise(F, source, 3);
  source.Assign(F);
}

}  // namespace

double CutAngleDistribution(const distribution& incoming, distribution& outgoing, double A,
                            int shape, distribution* const* sources, distribution* const* gates,
                            double* coefficients, int plane, bool kinematicMode) {
  if (incoming.GetMaxValue() == 0) return 0.0;
  distribution R(incoming);
  // Everything fits inside the acceptance, so no source is cut: a distribution from -8 to 8 passes
  // whole through A = 10.
  if (std::fabs(R.GetXMin()) < A && std::fabs(R.GetXmax()) < A) {
    outgoing.Assign(incoming);
    return 1.0;
  }
  R.NormalizeToMax(false);
  // The weighting acts on the copy R and so on the transmission only; the outgoing shape is taken
  // from the unweighted incoming one.
  if (shape == kEllipse) R.WeightBySinAngle(false);
  const bool refine = A >= 3 * std::fabs(R.GetBinWidth());
  double t = R.FractionBetween(-A, A, false, refine);
  R.WriteDebugLog("TR_AcceptAn");
  const distribution W = AcceptanceWindow(A);
  // The caller multiplies both planes, so each contributes a root: 0.64 in each plane gives 0.8
  // twice, and 0.64 in total.
  if (shape == kEllipse) t = std::sqrt(t);

  outgoing.Assign(W);
  for (int i = 0; i <= outgoing.GetLastIndex(); ++i) {
    // Interpolation can dip below zero, which an intensity must not.
    const double v = std::max(incoming.ValueAtX(outgoing.GetBinX(i), 3), 0.0);
    outgoing.SetValue(i, outgoing.GetValue(i) * v);
  }
  outgoing.ResetStatistics();

  for (int k = 0; k < kSourceTerms; ++k) {
    if (sources[k] == nullptr || std::fabs(coefficients[k]) < kSmallestCoefficient) continue;
    if (!(sources[k]->GetMaxValue() > 0)) continue;  // never filled: nothing to cut
    CutSource(*sources[k], gates[k], W, coefficients[k]);
    if (k == kMomentumTerm) coefficients[k] = kMomentumTermCut;
  }

  if (kinematicMode && std::fabs(coefficients[0]) > 0.0001) {
    const bool hasGate = gates[0] != nullptr && gates[0]->GetMaxValue() > 0;
    if (!CutKinematicsByAcceptance(W, hasGate ? gates[0] : nullptr, coefficients[0], plane, t)) {
      return 0.0;
    }
  }
  return t;
}

double ApplyAngularAcceptance(BLOCK* block, Ccalc& nucleus, bool kinematicMode) {
  AcceptanceChangedMomentum = false;
  double T = 1.0;
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  BLOCK* previous = PrevActiveBlock(block);
  if (previous == nullptr) return T;
  auto* optic = dynamic_cast<BLOCK_Optic*>(block);
  // A block that is not optical is treated as having an elliptic acceptance.
  const int shape = optic != nullptr ? optic->GetAngAcceptanceShape() : kEllipse;
  const int mechanism = MechanismOptions.reaction;
  for (int plane = 0; plane < 2; ++plane) {
    BLOCK_Component& component = block->GetComponent(plane);
    const BLOCK_Component& before = previous->GetComponent(plane);
    if (!component.angularAcceptanceInUse) {
      component.o_A->Assign(*before.o_A);
    } else {
      const int angle = kFourAngleX + plane;
      auto* O = dynamic_cast<BLOCK_Optic*>(FindOpticalBlockBack(previous));
      if (!set.HasIntensity()) return 0.0;
      distribution C(0.0, 1.0, -1);
      // With no optical block before this one, the angle here is the target angle of the same
      // plane alone. C then stays empty and is skipped as a source.
      double c[kSourceTerms] = {1.0, 0.0, 0.0, 0.0, 0.0};
      if (O != nullptr) {
        set.SelectComponent(angle, true);
        C = UniformCopyOf(set.IntensityPerUnit());
        const OPTICAL_MATRIX m = SourceMap(*O);
        const int a = AngleIndex(plane);
        const int other = OtherPlane(plane);
        c[0] = m[a][a];
        c[1] = m[a][AngleIndex(other)];
        c[2] = m[a][PositionIndex(plane)];
        c[3] = m[a][PositionIndex(other)];
        // C is already given over the angle at this block, so its term needs no matrix element.
        c[4] = 1.0;
      }
      const int other = OtherPlane(plane);
      distribution* sources[kSourceTerms] = {
          &TargetSource(plane, kSourceAngle), &TargetSource(other, kSourceAngle),
          &TargetSource(plane, kSourcePosition), &TargetSource(other, kSourcePosition), &C};
      distribution* gates[kSourceTerms] = {
          &TargetSource(plane, kGateA), &TargetSource(plane, kGateAi),
          &TargetSource(plane, kGateAX), &TargetSource(plane, kGateAXi),
          &TargetSource(plane, kGateAP)};
      const double t = CutAngleDistribution(*before.o_A, *component.o_A,
                                            component.angularAcceptance, shape, sources, gates,
                                            c, plane, kinematicMode);
      if (!set.HasIntensity()) return 0.0;
      component.angularFactor = t;
      T *= t;
      // A lost fragment ends the loop at once: the product is zero, and the remaining plane and
      // this plane's statistics are left as they were.
      if (t == 0) break;
      if (c[kMomentumTerm] == kMomentumTermCut) {
        set.SelectComponent(angle, false);
        AcceptanceChangedMomentum = true;
        // C was cut as a copy, so the surviving intensity is read back at each point of the set;
        // points outside the window get little or nothing.
        distribution2& intensity = set.Component(kFourIntensity);
        for (int j = 0; j <= set.GetLastIndex(); ++j) {
          intensity.SetBinValue(j, std::max(C.ValueAtX(intensity.GetX(j), 3), 0.0));
        }
        intensity.ResetStatistics();
      }
    }
    StatisticsTriple& summary = component.statistics[3];
    component.o_A->HalfMaxBounds(summary[0], summary[1], summary[2], mechanism);
    if (!set.HasIntensity()) return 0.0;
  }
  if (T < kHalfLost && kinematicMode) {
    // The energy becomes the abscissa (converted, so that the points keep their quantities).
    set.ClearFourierReady();
    set.SelectComponent(kFourEnergy, true);
  }
  return T;
}
