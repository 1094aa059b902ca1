#include "physics/reactions/TwoBodyReaction.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "numerics/NoValue.h"
#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/reactions/FusionBarrier.h"
#include "physics/reactions/LineTarget.h"
#include "physics/reactions/ReactionCrossSections.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kHalfPi = 1.570796326794895;
constexpr double kDegPerRad = 57.2957795130823;
constexpr double kCoulombConstant = 1.438;                   // e^2 [MeV fm]
constexpr double kHalfCoulombConstant = 0.7199825338355254;  // e^2 / 2 [MeV fm]
constexpr double kAtomicMassUnitMeV = 931.494061;
constexpr double kSmallestEnergy = 0.0001;  // [MeV/u] and [MeV]

double ArcsineDegrees(double x) { return 2 * std::asin(std::min(x, 1.0)) * kDegPerRad; }

}  // namespace

ReactionNew::ReactionNew(const Celement& projectileNucleus, const Celement& targetNucleus, double E,
                         bool onlyReaction) {
  targetIsElement = true;
  Init(projectileNucleus, targetNucleus, E, onlyReaction);
}

ReactionNew::ReactionNew(const Celement& projectileNucleus, const Compound& material, double E,
                         bool onlyReaction) {
  targetIsElement = !material.IsMixture();
  Init(projectileNucleus, material.GetIngredient(0), E, onlyReaction);
}

ReactionNew::ReactionNew(int index) {
  const Compound* material = LineTargetMaterial();
  if (!material) throw std::logic_error("reaction on the line's target without a target block");
  if (!material->IsIngredientUsed(index)) index = 0;
  targetIsElement = !material->IsMixture();
  Init(GlobalProjectile, material->GetIngredient(index), GlobalProjectile.GetEnergy(), false);
}

void ReactionNew::Init(const Celement& projectileNucleus, const Celement& targetNucleus, double E,
                       bool onlyReaction) {
  reactionOnly = onlyReaction;
  projectile = std::make_unique<Participant>(projectileNucleus);
  target = std::make_unique<Participant>(targetNucleus);
  compound = std::make_unique<Participant>(projectile->GetZ() + target->GetZ(),
                                           projectile->GetN() + target->GetN());
  ComputeConstants();
  SetEnergy(E);
}

void ReactionNew::ComputeConstants() {
  if (projectile->GetParticipantMassExcess() == kNoValue ||
      target->GetParticipantMassExcess() == kNoValue ||
      compound->GetParticipantMassExcess() == kNoValue) {
    projectile->FetchMassExcess();
    target->FetchMassExcess();
    compound->FetchMassExcess();
  }
  const double meP = projectile->GetParticipantMassExcess();
  const double meT = target->GetParticipantMassExcess();
  const double meCn = compound->GetParticipantMassExcess();
  Q = meP == kNoValue || meT == kNoValue || meCn == kNoValue ? kNoValue : meP + meT - meCn;

  const double Zp = projectile->GetZAsReal();
  const double Zt = target->GetZAsReal();
  const double ZpZt = Zp * Zt;
  const double Mp = projectile->GetBareIonMass();
  const double Mt = target->GetBareIonMass();
  const double Mcn = compound->GetBareIonMass();

  sumA13 = projectile->GetA13() + target->GetA13();
  sumRs = projectile->GetSharpRadius() + target->GetSharpRadius();
  sumCs = projectile->GetCentralRadius() + target->GetCentralRadius();
  barrierRadius = sumCs + 4.49 - sumCs / 6.35;
  radius168 = 1.68 * sumA13;
  radiusC32 = sumCs + 3.2;
  radiusRB2 = barrierRadius - 0.3117 * std::pow(ZpZt, 0.2122);
  coulombRadius = 1.36 * sumA13 + 0.5;
  r0Barrier = barrierRadius / sumA13;
  reducedCs = projectile->GetCentralRadius() * target->GetCentralRadius() / sumCs;
  reducedRs = projectile->GetSharpRadius() * target->GetSharpRadius() / sumRs;
  mu = Mp * Mt / Mcn;
  coulombAtRB = kCoulombConstant * ZpZt / barrierRadius;
  coulombBarrier = kCoulombConstant * ZpZt / coulombRadius;
  coulombAtRB2 = kCoulombConstant * ZpZt / radiusRB2;

  // Fissility of the compound nucleus (liquid drop, (Z^2 / A) / (Z^2 / A)crit); the asymmetry
  // coefficient is 7.826 as the program keeps it.
  const double Zcn = compound->GetZAsReal();
  const double Acn = compound->GetAReal();
  const double I = (compound->GetNAsReal() - Zcn) / Acn;
  fissilityCn = Zcn * Zcn / Acn / 50.13 * (1 - 7.826 * I * I);
  // Mean total kinetic energy of fission fragments: Viola, Nucl. Data A1 (1966) 391 and
  // Viola, Kwiatkowski and Walker, Phys. Rev. C 31 (1985) 1550.
  const double y = Zcn * Zcn / std::cbrt(Acn);
  tkeViola66 = 0.1071 * y + 22.3;
  tkeViola85 = 0.1189 * y + 7.3;

  // Bass interaction barrier, Nucl. Phys. A231 (1974) 45.
  const double RbP = projectile->GetBassRadius();
  const double RbT = target->GetBassRadius();
  bassRadius = RbP + RbT + 3.2;
  bassBarrier = kCoulombConstant * ZpZt / bassRadius - RbP * RbT / (RbP + RbT);
  // Fusion hindrance of very heavy systems.
  hindrance = 1 / (1 + std::exp((ZpZt - 1760) / 45));
  compoundProbability = 1.0;
}

