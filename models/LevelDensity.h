#pragma once
// Level densities and nuclear temperatures of the statistical de-excitation: the Fermi-gas
// level density with a mass-dependent parameter, pairing shifts, shell damping and a
// constant-slope continuation at low energies. Energies [MeV], level-density parameters
// [1/MeV], level densities [1/MeV]. The nucleus is a Celement; its A is used as a real number.
//
// The switches come from the evaporation settings: in manual mode ("Mode_manual" 1) "State
// density mode" 0 is the equidistant model, 1 adds the pairing shift, 2 also the shell
// damping; in automatic mode both apply above the mass number "Auto_A_Pairing".

class Celement;

bool IsPairingOn(double A);
bool AreShellTermsOn(double A);

// a = a0 (0.107 A^(2/3) + 0.111 A; 0 for A <= 0), with Ignatyuk's damping of the shell
// correction dW (the mass formula's shell-correction energy) when asked for, Z > 2 and the
// shell terms on: a0 (1 + dW (1 - exp(-gamma U*)) / U*), gamma = a0 / (0.46 A^(4/3)),
// U* = U - Delta, the factor not below 0.5 (A. V. Ignatyuk, G. N. Smirenkin, A. S. Tishin,
// Sov. J. Nucl. Phys. 21 (1975) 255). At the saddle point a is multiplied by 1.08 (Z < 85),
// 1.04 + 0.01 (89 - Z) (85 <= Z <= 89) or 1.04 (Z > 89).
double LevelDensityParameter(const Celement& nucleus, double U, bool saddle, bool shellDamping);

// LevelDensityParameter(nucleus, U, false, true) of one nucleus at many energies U: what does
// not depend on U (a0, the pairing shift, the damping constant, the shell correction) is taken
// once, under the settings in force when it is made.
class GroundStateLevelDensityParameter {
 public:
  explicit GroundStateLevelDensityParameter(const Celement& nucleus);
  double operator()(double U) const;

 private:
  double a0_ = 0;
  bool damped_ = false;  // Z > 2 with the shell terms on
  double delta_ = 0;
  double gamma_ = 0;
  double shellCorrection_ = 0;
};

// Delta = k C / sqrt(A), k = 2 even-even, 1 odd A, 0 odd-odd; C = "DeltaOddEvenFission" at
// the saddle point unless forced, else "DeltaOddEven". 0 for Z <= 2, and when pairing is off
// unless forced.
double PairingShift(const Celement& nucleus, bool saddle, bool force);

// The Fermi-gas level density sqrt(pi)/12 a^(-1/4) U'^(-5/4) exp(2 sqrt(a U')), U' = U - Delta,
// above the matching energy Ux = f 3.125 / a (f = 2 with shell terms, else 1.5); below it
// ln(rho) runs linearly in U through its values at U' = Ux and U' = Ux + 3. Divided by 1.71.
// 0 for U <= 1e-10 or a <= 0. noPairing drops the pairing shift (and takes f = 1.5).
double LevelDensity(const Celement& nucleus, double U, bool saddle, bool noPairing);

// T = sqrt(U' / a); below U' = 2 MeV with a pairing shift, the parabola through the origin
// that meets sqrt(2 / a) with the same slope at U = Delta + 2. 0 for U <= 1e-10.
double NuclearTemperature(const Celement& nucleus, double U, bool saddle);

// The excitation energy at temperature T: three-point inversion of NuclearTemperature at
// a0 (0.9 T)^2, a0 T^2 and a0 (1.1 T)^2. 0 for T <= 1e-6 or A <= 0.
double EnergyAtTemperature(const Celement& nucleus, double T);

// The daughter's mean excitation after a particle that carries "Energy_in_T" temperatures:
// U = ((sqrt(m^2 + 4 D) - m) / 2)^2, m = "Energy_in_T" / sqrt(a(D)); D is the daughter's
// largest excitation. D <= 0 is returned unchanged.
double DaughterMeanExcitation(const Celement& daughter, double D);

// The width factor of a decay into the daughter at excitation U: rho T^2 for a particle,
// rho T (1 - exp(-U / T)) for fission (level density and temperature at the saddle point).
double WidthFactor(const Celement& daughter, double U, bool fission);
