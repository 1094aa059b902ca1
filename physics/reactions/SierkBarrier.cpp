#include "physics/reactions/SierkBarrier.h"

#include "physics/reactions/SierkBarrierCoefficients.h"

void LegendreSeries(double x, int n, double* p) {
  if (n < 1) return;
  p[0] = 1;
  if (n < 2) return;
  p[1] = x;
  for (int i = 2; i < n; ++i) p[i] = ((2 * i - 1) * x * p[i - 1] - (i - 1) * p[i - 2]) / i;
}

namespace {

// Sum over c[i][j] P_i(a) P_j(z) of a coefficient table with I orders in a and J in z.
template <int I, int J>
double DoubleSeries(const double (&c)[I][J], const double* pa, const double* pz) {
  double sum = 0;
  for (int i = 0; i < I; ++i)
    for (int j = 0; j < J; ++j) sum += c[i][j] * pz[j] * pa[i];
  return sum;
}

// The barrier over its L = 0 value above L20: the fifth-order curve through the 20 % and
// 80 % points (x = L20 / Lmax, y = L80 / Lmax) with zero value and slope at Lmax.
double HighSpinShape(double w, double x, double y) {
  const double aj =
      (25 * x * x * x * x - 20 * x * x * x * x * x - 4) * ((y - 1) * y) * ((y - 1) * y);
  const double ak =
      (25 * y * y * y * y - 20 * y * y * y * y * y - 1) * ((x - 1) * x) * ((x - 1) * x);
  const double product = (1 - x) * (1 - y) * x * y;
  const double q = 0.2 / ((y - x) * product * product);
  const double qa = q * (aj * y - ak * x);
  const double qb = -q * ((2 * y + 1) * aj - (2 * x + 1) * ak);
  const double wTerm = (w - 1) * w;
  return 4 * w * w * w * w * w - 5 * w * w * w * w + 1 +
         (qb * w + (2 * w + 1) * qa) * wTerm * wTerm;
}

// The barrier over its L = 0 value up to L20: the cubic through the 80 % and 20 % points.
double LowSpinShape(double L, double L20, double L80) {
  const double q = 0.2 / ((L20 - L80) * L80 * L80 * L20 * L20);
  const double qa = q * (4 * L80 * L80 * L80 - L20 * L20 * L20);
  const double qb = -q * (4 * L80 * L80 - L20 * L20);
  return 1 + qa * L * L + qb * L * L * L;
}

}  // namespace

SierkBarrierResult SierkBarrier(int A, int Z, int L) {
  SierkBarrierResult result;
  if (Z < kSierkLowestZ) {
    result.barrier = kLightNucleusBarrier;
    return result;
  }
  if (Z > 111 || (Z >= 103 && L >= 1)) return result;
  const double a = A;
  const double z = Z;
  if (a < 1.2 * z + 0.01 * z * z || a > 5.8 * z - 0.024 * z * z) return result;
  if (L >= 1 && (a < 1.4 * z + 0.009 * z * z - 5 || a > 3 * z + 30)) return result;

  double pa[7];
  double pz[7];
  LegendreSeries(0.0025 * a, 7, pa);
  LegendreSeries(0.01 * z, 7, pz);
  const double barrierAtZeroSpin = DoubleSeries(kSierkBarrierAtZeroSpin, pa, pz);
  const double L80 = DoubleSeries(kSierkL80, pa, pz);
  const double L20 = DoubleSeries(kSierkL20, pa, pz);
  const double Lmax = DoubleSeries(kSierkLmax, pa, pz);
  result.limitingL = Lmax;
  if (L <= 0) {
    result.barrier = barrierAtZeroSpin;
    return result;
  }

  const double shape =
      L > L20 ? HighSpinShape(L / Lmax, L20 / Lmax, L80 / Lmax) : LowSpinShape(L, L20, L80);
  result.barrier = barrierAtZeroSpin * shape;
  if (result.barrier <= 0 || L > Lmax) result.barrier = 0;
  if (L <= Lmax) {
    double pl[9];
    LegendreSeries(0.01 * L, 9, pl);
    double energy = 0;
    for (int k = 0; k < 4; ++k)
      for (int m = 0; m < 6; ++m)
        for (int n = 0; n < 5; ++n)
          energy += kSierkGroundState[k][m][n] * pz[m] * pa[k] * pl[2 * n];
    result.rotationalEnergy = energy > 0 ? energy : 0;
  }
  return result;
}

void SierkBarrier(int A, int Z, int L, double& barrier, double& rotationalEnergy,
                  double& limitingL) {
  const SierkBarrierResult result = SierkBarrier(A, Z, L);
  barrier = result.barrier;
  rotationalEnergy = result.rotationalEnergy;
  limitingL = result.limitingL;
}
