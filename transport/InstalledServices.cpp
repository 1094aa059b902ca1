#include "transport/InstalledServices.h"

#include "separator/CalcBlock.h"
#include "separator/TransportServices.h"
#include "transport/FissionPartnerSearch.h"
#include "transport/RunState.h"
#include "transport/SecondaryTargetLists.h"
#include "transport/SettingFragmentTuning.h"
#include "transport/TargetStep.h"

void InstallTransportServices() {
  InstallSettingFragmentServices();
  InstallFissioningSourceProvider([](int mechanism, const Ccalc&, double E) {
    return FissioningSourceOfMechanism(mechanism, E);
  });
  InstallFissionPartnerSearch(SearchFissionPartner);
  TransportServices.scratchEnergyAfterTarget = [] {
    return EnergyWithSpread{ScratchCalc.GetResult(kColumnEnergyAfterTarget),
                            ScratchCalc.GetResult(kColumnEnergyDeviation)};
  };
  TransportServices.findSecondaryReaction =
      [](int target, const Creglage& nuclide) -> std::optional<SecondaryReactionEnergies> {
    if (target < 0 || target >= kSecondaryTargetCount) return std::nullopt;
    D2calc* product = FindD2calc(SecondaryProducts[static_cast<std::size_t>(target)], nuclide);
    if (product == nullptr) return std::nullopt;
    if (product->GetMainParent() == nullptr) product->BuildMatrix(false);
    SecondaryReactionEnergies energies;
    if (const P2D* main = product->GetMainParent(); main != nullptr && main->parent != nullptr) {
      energies.primary = *main->parent;
      energies.primaryEnergy = {main->parent->energyAfterTarget, main->parent->energyDeviation};
    }
    energies.productEnergy = {product->GetEnergy(), product->GetEnergySpread()};
    return energies;
  };
}
