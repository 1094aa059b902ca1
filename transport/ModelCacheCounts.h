#pragma once
// The counters of the model caches that the setup panel shows beside the reaction: how many
// nuclei each cached model run of the current mechanism holds, so that a physicist sees what
// the next rate can reuse. A cache counts only when it exists, still fits the present reaction
// and settings, and holds at least one nucleus.

#include <string>
#include <vector>

struct ModelCacheCount {
  std::string label;  // "a-a", "fus", "FuFis", "EMfis", "AF lo", "AF mi", "AF hi", "secR"
  int count = 0;
};

// In the panel's order: the abrasion-ablation prefragments (mechanism 0), the fusion-evaporation
// nuclei (1), the fission fragments of the fusion-fission (2) or Coulomb-fission (3) calculator,
// those of each shown abrasion-fission region (4 to 6), then the secondary-reaction nuclei when
// secondary reactions are on (mechanisms 0 and 2 to 6).
std::vector<ModelCacheCount> ModelCacheCounts(int mechanism);
