#pragma once
// Single-particle widths of a charged particle (a proton, a proton pair taken as one particle
// of A = 2, Z = 2, or a light cluster) leaving a nucleus through the Coulomb barrier, per
// orbital momentum L, by two codes:
//   tunnel_f: Coulomb functions by Steed's method, the penetrability and the Wigner estimate
//             3/2 hbar^2 / (mu R^2);
//   proton_f: Coulomb functions by series, Taylor steps and quadrature, the penetrability and
//             the estimate hbar^2 / (mu R^2).
// Arguments of every call: A1, Z1 and A2, Z2 of the two nuclei, Lmax (at most 18), the radius
// parameter r0 [fm] (R = r0 (A1^1/3 + A2^1/3)) and the decay energy Q [MeV]. A proton's Q is
// raised to 0.1 MeV at least, that of a Z2 = 2 particle to 0.2 MeV.

#include <array>

inline constexpr int kDecayWidthMaxL = 18;

// Widths [MeV] by L of the last call. A call writes the entries 0..Lmax: the widths, or
// kUnknownWidth when the call failed.
extern std::array<double, kDecayWidthMaxL + 1> DecayWidthByL;
inline constexpr double kUnknownWidth = -777.0;
// Every entry unknown (tests, fresh start).
void ResetDecayWidths();

// The code chosen in the settings ("ProtonDecay" / "ClusterEmission", "Code"): 0 tunnel_f,
// any other proton_f. Their result.
double ProtonEmissionWidths(double A1, double Z1, double A2, double Z2, int Lmax, double r0,
                            double Q);
double ClusterEmissionWidths(double A1, double Z1, double A2, double Z2, int Lmax, double r0,
                             double Q);

// tunnel_f: 0 on success; -1 when r0 <= 0; otherwise the non-zero result of COULFG.
double TunnelFWidths(double A1, double Z1, double A2, double Z2, int Lmax, double r0, double Q);
// proton_f: 1 on success; -1 when Z1 or Z2 <= 0, -2 when r0 or Q <= 0, -3 when A1 or A2 <= 0.
double ProtonFWidths(double A1, double Z1, double A2, double Z2, int Lmax, double r0, double Q);
