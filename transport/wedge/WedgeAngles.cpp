#include "transport/wedge/WedgeAngles.h"

#include <cmath>
#include <optional>

#include "distributions/distribution.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWalk.h"
#include "separator/WedgeEditCompanion.h"

namespace {

constexpr double kOpenLower = -1000.0;  // [mm]
constexpr double kOpenUpper = 1000.0;
constexpr int kDelta = 5;                         // the momentum coordinate
constexpr double kNoDispersionAtWedge = 1e-10;    // [mm/%]
constexpr double kNoDispersionBetween = 1.3e-5;   // [mm/%]
constexpr double kStandInDispersion = -10.0;      // [mm/%]

// The cumulative matrix of the optical block, or the unit matrix without one.
OPTICAL_MATRIX CumulativeOf(const BLOCK* optical) {
  OPTICAL_MATRIX m;
  if (const auto* optic = dynamic_cast<const BLOCK_Optic*>(optical)) m.Assign(optic->CumulativeMatrix());
  return m;
}

// A straight line y = c + s x.
struct Line {
  double slope;
  double intercept;
};

Line LineThrough(const distribution& d, int i, int j) {
  const double slope = (d.GetValue(i) - d.GetValue(j)) / (d.GetBinX(i) - d.GetBinX(j));
  return {slope, d.GetValue(i) - slope * d.GetBinX(i)};
}

// The line with the other's slope negated through point i.
Line MirrorThrough(const distribution& d, const Line& other, int i) {
  return {-other.slope, d.GetValue(i) + other.slope * d.GetBinX(i)};
}

// The first-order transfer matrix from the wedge to the record's setting block: B A^-1, A the
// cumulative matrix before the wedge, B the one at or before the setting block (A without
// one); none when A is singular.
std::optional<OPTICAL_MATRIX> TransferToSettingBlock(const BLOCK_Wedge_Dlg& record, const OPTICAL_MATRIX& A) {
  const BLOCK* atSetting = record.settingBlock != nullptr ? FindOpticalBlockBack(record.settingBlock) : nullptr;
  const OPTICAL_MATRIX B = atSetting != nullptr ? CumulativeOf(atSetting) : A;
  const auto inverse = MATRIX::Inverse(A);
  if (!inverse) return std::nullopt;
  OPTICAL_MATRIX T;
  OPTICAL_MATRIX Ainverse;
  Ainverse.Assign(*inverse);
  T.Assign(MATRIX::Multiply(B, Ainverse));
  return T;
}

}  // namespace

bool HasDispersionToSettingBlock(const BLOCK_Wedge_Dlg& record) {
  const int p = record.GetWedge()->GetDirection();
  const auto T = TransferToSettingBlock(record, CumulativeOf(record.GetOpticalBlock()));
  return T && std::fabs((*T)[2 * p][kDelta]) > kNoDispersionBetween;
}

