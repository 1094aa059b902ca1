#pragma once
// The main window's plot commands that are not per-block items: the identification plots, the
// plot options and the maps of precalculated rates. The commands build their data here; the
// windows that show them open through the hand-over functions below, the one place that tells
// the user while a kind of plot window is not there yet.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "plot/pane/PaneRecords.h"

class RateCommandHost;
class TWindow;

// --- The check that a plot has a nucleus with results.
inline constexpr const char* kChooseIsotopeToPlot = "Choose an isotope to plot";
enum PlotFragmentResult {
  kNoTransmittedFragment = -1,
  kPlotChoiceCancelled = -2,
  kNoTransmissionOfChosenIsotope = -3,
};
// The number of result records to plot, or a PlotFragmentResult. With the plot-the-setting-
// fragment switch on: the setting fragment is calculated when the result list is empty, and
// the count is the list's size; otherwise the user chooses an isotope, it is calculated, and
// the count is the number of its records.
int EnsurePlotFragment(RateCommandHost& host);

// --- Maps of precalculated rates ("rates" folder of the program's bin folder).
inline constexpr int kRateSets = 4;
inline constexpr int kIsolRateSet = 3;
enum RateMapKind { kRateMapRates = 0, kRateMapBeams = 1 };

struct RateSet {
  const char* title;
  const char* rateFile;
  const char* isotopeFile;  // null: the set has no beams kind
  const char* isotopeList;
  std::array<const char*, 3> header;
};
const RateSet& GetRateSet(int set);
bool HasBeamsKind(int set);
// A file of the rates folder.
std::filesystem::path RatesFolderFile(const char* name);
// What the user reads when the set's rate table is not there: the file and the folder looked in,
// that the facilities' tables are not shipped, and the form of a table of one's own.
std::string RateTableMissingText(const RateSet& set);

// A rate map ready for its plot window: one cell per row of the rate file (x = N, y = Z, half
// widths 0.5, value the rate [pps]).
struct RateMap {
  int set = 0;
  int kind = kRateMapRates;
  int plotKind = 25;  // 25 rates, 35 beams
  int paneMode = 1;   // 1 rates, 2 beams
  std::string title;
  std::array<std::string, 3> header;
  std::vector<PaneCell> cells;
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // the frame, 0.1 beyond the outer cells
  double valueMin = 0, valueMax = 0;
  // Beams kind: the named category colours of the set ("*.isolist"); empty for rates.
  std::string namedColourFile;
};

enum class RateMapStatus { kBuilt, kFileMissing, kNoRows, kIsotopeFileUnreadable, kNoSuchMap };
// Reads the set's rate file (and, for the beams kind, its isotope flag table into IsoFileTable,
// the file-name table's isotope slots pointing at the set's files meanwhile) into map.
RateMapStatus BuildRateMap(int set, int kind, RateMap& map);
// Builds the map and opens its window; a missing or empty rate file or an unreadable isotope
// file is told instead ("File is absent!" with RateTableMissingText, "No data in the file!!",
// "Can't open ISO-file!").
void PlotRatesFile(TWindow* owner, int set, int kind);

// --- Hand-over to the plot windows.
// Tells the user that this plot window is not available yet (caption "Not available yet").
void ShowPlotNotAvailable(TWindow* owner, const std::string& plotName);
// A plot window of the map's kind: its cells on the chart of nuclides (x = N, y = Z) over the
// grey background of every known nuclide, the set's title and header lines, values in "pps".
// The window's gauge runs while it takes the rows.
void OpenRateMapWindow(TWindow* owner, const RateMap& map);
// The identification plot number `index` (command id - 29010) of `count` result records.
void OpenIdentificationPlot(TWindow* owner, int index, int count);
// The plot options dialog, modally.
void RunPlotOptions(TWindow* parent);
