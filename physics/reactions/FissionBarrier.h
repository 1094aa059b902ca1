#pragma once
// The fission barrier [MeV] of a nucleus (A, Z) at angular momentum L [hbar] by one of seven
// models, with the settings of section "FissionBarrier":
//   0 Sierk's fit of the rotating finite-range liquid drop ("Barfit"; model 1 where the fit
//     does not apply, 50 MeV below Z = 19),
//   1 Cohen, Plasil and Swiatecki's rotating liquid drop ("FisRot"),
//   2 the Myers-Swiatecki liquid drop times the spin factor,
//   3 to 6 the barrier tables (ETFSI, experimental barriers of the user, the 2008 and 2015
//     tables) times the spin factor; where a table has no value, the model "ModeForUser".
// Models 0 to 2 are scaled by the factor and get the shell term (minus the mass formula's
// shell-correction energy, "Shell") and the odd-even term ("OddEven"), both times the model's
// barrier at L over its barrier at L = 0: the corrected barrier vanishes with the liquid drop's.

class Celement;

inline constexpr int kFissionBarrierModelCount = 7;

// model < 0 takes "Mode", factor < 0 takes "Factor"; noFallback gives 0 where a table has no
// value. Never negative. Callers pass L = 0, factor -1, model -1 and noFallback false for the
// configured barrier of the ground state.
double FissionBarrier(int A, int Z, int L, double factor, int model, bool noFallback);
double FissionBarrierOf(const Celement& nucleus, int L, double factor, int model, bool noFallback);
// The first L of 0, 1, ..., 300 at which FissionBarrier(A, Z, L, factor, model, true) is 0;
// 301 when there is none.
int FissionBarrierVanishingL(int A, int Z, double factor, int model);

// The barrier at L over the barrier at L = 0 (1 for L < 0): mode 0 Sierk's, 1 Cohen's, any
// other 1; mode < 0 takes "VanishMode".
double SpinFactor(int A, int Z, int L, int mode);
// Sierk's ratio; above Z = 102 (where the fit has no spin dependence) that of Z' = 102 with
// the same neutron excess ratio, A' = 102 + trunc((A - Z) 102 / Z + 0.5). 1 when the barrier
// at L = 0 is not positive.
double SierkSpinRatio(int A, int Z, int L);
double CohenSpinRatio(int A, int Z, int L);

// ("DeltaOddEven_N" [N odd] + "DeltaOddEven_Z" [Z odd]) / sqrt(A); 0 for Z <= 2.
double OddEvenBarrierTerm(const Celement& nucleus);
