#pragma once
// The five cell maps of the target-wedge optimisation ("Intensity", "Purity", "log10(I)*P",
// "Combined", "Total Rate") and their three header lines, described without windows.

#include <array>
#include <string>
#include <vector>

#include "commands/core/GridCellMap.h"

struct TargetWedgeResults;
struct TwoWedgeSettingsRecord;

// What the header lines tell besides the grid.
struct TargetWedgeHeaderFacts {
  std::string reaction;       // "T & W optimization: <projectile> +<target> -> <fragment>"
  bool chargeStatesPerPoint = false;
  std::string letters;        // the type letters of the line after the stripper
  double momentumAcceptance = 0.0;  // [%]
  bool secondaryReactions = false;
  std::string wedgeName;      // wedge 1's; empty: "no"
  std::string keepBlockName;  // empty: no block keeps its tuning
  double keepBlockBrho = 0.0; // [Tm]
};
std::array<std::string, 3> TargetWedgeHeader(const TargetWedgeResults& results, const TwoWedgeSettingsRecord& record,
                                             const TargetWedgeHeaderFacts& facts);

// The maps (titled "<x> & <y> plot: <map>", marked around their maximum) of a grid with rates, none otherwise (or after an abort).
std::vector<GridCellMap> BuildTargetWedgeMaps(const TargetWedgeResults& results,
                                                 const std::array<std::string, 3>& header);
