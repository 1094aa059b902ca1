#pragma once
// Electronic stopping of a fast ion by the relativistic Bethe formula with the shell, density,
// Barkas and Bloch corrections. The stopping of one target element is
//   S = K Z2/(A2 beta^2) z^2 L   [MeV/(mg/cm2)],
//   L = ln(2 m c^2 beta^2 gamma^2 Tmax / I^2)/2 - beta^2 - C/Z2 - delta/2 + z L1 + L2.

// The terms of L for a point charge z of the given mass in one target element.
struct BetheStoppingTerms {
  double prefactor_MeVcm2mg = 0;  // K Z2/(A2 beta^2): stopping of a unit charge is prefactor * L
  double bethe = 0;               // ln(2 m c^2 beta^2 gamma^2 Tmax / I^2)/2 - beta^2
  double shell = 0;               // C/Z2
  double density = 0;             // delta/2
  double barkas = 0;              // z L1
  double bloch = 0;               // L2
};

BetheStoppingTerms BetheTerms(double charge, double ionMass_u, int targetZ,
                              double targetAtomicWeight_u, double energy_MeVu, bool gas);

// The terms that do not depend on the charge (prefactor, bethe, shell, density); barkas and
// bloch are left 0.
BetheStoppingTerms BetheChargeFreeTerms(double ionMass_u, int targetZ, double targetAtomicWeight_u,
                                        double energy_MeVu, bool gas);

// Stopping number with every correction of BetheStoppingTerms.
double BetheStoppingNumber(const BetheStoppingTerms& terms);

// Shell correction C (of the whole atom; the stopping number loses C/Z2) of W.H. Barkas and
// M.J. Berger, NASA SP-3013 (1964), as quoted in W.R. Leo, Techniques for Nuclear and Particle
// Physics Experiments (1994) Eq. 2.33; I in eV, held below betaGamma = 0.13 (7.9 MeV protons).
double ShellCorrection(double betaGamma, double excitation_eV);

// Bloch term L2 = -y^2 sum 1/(n (n^2 + y^2)), y = z alpha / beta; F. Bloch, Ann. Phys. 16 (1933)
// 285.
double BlochCorrection(double charge, double beta2);

// Mean excitation energy I of a target element [eV] (ICRU Report 37).
double TargetExcitationEnergy(int targetZ);

// Density of a target element [g/cm3]: the condensed element, or the gas at 1 atm and 20 C.
double TargetDensity(int targetZ, bool gas);
