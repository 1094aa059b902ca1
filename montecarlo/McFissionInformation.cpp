/*
 * Runs the Monte Carlo kinematics for one fragment to learn whether it has a partner, and copies
 * the outcome into plain values for display. CheckConjugateFissionFragment must fill the record
 * first, since FissionInformationOf reads the same Monte Carlo cell. The global reaction mechanism
 * is switched during the check and put back on each way out.
 */
#include "montecarlo/McFissionInformation.h"

#include "models/CSfile.h"
#include "physics/Cproj.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "separator/CalcBlock.h"
#include "settings/MechanismOptions.h"
#include "transport/MatrixKinem.h"
#include "transport/TargetStep.h"
#include "transport/TransportCrossSections.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr int kFusionFission = 2;
constexpr int kLastFission = 6;
constexpr int kTwoBody = 7;

}  // namespace

double CheckConjugateFissionFragment(MatrixKinem& record, const Ccalc& nucleus, int mechanism, double& crossSection) {
  crossSection = 0;
  if (mechanism < kFusionFission || mechanism > kTwoBody) return 0;
  const int savedMechanism = MechanismOptions.reaction;
  MechanismOptions.reaction = mechanism;
  // Works on a copy, so the caller's nucleus keeps its own results while the cross sections are
  // calculated.
  Ccalc product(nucleus);
  CalcCrossSectionsForMechanism(product, mechanism);
  crossSection = product.GetResult(kColumnCrossSectionTarget);

  const double E = GlobalProjectile.GetEnergy();
  double energy = E;
  FissioningSource source;
  // Two-body reactions skip this: their source nucleus stays unset and the projectile energy is
  // used. For fusion-fission without a fill energy, the projectile's beta is scaled by the mass
  // ratio: beta 0.12 with masses 40 and 240 gives 0.02.
  if (mechanism <= kLastFission) {
    source = FissioningSourceFor(mechanism, product, E);
    // Without a source there is no partner, but crossSection already holds its value.
    if (source.nucleus == nullptr) {
      MechanismOptions.reaction = savedMechanism;
      return 0;
    }
    if (source.fillEnergy > 0)
      energy = source.fillEnergy;
    else if (mechanism == kFusionFission)
      energy = EnergyFromBeta(BetaFromEnergy(E) * GlobalProjectile.GetBareIonMass() / source.nucleus->GetBareIonMass());
  }
  DifCcross* differential = nullptr;
  if (const int row = UserCrossSectionList.IndexOf(product, mechanism); row >= 0)
    differential = UserCrossSectionList.GetDifCross(row);
  const double filled =
      record.Fill(product, source.nucleus, differential, energy, source.excitation, true, kKinemMonteCarlo);
  MechanismOptions.reaction = savedMechanism;
  return filled > 0 ? 1.0 : 0.0;
}

McFissionInformation FissionInformationOf(const MatrixKinem& record, double crossSection) {
  McFissionInformation info;
  info.hasFissileNucleus = record.IsFission();
  info.source = record.GetSourceNucleus().GetName(0);
  info.primary = record.GetPrimaryFragment().GetName(0);
  info.partner = record.GetPartner().GetName(0);
  info.fragment = record.GetObservedFragment().GetName(0);
  info.sourceExcitation = record.GetReactionExcitation();
  info.primaryExcitation = record.GetFragmentExcitation();
  info.partnerExcitation = record.GetPartnerExcitation();
  const MatrixKinemCell& cell = record.Cell(kKinemMonteCarlo);
  info.maxLabAngle = cell.maxLabAngle;
  info.energyMax = cell.highestEnergy;
  info.energyMin = cell.lowestEnergy;
  info.sourceEnergy = cell.fillEnergy;
  info.crossSection = crossSection;
  return info;
}
