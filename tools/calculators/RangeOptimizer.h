#pragma once
// The range optimiser: which degrader of the line stops the setting fragment in a gas cell (or
// any thin stopper) behind it. The user picks an adjustable degrader among the material blocks
// after the stripper and a stopper behind it; the rate of the setting fragment arriving at the
// degrader, the degrader thickness in which it stops, and the backward calculation (the
// degrader thickness with which a fragment coming to rest in the middle of the stopper would
// have entered it) follow from the line.
//
// Units: thicknesses in the degrader's own unit along the beam path, angles [deg], wedge
// slope angles [mrad], rates [pps].

#include <optional>
#include <vector>

class BLOCK;
class BLOCK_Compound;

// Kept from one opening of the dialog to the next while the program runs (not in files).
struct RangeOptimizerSettingsRecord {
  int varyAngle = 1;  // 0 the degrader thickness varies, 1 its tilt angle
  int autoTune = 1;   // retune the optical blocks between degrader and stopper at every step
  int mode2D = 0;     // 0 the degrader alone, 1 degrader and wedge slope angle
  int steps = 180;    // intervals of the degrader scan (2 or more)
  int wedgeSteps = 15;
  double thicknessMin = 0, thicknessMax = 0;
  double angleMin = 0, angleMax = 45;
  double wedgeAngleMin = -5, wedgeAngleMax = 5;
};
extern RangeOptimizerSettingsRecord RangeOptimizerSettings;
void ResetRangeOptimizerSettings();

// Step counts typed below 2 count as 2.
int RangeScanSteps(long typed);
// The largest tilt angle a scan accepts [deg].
inline constexpr double kLargestScanAngle = 80;

// The available material blocks (degrader candidates) and wedges after the stripper, in beam
// order.
std::vector<BLOCK*> RangeDegraderCandidates();
std::vector<BLOCK*> RangeWedgeCandidates();
// The degrader candidates behind the degrader (none without one).
std::vector<BLOCK*> RangeStopperCandidates(const std::vector<BLOCK*>& degraders, const BLOCK* degrader);

// The section-opening optical blocks strictly between degrader and stopper, in beam order.
std::vector<BLOCK*> OpticsBetween(const BLOCK* degrader, const BLOCK* stopper);

struct RangeDegraderFigures {
  double rate = 0;              // of the setting fragment arriving at the degrader [pps]
  double stoppingThickness = 0; // the degrader thickness in which it stops (its unit, along the beam)
  // Degrader thickness minus the one with which a fragment resting in the middle of the stopper
  // entered it; none without degrader or stopper, or when that is 0.
  std::optional<double> backwardThickness;
};
// The scratch record takes the setting fragment with its own cross sections and fresh
// transmissions (it held those of the nucleus calculated last); the degrader figures and the
// scans transport it.
void LoadSettingFragmentIntoScratch();

// The scratch record takes the setting fragment and is transported through the line; the
// figures of the chosen blocks (either may be null).
RangeDegraderFigures ComputeRangeDegraderFigures(BLOCK* degrader, BLOCK* stopper);
