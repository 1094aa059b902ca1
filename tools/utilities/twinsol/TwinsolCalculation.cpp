/*
 * Follows the beam through the solenoids in two ways on one common grid: by a stepwise ray trace
 * and by transfer matrices applied to the beam and to the initial ray. TraceTwinsolRay sizes the
 * grid, rebuilds the curves in the shared state, lets the system trace into them and then fills
 * the matrix curves point by point. The named positions along the system are listed separately,
 * for use beside the curves.
 */
#include "tools/utilities/twinsol/TwinsolCalculation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/win/MessageBox.h"
#include "separator/Matrix.h"
#include "separator/TwinSolenoid.h"
#include "tools/utilities/twinsol/TwinsolState.h"

namespace {

// Must equal the number of steps between two records of the trace, or the records would miss the
// grid points.
constexpr int kStepsPerPoint = 20;  // of the ray trace between two grid points
// Keeps a zero or negative step out of the division that gives the number of intervals.
constexpr double kSmallestStep = 0.00001;  // [m]

// Stores the four coordinates of one grid point and the two magnitudes made from them: x = 3 and y
// = 4 give a radius of 5, and the two angles combine likewise.
void StoreSet(TwinsolCurves& curves, int set, int i, const double (&v)[4]) {
  for (int c = kTwinX; c <= kTwinP; ++c) curves.Coordinate(set, c).SetBinValue(i, v[c]);
  curves.Coordinate(set, kTwinR).SetValue(i, std::hypot(v[kTwinX], v[kTwinY]));
  curves.Coordinate(set, kTwinA).SetValue(i, std::hypot(v[kTwinT], v[kTwinP]));
}

void ReportTraceStatus(int status) {
  if (status == static_cast<int>(G_twinsol::kStoppedInAbsorber)) {
    win::MessageBox(nullptr, "Too thick midplane absorber!\nCheck thickness",
                    "Projectile stopped in the Absorber!", win::MB_ICONSTOP);
    return;
  }
  if (status >= 0) return;
  // A negative status carries the solenoid's number k as -777 k. The added 0.5 keeps the
  // truncation from falling one short: -1554 gives 1554.5 / 777 = 2.0006, so 2. Numbers outside 1
  // to 3 are passed over without a message.
  const int k = static_cast<int>((0.5 - status) / 777.0);
  if (k < 1 || k > 3) return;
  char caption[32];
  std::snprintf(caption, sizeof caption, "Solenoid ~ %d", k);
  win::MessageBox(nullptr, "the ray is out of the electrode", caption, win::MB_ICONSTOP);
}

void ReportCappedGrid(double distance, double step, double usedStep) {
  char text[256];
  std::snprintf(text, sizeof text,
                "A distance of %.3f m in steps of %.5g m needs too many points.\n"
                "The calculation uses %d intervals, with a step of %.5g m.",
                distance, step, kTwinsolMaxIntervals, usedStep);
  win::MessageBox(nullptr, text, "TwinSol", win::MB_ICONWARNING);
}

}  // namespace

int TwinsolIntervals(double distance, double step) {
  // The added 1 rounds up, so below the cap the step used is not coarser than the one asked for. A
  // distance of 2.01 m in steps of 0.001 m gives 101.5, so 101 intervals with a step of about
  // 0.000995 m.
  const double n = distance / (kStepsPerPoint * std::max(step, kSmallestStep)) + 1;
  // The cap is tested on the floating value, before the cast, so that a huge quotient cannot
  // overflow int.
  return n >= kTwinsolMaxIntervals ? kTwinsolMaxIntervals : std::max(static_cast<int>(n), 1);
}

