#include "models/AbrasionAblationRunCache.h"

#include "physics/EscapeKeyCheck.h"

AbrasionAblationRunCache::Entry* AbrasionAblationRunCache::EntryOf(int kind) {
  return kind == kRunFragmentation || kind == kRunFusionResidue
             ? &entries_[static_cast<std::size_t>(kind)]
             : nullptr;
}

const AbrasionAblationRunCache::Entry* AbrasionAblationRunCache::EntryOf(int kind) const {
  return const_cast<AbrasionAblationRunCache*>(this)->EntryOf(kind);
}

bool AbrasionAblationRunCache::KeepRun(int kind, int Z) {
  Entry* entry = EntryOf(kind);
  if (!entry || !entry->run) return false;
  if (!entry->snapshot.IsCurrent(true) || entry->run->LowestZ() > Z) entry->run.reset();
  return entry->run != nullptr;
}

bool AbrasionAblationRunCache::Run(win::HWND owner, const Celement& nucleus, int kind,
                                   int lowestZ) {
  Entry* entry = EntryOf(kind);
  if (!entry) return false;
  entry->run.reset();
  // The fusion route takes the compound nucleus's state from the fusion of the beam in the
  // target; the prefragments find theirs themselves.
  entry->run = std::make_unique<ManagementAbrationAblation>(
      nucleus, AbrasionAblationRunArguments{.owner = owner,
                                            .runMode = kind,
                                            .lowestZ = lowestZ,
                                            .initialCrossSection = kInitialStateFromFusion});
  return !StopRequested;
}

int AbrasionAblationRunCache::LowestCalculatedZ(int kind) const {
  const Entry* entry = EntryOf(kind);
  return entry && entry->run ? entry->run->LowestZ() : 0;
}

void AbrasionAblationRunCache::FillSnapshot(int kind) {
  if (Entry* entry = EntryOf(kind)) entry->snapshot.Fill();
}

double AbrasionAblationRunCache::FragmentCrossSection(int kind, int A, int Z) const {
  const Entry* entry = EntryOf(kind);
  return entry && entry->run ? entry->run->FragmentCrossSection(A, Z) : 0.0;
}

const ManagementAbrationAblation* AbrasionAblationRunCache::RunOf(int kind) const {
  const Entry* entry = EntryOf(kind);
  return entry ? entry->run.get() : nullptr;
}

bool AbrasionAblationRunCache::IsRunCurrent(int kind) {
  Entry* entry = EntryOf(kind);
  return entry && entry->run && entry->snapshot.IsCurrent(false);
}

void AbrasionAblationRunCache::Clear() {
  for (Entry& entry : entries_) entry = {};
}

AbrasionAblationRunCache& AbrasionAblationResults() {
  static AbrasionAblationRunCache cache;
  return cache;
}
