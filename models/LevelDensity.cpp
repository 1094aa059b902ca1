#include "models/LevelDensity.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "numerics/Interpolation.h"
#include "physics/Celement.h"
#include "physics/MassFormula.h"
#include "settings/EvaporationSettings.h"

namespace {

double BaseLevelDensityParameter(double A) { return 0.107 * std::pow(A, 2.0 / 3.0) + 0.111 * A; }

// Level-density parameter at the saddle point over that at the ground state.
double SaddlePointFactor(int Z) {
  if (Z < 85) return 1.08;
  if (Z <= 89) return 1.04 + 0.01 * (89 - Z);
  return 1.04;
}

// The evaporation settings the level densities depend on.
struct LevelDensitySettings {
  int modeManual = 0;
  int stateDensityMode = 0;
  int autoAPairing = 0;
  double deltaOddEven = 0;
  double deltaOddEvenFission = 0;
  bool operator==(const LevelDensitySettings&) const = default;
};

LevelDensitySettings CurrentLevelDensitySettings() {
  return {EvaporationSettings.modeManual, EvaporationSettings.stateDensityMode,
          EvaporationSettings.autoAPairing, EvaporationSettings.deltaOddEven,
          EvaporationSettings.deltaOddEvenFission};
}

// ln rho of the Fermi gas at the matching energy Ux and at Ux + 3 for one Ux, the two points
// of the continuation below it (LevelDensity).
struct LowEnergyAnchors {
  double matching = -1;
  double lnAtMatching = 0;
  double lnAtUpper = 0;
};

// What the level densities of one nucleus (Z, N and its mass number A as a real number) take
// from the nucleus alone, and the last values of their pure functions, kept for the nuclei
// asked last: the cascade asks for a nucleus and its daughters at many energies each.
struct NucleusTerms {
  int Z = -1;
  int N = -1;
  double A = 0;
  double a0 = 0;                // BaseLevelDensityParameter(A)
  double dampingScale = 0;      // 0.46 A^(4/3)
  double shellCorrection = 0;   // the mass formula's shell-correction energy, once asked
  bool shellCorrectionKnown = false;
  // Under these settings: the anchors (ground state, saddle point) and the excitation energy
  // at one temperature.
  LevelDensitySettings settings;
  std::array<LowEnergyAnchors, 2> anchors{};
  double temperature = -1;
  double energyAtTemperature = 0;
};

NucleusTerms& TermsOf(const Celement& nucleus) {
  constexpr int kKeptNuclei = 64;
  thread_local std::array<NucleusTerms, kKeptNuclei> kept;
  const int Z = nucleus.GetZ(), N = nucleus.GetN();
  const double A = nucleus.GetAReal();
  NucleusTerms& terms = kept[static_cast<unsigned>(Z * 7 + N) % kKeptNuclei];
  if (terms.Z != Z || terms.N != N || terms.A != A) {
    terms = NucleusTerms{};
    terms.Z = Z;
    terms.N = N;
    terms.A = A;
    terms.a0 = BaseLevelDensityParameter(A);
    terms.dampingScale = 0.46 * std::pow(A, 4.0 / 3.0);
    terms.settings = CurrentLevelDensitySettings();
  } else if (!(terms.settings == CurrentLevelDensitySettings())) {
    terms.settings = CurrentLevelDensitySettings();
    terms.anchors = {};
    terms.temperature = -1;
  }
  return terms;
}

double ShellCorrectionOf(const Celement& nucleus, NucleusTerms& terms) {
  if (!terms.shellCorrectionKnown) {
    terms.shellCorrection = ShellCorrectionEnergy(nucleus);
    terms.shellCorrectionKnown = true;
  }
  return terms.shellCorrection;
}

// a0 with Ignatyuk's damping of the shell correction at excitation U (LevelDensityParameter).
double DampedLevelDensityParameter(double a0, double delta, double gamma, double shellCorrection,
                                   double U) {
  U = std::max(U, 0.001);
  double effective = U - delta;
  if (effective < 0.001) effective = std::fabs(delta) > 1e-5 ? U * 0.001 / delta : 1e-5;
  const double factor = 1 + shellCorrection * (1 - std::exp(-gamma * effective)) / effective;
  return a0 * std::max(factor, 0.5);
}

// sqrt(pi)/12 a^(-1/4) U^(-5/4) exp(2 sqrt(a U)), the exponent capped at 500.
double FermiGasLevelDensity(double a, double U) {
  return 0.14770448757545968 * std::pow(a, -0.25) * std::pow(U, -1.25) *
         std::exp(std::min(2.0 * std::sqrt(a * U), 500.0));
}

}  // namespace

bool IsPairingOn(double A) {
  if (EvaporationSettings.modeManual != 0) return EvaporationSettings.stateDensityMode >= 1;
  return A > EvaporationSettings.autoAPairing;
}

bool AreShellTermsOn(double A) {
  if (EvaporationSettings.modeManual != 0) return EvaporationSettings.stateDensityMode == 2;
  return A > EvaporationSettings.autoAPairing;
}

double LevelDensityParameter(const Celement& nucleus, double U, bool saddle, bool shellDamping) {
  const double A = nucleus.GetAReal();
  if (A <= 0) return 0;
  NucleusTerms& terms = TermsOf(nucleus);
  const double a0 = terms.a0;
  double a = a0;
  if (nucleus.GetZ() > 2 && shellDamping && AreShellTermsOn(A)) {
    a = DampedLevelDensityParameter(a0, PairingShift(nucleus, false, false),
                                    a0 / terms.dampingScale, ShellCorrectionOf(nucleus, terms), U);
  }
  if (saddle) a *= SaddlePointFactor(nucleus.GetZ());
  return a;
}

