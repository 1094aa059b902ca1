#include "dialogs/models/settings/CalculatedCrossSectionCopy.h"

#include "models/AbraAbla.h"
#include "models/AbrasionAblationRunCache.h"
#include "models/CSfile.h"
#include "models/FissionRunObjects.h"
#include "physics/Globals.h"

namespace {

// The abrasion-ablation run of projectile fragmentation (0) or fusion residues (1) that is
// kept and still current.
ManagementAbrationAblation* KeptRun(int mechanism) {
  AbrasionAblationRunCache& cache = AbrasionAblationResults();
  if (!cache.KeepRun(mechanism, cache.LowestCalculatedZ(mechanism))) return nullptr;
  // The walk over the results moves the run's cursor only.
  return const_cast<ManagementAbrationAblation*>(cache.RunOf(mechanism));
}

// The fission calculator of the mechanism when its snapshot is still current.
FissionCS* CurrentFissionTable(int mechanism) {
  FissionRun* run = FissionRunOfMechanism(mechanism);
  if (!run || !run->calculator || !run->snapshot) return nullptr;
  return run->snapshot->IsCurrent(run->calculator.get(), false) ? run->calculator.get() : nullptr;
}

// Calls visit(Z, N, crossSection) for every kept result; false when there is none.
template <class Visit>
bool ForEachCalculatedCrossSection(int mechanism, Visit visit) {
  if (mechanism == 0 || mechanism == 1) {
    ManagementAbrationAblation* run = KeptRun(mechanism);
    if (!run) return false;
    for (AbraAbla* result = run->First(); result; result = run->Next())
      if (!visit(result->GetZ(), result->GetN(), result->residualCrossSection)) return true;
    return true;
  }
  FissionCS* table = CurrentFissionTable(mechanism);
  if (!table) return false;
  for (int N = 2; N <= GlobalProjectile.GetN() - 2; ++N)
    for (int Z = 2; Z <= GlobalProjectile.GetZ() - 2; ++Z)
      if (const double yield = table->FissionYield(Z, N, false); yield > 0 && !visit(Z, N, yield)) return true;
  return true;
}

}  // namespace

bool HasCalculatedCrossSections(int mechanism) {
  bool any = false;
  ForEachCalculatedCrossSection(mechanism, [&any](int, int, double) {
    any = true;
    return false;  // one is enough
  });
  return any;
}

int CopyCalculatedCrossSections(CSfile& list, int mechanism) {
  int added = 0;
  ForEachCalculatedCrossSection(mechanism, [&](int Z, int N, double crossSection) {
    list.AddRow(Celement(Z, N), crossSection, 0.0, mechanism);
    ++added;
    return true;
  });
  return added;
}
