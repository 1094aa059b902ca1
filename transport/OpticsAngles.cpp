#include "transport/OpticsAngles.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "distributions/DistributionDefaults.h"
#include "distributions/distribution2.h"
#include "separator/BlockOptic.h"
#include "separator/BlockTypes.h"
#include "transport/BlockMomentum.h"
#include "transport/PositionAndSlits.h"
#include "transport/RunState.h"
#include "transport/SpotCouplings.h"
#include "transport/TargetComponentSets.h"
#include "transport/TransportDistributionTools.h"
#include "transport/distrFour.h"

namespace {

constexpr int kTrimMode = 2;
constexpr double kGateThreshold = 0.001;  // a gate of a smaller factor keeps its content
constexpr double kTinyDispersion = 1e-10;

// The five angle terms of a plane, in their convolution order.
struct AngleTerms {
  distribution thisX;
  distribution thisXi;
  distribution thisP;
  distribution thisAi;
  distribution thisA;
};

// With the debug mode on, d under the label made from format, the block name and the plane.
void Dump(const distribution& d, const char* format, const BLOCK* block, int plane) {
  if (!GetDistributionDefaults().debugLog) return;
  char label[256];
  std::snprintf(label, sizeof label, format, block->GetName().c_str(), plane);
  d.WriteDebugLog(label);
}

// gate := convolution of the four terms, when the factor is large enough (or always).
void RebuildGate(distribution& gate, distribution* a, distribution* b, distribution* c,
                 distribution* d, double factor, bool always) {
  if (!always && !(std::fabs(factor) > kGateThreshold)) return;
  distribution* terms[4] = {ContentOrNull(*a), ContentOrNull(*b), ContentOrNull(*c),
                            ContentOrNull(*d)};
  gate.Convolve(4, terms, 2, false, kTrimMode);
}

// The momentum-correlated angle term of the plane: the set's angles from the momentum
// through the block's own matrix, then the intensity against them.
distribution MomentumAngleTerm(BLOCK* block, const Ccalc& nucleus, int plane) {
  distribution2 W(0.0, 1.0, -1);
  BuildMomentumAngleTerm(block, nucleus, plane, W);
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  set.SelectComponent(kFourMomentum, false);
  const int angle = kFourAngleX + plane;
  for (int j = 0; j <= set.GetLastIndex(); ++j) {
    const double P = set.Component(kFourMomentum).GetX(j);
    set.Component(angle).SetBinValue(j, W.ValueAtXClamped(P, 2));
  }
  set.SelectComponent(angle, false);
  distribution term = UniformCopyOf(set.IntensityPerUnit());
  set.SelectComponent(kFourMomentum, false);
  return term;
}

}  // namespace

int BuildMomentumAngleTerm(BLOCK* block, const Ccalc& nucleus, int plane, distribution2& out) {
  auto* optic = dynamic_cast<BLOCK_Optic*>(block);
  const int x = PositionIndex(plane);
  const int a = AngleIndex(plane);
  const int y = PositionIndex(OtherPlane(plane));
  const int b = AngleIndex(OtherPlane(plane));
  const double pRef = PlaneReferenceMomentum[plane];
  double c = 1.0;
  double d = kTinyDispersion;
  double v = 0.0;
  double f = 0.0;
  double g = 0.0;
  if (optic != nullptr) {
    const OPTICAL_MATRIX& own = optic->OwnMatrix();
    c = own[a][a];
    d = optic->OwnAngularDispersionPerMomentum(plane, nucleus, pRef);
    if (std::fabs(d) < kTinyDispersion) d = kTinyDispersion;
    v = own[a][x];
    f = own[a][y];
    g = own[a][b];
  }
  distrFour& entrance = TargetComponentSet(kSecondTargetSet);
  entrance.SelectComponent(kFourMomentum, true);
  const int n = entrance.GetLastIndex();
  const distribution2& ownPosition = entrance.Component(kFourX + plane);
  const distribution2& otherPosition = entrance.Component(kFourX + OtherPlane(plane));
  const distribution2& ownAngle = entrance.Component(kFourAngleX + plane);
  const distribution2& otherAngle = entrance.Component(kFourAngleX + OtherPlane(plane));
  out.Assign(ownAngle);
  std::vector<double> angles(static_cast<std::size_t>(n) + 1);
  for (int j = 0; j <= n; ++j) {
    const double P = entrance.Component(kFourMomentum).GetX(j);
    angles[static_cast<std::size_t>(j)] = f * otherPosition.GetValue(j) + (P - pRef) * d +
                                          c * ownAngle.GetValue(j) + v * ownPosition.GetValue(j) +
                                          g * otherAngle.GetValue(j);
  }
  std::vector<double> monotonic(angles.size());
  const int direction = RemapAbscissae(entrance.Component(kFourIntensity), angles.data(),
                                       monotonic.data(), false);
  for (int j = 0; j <= n; ++j) out.SetBinValue(j, monotonic[static_cast<std::size_t>(j)]);
  out.ResetStatistics();
  return direction;
}

