#include "plot/recording/RecordedPlot.h"

#include <algorithm>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"

bool PlotAbortFlag = false;

bool PlotCalculationStopped() {
  if (CheckEscapeKey()) PlotAbortFlag = true;
  return PlotAbortFlag || (CalculationInProgress && StopRequested);
}

namespace {

template <typename Curve, typename XOf>
void CopyCurves(const std::vector<const Curve*>& list, const std::vector<std::string>& names,
                const std::vector<double>& weights, std::vector<RecordedCurve>& into, XOf xOf) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!(weights[i] > 0)) continue;
    const Curve& curve = *list[i];
    RecordedCurve copy{names[i], weights[i], {}, {}};
    for (int k = 0; k <= curve.GetLastIndex(); ++k) {
      copy.x.push_back(xOf(curve, k));
      copy.y.push_back(curve.GetValue(k));
    }
    into.push_back(std::move(copy));
  }
}

}  // namespace

void RecordedPane::SetFrameAndRanges(int left, int top, int right, int bottom, int scaleMode, double x0,
                                     double x1, double y0, double y1, int flag1, int flag2, int flag3) {
  frame = {std::clamp(left, 0, 10000), std::clamp(top, 0, 10000), std::clamp(right, 0, 10000),
           std::clamp(bottom, 0, 10000)};
  yScaleMode = scaleMode;
  xMin = x0, xMax = x1, yMin = y0, yMax = y1;
  rangeFlags = {flag1, flag2, flag3};
}

void RecordedPane::SetDistributionCurves(const std::vector<const distribution*>& list,
                                         const std::vector<std::string>& names,
                                         const std::vector<double>& weights, std::array<int, 4> drawingArguments) {
  CopyCurves(list, names, weights, curves, [](const distribution& c, int k) { return c.GetBinX(k); });
  drawing = drawingArguments;
  symbols = drawingArguments[3] != 0;
}

void RecordedPane::SetDistribution2Curves(const std::vector<const distribution2*>& list,
                                          const std::vector<std::string>& names,
                                          const std::vector<double>& weights, std::array<int, 4> drawingArguments) {
  CopyCurves(list, names, weights, curves, [](const distribution2& c, int k) { return c.GetX(k); });
  drawing = drawingArguments;
  symbols = drawingArguments[3] != 0;
}

void RecordedPlot::SetHeaderText(const std::string& text, int line) {
  if (line < 0 || line >= 3) return;
  header[line] = text;
  Tell();
}

void RecordedPlot::SetProgress(int percent) {
  if (!busy) return;
  progress = std::clamp(percent, 0, 100);
  Tell();
}
