/*
 * Counts rays in a square grid of one coordinate against another, and holds the viewer's shared
 * settings, axis titles and list of maps. Fill works from the location and coordinate fields as
 * they stand when it is called: it takes both ranges, lays out the cells, then counts the points.
 * The XLow to YHigh limits read what Fill stored, so they fit the data only after it has
 * succeeded.
 */
#include "tools/utilities/raytrace/MoterPhaseSpace.h"

#include <algorithm>

#include "tools/utilities/raytrace/MoterSections.h"

MoterViewerSettingsRecord MoterViewerSettings;

void ResetMoterViewerSettings() { MoterViewerSettings = {}; }

double ClampMoterSmoothing(double value) { return std::clamp(value, 0.0, 10.0); }

const char* MoterCoordinateTitle(int coordinate) {
  static constexpr std::array<const char*, kMoterCoordinateCount> kTitles = {
      "X  [cm]", "X' (Theta) [mrad]", "Y  [cm]", "Y' (Phi) [mrad]", "Length [cm]", "dP/P [%]"};
  return kTitles[static_cast<std::size_t>(std::clamp(coordinate, 0, kMoterCoordinateCount - 1))];
}

const std::array<MoterMapPair, 6> MoterSixMaps = {{{0, 1, "X  vs  X '"},
                                                   {2, 3, "Y  vs  Y '"},
                                                   {0, 5, "X  vs  dP/P"},
                                                   {1, 5, "X ' vs  dP/P"},
                                                   {0, 2, "X  vs  Y"},
                                                   {0, 4, "X  vs  L"}}};

namespace {

constexpr double kSmallestWidth = 0.01;
constexpr double kSmallestStep = 1e-10;

}  // namespace

// The vectors are sized from cells, which works because n and cells are declared before them. The
// location array is held by reference and must outlive the plot.
MOTER_struct_plot::MOTER_struct_plot(const Array_MOTER_location& locationArray, int cellsPerSide)
    : n(cellsPerSide),
      cells(cellsPerSide * cellsPerSide),
      centreX(static_cast<std::size_t>(cells)),
      centreY(static_cast<std::size_t>(cells)),
      halfWidthX(static_cast<std::size_t>(cells)),
      halfWidthY(static_cast<std::size_t>(cells)),
      count(static_cast<std::size_t>(cells)),
      locations(locationArray) {}

int MOTER_struct_plot::Fill() {
  if (!locations.GetRange(xLocation, xCoordinate, xMin, xMax)) return -1;
  if (!locations.GetRange(yLocation, yCoordinate, yMin, yMax)) return -2;
  // Points that share one value have zero width; 0.01 replaces it so that the step can divide.
  const double wx = std::max(xMax - xMin, kSmallestWidth);
  const double wy = std::max(yMax - yMin, kSmallestWidth);
  // The n centres span n - 1 steps, so n must be at least 2. With n = 51 and a range of 0 to 10
  // the step is 0.2, the first centre lies at 0 and the last at 10.
  xStep = std::max(wx / (n - 1), kSmallestStep);
  yStep = std::max(wy / (n - 1), kSmallestStep);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const auto k = static_cast<std::size_t>(j + i * n);
      centreX[k] = xMin + i * xStep;
      centreY[k] = yMin + j * yStep;
      halfWidthX[k] = xStep / 2;
      halfWidthY[k] = yStep / 2;
      count[k] = 0;
    }
  // Ray by ray: the first point of one location with the first of the other, and so on.
  const auto& xPoints = locations[xLocation].points;
  const auto& yPoints = locations[yLocation].points;
  const std::size_t pairs = std::min(xPoints.size(), yPoints.size());
  for (std::size_t p = 0; p < pairs; ++p) {
    const double x = xPoints[p].value[static_cast<std::size_t>(xCoordinate)];
    const double y = yPoints[p].value[static_cast<std::size_t>(yCoordinate)];
    // Half a step is added so that the cut to an integer picks the nearest centre: with xMin 0 and
    // step 0.2, x = 0.29 gives 1.95, hence cell 1 at 0.2.
    const int i = static_cast<int>((x - xMin + xStep / 2) / xStep);
    const int j = static_cast<int>((y - yMin + yStep / 2) / yStep);
    if (i < 0 || i >= n || j < 0 || j >= n) continue;
    count[static_cast<std::size_t>(j + i * n)] += 1;
  }
  return 1;
}

double MOTER_struct_plot::XLow() const { return xMin - std::max(xStep, kSmallestWidth); }
double MOTER_struct_plot::XHigh() const { return xMax + std::max(xStep, kSmallestWidth); }
double MOTER_struct_plot::YLow() const { return yMin - std::max(yStep, kSmallestWidth); }
double MOTER_struct_plot::YHigh() const { return yMax + std::max(yStep, kSmallestWidth); }
