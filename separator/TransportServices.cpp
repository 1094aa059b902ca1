#include "separator/TransportServices.h"

#include "physics/Globals.h"
#include "platform/win/Hook.h"

TransportServicesRecord TransportServices;

namespace {

// The transmission engine fills the record in at start; listed with the program's hooks.
const HookCheck settingFragmentTransportCheck("transport of the setting fragment",
                                              [] { return static_cast<bool>(TransportServices.transportSettingFragment); });
const HookCheck scratchEnergyCheck("energies of the scratch record",
                                   [] { return static_cast<bool>(TransportServices.scratchEnergyAfterTarget); });
const HookCheck secondaryReactionCheck("secondary-reaction records",
                                       [] { return static_cast<bool>(TransportServices.findSecondaryReaction); });
const HookCheck beamAtBlockCheck("beam of the setting fragment at a block",
                                 [] { return static_cast<bool>(TransportServices.settingFragmentBeamAt); });

}  // namespace

double TransportSettingFragment() {
  if (!TransportServices.transportSettingFragment) return kNoProductionMomentum;
  return TransportServices.transportSettingFragment();
}

std::optional<EnergyWithSpread> SettingFragmentRunEnergies(const Creglage& nuclide) {
  if (!TransportServices.transportSettingFragment || !TransportServices.scratchEnergyAfterTarget) {
    return std::nullopt;
  }
  const Creglage saved(SettingFragment);
  SettingFragment.Assign(nuclide);
  const double p = TransportSettingFragment();
  std::optional<EnergyWithSpread> result;
  if (p > -776.0) result = TransportServices.scratchEnergyAfterTarget();
  SettingFragment.Assign(saved);
  return result;
}

void ResetTransportServices() { TransportServices = {}; }