void ReactionNew::SetEnergy(double E) {
  if (E <= kSmallestEnergy) E = kSmallestEnergy;
  energyPerNucleon = E;
  labEnergy = projectile->GetBareIonMass() * E;
  cmEnergy = E * mu;
  Compute();
}

void ReactionNew::SetCmEnergy(double Ecm) {
  if (Ecm <= kSmallestEnergy) Ecm = kSmallestEnergy;
  cmEnergy = Ecm;
  energyPerNucleon = Ecm / mu;
  labEnergy = projectile->GetBareIonMass() * energyPerNucleon;
  Compute();
}

void ReactionNew::Compute() {
  const double Zp = projectile->GetZAsReal();
  const double Zt = target->GetZAsReal();
  const double ZpZt = Zp * Zt;
  const double Mp = projectile->GetBareIonMass();
  const double Mt = target->GetBareIonMass();
  const double Mcn = compound->GetBareIonMass();
  const double E = energyPerNucleon;
  const double Ecm = cmEnergy;

  excitation = Q == kNoValue ? kNoValue : Ecm + Q;
  // Sommerfeld parameter Zp Zt alpha / beta (non-relativistic) and the wave number of the
  // relative motion.
  eta = 0.15746 * ZpZt / std::sqrt(E);
  k = 0.2187 * Mt * std::sqrt(Mp * labEnergy) / Mcn;
  halfApproach = kHalfCoulombConstant * ZpZt / std::max(Ecm, 1e-10);

  const double D = std::max(barrierRadius - halfApproach, 1e-05);
  grazingAngleGeo = ArcsineDegrees(halfApproach / D);

  // Grazing angle of the Coulomb orbit that touches RB: sin(theta / 2) = eta / (k RB - eta).
  if (Ecm < coulombAtRB) {
    grazingAngle = 180;
  } else {
    const double denominator = k * barrierRadius - eta;
    grazingAngle = ArcsineDegrees(denominator > 0 ? eta / denominator : 1.0);
  }
  etaOverK = eta / k;
  lGrazing = eta / std::tan(grazingAngle / 2 / kDegPerRad);
  lMaxFusion = lGrazing;
  grazingAngleCheck =
      std::clamp(2 * std::atan(eta / std::max(lGrazing, 1e-05)) * kDegPerRad, 0.0, 179.999);

  const double y = 1 - 2 * etaOverK / sumRs;
  lTouch = y > 0 ? std::max(0.0, k * sumRs * std::sqrt(y) - 0.5) : 0.0;
  if (lGrazing < 1e-05) lGrazing = 0;

  // Partial-wave sums pi / k^2 (l + 1/2)^2 (fm^2 x 10 = mb).
  sigmaGrazing = lGrazing > 0 ? 10 * kPi * (lGrazing + 0.5) * (lGrazing + 0.5) / (k * k) : 0.0;
  sigmaTouch = lTouch > 0 ? 10 * kPi * (lTouch + 0.5) * (lTouch + 0.5) / (k * k) : 0.0;
  sigmaGeometric =
      Ecm > coulombAtRB ? 10 * kPi * barrierRadius * barrierRadius * (1 - coulombAtRB / Ecm) : 0.0;
  closestApproach = grazingAngle > 0 && grazingAngle < 180
                        ? halfApproach * (1 + 1 / std::sin(grazingAngle / 2 / kDegPerRad))
                        : 0.0;
  lambdaBar = 197 / std::sqrt(2 * Mp * labEnergy * kAtomicMassUnitMeV);
  sigmaKox =
      KoxCrossSection(projectile->GetAReal(), Zp, target->GetAReal(), Zt, E, Ecm, coulombBarrier);
  sigmaKox = std::max(0.0, std::min(sigmaGrazing, sigmaKox));

  if (reactionOnly) return;
  diffractionAngle = ArcsineDegrees(kHalfPi / target->GetSharpRadius() / k);
  BassFusion(*projectile, *target, Ecm, bassBarrierHeight, bassCriticalRadius, bassBarrierRadius,
             sigmaFusion, Q, -1, false);
  sigmaBassSimple =
      Ecm > bassBarrier ? 10 * kPi * bassRadius * bassRadius * (1 - bassBarrier / Ecm) : 0.0;
  if (Ecm < 0.1 * bassBarrier) sigmaFusion[0] = sigmaFusion[1] = sigmaFusion[2] = 0;
  if (MechanismOptions.compoundFormationProbability == 1 && sigmaFusion[0] > 0)
    compoundProbability = CompoundFormationProbability(0);
  ComputeAngularMomenta();
}

double ReactionNew::SymmetricFissionTke() const {
  const int Z1 = compound->GetZ() / 2;
  const int N1 = compound->GetN() / 2;
  if (Z1 < 1) return 0.0;  // no two charged halves (an element of Z 0 would be read as hydrogen)
  return ScissionCoulombEnergy(Celement(Z1, N1, -1, 1),
                               Celement(compound->GetZ() - Z1, compound->GetN() - N1, -1, 1));
}

double ReactionNew::GetMaxAngularMomentum() const { return std::max(lMaxFusion, lGrazing); }
