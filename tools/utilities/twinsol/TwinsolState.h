#pragma once
// What the twin-solenoid utility keeps beside its system: the folder of its settings files,
// the plot choices that travel with a settings file, and the result curves of the last
// calculation with the flag that says they belong to the settings on screen.

#include <array>
#include <memory>
#include <string>

#include "distributions/distribution.h"

// The six coordinates of a result set, in the order of the utility's lists: X and Y [mm], T and
// P [mrad], R = sqrt(X^2 + Y^2) [mm], A = sqrt(T^2 + P^2) [mrad].
inline constexpr int kTwinX = 0, kTwinT = 1, kTwinY = 2, kTwinP = 3, kTwinR = 4, kTwinA = 5, kTwinCoordinates = 6;
// The three result sets: beam sigmas and one ray transported by the system matrix, and the
// numerical ray trace.
inline constexpr int kMatrSigma = 0, kMatrRay = 1, kRayTrace = 2, kTwinSets = 3;
// Index of each of the four plot flags (the fourth shows a comparison system).
inline constexpr int kFlagBeamSigmas = 0, kFlagRayValues = 1, kFlagRayTrace = 2, kFlagScratchData = 3;

// The 22 result curves on one grid along the axis [m].
struct TwinsolCurves {
  TwinsolCurves();
  distribution& Coordinate(int set, int coordinate) { return *sets[set][coordinate]; }
  const distribution& Coordinate(int set, int coordinate) const { return *sets[set][coordinate]; }
  // Every curve anew on [0, length] with n intervals.
  void Rebuild(double length, int n);

  std::array<std::array<std::unique_ptr<distribution>, kTwinCoordinates>, kTwinSets> sets;
  std::unique_ptr<distribution> beta;  // speed of the traced ion over c
  std::unique_ptr<distribution> time;  // time of flight along the traced ray [ns]
  std::unique_ptr<distribution> BR;    // fields at the traced ray [T]
  std::unique_ptr<distribution> BZ;
};

struct TwinsolState {
  std::string folder;  // of the settings files: the work folder's "files"
  std::array<int, 4> setFlags{0, 1, 1, 0};
  int selectedCoordinate = 0;  // of the first result pane
  bool calculated = false;
  TwinsolCurves curves;
};

// The work folder followed by "files".
std::string TwinsolFolder();
// The current settings file (a bare name inside the folder, or a whole path) and its setter;
// the program INI file keeps it.
std::string CurrentTwinsolFile();
void SetCurrentTwinsolFile(const std::string& name);