void ComputeWedgeAnglesFromOptics(double* achromatic, double* monochromatic,
                                  const BLOCK_Wedge_Dlg& record) {
  *achromatic = kAngleNotFound;
  *monochromatic = kAngleNotFound;
  const double xMin = record.GetLowerBound();
  const double xMax = record.GetUpperBound();
  if (xMin == kOpenLower || xMax == kOpenUpper) return;

  const BLOCK_Wedge& wedge = *record.GetWedge();
  const int p = wedge.GetDirection();
  const BLOCK* before = record.GetOpticalBlock();
  const OPTICAL_MATRIX A = CumulativeOf(before);
  const double Dw = before != nullptr ? A[2 * p][kDelta] : 0.0;  // [mm/%]
  if (std::fabs(Dw) < kNoDispersionAtWedge) return;

  const auto T = TransferToSettingBlock(record, A);
  if (!T) return;
  const double M = (*T)[2 * p][2 * p];
  double D = (*T)[2 * p][kDelta];
  const bool achromaticDefined = std::fabs(D) > kNoDispersionBetween;
  if (!achromaticDefined) D = kStandInDispersion;

  const Compound& material = wedge.GetMaterial();
  const double P1 = MomentumFromEnergy(SettingFragment, record.GetEnergyBefore(), 0.0);  // [MeV/c]
  const double P2 = MomentumFromEnergy(SettingFragment, record.GetEnergyAfter(), 0.0);
  const double R0 = RangeFromEnergy(SettingFragment, record.GetEnergyAfter(), material);  // [mg/cm2]

  // Across the window: the material an ion at x needs so that M x + D delta = 0 at the setting
  // block (a), and so that it leaves with the energy of the central ion (m).
  const int n = kOpticsAnglePoints - 1;
  const double step = std::fabs(xMax - xMin) / n;
  double Sx = 0, Sxx = 0, Sa = 0, Sxa = 0, Sm = 0, Sxm = 0;
  for (int i = 0; i <= n; ++i) {
    const double x = xMin + i * step;  // [mm]
    const double E1 = EnergyFromMomentum(SettingFragment, P1 * (1 + 0.01 * x / Dw), 0.0);
    const double R1 = RangeFromEnergy(SettingFragment, E1, material);
    const double E2 = EnergyFromMomentum(SettingFragment, P2 * (1 - 0.01 * (M / D) * x), 0.0);
    const double R2 = RangeFromEnergy(SettingFragment, E2, material);
    const double a = R1 - R2;
    const double m = R1 - R0;
    Sx += x;
    Sxx += x * x;
    Sa += a;
    Sxa += x * a;
    Sm += m;
    Sxm += x * m;
  }
  const double N = kOpticsAnglePoints;
  const double det = N * Sxx - Sx * Sx;
  if (!(std::fabs(det) > 1e-10)) return;
  // A slope in mg/cm2 per mm over the density [g/cm3] is 0.01 mm of material per mm, times 10
  // the slope in mrad.
  const double rho = material.GetDensity();
  if (achromaticDefined) *achromatic = ((N * Sxa - Sx * Sa) / det) / rho * 10;
  *monochromatic = ((N * Sxm - Sx * Sm) / det) / rho * 10;
}

namespace {

bool IsKnown(const distribution& d, int i) {
  return i >= 0 && i <= d.GetLastIndex() && d.GetValue(i) != kAngleNotFound;
}

// The extreme of the known values; unknown values are moved beyond every known one.
int IndexOfKnownExtreme(const distribution& curve, bool lowest) {
  distribution known(curve);
  const double beyond = lowest ? 1e300 : -1e300;
  bool any = false;
  for (int i = 0; i <= curve.GetLastIndex(); ++i) {
    if (IsKnown(curve, i)) {
      any = true;
    } else {
      known.SetBinValue(i, beyond);
    }
  }
  if (!any) return -1;
  return lowest ? known.IndexOfMin() : known.IndexOfMax();
}

}  // namespace

int IndexOfLowestKnown(const distribution& curve) { return IndexOfKnownExtreme(curve, true); }
int IndexOfHighestKnown(const distribution& curve) { return IndexOfKnownExtreme(curve, false); }

double AngleAtCurveMinimum(const distribution& curve) {
  const int k = IndexOfLowestKnown(curve);
  if (!IsKnown(curve, k - 1) || !IsKnown(curve, k + 1)) return kAngleNotFound;
  Line left{};
  Line right{};
  if (curve.GetValue(k + 1) <= curve.GetValue(k - 1)) {
    left = LineThrough(curve, k - 1, k);
    right = IsKnown(curve, k + 2) ? LineThrough(curve, k + 1, k + 2) : MirrorThrough(curve, left, k + 1);
  } else {
    right = LineThrough(curve, k + 1, k);
    left = IsKnown(curve, k - 2) ? LineThrough(curve, k - 1, k - 2) : MirrorThrough(curve, right, k - 1);
  }
  if (!(left.slope < 0) || !(right.slope > 0)) return kAngleNotFound;
  return -(right.intercept - left.intercept) / (right.slope - left.slope);
}
