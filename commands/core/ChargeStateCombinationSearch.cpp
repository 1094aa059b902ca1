#include "commands/core/ChargeStateCombinationSearch.h"

#include <memory>

#include "commands/core/SearchGuards.h"
#include "commands/core/SearchState.h"
#include "numerics/ScopedValue.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "platform/win/Progress.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/CalcBlock.h"
#include "settings/MechanismOptions.h"
#include "transport/CalcListOperations.h"
#include "transport/ChargeStateWalk.h"
#include "transport/EnergyWindows.h"
#include "transport/TransportCrossSections.h"
#include "transport/RunState.h"
#include "transport/SettingFragmentTuning.h"
#include "transport/TransportDriver.h"

namespace {

// A complete combination: its row reset, the probabilities of the chosen states written where
// the transport reads them, transported; the best kept (an equal rate keeps the earlier one).
void TransportLeaf(Ccalc& record, const ChargeStateWalkArrays& arrays, BestCombination& best,
                   const CombinationTransport& transport) {
  if (PollStopRequest()) return;
  record.SetResult(kColumnRate, 0.0);
  record.SetResult(kColumnTotalTransmission, 0.0);
  for (int i = kColumnEnergyAfterTarget; i < record.GetColumnCount(); ++i) record.SetResult(i, 1.0);
  for (int level = 0; level < MechanismOptions.GetSectionCount(); ++level) {
    const double p = arrays.stageProbabilities[static_cast<std::size_t>(level)];
    const BLOCK* layer = arrays.stageBlocks[static_cast<std::size_t>(level)];
    if (p != 1.0 && layer != nullptr) record.SetResult(layer->GetFirstColumn() + kColumnChargeRatio, p);
  }
  best.transports += 1;
  if (transport(record) && record.GetResult(kColumnRate) > best.rate) {
    best.rate = record.GetResult(kColumnRate);
    best.record = record;
  }
  ClearAllCalculations();
}

}  // namespace

bool TransportCombination(Ccalc& record) {
  SettingFragment.Assign(record);
  CalcSettingFragmentTransport();
  return RunTransport(record, false);
}

void SearchChargeStateCombinations(int level, Ccalc& record, double energy,
                                   ChargeStateWalkArrays& arrays, BLOCK* start, double product,
                                   win::Progress* gauge, BestCombination& best,
                                   const CombinationTransport& transport) {
  const int sections = MechanismOptions.GetSectionCount();
  if (level >= sections && level > 0) {
    TransportLeaf(record, arrays, best, transport);
    return;
  }
  // Level-by-level evolution starts a fragment fully stripped behind the target. A deeper
  // section starts from the charge chosen for the section before, as the transport's walk of the
  // charge-state combinations does (this search shares that walk): the ion enters a section in
  // the charge it left the previous one with, and behind a thin layer, far from equilibrium, its
  // fractions depend on that charge. Starting every section fully stripped would make the search
  // and the transport rate the same combination differently.
  const SectionChargeRow section = ChargeStateRowOfSection(level, record, energy, arrays, start, 0);
  if (section.stopped) return;

  const int Z = record.GetZ();
  const bool beam = record.GetBeamFlag() != 0;
  const double* row = arrays.stageFractions.data() + static_cast<std::size_t>(level) * Z;
  auto& chosen = arrays.stageProbabilities[static_cast<std::size_t>(level)];
  for (int u = 0; u < Z && !StopRequested; ++u) {
    if (level == 0 && gauge != nullptr) gauge->SetPercent(200 * u / Z);
    const double next = product * row[u];
    const bool accepted = AcceptsChargeState(next, row[u], beam);
    record.SetStageCharge(level, Z - u);
    chosen = accepted ? row[u] : 0.0;
    if (accepted) {
      SearchChargeStateCombinations(level + 1, record, section.energy, arrays, section.end, next,
                                    gauge, best, transport);
    }
  }
}

double OptimizeChargeStateCombination(win::HWND, Creglage& nucleus, bool forceGauge,
                                      const CombinationTransport& transport) {
  const ChargeStateSettingsGuard settings;
  MechanismOptions.chargeStateOption = 1;
  SettingFragment.Assign(nucleus);
  Ccalc& record = ScratchCalc;
  record.AssignState(SettingFragment);
  CopyOrCalcCrossSections(record);  // every leaf's rate rests on them

  const int sections = MechanismOptions.GetSectionCount();
  ChargeStateWalkArrays arrays(record.GetZ(), sections);
  std::unique_ptr<win::Progress> gauge;
  if (OptimumTargetMode == kOptimumTargetInteractive || forceGauge) {
    gauge = std::make_unique<win::Progress>(
        FormatText("%s charge state optimization", nucleus.GetName(0).c_str()));
  }

  double low = 0.0;
  double high = 0.0;
  double mean = 0.0;
  double midTarget = 0.0;
  FragmentEnergyWindowInTarget(record, low, high, mean, midTarget, true);

  BestCombination best;
  ClearAllCalculations();
  {
    const ScopedValue<bool> running(ChargeOptimizationRunning, true);
    SearchChargeStateCombinations(0, record, 0.5 * (low + high), arrays, LineStripper(), 1.0,
                                  gauge.get(), best, transport);
  }
  if (best.rate > 0) nucleus.Assign(best.record);
  return best.rate;
}
