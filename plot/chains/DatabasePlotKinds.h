#pragma once
// The five uses of the database-plot dialog (resource 18333): the property plots, the
// fission-barrier chains, the half-life maps of the database and systematics, of the
// alpha-decay models and of the spontaneous-fission formulas. Each kind has its list texts,
// its check-box text and its remembered answers; the request words that the dialog adds to
// those of its bases.

#include <array>
#include <string>
#include <vector>

#include "plot/chains/PlotChoice.h"

enum DatabasePlotKind {
  kDatabasePlotProperties = 0,
  kDatabasePlotBarriers = 1,
  kDatabasePlotHalfLives = 2,
  kDatabasePlotAlphaDecay = 3,
  kDatabasePlotFission = 4,
};
inline constexpr int kDatabasePlotKinds = 5;
inline constexpr int kDatabasePlotResource = 18333;

// Request words after the four of the bases.
enum DatabasePlotRequestWord {
  kDbRequestDifference = 4,    // 1 difference of two data sets (half-lives: the second list)
  kDbRequestFirstSet = 5,      // entry of the first list
  kDbRequestSecondSet = 6,     // entry of the second list
  kDbRequestCheckBox = 7,      // 1 checked; kDbCheckBoxHidden hides it
  kDbRequestDecayFilter = 8,   // 0 all modes; k > 0 decay-mode code k - 1
  kDbRequestColourSource = 9,  // 0 internal values, 1 the external ISO and ISOLIST files
};
inline constexpr int kDbCheckBoxHidden = -777;

struct DatabasePlotTexts {
  std::vector<std::string> firstList;   // without "All methods"
  std::vector<std::string> secondList;
  const char* checkBox;
  const char* oneSetRadio;
  const char* differenceRadio;
};
const DatabasePlotTexts& DatabasePlotTextsOf(int kind);

// "All modes" and the nineteen decay-mode names of the codes 0..18.
const std::vector<std::string>& DecayModeFilterEntries();

// Remembered answers of each kind and the shared colour source (process-wide).
struct DatabasePlotMemoryRecord {
  std::array<int, kDatabasePlotKinds> difference{0, 0, 0, 0, 0};
  std::array<int, kDatabasePlotKinds> firstSet{0, 0, 0, 0, 0};
  std::array<int, kDatabasePlotKinds> secondSet{2, 2, 1, 1, 1};
  std::array<int, kDatabasePlotKinds> checkBox{1, 0, 0, 0, 0};
  std::array<int, kDatabasePlotKinds> decayFilter{0, 0, 0, 0, 0};
  int colourSource = 0;
};
extern DatabasePlotMemoryRecord DatabasePlotMemory;

// Whether "All methods" ends a list: the first list only for one chain (lower not below
// upper) in one dimension outside the difference mode; for the half-lives the second list
// under the same rule but in the difference mode (which selects that list).
bool FirstListOffersAllMethods(int kind, const CSPlotRequest& request, int dimension);
bool SecondListOffersAllMethods(int kind, const CSPlotRequest& request, int dimension);

// The map builder's request from the dialog's answers and the data sets of the command
// (words 5 and 6 index them; the entry after the last is "All methods"). The nuclei, decay
// codes and progress are the command's to add.
struct PropertyMapRequest;
struct MapDataSet;
PropertyMapRequest MapRequestFromChoice(const CSPlotChoice& choice, const CSPlotRequest& request, int dimension,
                                        std::vector<MapDataSet> dataSets);
// The filter's name for the header; empty for "All modes".
std::string DecayFilterName(int filter);
