#pragma once
// The five cell maps of the target-wedge optimisation ("Intensity", "Purity", "log10(I)*P",
// "Combined", "Total Rate") and their three header lines, described without windows.

#include <array>
#include <string>
#include <vector>

struct TargetWedgeResults;
struct TwoWedgeSettingsRecord;

struct TargetWedgeMap {
  std::string title;  // "<x> & <y> plot: <map>"
  std::vector<double> x, halfX, y, halfY, values;  // one cell per grid point; -777 is not drawn
  double xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
  std::string xTitle, yTitle;
  double markX = 0, markHalfX = 0, markY = 0, markHalfY = 0;  // around the map's maximum
  bool positiveScale = false;  // cells of 0 or less do not count for the colours (total rate)
  std::array<std::string, 3> header;
};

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

// The maps of a grid with rates, none otherwise (or after an abort).
std::vector<TargetWedgeMap> BuildTargetWedgeMaps(const TargetWedgeResults& results,
                                                 const std::array<std::string, 3>& header);