GroundStateLevelDensityParameter::GroundStateLevelDensityParameter(const Celement& nucleus) {
  const double A = nucleus.GetAReal();
  if (A <= 0) return;
  NucleusTerms& terms = TermsOf(nucleus);
  a0_ = terms.a0;
  damped_ = nucleus.GetZ() > 2 && AreShellTermsOn(A);
  if (!damped_) return;
  delta_ = PairingShift(nucleus, false, false);
  gamma_ = a0_ / terms.dampingScale;
  shellCorrection_ = ShellCorrectionOf(nucleus, terms);
}

double GroundStateLevelDensityParameter::operator()(double U) const {
  return damped_ ? DampedLevelDensityParameter(a0_, delta_, gamma_, shellCorrection_, U) : a0_;
}

double PairingShift(const Celement& nucleus, bool saddle, bool force) {
  const double A = nucleus.GetAReal();
  if (!force && !IsPairingOn(A)) return 0;
  if (nucleus.GetZ() <= 2 || A <= 0) return 0;
  const int oddCount = (nucleus.IsOddZ() ? 1 : 0) + (nucleus.IsOddN() ? 1 : 0);
  const double k = 2 - oddCount;
  const double constant =
      saddle && !force ? EvaporationSettings.deltaOddEvenFission : EvaporationSettings.deltaOddEven;
  return k * constant / std::sqrt(A);
}

double LevelDensity(const Celement& nucleus, double U, bool saddle, bool noPairing) {
  if (U <= 1e-10) return 0;
  const double A = nucleus.GetAReal();
  const double a = LevelDensityParameter(nucleus, U, saddle, true);
  if (a <= 0) return 0;
  const double delta = IsPairingOn(A) && !noPairing ? PairingShift(nucleus, saddle, false) : 0;
  const double f = AreShellTermsOn(A) && !noPairing ? 2.0 : 1.5;
  const double matching = f * 3.125 / a;
  double rho;
  if (U - delta >= matching) {
    rho = FermiGasLevelDensity(a, U - delta);
  } else {
    // ln(rho) continued linearly below the matching energy; a taken at the energies Ux
    // and Ux + 3 themselves.
    const double upper = matching + 3;
    const auto lnFermiGas = [&](double at) {
      return std::log(FermiGasLevelDensity(LevelDensityParameter(nucleus, at, saddle, true), at));
    };
    LowEnergyAnchors& anchors = TermsOf(nucleus).anchors[saddle ? 1 : 0];
    if (anchors.matching != matching) anchors = {matching, lnFermiGas(matching), lnFermiGas(upper)};
    rho = std::exp(InterpolateLinear(matching + delta, anchors.lnAtMatching, upper + delta,
                                     anchors.lnAtUpper, U));
  }
  return rho / 1.71;
}

double NuclearTemperature(const Celement& nucleus, double U, bool saddle) {
  if (U <= 1e-10) return 0;
  const double delta = PairingShift(nucleus, saddle, false);
  const double effective = U - delta;
  if (std::fabs(delta) > 1e-4 && effective < 2) {
    const double U2 = delta + 2;
    const double a2 = LevelDensityParameter(nucleus, U2, saddle, true);
    if (a2 <= 0) return 0;
    const double T2 = std::sqrt(2 / a2);
    double c2 = 0.5 / (a2 * T2 * U2) - T2 / (U2 * U2);
    double c3 = T2 / U2 - c2 * U2;
    if (c3 < 0) {
      c3 = 0;
      c2 = T2 / (U2 * U2);
    }
    return (c2 * U + c3) * U;
  }
  const double a = LevelDensityParameter(nucleus, U, saddle, true);
  if (a <= 0) return 0;
  return std::sqrt(std::max(effective, 0.0) / a);
}

double EnergyAtTemperature(const Celement& nucleus, double T) {
  const double A = nucleus.GetAReal();
  if (T <= 1e-6 || A <= 0) return 0;
  if (const NucleusTerms& kept = TermsOf(nucleus); kept.temperature == T)
    return kept.energyAtTemperature;
  const double a0 = TermsOf(nucleus).a0;
  double E[3];
  double temperature[3];
  const double scale[3] = {0.9, 1.0, 1.1};
  for (int i = 0; i < 3; ++i) {
    E[i] = a0 * (scale[i] * T) * (scale[i] * T);
    temperature[i] = NuclearTemperature(nucleus, E[i], false);
  }
  const double energy =
      InterpolateThreePoints(temperature[0], E[0], temperature[1], E[1], temperature[2], E[2], T);
  NucleusTerms& terms = TermsOf(nucleus);
  terms.temperature = T;
  terms.energyAtTemperature = energy;
  return energy;
}

double DaughterMeanExcitation(const Celement& daughter, double D) {
  if (D <= 0) return D;
  const double a = LevelDensityParameter(daughter, D, false, true);
  if (a <= 0) return 0;
  const double m = EvaporationSettings.energyInT / std::sqrt(a);
  const double root = (std::sqrt(m * m + 4 * D) - m) / 2;
  return root * root;
}

double WidthFactor(const Celement& daughter, double U, bool fission) {
  const double T = NuclearTemperature(daughter, U, fission);
  const double rho = LevelDensity(daughter, U, fission, false);
  if (!fission) return rho * T * T;
  return rho * T * (1 - std::exp(-U / std::max(T, 0.001)));
}
