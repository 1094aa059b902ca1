#pragma once
// Sierk's fitted fission barriers of the rotating finite-range liquid drop (A. J. Sierk,
// Phys. Rev. C 33 (1986) 2039). Energies [MeV], angular momenta [hbar].

// Ordinary Legendre polynomials by recursion: p[0 .. n - 1] = P0(x) .. P(n-1)(x).
void LegendreSeries(double x, int n, double* p);

// Below this Z the fit does not apply; it gives such a nucleus kLightNucleusBarrier, a marker
// of "no fission" rather than a barrier.
inline constexpr int kSierkLowestZ = 19;
inline constexpr double kLightNucleusBarrier = 50;  // [MeV]

struct SierkBarrierResult {
  double barrier = -1;          // -1 where the fit does not apply; 50 for Z < 19
  double rotationalEnergy = 0;  // ground-state rotational energy at L
  double limitingL = 0;         // L at which the barrier vanishes
};

// The fit for nucleus (A, Z) at angular momentum L. It applies for 19 <= Z <= 111 and
// 1.2 Z + 0.01 Z^2 <= A <= 5.8 Z - 0.024 Z^2, for L >= 1 only up to Z = 102 and for
// 1.4 Z + 0.009 Z^2 - 5 <= A <= 3 Z + 30. Z < 19 gives the barrier 50. At L = 0 the barrier
// is the L = 0 series (negative or not); above it the barrier falls through the fitted 80 %
// and 20 % points to 0 at Lmax (0 beyond Lmax).
SierkBarrierResult SierkBarrier(int A, int Z, int L);
// The same with the three results as out arguments.
void SierkBarrier(int A, int Z, int L, double& barrier, double& rotationalEnergy,
                  double& limitingL);
