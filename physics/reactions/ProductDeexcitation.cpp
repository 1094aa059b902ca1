// De-excitation of an excited reaction product by the evaporation cascade, and the velocity
// ratio of a fragment leaving a reaction at a laboratory angle.
#include <cmath>
#include <memory>

#include "documents/settings/EvaporationSettings.h"
#include "models/AbraAbla.h"
#include "models/ManagementAbrationAblation.h"
#include "physics/reactions/ReactionKinematics.h"
#include "physics/reactions/ReactionProducts.h"

namespace {

// Half width of the excitation window of the cascade, in units of sqrt(E*) [sqrt(MeV)].
constexpr double kWindowPerRootExcitation = 1.18;

// The evaporation settings of a product de-excitation: one neutron, two neutrons, one proton
// and alpha emission, with tunnelling barriers in automatic mode.
void SetProductEvaporationSettings(double excitation) {
  SetInternalRunEvaporationSettings({1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0});
  EvaporationSettings.pointCount = excitation <= 100 ? 16 : 8;
}

}  // namespace

const Celement* DeexciteReactionProduct(ReactionCinematique& reaction, const void* parentWindow,
                                        int which) {
  const RelativElement& product = which == 0 ? reaction.fragment_ : reaction.residue_;
  std::unique_ptr<Celement>& final = which == 0 ? reaction.fragmentFinal_ : reaction.residueFinal_;
  double& survival = which == 0 ? reaction.fragmentSurvival_ : reaction.residueSurvival_;
  double& massLoss = which == 0 ? reaction.fragmentMassLoss_ : reaction.residueMassLoss_;

  final = std::make_unique<Celement>(product);
  survival = 1.0;
  massLoss = 0;
  const double excitation = static_cast<double>(product.GetExcitation());
  if (excitation <= 0 || product.GetZ() <= 0) return final.get();

  // The caller's settings come back when the cascade is done, by any exit.
  const EvaporationSettingsGuard keepSettings(EvaporationSettings);
  SetProductEvaporationSettings(excitation);
  const double halfWindow = kWindowPerRootExcitation * std::sqrt(excitation);
  ManagementAbrationAblation cascade(product, {.owner = const_cast<void*>(parentWindow),
                                               .runMode = kRunFusion,
                                               .excitationLow = excitation - halfWindow,
                                               .excitationHigh = excitation + halfWindow,
                                               .initialCrossSection = 1.0,
                                               .inspected = &product});
  survival = cascade.ResidueStatistics();
  massLoss = cascade.GetMeanEvaporatedNucleons();
  if (const AbraAbla* mostProbable = cascade.Cursor())
    final = std::make_unique<Celement>(mostProbable->GetZ(), mostProbable->GetN());
  return final.get();
}

double ReactionVelocityRatio(double energyPerNucleon, const Celement& beam, const Celement& target,
                             const Celement& fragment, const Celement& residue, double labAngle) {
  if (labAngle == 0) {
    const ReactionCinematique reaction(energyPerNucleon, beam, 0, target, 0, fragment, 0, residue,
                                       0, false);
    const long double beamBeta = reaction.GetBeam().GetBeta();
    if (beamBeta <= 0) return 1.0;
    return static_cast<double>(reaction.GetFragment().GetBeta() / beamBeta);
  }
  const ReactionCinematiqueDistribution reaction(energyPerNucleon, beam, target, fragment, residue,
                                                 0, 0, 0, 0, false);
  return reaction.VelocityRatioAtLabAngle(labAngle);
}
