#pragma once
// The target-wedge and wedge-wedge optimisation: a grid of two material thicknesses (the
// production target and one wedge, or two wedges); at every point the line is retuned, the
// wedges' slope angles follow the thickness, and a rectangle of nuclei around the fragment is
// calculated again. The fragment's rate, the rectangle's total rate and the fragment's purity
// are kept per point; after the grid they are scaled and combined into the figures of merit of
// the report ("_TW.fit") and of five cell maps.
//
// The main window's commands reach the grid as services, so that it runs the same under the
// main window and on a stand-in transport in tests. Units: thicknesses in mg/cm2, slope angles
// in mrad, rates in pps.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "commands/core/GridAxis.h"
#include "numerics/Extremum.h"

class BLOCK;
class BLOCK_Wedge;
struct TwoWedgeSettingsRecord;

enum TargetWedgeMode { kTargetAndWedge = 0, kWedgeAndWedge = 1 };
// How a wedge's slope angle follows its thickness: from the optics, or in proportion.
enum WedgeAngleHandling { kCalculateWedgeAngle = 0, kScaleWedgeAngle = 1 };

// The rectangle of nuclei calculated at every point: Z from max(Z - dP, 1) to min(Z + dP,
// Zref + e), N likewise, with the projectile as reference (e = 2) or, for fusion residues, the
// compound nucleus (e = 0).
struct NuclideRectangle {
  int zLow = 1, zHigh = 1, nLow = 1, nHigh = 1;
};
NuclideRectangle RectangleAroundFragment(int Z, int N, int dP, int dN, int zReference, int nReference,
                                         int excess);

// The "Scale" handling: an achromatic wedge started at thickness0 > 0 with angle0 gets angle0 x
// thickness / thickness0; otherwise it keeps angle0.
double ScaledWedgeAngle(double angle0, double thickness0, double thickness, bool achromatic);

inline constexpr double kNoGridResult = -777.0;

struct TargetWedgePoint {
  double x = 0.0, y = 0.0;          // thicknesses [mg/cm2]
  double halfX = 0.0, halfY = 0.0;  // half cell widths
  double rate = kNoGridResult;      // the fragment's rate [pps]
  double total = kNoGridResult;     // the rectangle's rate [pps]; -777 for a skipped point
  double purity = kNoGridResult;
  double rateN = 0.0, purityN = 0.0;
  double IP = kNoGridResult, combined = kNoGridResult;
  double wedgeAngle = 0.0;  // wedge 1's slope angle [mrad]
};

struct TargetWedgeResults {
  int mode = kTargetAndWedge;
  GridAxis x, y;
  std::vector<TargetWedgePoint> points;  // index = j + i * y.points
  s_extremum rateTracker, purityTracker, ipTracker, combinedTracker, totalTracker;
  bool aborted = false;
  int pointsDone = 0;      // the points calculated (all but those a stop left out)
  bool meritDone = false;  // the merit was formed (the per-point table exists)

  // Both largest rate and purity exceed 1e-50.
  bool HasRates() const;
  const char* XName() const { return mode == kWedgeAndWedge ? "Wedge1" : "Target"; }
  const char* YName() const { return mode == kWedgeAndWedge ? "Wedge2" : "Wedge"; }
};

// Empty results over the grid: every point's x, y and half widths.
TargetWedgeResults MakeTargetWedgeGrid(int mode, const GridAxis& x, const GridAxis& y);

// The merit of every point with a positive rate (the others get IP and Combined -777), offered to
// the IP and Combined trackers; nothing after an abort or without rates.
void ApplyTargetWedgeMerit(TargetWedgeResults& results, const std::array<double, 3>& weights);

// The report: the per-point table when the merit was formed, then the statistics when the grid
// has rates ("-" for a figure no point has, as IP and Combined after a stop); "for combined plot"
// only when a Combined value exists. A stopped grid's report opens with where it was stopped.
// Empty without rates.
std::string TargetWedgeReport(const TargetWedgeResults& results);

// What the command asks, from the dialog and the nucleus dialog.
struct TargetWedgeRequest {
  int mode = kTargetAndWedge;
  GridAxis x, y;
  BLOCK_Wedge* wedge1 = nullptr;  // null: none
  BLOCK_Wedge* wedge2 = nullptr;
  BLOCK* keepBlock = nullptr;     // the section start whose tuning is kept; null: retune all
  NuclideRectangle rectangle;
  bool chargeStatesPerPoint = false;
  bool secondaryReactions = false;
  bool primaryBeam = true;
  int angleHandling = kScaleWedgeAngle;
};

// The main window's services the grid uses.
struct TargetWedgeServices {
  // The separator tuned on the setting fragment; false when it cannot be.
  std::function<bool()> retune;
  // The sections before the kept block retuned backwards and those after it forwards.
  std::function<void(BLOCK* keepBlock)> retuneAroundBlock;
  // The charge-state option switched on, with its count of states and the mechanism's tables.
  std::function<void()> enableChargeStates;
  // The best charge-state combination of the current nucleus (the setting fragment) set into
  // it; returns its rate [pps].
  std::function<double()> optimiseChargeStates;
  // The main window's answer to a new setting fragment.
  std::function<void()> resetFragment;
  // The achromatic and monochromatic slope angles [mrad] of the wedge from the optics (-777:
  // none).
  std::function<std::array<double, 2>(BLOCK_Wedge& wedge)> opticsWedgeAngles;
  std::function<void()> setupChanged;
  std::function<void(unsigned ms)> pause;
  // Every nucleus of the rectangle into the result list; Esc sets StopRequested.
  std::function<void(const NuclideRectangle& rectangle)> calculateArea;
  // The projectile, fully stripped, by projectile fragmentation into the result list.
  std::function<void()> calculateBeam;
  std::function<double()> clockSeconds;
  std::function<void(int percent, const std::string& text)> progress;
  double rateThreshold = 0.0;  // the display threshold [pps]
};

// The program's own retuning, charge-state search, wedge angles from the optics, pause and clock;
// the rest is the main window's.
TargetWedgeServices DefaultTargetWedgeServices();

// Runs the grid. The target's and wedges' materials and slope angles, the setting fragment, the
// section starts, the secondary-reaction switch and the user's result list are put back on every
// exit. A calculation run of its own (CalculationRun): a stop request of an earlier command does
// not stop it, and it leaves none.
TargetWedgeResults RunTargetWedgeGrid(const TargetWedgeRequest& request, const TargetWedgeServices& services,
                                      const std::array<double, 3>& weights);
