#pragma once
// The phase-space maps of the ray-tracing viewer: a grid that counts rays by one coordinate at
// one location against one coordinate at another, the texts of the coordinates, and the
// viewer's choices, which every viewer of the run shares.

#include <array>
#include <vector>

class Array_MOTER_location;

// The choices of the viewer, kept for the whole run (no file).
struct MoterViewerSettingsRecord {
  int xCoordinate = 0;  // 0 .. 5: X, X', Y, Y', Length, dP/P
  int yCoordinate = 2;
  int xLocation = 0;    // index in the location list
  int yLocation = 0;
  int raysToPlot = 0;   // 0 every ray, k the k-th ray
  double smoothing = 1.0;  // [cm], 0 .. 10
  bool modify = true;      // smoothed field curves and their derivatives
};
extern MoterViewerSettingsRecord MoterViewerSettings;
void ResetMoterViewerSettings();
// The smoothing length typed, limited to 0 .. 10.
double ClampMoterSmoothing(double value);

inline constexpr int kMoterCoordinateCount = 6;
// "X  [cm]", "X' (Theta) [mrad]", ... by coordinate.
const char* MoterCoordinateTitle(int coordinate);

// The six maps of "Plot [6]": (x, y) coordinates and subtitles.
struct MoterMapPair {
  int x, y;
  const char* subtitle;
};
extern const std::array<MoterMapPair, 6> MoterSixMaps;

struct MOTER_struct_plot {
  explicit MOTER_struct_plot(const Array_MOTER_location& locations, int n = 51);

  // Fills the cells: 1, or -1 when the x range cannot be taken, -2 for the y range.
  int Fill();
  // The shown range: the coordinate range widened by a step (at least 0.01) on each side.
  double XLow() const;
  double XHigh() const;
  double YLow() const;
  double YHigh() const;

  int n;
  int cells;
  std::vector<double> centreX, centreY, halfWidthX, halfWidthY, count;  // cell k = j + i n
  double xMin = -1, xMax = 1, yMin = -1, yMax = 1;
  double xStep = 0.001, yStep = 0.001;
  int xLocation = 0, yLocation = 0;
  int xCoordinate = 0, yCoordinate = 2;
  const Array_MOTER_location& locations;
};
