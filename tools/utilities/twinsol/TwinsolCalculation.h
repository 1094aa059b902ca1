#pragma once
// The calculation of the twin-solenoid utility: the result curves along the axis from the
// target (z = 0) to the distance to plot rays, and the places on the axis the utility shows
// values at.

#include <string>
#include <vector>

class G_twinsol;
class o_solenoid;
struct TwinsolState;

// Who runs the calculation: the user (messages, the results marked calculated) or the
// parameter scan (silent, the flag untouched).
enum TwinsolMode { kTwinsolUser = 0, kTwinsolScan = 2 };

// The grid has at most this many intervals (each of 20 steps of the ray trace).
inline constexpr int kTwinsolMaxIntervals = 20000;

// Number of grid intervals for the distance D [m] and the integration step s [m]:
// D / (20 s) + 1 (whole part), at most kTwinsolMaxIntervals.
int TwinsolIntervals(double distance, double step);

// Rebuilds the curves on the grid: the ray trace (its step made D / (20 n) so that every
// 20th step lands on a grid point) and, at each point, the beam sigmas and the initial ray
// transported by the system matrix. Returns the status of the trace (1, -777 k when the ray
// left the electrode of solenoid k, -779 when the ion stopped in the absorber). In the user's
// mode the results are marked calculated and the failures and a capped grid are reported.
int TraceTwinsolRay(TwinsolState& state, G_twinsol& system, TwinsolMode mode);

// The seven reference points of a solenoid, with their names "x0 ", "x1L", "x1R", "xC ",
// "x2L", "x2R", "xF ".
inline constexpr int kSolenoidPoints = 7;
extern const char* const kSolenoidPointNames[kSolenoidPoints];
double SolenoidPoint(const o_solenoid& solenoid, int point, bool absolute);

// A place of the utility's place lists: 7 reference points of each used solenoid, then the
// distance to plot rays.
struct TwinsolPlace {
  std::string text;     // "1-st solenoid: x0 " ... or "Distance to plot rays"
  double z = 0.0;       // [m]
  bool insideCoil = false;  // one of x1L, x1R, xC, x2L, x2R
};
std::vector<TwinsolPlace> TwinsolPlaces(const G_twinsol& system);
