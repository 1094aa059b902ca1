#pragma once
// Estimates for the two products of a reaction before their kinematics is plotted: the excitation
// each fission fragment (or two-body product) carries, the nuclei left after evaporation, the
// total kinetic energy (TKE) of the pair, and the broadening of the final fragment's energy and
// angle by the evaporated nucleons. Energies [MeV], masses [u].

#include <string>

class Celement;
class ReactionCinematique;

// The total excitation energy of fragments C and D by the option "FisTXEmethod":
// 1: E*(beam) + (Fis_f Q)^2 (a(C) + a(D)), Q from the bare-ion masses of the split;
// 0: the compound's excitation above its fission barrier plus the deformation energy
//    3.53 (Z^2/A - 34.25) (not below 0); a compound of unknown mass leaves the deformation alone.
double FissionTotalExcitation(const ReactionCinematique& reaction, const Celement& C, const Celement& D);
// Method 0 alone: it does not depend on the split.
double DissipatedFissionExcitation(const ReactionCinematique& reaction);

// The TKE [MeV] of the final pair: each final nucleus's mass times the energy per nucleon of its
// primary product in the centre of mass (as the kinematics left it).
double TkeFromCalculations(const ReactionCinematique& reaction);

// The final nucleus of a product (0 fragment, 1 residue) after DeexciteReactionProduct, as
// "95Sr: 42.3%" (no share when it is 100 % or none); the primary product before.
std::string FinalNucleusText(const ReactionCinematique& reaction, int which);

struct FragmentEstimates {
  double excitationC = 0;  // [MeV]
  double excitationD = 0;
  double qValue = 0;       // the reaction's available energy with these excitations [MeV]
  double evaporatedC = 0;  // mean number of evaporated nucleons <d_n>
  double evaporatedD = 0;
  double tke = 0;          // TkeFromCalculations [MeV]
};
// Sets the excitations of C and D on the reaction (fromSystematics: the split of
// FissionTotalExcitation; otherwise manualC and manualD), solves the kinematics again at the
// beam's energy and de-excites both products.
FragmentEstimates EstimateFragmentExcitations(ReactionCinematique& reaction, bool fromSystematics, double manualC,
                                              double manualD);

struct EvaporationBroadening {
  double energy = 0;  // [MeV/u]
  double angle = 0;   // [mrad]
};
// The spread the evaporation from C to its final nucleus adds (0 without evaporation): the
// momentum width p of the evaporation at C's excitation gives p^2 / M(final) in energy and
// atan(beta(p) / beta(E)) in angle, E the beam's energy per nucleon, behind half the target's
// thickness when targetThickness.
EvaporationBroadening FissionEvaporationBroadening(const ReactionCinematique& reaction, double excitationC,
                                                   bool targetThickness);
