#pragma once
// Electromagnetic excitation of a fast projectile in the Coulomb field of a target nucleus: the
// photo-absorption cross sections of three giant resonances (Lorentz shapes) times the number of
// equivalent photons of the passing target (Weizsaecker-Williams method, photon numbers of
// C. A. Bertulani and G. Baur, Phys. Rep. 163 (1988) 299).
//
// Units: excitation energies [MeV], projectile energies [MeV/u], cross sections [mb] and
// differential cross sections [mb/MeV], radii [fm].

class Celement;
class Compound;
class distribution;

// Resonances by model index.
enum GiantResonanceModel {
  kGiantDipole = 0,               // E1 photons
  kIsoscalarGiantQuadrupole = 1,  // E2 photons
  kIsovectorGiantQuadrupole = 2,  // E2 photons
  kGiantResonanceSum = 3,         // the sum of the three
};

// Kinds of equivalent photons.
enum EquivalentPhotonKind {
  kElectricDipolePhotons = 0,
  kMagneticDipolePhotons = 1,
  kElectricQuadrupolePhotons = 2,
};

// Centroid and width of a resonance of the nucleus (models 0 to 2; 0 and 0 otherwise) [MeV].
struct GiantResonanceShape {
  double E0 = 0;
  double gamma = 0;
};
GiantResonanceShape GiantResonanceOf(const Celement& nucleus, int model);

// dsigma/dE [mb/MeV] of exciting the nucleus at E by the target (its first ingredient) at the
// projectile energy T; -777 for a model outside 0..3; 0 for E or T below 1e-5 or no target.
double EMExcitationCrossSection(double E, const Celement* nucleus, const Compound* target, double T,
                                int model);
// The sum over the three resonances (model 3).
double EMExcitationSum(double E, const Celement* nucleus, const Compound* target, double T);
// Number of equivalent photons of the kind at E, integrated over impact parameters above the
// touching distance; the adiabaticity parameter goes to *xi (untouched for E or T below 1e-5).
double EquivalentPhotonNumber(double E, const Celement* nucleus, const Compound* target, double T,
                              int kind, double* xi);
// xi = E b_min / (hbar c gamma beta), b_min the sum of the two sharp radii.
double AdiabaticityParameter(double E, const Celement* nucleus, const Compound* target, double T);

// Fills d over 2 MeV .. max(E_max, 10) MeV with the summed excitation of the global projectile
// by the production target's material at the energy T.
void EMExcitationFunction(distribution* d, double T, double maxExcitation);
