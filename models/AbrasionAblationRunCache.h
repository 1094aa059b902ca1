#pragma once
// The live abrasion-ablation runs of the cross-section route: one for projectile
// fragmentation, one for fusion residues, each with the snapshot of the reaction and settings
// it was made for. A run is made when a cross section is asked for and kept while its snapshot
// is current.

#include <array>
#include <memory>

#include "models/AbrasionAblation.h"
#include "models/ManagementAbrationAblation.h"
#include "models/ReactionSettingsSnapshot.h"

class AbrasionAblationRunCache final : public AbrasionAblationRuns {
 public:
  bool KeepRun(int kind, int Z) override;
  bool Run(win::HWND owner, const Celement& nucleus, int kind, int lowestZ) override;
  int LowestCalculatedZ(int kind) const override;
  void FillSnapshot(int kind) override;
  double FragmentCrossSection(int kind, int A, int Z) const override;

  // The kind's run (null when none is kept).
  const ManagementAbrationAblation* RunOf(int kind) const;
  // Whether the kind's kept run still fits the present reaction and settings (nothing refilled).
  bool IsRunCurrent(int kind);
  // Drops both runs.
  void Clear();

 private:
  struct Entry {
    std::unique_ptr<ManagementAbrationAblation> run;
    ReactionSettingsSnapshot snapshot;
  };
  Entry* EntryOf(int kind);
  const Entry* EntryOf(int kind) const;
  std::array<Entry, 2> entries_;
};

// The program's runs, installed into the cross-section route by CreateReactionModelObjects.
AbrasionAblationRunCache& AbrasionAblationResults();
