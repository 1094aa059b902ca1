#pragma once
// The records through which the plot commands and the plot-choice dialogs exchange a plot over
// a region of the chart of nuclides: which family of nuclides makes one chain (the plot type),
// along which quantity a chain runs (the axis), the range of chains, their parity, the
// calculation method and the dimension (curves or a cell map). The dialogs remember their last
// confirmed answers process-wide in CSPlotMemory.

#include <array>
#include <string>

// Plot types: the constant quantity of a chain, or a sum over chains.
enum CSPlotType {
  kPlotIsotopes = 0,     // Z = const
  kPlotIsobars = 1,      // A = const
  kPlotIsotones = 2,     // N = const
  kPlotIsospin = 3,      // N - Z = const
  kPlotIsospin2 = 4,     // N - 2Z = const
  kPlotMeanNOverZ = 5,   // <N>/Z per element
  kPlotSumOverZ = 6,     // sum(CS) per Z
  kPlotSumOverA = 7,     // sum(CS) per A
  kPlotSumOverN = 8,     // sum(CS) per N
};
inline constexpr int kPlotTypeCount = 9;
inline constexpr int kChainTypeCount = 5;  // types 0..4 are chains of nuclides

// Axes ("function of"): 0 Z, 1 A, 2 N, 3 N-Z, 4 N-2Z.
inline constexpr int kAxisCount = 5;

// What a plot type asks for.
struct CSPlotTypeRule {
  const char* label;  // the constant quantity's name in texts
  int lowest;         // accepted range of its value
  int highest;
  int defaultAxis;
};
const CSPlotTypeRule& PlotTypeRule(int type);

// Whether the type is a chain of nuclides (0..4) rather than a summary per chain (5..8).
inline bool IsChainType(int type) { return type >= 0 && type < kChainTypeCount; }

// The caller's choice: words 0 plot type, 1 axis, 2 marker (kHideAxisChoice asks the dialog to
// hide the axis choice).
using CSPlotChoice = std::array<int, 3>;
enum CSPlotChoiceWord { kChoiceType = 0, kChoiceAxis = 1, kChoiceMarker = 2 };
inline constexpr int kHideAxisChoice = -777;

// The caller's request: words 0..3 and 13 belong to the dialog family, 4..12 to the dialogs
// derived from it.
using CSPlotRequest = std::array<int, 14>;
enum CSPlotRequestWord {
  kRequestLower = 0,             // lower (or single) value of the constant quantity
  kRequestUpper = 1,             // upper value
  kRequestMethod = 2,            // entry of the method list
  kRequestParity = 3,            // 0 all, 1 odd, 2 even chains
  kRequestMode = 4,              // abrasion-fission region, Coulomb-fission mode
  kRequestItem = 5,              // fission-fragment property 0..7
  kRequestBothFragments = 6,     // 0 one fragment, 1 the sum of both
  kRequestInitial = 7,           // 0 final (after de-excitation), 1 initial cross sections
  kRequestEnergyDependence = 8,  // 1 excitation function, 0 fixed energy
  kRequestOneBarn = 9,           // the fusion cross section is taken as 1 barn
  kRequestResidual = 10,         // residual excitation function
  kRequestVariable = 11,         // variable of the excitation function 0..4
  kRequestFile = 12,             // write the excitation-function file
  kRequestNoAllMethods = 13,     // kNoAllMethods: the caller wants no "All methods" entry
};
inline constexpr int kNoAllMethods = 777;

enum CSPlotParity { kParityAll = 0, kParityOdd = 1, kParityEven = 2 };

// Last confirmed answers of the dialog family, for the whole process.
struct CSPlotMemoryRecord {
  static constexpr int kSettingFragmentLower = -777;  // stands for the Z of the setting fragment
  static constexpr int kSettingFragmentUpper = 1000;

  int plotType = 0;
  int axis = 0;
  int lower = kSettingFragmentLower;
  int upper = kSettingFragmentUpper;
  int method = 0;
  int parity = 0;
  int Dimension = 0;  // 0 curves, 1 a cell map of the chart; written at every change
};
extern CSPlotMemoryRecord CSPlotMemory;
// Back to the values at start (tests).
void ResetCSPlotMemory();

// Method lists: kind 0 projectile fragmentation, 1 fusion residues, any other one blank entry.
inline constexpr int kFragmentationMethods = 0;
inline constexpr int kFusionResidueMethods = 1;
// The method the list proposes for several chains or a map: 4 for fragmentation, else 0.
int DefaultMethodOfKind(int kind);
