#pragma once
// The rigidity of the first section scanned over a range, the rest of the line retuned from it
// at every point: the fragment's rate in the setting's charge states and over all its states
// and reactions, optionally the background of a rectangle of the chart (and the beam), against
// Brho, with the rigidity of the fragment's peak. Where the even grid of the range steps over
// the peak, the scan calculates more rigidities around it until the peak is sampled.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/core/OptimumTargetScan.h"
#include "distributions/distribution2.h"

// The scan's settings, kept while the program runs (edited by the scan dialog).
struct BrhoScanParametersRecord {
  double brhoMin = 0.1;   // [Tm]
  double brhoMax = 10.0;  // [Tm]
  int corner1Z = 0;       // 0: not yet used; the first-use values follow
  int corner1N = 0;
  int corner2Z = 0;
  int corner2N = 0;
  int background = 0;   // "Calculate a background rate"
  int primaryBeam = 0;  // the beam too, when it lies outside the rectangle
};
extern BrhoScanParametersRecord BrhoScanParameters;
// The rigidity of the last scan's peak [Tm].
extern double OptimumBrho;

// First use: the rectangle from Z 1, N 0 to the projectile.
void InitBrhoScanParameters(BrhoScanParametersRecord& p);
// The limits as the scan uses them, stored back: swapped when min > max, max = min + 1 when equal.
void OrderBrhoLimits(BrhoScanParametersRecord& p);
// Whether the nuclide lies in the rectangle (corners in either order, edges included).
bool IsInBrhoScanRectangle(const BrhoScanParametersRecord& p, int Z, int N);

// How far the fragment has come through the scan: not yet transmitted, transmitted, and lost
// again past its peak.
enum class FragmentScanState { kNone, kSeen, kPassed };

// The main window's services the scan uses (defaults: the program's own where the core has it).
struct BrhoScanServices {
  std::function<void()> calculate;                    // the current nucleus into the result list
  std::function<void()> calculateArea;                // every nucleus of the rectangle
  std::function<void()> calculateSelectedReactions;   // the current nucleus by the chosen reactions
  std::function<void(const std::string&)> status;     // status bar
  // The scan's plot window with its gauge, on the screen before the first point (once the
  // scan runs: not for the beam refused); the gauge then moves to the percent of the points
  // done.
  std::function<void()> openWindow;
  std::function<void(int percent)> progress;
};
BrhoScanServices DefaultBrhoScanServices();

// A curve of the scan: its value at each rigidity calculated (rising, not evenly spaced where
// the peak was refined), and its display factor (the maximum after normalisation; 0 hides it).
struct BrhoScanCurve {
  std::string name;
  std::string legend;
  distribution2 values{0.0, 1.0, 1, "Tm"};
  double factor = 1.0;
};

// A peak is sampled when both points beside the highest one reach half its height; the points
// around the peak are refined at most this many times, and never to steps below this fraction
// of the rigidity (the line's rigidities are shown to 1e-4 Tm).
inline constexpr int kBrhoPeakRefinements = 4;
inline constexpr double kBrhoFinestRelativeStep = 2e-5;

// The rigidities [Tm] either side of the highest of the values at the rising rigidities when
// the peak is not yet sampled; none when it is, when no value is positive, or when the two
// lie closer than the finest step.
std::optional<std::pair<double, double>> UnsampledBrhoPeak(const std::vector<double>& brho,
                                                           const std::vector<double>& values);

struct BrhoScan {
  int points = 0;
  std::array<BrhoScanCurve, 3> curves;  // "Reglage", "All", "BG"
  // The rigidity of the fragment's peak [Tm]; none when the scan was stopped or the fragment
  // never arrived (no optimum was sought).
  std::optional<double> optimum;
  double events = 0.0;              // the rate reported at the optimum [pps]
  double smallest = 0.0;            // smallest positive tracked value, for the pane
  double largest = 0.0;
  int transports = 0;               // fragment calculations
  bool aborted = false;
  double stoppedAt = 0.0;           // [Tm] the first rigidity a stop left out
  int percentDone = 0;              // of the scan when it was stopped
  bool beamSeparately = false;
  // The settings summary (two lines: the line at the optimum rigidity, or as the user tuned it
  // when there is none), then the optimum, or what the scan stopped or found instead.
  std::vector<std::string> header;
  // What the pane says of itself: "No rate at any rigidity" when no curve has a rate; after a stop
  // "No rate at the rigidities calculated (stopped at X Tm)", or that nothing was calculated
  // when the stop came before the first rigidity; empty otherwise.
  std::string note;
};

// The scan on the current nucleus; none when it is the beam (after the message). A stop (Esc, the
// plot window closed) ends the calculations: the rigidities left out are gaps of the curves and
// no optimum is sought. The setting fragment, the tunings of the section starts and the display
// threshold are put back; the user's result list too when this is the outermost command. A
// calculation run of its own (CalculationRun): a stop request of an earlier command does not
// stop it, and it leaves none.
std::optional<BrhoScan> RunBrhoScan(BrhoScanParametersRecord& parameters, const BrhoScanServices& services);
