#include "separator/ElementMatrix.h"

#include <cmath>

#include "separator/BendingSecondOrder.h"

namespace {

constexpr int kSize = OPTICAL_MATRIX::kSize;

// A focusing strength of magnitude below 1e-24 counts as 1e-24 with its sign (0 positive):
// the formulas divide by it.
double GuardedStrength(double k2) {
  if (std::fabs(k2) >= 1e-24) return k2;
  return k2 < 0.0 ? -1e-24 : 1e-24;
}

// The cosine-like and sine-like principal functions of one plane at length L: cos and
// sin/k when focusing (k2 >= 0), cosh and sinh/k when defocusing.
struct PrincipalFunctions {
  double c;
  double s;
};

PrincipalFunctions PlaneFunctions(double k2, double L) {
  const double k = std::sqrt(std::fabs(k2));
  if (k2 >= 0.0) return {std::cos(k * L), std::sin(k * L) / k};
  return {std::cosh(k * L), std::sinh(k * L) / k};
}

bool IsAngleCoordinate(int index) { return index == 1 || index == 3; }

// Factor of one coordinate from SI to unit code 1: lengths m -> cm and delta 1 -> %
// (x 100), angles rad -> mrad (x 1000).
double LineUnitFactor(int index) { return IsAngleCoordinate(index) ? 1000.0 : 100.0; }

void ZeroSmallElements(MATRIX& m) {
  for (int i = 0; i < m.GetRows(); ++i) {
    for (int j = 0; j < m.GetColumns(); ++j) {
      if (std::fabs(m[i][j]) < 1e-10) m[i][j] = 0.0;
    }
  }
}

BendingElementFunctions FunctionsOf(const ElementParameters& element, double kx2, double ky2) {
  const PrincipalFunctions x = PlaneFunctions(kx2, element.L);
  const PrincipalFunctions y = PlaneFunctions(ky2, element.L);
  return {element.h,
          element.n,
          element.beta,
          element.L,
          kx2,
          ky2,
          x.c,
          x.s,
          y.c,
          y.s,
          (element.h / kx2) * (1.0 - x.c)};
}

// The second order of a bending element. Its vertical terms divide by kx2 - 4 ky2 and are
// 0/0 at the resonance kx2 = 4 ky2 (field index 0.2 in a dipole), where the division leaves
// only rounding noise. Near it the terms are taken as the mean of the maps at two vertical
// strengths on either side, a distance w = 1e-3 (|kx2| + 4 |ky2|) in kx2 - 4 ky2 from the
// actual one: the terms are smooth there, so the mean is off by O(w^2) only.
void SetBendingElementSecondOrder(const ElementParameters& element, double kx2, double ky2,
                                  SecondOrderMap& T) {
  const double w = 1e-3 * (std::fabs(kx2) + 4.0 * std::fabs(ky2));
  if (std::fabs(kx2 - 4.0 * ky2) >= w) {
    SetBendingSecondOrder(FunctionsOf(element, kx2, ky2), T);
    return;
  }
  SecondOrderMap above = T;
  SetBendingSecondOrder(FunctionsOf(element, kx2, ky2 + w / 4.0), above);
  SetBendingSecondOrder(FunctionsOf(element, kx2, ky2 - w / 4.0), T);
  for (int i = 0; i < kSize; ++i) {
    for (int j = 0; j < kSize; ++j) {
      for (int k = 0; k <= j; ++k) T[i][j][k] = 0.5 * (T[i][j][k] + above[i][j][k]);
    }
  }
}

}  // namespace

