/*
 * Selects the rays a trace plot draws and supplies the curve names, value ranges and pane frames
 * it needs. The ray pointers handed out are borrowed from the trace data and must not outlive it.
 * Derived curves are built from the front of the ray list, so raysBuilt splits the list into a
 * finished part and a rest, and both the ray filter and the stop message rest on that split.
 */
#include "tools/utilities/raytrace/MoterTracePlots.h"

#include <algorithm>

#include "numerics/NoValue.h"
#include "physics/FormatText.h"

std::vector<const MOTER_TraceRay*> RaysToPlot(const MoterTraceData& data, int raysToPlot) {
  std::vector<const MOTER_TraceRay*> rays;
  const int count = static_cast<int>(data.rays.size());
  // The choice counts from 1, so 3 picks data.rays[2].
  if (raysToPlot > 0 && raysToPlot <= count) {
    rays.push_back(data.rays[static_cast<std::size_t>(raysToPlot - 1)].get());
    return rays;
  }
  for (const auto& ray : data.rays) rays.push_back(ray.get());
  return rays;
}

std::vector<const MOTER_TraceRay*> BuiltRaysToPlot(const MoterTraceData& data, int raysToPlot) {
  std::vector<const MOTER_TraceRay*> rays = RaysToPlot(data, raysToPlot);
  // Rays before this position have their curves. With 3 rays built, a choice of ray 5 leaves an
  // empty list, not a list of all rays.
  const auto built = data.rays.begin() + static_cast<std::ptrdiff_t>(data.raysBuilt);
  std::erase_if(rays, [&](const MOTER_TraceRay* ray) {
    return std::none_of(data.rays.begin(), built, [ray](const auto& r) { return r.get() == ray; });
  });
  return rays;
}

std::string TraceCurvesStopText(const MoterTraceData& data) {
  if (!data.NeedsRebuild()) return {};
  // raysBuilt doubles as the index of the first ray without curves. The percentage is cut to a
  // whole number: 3 of 8 rays gives 37.
  return FormatText("Curves stopped at ray # %d (%d%% done): the rays from there on are not drawn",
                    data.rays[data.raysBuilt]->GetNumber(), static_cast<int>(100 * data.raysBuilt / data.rays.size()));
}

const char* MoterFieldName(int curve) {
  static constexpr std::array<const char*, kFieldCount> kNames = {"BX",     "BY", "BZ",     "dBX/dZ", "dBY/dZ",
                                                                  "dBZ/dZ", "BT", "dBT/dZ", "BXYZ"};
  return curve >= 0 && curve < kFieldCount ? kNames[static_cast<std::size_t>(curve)] : "";
}

const char* MoterTrajectoryName(int curve) {
  static constexpr std::array<const char*, kTrajCount> kNames = {"X", "T", "Y", "P", "Z", "VZ"};
  return curve >= 0 && curve < kTrajCount ? kNames[static_cast<std::size_t>(curve)] : "";
}

MoterCurveRange RangeOfCurves(const std::vector<const distribution*>& curves) {
  MoterCurveRange range;
  for (const distribution* curve : curves) {
    // Both ends go into both comparisons, so a curve whose axis runs downwards still widens the
    // range correctly.
    range.xLow = std::min({range.xLow, curve->GetXLow(), curve->GetXHigh()});
    range.xHigh = std::max({range.xHigh, curve->GetXLow(), curve->GetXHigh()});
    for (int k = 0; k <= curve->GetLastIndex(); ++k) {
      const double value = curve->GetValue(k);
      if (value == kNoValue) continue;
      range.yLow = std::min(range.yLow, value);
      range.yHigh = std::max(range.yHigh, value);
    }
  }
  return range;
}

std::vector<MoterPaneFrame> MoterThreeByTwoLayout() {
  // These frames run down each column before moving right, so panes 0 and 1 share the left column;
  // the other two layouts run row by row.
  return {{0, 1000, 333, 500}, {0, 500, 333, 0}, {334, 1000, 666, 500}, {334, 500, 666, 0}, {667, 1000, 1000, 500},
          {667, 500, 1000, 0}};
}

std::vector<MoterPaneFrame> MoterThreeByThreeLayout() {
  return {{0, 1000, 333, 667}, {334, 1000, 666, 667}, {667, 1000, 1000, 667},
          {0, 666, 333, 334},  {334, 666, 666, 334},  {667, 666, 1000, 334},
          {0, 333, 333, 0},    {334, 333, 666, 0},    {667, 333, 1000, 0}};
}

std::vector<MoterPaneFrame> MoterFourByThreeLayout() {
  constexpr std::array<std::array<double, 2>, 3> kRows = {{{1000, 667}, {666, 334}, {333, 0}}};
  constexpr std::array<std::array<double, 2>, 4> kColumns = {{{0, 249}, {250, 499}, {500, 749}, {750, 1000}}};
  std::vector<MoterPaneFrame> frames;
  for (const auto& row : kRows)
    for (const auto& column : kColumns) frames.push_back({column[0], row[0], column[1], row[1]});
  return frames;
}
