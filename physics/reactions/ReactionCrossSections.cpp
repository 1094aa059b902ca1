#include "physics/reactions/ReactionCrossSections.h"

#include <algorithm>
#include <cmath>

#include "physics/Celement.h"
#include "physics/Compound.h"
#include "physics/reactions/TwoBodyReaction.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kCoulombConstant = 1.438;  // e^2 [MeV fm]

// Centre-of-mass energy [MeV] from mass numbers: Ap At E / (Ap + At).
double CmEnergyFromMassNumbers(double Ap, double At, double E) { return Ap * At * E / (Ap + At); }

double BarrierOfMassNumbers(double Zp, double Ap, double Zt, double At) {
  return kCoulombConstant * Zp * Zt / (1.36 * (std::cbrt(Ap) + std::cbrt(At)) + 0.5);
}

}  // namespace

double KoxCrossSection(double Ap, double Zp, double At, double Zt, double E, double Ecm,
                       double Vc) {
  if (Ecm <= Vc) return 0.0;
  const double ap13 = std::cbrt(Ap);
  const double at13 = std::cbrt(At);
  const double sumA13 = ap13 + at13;
  // The energy dependence of the surface term c, fitted to Kox's values (source of the fit
  // unknown); 1.9 is the surface coefficient kept by the program (Kox: 1.85).
  const double c = E >= 200 ? 1.94087 : 1.94087 * std::exp(-std::exp(-0.04798 * (E - 31.41065)));
  const double D = 5 * (At - 2 * Zt) * Zp / (Ap * At);
  const double Rint = 1.1 * (sumA13 + 1.9 * ap13 * at13 / sumA13 - c + D);
  return 10 * kPi * Rint * Rint * (1 - Vc / Ecm);
}

double ReactionCrossSectionInMaterial(const Celement& projectile, const Compound& material,
                                      double E) {
  return MaterialReactionCrossSection(projectile, material, E).At(E);
}

MaterialReactionCrossSection::MaterialReactionCrossSection(const Celement& projectile,
                                                           const Compound& material, double E)
    : energy_(E) {
  for (int i = 0; i < kIngredientSlots; ++i) {
    if (!material.IsIngredientUsed(i)) continue;
    reactions_.push_back(
        std::make_unique<ReactionNew>(projectile, material.GetIngredient(i), E, true));
    atomShares_.push_back(material.GetIngredientAtomShare(i));
  }
}

MaterialReactionCrossSection::~MaterialReactionCrossSection() = default;

double MaterialReactionCrossSection::At(double E) {
  if (E != energy_) {
    for (const auto& reaction : reactions_) reaction->SetEnergy(E);
    energy_ = E;
  }
  double sum = 0;
  for (std::size_t i = 0; i < reactions_.size(); ++i)
    sum += std::max(reactions_[i]->sigmaTouch, reactions_[i]->sigmaKox) * atomShares_[i];
  return sum;
}

double KoxCrossSectionInMaterial(const Celement& projectile, const Compound& material, double E) {
  const double Ap = projectile.GetAReal();
  const double Zp = projectile.GetZAsReal();
  double sum = 0;
  for (int i = 0; i < kIngredientSlots; ++i) {
    if (!material.IsIngredientUsed(i)) continue;
    const Celement& nucleus = material.GetIngredient(i);
    const double At = nucleus.GetAReal();
    const double Zt = nucleus.GetZAsReal();
    const double Ecm = CmEnergyFromMassNumbers(Ap, At, E);
    if (Ecm <= 0) continue;
    sum += KoxCrossSection(Ap, Zp, At, Zt, E, Ecm, BarrierOfMassNumbers(Zp, Ap, Zt, At)) *
           material.GetIngredientAtomShare(i);
  }
  return sum;
}

double SharpRadius(const Celement& nucleus) {
  const double a13 = std::cbrt(nucleus.GetAReal());
  return 1.28 * a13 - 0.76 + 0.8 / a13;
}

double CoulombBarrier(const Celement& nucleus1, const Celement& nucleus2) {
  return BarrierOfMassNumbers(nucleus1.GetZAsReal(), nucleus1.GetAReal(), nucleus2.GetZAsReal(),
                              nucleus2.GetAReal());
}

double CoulombBarrierFactor(const Celement& projectile, const Compound& material, double E) {
  const Celement target(material);
  const double Ecm = CmEnergyFromMassNumbers(projectile.GetAReal(), target.GetAReal(), E);
  const double barrier = CoulombBarrier(projectile, target);
  return barrier < Ecm ? 1 - barrier / Ecm : 0.0;
}

double DeformedRadius(double A, double beta, double r0) {
  return (1 + 2.0 / 3.0 * beta) * std::cbrt(A) * r0;
}

double ScissionCoulombEnergy(const Celement& nucleus1, const Celement& nucleus2) {
  if (nucleus1.GetZ() <= 0 || nucleus2.GetZ() <= 0) return 0.0;
  const double R1 = DeformedRadius(nucleus1.GetAReal(), 0.625, 1.16);
  const double R2 = DeformedRadius(nucleus2.GetAReal(), 0.625, 1.16);
  return 1.44 * nucleus1.GetZAsReal() * nucleus2.GetZAsReal() / (R1 + R2 + 2.0);
}
