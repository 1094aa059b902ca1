#pragma once
// Reaction cross sections of a projectile in a material, Coulomb barriers and the small radius
// and scission-energy formulas of the reaction code.
//
// Units: projectile energy [MeV/u], energies [MeV], radii [fm], cross sections [mb].

#include <memory>
#include <vector>

class Celement;
class Compound;
class ReactionNew;

// Total reaction cross section of the projectile in the material: over the used ingredients,
// max(sigmaTouch, sigmaKox) of a two-body reaction weighted by the atom share.
double ReactionCrossSectionInMaterial(const Celement& projectile, const Compound& material,
                                      double E);

// The same cross section at the energies of a walk through a layer: the two-body reactions
// with the ingredients are set up once (their constants do not depend on the energy), and
// each energy gives the value ReactionCrossSectionInMaterial gives.
class MaterialReactionCrossSection {
 public:
  // Set up at the energy E [MeV/u].
  MaterialReactionCrossSection(const Celement& projectile, const Compound& material, double E);
  ~MaterialReactionCrossSection();
  MaterialReactionCrossSection(const MaterialReactionCrossSection&) = delete;
  MaterialReactionCrossSection& operator=(const MaterialReactionCrossSection&) = delete;
  // [mb] at E [MeV/u].
  double At(double E);

 private:
  std::vector<std::unique_ptr<ReactionNew>> reactions_;  // one per used ingredient
  std::vector<double> atomShares_;
  double energy_;  // of the reactions now [MeV/u]
};
// The same sum with the Kox formula alone.
double KoxCrossSectionInMaterial(const Celement& projectile, const Compound& material, double E);

// Kox et al., Phys. Rev. C 35 (1987) 1678: 10 pi Rint^2 (1 - Vc / Ecm) with
// Rint = 1.1 (sumA13 + 1.9 Ap^(1/3) At^(1/3) / sumA13 - c(E) + D), D = 5 (At - 2 Zt) Zp / (Ap At),
// c(E) = 1.94087 exp(-exp(-0.04798 (E - 31.41065))) below 200 MeV/u and 1.94087 from there on.
// 0 unless Ecm > Vc. Vc is the Coulomb barrier [MeV], Ecm the centre-of-mass energy [MeV].
double KoxCrossSection(double Ap, double Zp, double At, double Zt, double E, double Ecm, double Vc);

// 1.28 A^(1/3) - 0.76 + 0.8 A^(-1/3) [fm].
double SharpRadius(const Celement& nucleus);
// 1.438 Z1 Z2 / (1.36 (A1^(1/3) + A2^(1/3)) + 0.5) [MeV].
double CoulombBarrier(const Celement& nucleus1, const Celement& nucleus2);
// 1 - CoulombBarrier / Ecm for the projectile on the nucleus of ingredient slot 0 of the
// material when the barrier is below Ecm, else 0.
double CoulombBarrierFactor(const Celement& projectile, const Compound& material, double E);

// (1 + (2/3) beta) A^(1/3) r0 [fm].
double DeformedRadius(double A, double beta, double r0);
// 1.44 Z1 Z2 / (R1 + R2 + 2) with deformed radii (beta 0.625, r0 1.16) [MeV]; 0 unless both
// charges are positive.
double ScissionCoulombEnergy(const Celement& nucleus1, const Celement& nucleus2);