int TraceTwinsolRay(TwinsolState& state, G_twinsol& system, TwinsolMode mode) {
  // Comes first so that the trace and the matrices work with current positions.
  system.UpdatePositions();
  const double distance = std::max(system.utilityValue, 0.001);
  // The step is the user's setting; it is replaced for the trace only and put back right after it.
  const double savedStep = system.rayStep;
  const double step = std::max(savedStep, kSmallestStep);
  const int n = TwinsolIntervals(distance, step);
  TwinsolCurves& curves = state.curves;
  // The curves are rebuilt for this distance and number of intervals before the trace receives
  // pointers to them.
  curves.Rebuild(distance, n);

  // The trace records every 20th step: a step of D / (20 n) puts each record on a grid point.
  const double usedStep = distance / (kStepsPerPoint * n);
  system.rayStep = usedStep;
  const int status = system.TraceRay({&curves.Coordinate(kRayTrace, kTwinX),
                                      &curves.Coordinate(kRayTrace, kTwinT),
                                      &curves.Coordinate(kRayTrace, kTwinY),
                                      &curves.Coordinate(kRayTrace, kTwinP), curves.beta.get(),
                                      curves.time.get(), curves.BR.get(), curves.BZ.get()});
  system.rayStep = savedStep;

  BEAM sigma;
  for (int i = 0; i <= n; ++i) {
    // The matrix reaches from the start to this grid point, so each point is calculated from the
    // start and not from its predecessor.
    const OPTICAL_MATRIX& M = system.MatrixUpTo(curves.beta->GetBinX(i));
    MATRIX::MultiplyBeam(sigma, M, system.beam);
    double sigmas[4], ray[4];
    for (int j = 0; j < 4; ++j) {
      sigmas[j] = sigma[j][0];
      ray[j] = 0.0;
      // The initial ray is column 0 of its matrix; only the first four rows of the product are
      // needed for the plots.
      for (int k = 0; k < BEAM::kSize; ++k) ray[j] += M[j][k] * system.initialRay[k][0];
    }
    StoreSet(curves, kMatrSigma, i, sigmas);
    StoreSet(curves, kMatrRay, i, ray);
    // The trace has already written these four; storing them again serves to add the radius and
    // the total angle.
    const double traced[4] = {curves.Coordinate(kRayTrace, kTwinX).GetValue(i),
                              curves.Coordinate(kRayTrace, kTwinT).GetValue(i),
                              curves.Coordinate(kRayTrace, kTwinY).GetValue(i),
                              curves.Coordinate(kRayTrace, kTwinP).GetValue(i)};
    StoreSet(curves, kRayTrace, i, traced);
  }

  // Other modes get the curves and the status without message boxes, and do not mark the state as
  // calculated.
  if (mode == kTwinsolUser) {
    state.calculated = true;
    // Both tests are needed, since a grid may reach the cap exactly and still keep the requested
    // step.
    if (n == kTwinsolMaxIntervals && usedStep > step) ReportCappedGrid(distance, step, usedStep);
    ReportTraceStatus(status);
  }
  return status;
}

// The order must follow the cases of SolenoidPoint, which uses the same index.
const char* const kSolenoidPointNames[kSolenoidPoints] = {"x0 ", "x1L", "x1R", "xC ",
                                                          "x2L", "x2R", "xF "};

// Points run along the beam from block start to block end; any index outside 0 to 5 gives the end.
double SolenoidPoint(const o_solenoid& s, int point, bool absolute) {
  switch (point) {
    case 0: return s.GetStart(absolute);
    case 1: return s.GetCoilEntranceBefore(absolute);
    case 2: return s.GetCoilEntranceAfter(absolute);
    case 3: return s.GetCoilCentre(absolute);
    case 4: return s.GetCoilExitBefore(absolute);
    case 5: return s.GetCoilExitAfter(absolute);
    default: return s.GetEnd(absolute);
  }
}

std::vector<TwinsolPlace> TwinsolPlaces(const G_twinsol& system) {
  std::vector<TwinsolPlace> places;
  for (int i = 0; i < o_twinsol::kCoils; ++i) {
    const o_solenoid& s = system.coils[i];
    // Solenoids not in use are left out but the numbering stays, so a second one alone is still
    // listed as "2-nd".
    if (!s.inUse) continue;
    for (int p = 0; p < kSolenoidPoints; ++p) {
      char text[64];
      std::snprintf(text, sizeof text, "%d-%s solenoid: %s", i + 1, i == 0 ? "st" : "nd",
                    kSolenoidPointNames[p]);
      // The flag singles out the five coil points from the two ends of the block.
      places.push_back({text, SolenoidPoint(s, p, true), p >= 1 && p <= 5});
    }
  }
  places.push_back({"Distance to plot rays", system.utilityValue, false});
  return places;
}
