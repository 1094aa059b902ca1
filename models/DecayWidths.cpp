#include "models/DecayWidths.h"

#include <algorithm>
#include <cmath>

#include "numerics/CoulombSeries.h"
#include "numerics/CoulombSteed.h"
#include "settings/MechanismOptions.h"

std::array<double, kDecayWidthMaxL + 1> DecayWidthByL = [] {
  std::array<double, kDecayWidthMaxL + 1> widths;
  widths.fill(kUnknownWidth);
  return widths;
}();

namespace {

// The constants of the two codes as they were fitted: nucleon mass 938.905 MeV and
// hbar c 197.3286 MeV fm for the wave number of tunnel_f, the rounded 938 MeV and 197 MeV fm
// in the single-particle estimates.
constexpr double kNucleonMass_MeV = 938.905;
constexpr double kHbarC_MeVfm = 197.3286;
constexpr double kCoulombConstant_MeVfm = 1.439976;  // e^2
constexpr double kRoundedNucleonMass_MeV = 938.0;
constexpr double kWignerNumerator = 58213.5;        // 1.5 x 197^2 [MeV^2 fm^2]
constexpr double kSingleParticleNumerator = 38809;  // 197^2 [MeV^2 fm^2]
// eta = 0.15748 Z1 Z2 sqrt(mu / Q) and k = 0.21874 sqrt(mu Q) [1/fm], mu in nucleon masses.
constexpr double kEtaFactor = 0.15748;
constexpr double kWaveNumberFactor = 0.21874;
constexpr double kLargestFG = 1e20;
constexpr double kSmallestPenetrability = 1e-50;

int ClampedLmax(int Lmax) { return std::clamp(Lmax, 0, kDecayWidthMaxL); }

void MarkUnknown(int Lmax) {
  std::fill_n(DecayWidthByL.begin(), ClampedLmax(Lmax) + 1, kUnknownWidth);
}

// The energy floor below which the codes are not reliable for protons and alpha-like pairs.
double FlooredQ(double Q, double Z2) {
  if (Z2 == 2.0 && Q < 0.2) return 0.2;
  if (Z2 == 1.0 && Q < 0.1) return 0.1;
  return Q;
}

double Radius(double A1, double A2, double r0) { return r0 * (std::cbrt(A1) + std::cbrt(A2)); }

}  // namespace

void ResetDecayWidths() { DecayWidthByL.fill(kUnknownWidth); }

double ProtonEmissionWidths(double A1, double Z1, double A2, double Z2, int Lmax, double r0,
                            double Q) {
  return MechanismOptions.decayModels.protonCode == 0
             ? TunnelFWidths(A1, Z1, A2, Z2, Lmax, r0, Q)
             : ProtonFWidths(A1, Z1, A2, Z2, Lmax, r0, Q);
}

double ClusterEmissionWidths(double A1, double Z1, double A2, double Z2, int Lmax, double r0,
                             double Q) {
  return MechanismOptions.decayModels.clusterCode == 0
             ? TunnelFWidths(A1, Z1, A2, Z2, Lmax, r0, Q)
             : ProtonFWidths(A1, Z1, A2, Z2, Lmax, r0, Q);
}

double TunnelFWidths(double A1, double Z1, double A2, double Z2, int Lmax, double r0, double Q) {
  Lmax = ClampedLmax(Lmax);
  if (r0 <= 0.0) {
    MarkUnknown(Lmax);
    return -1.0;
  }
  const double R = Radius(A1, A2, r0);
  const double mu = A1 * A2 / (A1 + A2);
  const double mass = kNucleonMass_MeV * mu;
  Q = FlooredQ(Q, Z2);
  const double k = std::sqrt(2.0 * mass * Q) / kHbarC_MeVfm;
  const double velocity = std::sqrt(2.0 * Q / mass);  // [c]
  const double eta = Z1 * Z2 * kCoulombConstant_MeVfm / (kHbarC_MeVfm * velocity);
  const double rho = k * R;

  std::array<double, kDecayWidthMaxL + 1> F{}, G{}, Fp{}, Gp{};
  const int code = COULFG(rho, eta, 0.0, Lmax, F.data(), G.data(), Fp.data(), Gp.data(),
                          kCoulombFgAll, kCoulombKind);
  if (code != kCoulombFgOk) {
    MarkUnknown(Lmax);
    return code;
  }
  const double wigner = kWignerNumerator / (kRoundedNucleonMass_MeV * mu * R * R);
  for (int L = 0; L <= Lmax; ++L) {
    const double f = std::clamp(F[std::size_t(L)], -kLargestFG, kLargestFG);
    const double g = std::clamp(G[std::size_t(L)], -kLargestFG, kLargestFG);
    const double penetrability = std::min(1.0, rho / (f * f + g * g));
    DecayWidthByL[std::size_t(L)] = 2.0 * penetrability * wigner;
  }
  return 0.0;
}

double ProtonFWidths(double A1, double Z1, double A2, double Z2, int Lmax, double r0, double Q) {
  Lmax = ClampedLmax(Lmax);
  double failure = 0.0;
  if (Z1 <= 0.0 || Z2 <= 0.0)
    failure = -1.0;
  else if (r0 <= 0.0 || Q <= 0.0)
    failure = -2.0;
  else if (A1 <= 0.0 || A2 <= 0.0)
    failure = -3.0;
  if (failure != 0.0) {
    MarkUnknown(Lmax);
    return failure;
  }
  Q = FlooredQ(Q, Z2);
  const double R = Radius(A1, A2, r0);
  const double mu = A1 * A2 / (A1 + A2);
  const double singleParticle = kSingleParticleNumerator / (kRoundedNucleonMass_MeV * mu * R * R);
  const double eta = kEtaFactor * Z1 * Z2 * std::sqrt(mu / Q);
  const double rho = kWaveNumberFactor * R * std::sqrt(mu * Q);
  // One call gives the penetrabilities of every L up to Lmax.
  CoulombSeriesBlocks out{};
  CoulombFunctions(eta, rho, Lmax, out, 2.0);
  for (int L = 0; L <= Lmax; ++L) {
    const double penetrability = CoulombBlockValue(out, kBlockF, L);
    DecayWidthByL[std::size_t(L)] =
        2.0 * std::max(penetrability, kSmallestPenetrability) * singleParticle;
  }
  return 1.0;
}
