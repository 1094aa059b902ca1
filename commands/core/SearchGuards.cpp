#include "commands/core/SearchGuards.h"

#include <algorithm>

#include "models/AbrasionAblation.h"
#include "models/ProductionTarget.h"
#include "physics/Globals.h"
#include "separator/BlockCible.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWalk.h"
#include "settings/DistributionSizes.h"
#include "settings/MechanismOptions.h"
#include "transport/SecondaryReactionsCalculation.h"

std::vector<BLOCK_Optic*> SectionStartsFromStripper() {
  std::vector<BLOCK_Optic*> starts;
  for (BLOCK* b = FindNextSectionStart(NextActiveBlock(LineStripper()), true);
       b != nullptr && !IsBehindFaradayCup(b); b = FindNextSectionStart(NextActiveBlock(b), true)) {
    if (auto* optic = dynamic_cast<BLOCK_Optic*>(b)) starts.push_back(optic);
  }
  return starts;
}

SectionStartsGuard::SectionStartsGuard() : blocks_(SectionStartsFromStripper()) {
  for (BLOCK_Optic* b : blocks_) {
    outer_.push_back({b->GetSavedTuning(), b->GetSavedZmQ()});
    b->SaveTuning();
    b->SaveZmQ();
  }
}

SectionStartsGuard::~SectionStartsGuard() {
  for (BLOCK_Optic* b : blocks_) b->RestoreZmQ();
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    blocks_[i]->RestoreTuning();
    blocks_[i]->SetSavedTuning(outer_[i].tuning);
    blocks_[i]->SetSavedZmQ(outer_[i].zmq);
  }
}

ChargeStateSettingsGuard::ChargeStateSettingsGuard()
    : sectionElectrons_(MechanismOptions.sectionElectrons),
      chargeStateOption_(MechanismOptions.chargeStateOption),
      settingFragment_(SettingFragment) {}

ChargeStateSettingsGuard::~ChargeStateSettingsGuard() {
  SettingFragment = settingFragment_;
  if (keepChargeStates_) return;
  MechanismOptions.chargeStateOption = chargeStateOption_;
  MechanismOptions.sectionElectrons = sectionElectrons_;
}

TargetAndStripperGuard::TargetAndStripperGuard()
    : target_(BlockLine.target->GetMaterial()), stripper_(BlockLine.stripper->GetMaterial()) {}

GasGuard::GasGuard(BLOCK_GFS& dipole)
    : dipole_(dipole), pressure_(dipole.GetPressure()), gasFill_(dipole.GetGasFill()) {}

GasGuard::~GasGuard() {
  dipole_.SetGasMode(gasFill_);
  dipole_.SetPressure(pressure_);
}

namespace {
int keeperDepth = 0;
constexpr int kSearchSecondaryReactionPoints = 64;
}  // namespace

SearchSecondaryReactions::SearchSecondaryReactions(const Celement& upper, const Celement& lower)
    : points_(DistributionSizes.secondaryReactions,
              std::max(DistributionSizes.secondaryReactions, kSearchSecondaryReactionPoints)),
      batchTable_(UseBatchSecondaryReactionTable, true) {
  const Compound* material = ProductionTargetMaterial();
  if (material == nullptr || BatchSecondaryReactionTable == nullptr) return;
  AbrasionRange.AbrasionLastZ = AbrasionRange.LastZValue = lower.GetZ();
  int rows = 0;
  SecondaryReactionsCalculation(*BatchSecondaryReactionTable, nullptr, *material, kSecondaryArea, rows, &upper,
                                &lower);
}

ResultListKeeper::ResultListKeeper() : outermost_(keeperDepth++ == 0) {
  if (outermost_) SwapWithTheLists();
}

ResultListKeeper::~ResultListKeeper() {
  --keeperDepth;
  if (outermost_) SwapWithTheLists();  // the command's own records leave with the kept lists
}

void ResultListKeeper::SwapWithTheLists() {
  CalcList.Swap(kept_);
  IsomerList.records.swap(keptIsomers_.records);
  SecondaryArrivals.swap(keptArrivals_);
  SecondaryProducts.swap(keptProducts_);
}
