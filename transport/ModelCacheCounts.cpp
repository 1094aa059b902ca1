#include "transport/ModelCacheCounts.h"

#include "models/AbrasionAblationRunCache.h"
#include "models/FissionRunObjects.h"
#include "settings/MechanismOptions.h"
#include "transport/RunState.h"
#include "transport/SecondaryReactionTables.h"

namespace {

// Nodes of the kept abrasion-ablation run of a kind while its snapshot still fits.
int AbrasionAblationCount(int kind) {
  const ManagementAbrationAblation* run = AbrasionAblationResults().RunOf(kind);
  return run && AbrasionAblationResults().IsRunCurrent(kind) ? run->NodeCount() : 0;
}

int FissionCount(const FissionRun& run) {
  if (!run.calculator || !run.snapshot || !run.snapshot->IsCurrent(run.calculator.get(), false)) return 0;
  return run.calculator->GetFragmentCount();
}

bool IsAbrasionFission(int mechanism) { return mechanism >= 4 && mechanism <= 6; }

}  // namespace

std::vector<ModelCacheCount> ModelCacheCounts(int mechanism) {
  std::vector<ModelCacheCount> counts;
  const auto add = [&counts](const char* label, int count) {
    if (count > 0) counts.push_back({label, count});
  };
  if (mechanism == 0) add("a-a", AbrasionAblationCount(kRunFragmentation));
  if (mechanism == 1) add("fus", AbrasionAblationCount(kRunFusionResidue));
  if (mechanism == 3) add("EMfis", FissionCount(FissionRuns.coulombFission));
  if (mechanism == 2) add("FuFis", FissionCount(FissionRuns.fusionFission));
  if (IsAbrasionFission(mechanism)) {
    static constexpr const char* kRegionLabels[kAbrasionFissionRegionCount] = {"AF lo", "AF mi", "AF hi"};
    for (int region = 0; region < kAbrasionFissionRegionCount; ++region)
      if ((MechanismOptions.abrasionFissionRegions >> region) & 1)
        add(kRegionLabels[region], FissionCount(FissionRuns.abrasionFission[static_cast<std::size_t>(region)]));
  }
  const bool secondaryMechanism = mechanism == 0 || (mechanism >= 2 && mechanism <= 6);
  if (SecondaryReactionsOn && secondaryMechanism && SecondaryReactionTable)
    add("secR", SecondaryReactionTable->GetLastIndex() + 1);
  return counts;
}