void PropagateAnglesThroughOptics(BLOCK* block, Ccalc& nucleus) {
  if (!TransportAlive) return;
  auto* optic = dynamic_cast<BLOCK_Optic*>(block);
  if (optic == nullptr) return;
  const int planes = block->GetType() == kBlockSolenoid ? 1 : 2;
  const OPTICAL_MATRIX cumulative = SourceMap(*optic);
  for (int plane = 0; plane < planes; ++plane) {
    const int other = OtherPlane(plane);
    const int a = AngleIndex(plane);
    // Factors of the source terms: (a|a), (a|b), (a|x), (a|y) of the cumulative matrix.
    const double fA = cumulative[a][a];
    const double fAi = cumulative[a][AngleIndex(other)];
    const double fX = cumulative[a][PositionIndex(plane)];
    const double fXi = cumulative[a][PositionIndex(other)];
    const distribution& ownA = TargetSource(plane, kSourceAngle);
    const distribution& otherA = TargetSource(other, kSourceAngle);
    const distribution& ownS = TargetSource(plane, kSourcePosition);
    const distribution& otherS = TargetSource(other, kSourcePosition);
    AngleTerms t{ScaledCopy(ownS, fX), ScaledCopy(otherS, fXi),
                 MomentumAngleTerm(block, nucleus, plane), ScaledCopy(otherA, fAi),
                 ScaledCopy(ownA, fA)};
    Dump(ownA, "A-Optic %s bcc->currA %d", block, plane);
    Dump(t.thisA, "A-Optic %s thisA %d", block, plane);
    Dump(otherA, "A-Optic %s bcc_i->currA %d", block, plane);
    Dump(t.thisAi, "A-Optic %s thisA_i %d", block, plane);
    Dump(ownS, "A-Optic %s bcc->currS %d", block, plane);
    Dump(t.thisX, "A-Optic %s thisX %d", block, plane);
    Dump(otherS, "A-Optic %s bcc_i->currS %d", block, plane);
    Dump(t.thisXi, "A-Optic %s thisX_i %d", block, plane);
    Dump(t.thisP, "A-Optic %s thisP %d", block, plane);

    distribution* all[5] = {ContentOrNull(t.thisX), ContentOrNull(t.thisXi),
                            ContentOrNull(t.thisP), ContentOrNull(t.thisAi),
                            ContentOrNull(t.thisA)};
    distribution& angles = *block->GetComponent(plane).o_A;
    angles.Convolve(5, all, 2, false, kTrimMode);

    RebuildGate(TargetSource(plane, kGateA), &t.thisX, &t.thisXi, &t.thisP, &t.thisAi, fA, false);
    RebuildGate(TargetSource(plane, kGateAi), &t.thisX, &t.thisXi, &t.thisP, &t.thisA, fAi, false);
    RebuildGate(TargetSource(plane, kGateAX), &t.thisAi, &t.thisXi, &t.thisP, &t.thisA, fX, false);
    RebuildGate(TargetSource(plane, kGateAXi), &t.thisAi, &t.thisX, &t.thisP, &t.thisA, fXi, false);
    RebuildGate(TargetSource(plane, kGateAP), &t.thisAi, &t.thisX, &t.thisXi, &t.thisA, 0.0, true);

    Dump(angles, "A-Optic %s bc->o_disA %d", block, plane);
    Dump(TargetSource(plane, kGateA), "A-Optic %s gateA %d", block, plane);
    Dump(TargetSource(plane, kGateAi), "A-Optic %s gateAi %d", block, plane);
    Dump(TargetSource(plane, kGateAX), "A-Optic %s gateAX %d", block, plane);
    Dump(TargetSource(plane, kGateAXi), "A-Optic %s gateAXi %d", block, plane);
    Dump(TargetSource(plane, kGateAP), "A-Optic %s gateAP %d", block, plane);
  }
}

void RotatePhaseSpace2x2(PhaseSpace2x2& a, PhaseSpace2x2& b, double degrees, int direction) {
  const double angle = degrees * 0.017453292519943;  // [rad]
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const PhaseSpace2x2 R{{{c, s}, {-s, c}}};
  const PhaseSpace2x2 Rt{{{c, -s}, {s, c}}};
  const PhaseSpace2x2& m = direction == 1 ? R : Rt;
  const PhaseSpace2x2 from = direction == 1 ? a : b;
  PhaseSpace2x2& to = direction == 1 ? b : a;
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) to[i][j] = m[i][0] * from[0][j] + m[i][1] * from[1][j];
  }
}
