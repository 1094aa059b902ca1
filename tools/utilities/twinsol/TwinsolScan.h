#pragma once
// The parameter scan of the twin-solenoid utility ("TwinSol Utility"): one result quantity at
// one place on the axis, with its related quantities, as a function of one parameter of the
// system varied over a fixed range in 129 steps. Built without windows; the dialog hands the
// description to a plot window.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "numerics/NoValue.h"

class G_twinsol;
struct TwinsolPlace;
struct TwinsolState;

inline constexpr int kTwinsolQuantities = 36;
inline constexpr int kTwinsolScanIntervals = 128;

// "01. beam sigma: X" ... "36. Field: BZ".
std::vector<std::string> TwinsolQuantityNames();
// Six parameters of each used solenoid ("1-st solenoid: B_field Max" ...), then
// "Fragment energy (MeV/u)".
std::vector<std::string> TwinsolParameterNames(const G_twinsol& system);

// False when the parameter's range is empty for the system (the parts of a solenoid whose coil
// fills its block leave the coil no room to move): there is nothing to scan.
bool TwinsolScanHasRange(const G_twinsol& system, int parameter);

struct TwinsolScanPane {
  std::array<double, 4> place{};  // x1, y1, x2, y2 on the 0..1000 grid
  std::vector<std::unique_ptr<distribution>> curves;
  std::vector<std::string> names;
  std::string yTitle, subtitle;
  double yLow = 0, yHigh = 1;
};

// The value of a step a stop left out: a gap of the curves, not drawn and "-" in a saved table.
inline constexpr double kTwinsolStepNotCalculated = kNoValue;

struct TwinsolScan {
  std::vector<TwinsolScanPane> panes;
  std::string xTitle;      // the parameter's text
  double xLow = 0, xHigh = 1;
  double start = 0;        // the parameter's value before the scan (vertical marks)
  std::array<std::string, 3> header;
  bool maximised = true;   // the field group opens in its normal size
  int stepsDone = kTwinsolScanIntervals + 1;  // fewer after a stop
};

// Told the percentage done before each step; false stops the scan there.
using TwinsolScanProgress = std::function<bool(int percent)>;

// Varies the parameter (index into TwinsolParameterNames) and records the quantity (index
// into TwinsolQuantityNames) at the place; progress hears m x 100 / 128 before step m. A stop
// leaves step m and the later ones out (gaps of every curve), the y ranges cover the steps
// calculated, and the last header line says where the scan was stopped. Every setting of the
// system is restored afterwards; the state's results then hold the last step calculated, so
// they are marked not calculated.
TwinsolScan BuildTwinsolScan(TwinsolState& state, G_twinsol& system, int parameter, int quantity,
                             const TwinsolPlace& place, const TwinsolScanProgress& progress);