void ComputeElementMatrix(const ElementParameters& element, OPTICAL_MATRIX& R, SecondOrderMap& T,
                          bool convert) {
  // The values are written in SI under unit code 1; ConvertToLineUnits makes them so.
  R.Allocate(kSize, kSize, UnitsCentimetre);
  if (element.order != 0) {
    for (OPTICAL_MATRIX& ti : T) {
      ti.Zero();
      ti.SetUnitCode(UnitsCentimetre);
    }
  }
  const double oneMinusN = 1.0 - element.n;
  const double q = std::fabs(oneMinusN) >= 1e-20 ? 1.0 / oneMinusN : 1e-20;
  const double kx2 = GuardedStrength(element.kx2);
  const double ky2 = GuardedStrength(element.ky2);
  const BendingElementFunctions f = FunctionsOf(element, kx2, ky2);
  R[0][0] = f.cx;
  R[0][1] = f.sx;
  R[0][5] = f.dx;
  R[1][0] = -kx2 * f.sx;
  R[1][1] = f.cx;
  R[1][5] = f.h * f.sx;
  R[2][2] = f.cy;
  R[2][3] = f.sy;
  R[3][2] = -ky2 * f.sy;
  R[3][3] = f.cy;
  R[4][0] = -f.h * f.sx;
  R[4][1] = -f.dx;
  R[4][5] = -q * (f.L - f.sx);

  if (element.order != 0) {
    if (element.kind == kElementThickSextupole) {
      SetThickSextupoleSecondOrder(100.0 * element.k2, element.L, T);
    } else {
      SetBendingElementSecondOrder(element, kx2, ky2, T);
    }
  }
  if (convert) ConvertToLineUnits(R, T);
}

void ConvertToLineUnits(OPTICAL_MATRIX& R, SecondOrderMap& T) {
  // R(i,j) scales with the unit of output i over that of input j; on the elements the
  // formulas fill this gives R(1,2), R(3,4), R(5,2) x 0.1 and R(2,1), R(2,6), R(4,3) x 10,
  // while R(1,6), R(5,1), R(5,6) keep their values (cm per % equals m per unit).
  for (int i = 0; i < kSize; ++i) {
    for (int j = 0; j < kSize; ++j) R[i][j] *= LineUnitFactor(i) / LineUnitFactor(j);
  }
  R.SetUnitCode(UnitsCentimetre);
  for (int i = 0; i < kSize; ++i) {
    OPTICAL_MATRIX& ti = T[i];
    ti.SetUnitCode(UnitsCentimetre);
    for (int j = 0; j < kSize; ++j) {
      for (int k = 0; k < kSize; ++k) {
        ti[j][k] *= LineUnitFactor(i) / (LineUnitFactor(j) * LineUnitFactor(k));
      }
    }
  }
  ZeroSmallElements(R);
  for (OPTICAL_MATRIX& ti : T) ZeroSmallElements(ti);
}

void SetThickSextupoleSecondOrder(double k, double L, SecondOrderMap& T) {
  const double L2 = L * L, L3 = L2 * L, L4 = L3 * L;
  OPTICAL_MATRIX& T1 = T[0];
  T1[0][0] = -k * L2 / 2.0;
  T1[1][0] = -k * L3 / 3.0;
  T1[1][1] = -k * L4 / 12.0;
  T1[2][2] = k * L2 / 2.0;
  T1[3][2] = k * L3 / 3.0;
  T1[3][3] = k * L4 / 12.0;
  OPTICAL_MATRIX& T2 = T[1];
  T2[0][0] = -k * L;
  T2[1][0] = -k * L2;
  T2[1][1] = -k * L3 / 3.0;
  T2[2][2] = k * L;
  T2[3][2] = k * L2;
  T2[3][3] = k * L3 / 3.0;
  OPTICAL_MATRIX& T3 = T[2];
  T3[2][0] = k * L2;
  T3[3][0] = k * L3 / 3.0;
  T3[2][1] = k * L3 / 3.0;
  T3[3][1] = k * L4 / 6.0;
  OPTICAL_MATRIX& T4 = T[3];
  T4[2][0] = 2.0 * k * L;
  T4[3][0] = k * L2;
  T4[2][1] = k * L2;
  T4[3][1] = 2.0 * k * L3 / 3.0;
}

ElementParameters BendingParameters(const IdealElement& element) {
  ElementParameters p;
  p.kind = kElementBending;
  p.order = element.secondOrder;
  p.n = element.n;
  p.beta = element.beta;
  p.kx2 = element.kx2;
  p.ky2 = element.ky2;
  p.L = element.L;
  p.h = element.h;
  return p;
}
