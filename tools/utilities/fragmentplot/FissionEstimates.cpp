/*
 * Estimates what two reaction products carry and lose: their excitation, the nuclei left after
 * evaporation, the pair's kinetic energy and the broadening of the first product.
 * EstimateFragmentExcitations sets the order: excitations go onto the reaction, the kinematics is
 * solved, both products are de-excited, and then the results are read back. The reaction object
 * holds that state between calls, so the TKE, the final-nucleus text and the broadening describe
 * whichever de-excitation ran last on it. The method for the total excitation comes from the
 * global MechanismOptions.fission.
 */
#include "tools/utilities/fragmentplot/FissionEstimates.h"

#include <algorithm>
#include <cmath>

#include "models/FragmentExcitation.h"
#include "models/LevelDensity.h"
#include "models/MomentumWidthModels.h"
#include "models/ProductDeexcitation.h"
#include "physics/FormatText.h"
#include "physics/Kinematics.h"
#include "physics/PhysicalConstants.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/reactions/FissionBarrier.h"
#include "physics/reactions/ReactionKinematics.h"
#include "settings/MechanismOptions.h"

namespace {

// The product's final nucleus after the cascade, the product itself before.
const Celement& FinalNucleus(const ReactionCinematique& reaction, int which) {
  const Celement* final = reaction.GetFinalNucleus(which);
  return final ? *final : static_cast<const Celement&>(reaction.GetProduct(which));
}

}  // namespace

double DissipatedFissionExcitation(const ReactionCinematique& reaction) {
  const int A = static_cast<int>(reaction.EntranceMassNumber());
  const int Z = static_cast<int>(reaction.EntranceCharge());
  // Leaves before the division by A below.
  if (A < 1) return 0;
  const double barrier = FissionBarrier(A, Z, 0, -1, -1, false);
  // For Z = 92, A = 236 the ratio Z^2/A is 35.86, which gives 3.53 * 1.61 = 5.7 MeV. For Z = 82, A
  // = 208 it is 32.3, below 34.25, and the term is cut to 0.
  const double deformation = std::max(3.53 * (double(Z) * Z / A - 34.25), 0.0);
  return std::max(reaction.CompoundExcitation() - barrier, 0.0) + deformation;
}

double FissionTotalExcitation(const ReactionCinematique& reaction, const Celement& C, const Celement& D) {
  const FissionSettings& settings = MechanismOptions.fission;
  if (settings.txeMethod != 1) return DissipatedFissionExcitation(reaction);
  const RelativElement& beam = reaction.GetBeam();
  const double Q = (beam.GetBareIonMass() - C.GetBareIonMass() - D.GetBareIonMass()) * kAtomicMassUnitMeV;
  // fQ plays the part of a temperature in E* = a T^2. With fQ = 1.5 MeV and a summed level density
  // of 24 per MeV the term is 54 MeV. Squaring drops the sign of Q, so a split that costs energy
  // also gets a positive term.
  const double fQ = settings.fractionF * Q;
  const double a = LevelDensityParameter(C, 0, false, false) + LevelDensityParameter(D, 0, false, false);
  return static_cast<double>(beam.GetExcitation()) + fQ * fQ * a;
}

double TkeFromCalculations(const ReactionCinematique& reaction) {
  double tke = 0;
  for (int which : {0, 1})
    tke += FinalNucleus(reaction, which).GetBareIonMass() *
           static_cast<double>(reaction.GetProductCm(which).GetEnergyPerNucleon());
  return tke;
}

std::string FinalNucleusText(const ReactionCinematique& reaction, int which) {
  std::string text = FinalNucleus(reaction, which).GetName(0);
  const double percent = reaction.GetSurvival(which) * 100;
  if (percent != 100 && percent > 0) text += FormatText(": %.1f%%", percent);
  return text;
}

FragmentEstimates EstimateFragmentExcitations(ReactionCinematique& reaction, bool fromSystematics, double manualC,
                                              double manualD) {
  FragmentEstimates e;
  const double beamEnergy = static_cast<double>(reaction.GetBeam().GetEnergyPerNucleon());
  if (fromSystematics) {
    // Clears what an earlier call left on the reaction and solves again, so the new split starts
    // from cold products and not from its own previous result.
    reaction.SetProductExcitations(0, 0);
    reaction.SetBeamEnergy(beamEnergy);
    const Celement& C = reaction.GetFragment();
    const Celement& D = reaction.GetResidue();
    SplitExcitationEnergy(&C, &D, FissionTotalExcitation(reaction, C, D), &e.excitationC, &e.excitationD);
  } else {
    e.excitationC = manualC;
    e.excitationD = manualD;
  }
  reaction.SetProductExcitations(e.excitationC, e.excitationD);
  // Setting the unchanged beam energy is what makes the kinematics follow the new excitations; it
  // has to come before the available energy is read and the products are de-excited.
  reaction.SetBeamEnergy(beamEnergy);
  e.qValue = reaction.AvailableEnergy();
  DeexciteReactionProduct(reaction, nullptr, 0);
  DeexciteReactionProduct(reaction, nullptr, 1);
  e.evaporatedC = reaction.GetMassLoss(0);
  e.evaporatedD = reaction.GetMassLoss(1);
  e.tke = TkeFromCalculations(reaction);
  return e;
}

EvaporationBroadening FissionEvaporationBroadening(const ReactionCinematique& reaction, double excitationC,
                                                   bool targetThickness) {
  EvaporationBroadening b;
  const Celement& C = reaction.GetFragment();
  const Celement& finalC = FinalNucleus(reaction, 0);
  // Before a de-excitation FinalNucleus returns C itself, so that case also ends here with zero
  // broadening.
  if (finalC.GetAInt() >= C.GetAInt()) return b;
  const RelativElement& beam = reaction.GetBeam();
  double E = static_cast<double>(beam.GetEnergyPerNucleon());
  if (targetThickness && reaction.GetMaterial()) {
    const Compound& material = *reaction.GetMaterial();
    E = EnergyAfterThickness(beam, E, material, material.GetThicknessInUnit(kMgCm2AlongBeam) / 2);
    // A beam stopped in the first half of the target keeps a tiny energy, so that the velocity
    // dividing below is not zero.
    if (E <= 0) E = 1e-5;
  }
  const double p = EvaporationMomentumWidth(C, finalC, excitationC);  // [MeV/c]
  b.energy = p * p / (finalC.GetBareIonMass() * kAtomicMassUnitMeV);
  const double betaP = BetaFromEnergy(EnergyFromMomentum(finalC, p, 0));
  // The factor 1000 turns radians into mrad: betaP = 0.002 against a beam beta of 0.2 gives about
  // 10 mrad.
  b.angle = 1000 * std::atan(betaP / BetaFromEnergy(E));
  return b;
}
