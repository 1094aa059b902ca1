/*
 * Converts between the beam energy per nucleon and five related energies, and sets up a thin
 * target for the fusion calculation. ThinTargetSetup changes the global projectile and production
 * target while it lives.
 */
#include "tools/calculators/FusionResidueCalculator.h"

#include "models/ProductionTarget.h"
#include "physics/Compound.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/reactions/FusionCompound.h"

FusionMasses FusionMassesOf(const C_fusion_compound& compound) {
  return {compound.GetProjectile().GetBareIonMass(), compound.GetTargetNucleus().GetBareIonMass(),
          compound.GetBareIonMass(), compound.GetQValue()};
}

// Each case inverts one relation, so all give the same E. With masses 50, 200 and 250 and Q =
// -150, E = 5 corresponds to Ecm 200, excitation 50, recoil 50 and residue energy 0.2.
double BeamEnergyFromQuantity(int quantity, double x, const FusionMasses& m) {
  const double Mp = m.projectile, Mt = m.target, Mcn = m.compound;
  switch (quantity) {
    case kCalcBeamEnergyPerNucleon:
      return x;
    case kCalcBeamEnergy:
      return x / Mp;
    case kCalcCmEnergy:  // Ecm = E Mp Mt / Mcn
      return Mcn * x / (Mt * Mp);
    case kCalcExcitationEnergy:  // E* = Ecm + Q
      return Mcn * (x - m.Q) / (Mt * Mp);
    case kCalcRecoilEnergy:  // Mp E - Ecm = Mp E (1 - Mt / Mcn)
      return x / Mp / (1 - Mt / Mcn);
    case kCalcResidueEnergy:  // the residue moves with the compound: E (Mp / Mcn)^2 per nucleon
      return x / ((Mp / Mcn) * (Mp / Mcn));
    default:
      return 0;
  }
}

// The order is that of FusionCalcQuantity. The recoil energy is beam energy minus Ecm: 250 - 200 =
// 50.
std::array<std::string, kFusionCalcQuantities> FusionCalcTexts(double E, double projectileMass,
                                                               const FusionTableValues& entrance) {
  const double Ecm = entrance[kFusionCmEnergy];
  return {FormatText("%.2f", E),
          FormatText("%.1f", projectileMass * E),
          FormatText("%.2f", Ecm),
          FormatText("%.2f", entrance[kFusionExcitationEnergy]),
          FormatText("%.1f", projectileMass * E - Ecm),
          FormatText("%.3f", entrance[kFusionResidueEnergy])};
}

std::string FusionReactionLine(const std::string& projectile, double E, const std::string& target,
                               const std::string& compound, const std::string& residue) {
  const std::string beam = E > 0 ? FormatText("%s(%.1f MeV/u) + ", projectile.c_str(), E)
                                 : FormatText("%s(0 MeV/u) + ", projectile.c_str());
  return beam + FormatText("%s -> ", target.c_str()) + FormatText("%s *  -> ", compound.c_str()) + residue;
}

// The old values must be read before the setters run, and the compound built after them. Without a
// target only the beam energy changes and compound_ stays empty.
ThinTargetSetup::ThinTargetSetup(double E) : energy_(GlobalProjectile.GetEnergy()) {
  Compound* target = ProductionTargetMaterial();
  if (target != nullptr) {
    unit_ = target->GetUnit();
    thickness_ = target->GetThickness();
    angle_ = target->GetAngle();
  }
  GlobalProjectile.SetEnergy(E);
  if (target == nullptr) return;
  target->SetAngle(0);
  target->SetThicknessInUnit(0.01, kMgCm2);
  compound_ = std::make_unique<C_fusion_compound>(GlobalProjectile, *target);
}

ThinTargetSetup::~ThinTargetSetup() {
  GlobalProjectile.SetEnergy(energy_);
  Compound* target = ProductionTargetMaterial();
  if (target == nullptr) return;
  target->SetAngle(angle_);
  // The saved thickness is a number in the saved unit, so both go back together.
  target->SetThicknessInUnit(thickness_, unit_);
}
