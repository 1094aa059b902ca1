#pragma once
// The output of one fragment from the production target with secondary reactions: the five
// production curves against the target thickness for the fragment and summed over every
// calculated fragment, the ranges of beam and fragment, and the parent nuclei of the fragment
// with their multistep production probabilities for a map of the chart. Thicknesses [mg/cm2].

#include <array>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "models/Ccross.h"
#include "physics/Celement.h"
#include "physics/Cproj.h"
#include "settings/SecondaryReactionSettings.h"

class Compound;

// Total output, primary output, secondary output, the loss term, output without corrections.
inline constexpr int kTargetOutputCurves = 5;
using TargetOutputCurves = std::array<const distribution*, kTargetOutputCurves>;
extern const std::array<const char*, kTargetOutputCurves> kTargetOutputCurveNames;

struct TargetOutputInputs {
  Cproj projectile{1, 0, 1, 0.0, 0.0, 0};  // set by the caller
  Celement fragment;
  const Compound* target = nullptr;
  double thickness = 0;      // of the target [mg/cm2]
  int pointCount = 16;       // "NPsecondary_reactions"
  int nuclei = 0;            // nuclei of the calculation
  int square = 0;            // the calculation's "Square" count
  SecondaryReactionFilter filter;  // the area record of the mechanism
  TargetOutputCurves fragmentCurves{};
  TargetOutputCurves sumCurves{};
  const std::vector<Ccross>* parents = nullptr;  // the first entry is not shown
};

// x and y ranges of a pane.
struct PaneRanges {
  double xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
};

// A pair of mark lines; halfWidth 0: none.
struct MarkPair {
  double halfWidth = 0;
  double centre = 0;
};

struct ParentCell {
  int N = 0, Z = 0;
  double probability = 0;
};

struct TargetOutputPlot {
  PaneRanges fragmentPane, sumPane;
  double projectileRange = 0, fragmentRange = 0;  // at the beam's energy per nucleon [mg/cm2]
  MarkPair rangeMarks;                            // x marks at both ranges
  std::array<std::string, 3> header;
  // The parents' map (no cells: no second window).
  std::vector<ParentCell> parents;
  PaneRanges parentPane;
  std::array<std::string, 3> parentHeader;
  MarkPair filterX, filterY;  // the filter area when it is in use
};

// The probability of a parent entry is above this to be shown.
inline constexpr double kSmallestParentProbability = 1e-30;

TargetOutputPlot BuildTargetOutputPlot(const TargetOutputInputs& in);
