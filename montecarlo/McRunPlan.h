#pragma once
// What a Monte Carlo transmission run decides before its window draws events: whether the
// chosen source, quantities and blocks allow a run, the plot kind, one MC_TransPlot per isotope
// of the source, the pre-run that finds where the events fall, the axis ranges and the titles.
// No Qt: the dialog shows the refusals and hands the records to a plot window.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "montecarlo/MC_TransPlot.h"

namespace win {
class Progress;
}

// Where the isotopes of a run come from (the dialog's mode).
enum McIsotopeMode {
  kMcOneFragment = 0,  // the nucleus chosen in the dialog
  kMcIsotopeGroup = 1,  // the result list
  kMcIsotopeList = 2,   // the second result list, filled from an isotope list file
  kMcOutsideRays = 3,   // the outside rays file
};

// Plot kinds of the Monte Carlo windows.
inline constexpr int kMcPlotTransmission = 28;
inline constexpr int kMcPlotDeposition = 29;
inline constexpr int kMcPlotEnvelope = 30;

// A refusal: the message and its caption; empty text when the run may go on.
struct McRefusal {
  std::string text;
  std::string caption;
  explicit operator bool() const { return !text.empty(); }
};

// Energy deposition (kind 15) and envelope (kind 14) on an axis; on Y only when X is not.
struct McSpecialModes {
  bool depositionX = false, depositionY = false, envelopeX = false, envelopeY = false;
  bool Deposition() const { return depositionX || depositionY; }
  bool Envelope() const { return envelopeX || envelopeY; }
  bool Any() const { return Deposition() || Envelope(); }
};
McSpecialModes McSpecialModesOf(int kindX, int kindY);
// 29 with energy deposition, 30 with an envelope, else 28.
int McPlotKindOf(int kindX, int kindY);

// The source holds something to trace (result list, second list, outside rays).
McRefusal CheckMcSource(int mode);
// The two quantities can be plotted together.
McRefusal CheckMcModes(int kindX, int kindY);
// The blocks of the two quantities fit their kinds (the dialog's settings check).
McRefusal CheckMcComponents(const TransPlot_component& x, const TransPlot_component& y);

// The largest matrix order of the optical blocks of the line (1 without one), at most 5.
int HighestMcOpticsOrder();

// Thickness of a matter block, or of the gas of a gas-filled block [mm]; 0 for other blocks.
double McBlockThicknessMm(const BLOCK* block);

// One record per isotope of the source: mode 0 the nucleus with the mechanism, 1 each record
// of the result list, 2 each record of the second list whose target cross section is at least
// 1e-90 mb (the projectile's nuclide with mechanism 0 marked as the beam), 3 the nucleus reading
// the outside rays file. The ray-file settings go to the records only with `rayFile`. A record
// of mechanism 2..7 gets the kinematics of its birth when its reaction gives a partner fragment.
// `progress` (may be empty) is told (records done, records of the source) before each record
// of modes 1 and 2; false stops there, and the records made so far are returned.
struct McIsotopeSource {
  int mode = kMcOneFragment;
  const Ccalc* nucleus = nullptr;  // modes 0 and 3
  int mechanism = 0;               // mode 0
  const s_RayFileData* rayFile = nullptr;
  bool writeRays = false;
  std::string outsideRaysPath;     // mode 3
};
std::vector<std::unique_ptr<MC_TransPlot>> MakeMcIsotopeRecords(
    const McIsotopeSource& source, const TransPlot_component& x, const TransPlot_component& y,
    const std::function<bool(int done, int count)>& progress = {});

// --- Pre-run ---
inline constexpr int kMcPreRunTries = 50000;
inline constexpr int kMcEnvelopePreRunTries = 5000;
inline constexpr int kMcPreRunPasses = 50;
inline constexpr int kMcEnvelopePreRunPasses = 10;
inline constexpr int kMcPreRunGiveUpPercent = 10;  // no pass after this percent of tries: stop

// The smallest and largest plotted values of the passed ions.
struct McExtent {
  double xMin = 1e50, xMax = -1e50, yMin = 1e50, yMax = -1e50;
  void AddX(double x);
  void AddY(double y);
};

struct McPreRunResult {
  McExtent extent;
  int passed = 0;
  int tries = 0;    // tries made (a try may pick no tracker)
  bool escaped = false;
};

// Traces one ion of tracker i; for a passed ion (result >= 1) widens the extent.
using McPreRunTrace = std::function<int(int tracker, McExtent& extent)>;

// Up to 50000 tries (5000 for an envelope), each picking a tracker with the 15-bit generator;
// ends at 50 passed ions (10 for an envelope), when more than 10 % of the tries are done
// without any pass, or on Esc at a whole percent. The gauge (may be null) shows the progress.
McPreRunResult RunMcPreRun(int trackerCount, bool envelope, const McPreRunTrace& trace,
                           win::Progress* gauge);
// The pre-run trace of the transmission and deposition plots: the two plotted values, or in
// energy-deposition mode the transverse values of the ion's depth profile on the other axis.
int TraceForPreRun(MonteCarloTracker& tracker, McExtent& extent);

// --- Axis ranges ---
struct McAxisRange {
  double low = 0, high = 0;
};
// The range of an axis of the kind: the extent widened by half of it on both sides (or
// -10000..10000 without a passed ion); a range axis (13) covers 0 and the layer's thickness,
// an energy-deposition axis (15) is 0..1.1 x the thickness, an envelope axis (14)
// 0..1.01 x the distance from the stripper; then clamped to the kind's default range.
McAxisRange McAxisRangeOf(int kind, double extentMin, double extentMax, bool anyPassed,
                          double thicknessMm, double envelopeDistance);

// --- Titles ---
// "Monte Carlo" window title of the mode (nucleus name for mode 0).
std::string McWindowTitle(int mode, const std::string& nucleusName, int plotKind,
                          bool crossSectionUse, bool envelopeShow, bool gateActive);
// The axis title of a quantity: "after \"D1\": X [mm]", "\"T1\" vs \"RF-signal\": ...".
std::string McAxisTitle(const TransPlot_component& component, const TransPlot_component& other,
                        bool envelope);
// The third subtitle line: angular acceptance, bounds, last block, first active gate, the
// type letters of the blocks after the stripper up to the first Faraday cup.
std::string McGatesSubtitle(const BLOCK* lastBlock);
// Names of the mode 0..3 ("One selected fragment" ...).
const char* McModeName(int mode);
