#include "commands/ScanPlotWindows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "commands/core/BrhoScan.h"
#include "commands/core/ChargeStatePlots.h"
#include "commands/core/GasPressureScan.h"
#include "commands/core/OptimumTargetScan.h"
#include "distributions/distribution2.h"
#include "platform/owl/SystemMetrics.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"

namespace {

constexpr int kLegendBox = 1;
constexpr double kMarkHalfWidth = 0.001;
constexpr const char* kOptimumTransmissionTitle = "Transmission for optimal target plot";

// The curves drawn at their display factors (a factor 0 hides the curve).
void SetCurves(TMyPlot& pane, const std::vector<const ScanCurve*>& curves) {
  std::vector<const distribution*> values;
  std::vector<const char*> names;
  std::vector<double> weights;
  for (const ScanCurve* c : curves) {
    values.push_back(&c->values);
    names.push_back(c->legend.c_str());
    weights.push_back(c->factor);
  }
  pane.SetDistributionCurves(static_cast<int>(values.size()), values.data(), names.data(), weights.data(),
                             kLegendBox, true, 0, true);
}

// The smallest positive and the largest value of the curves at their factors.
void ValueRange(const std::vector<const ScanCurve*>& curves, double& low, double& high) {
  low = 0.0;
  high = 0.0;
  for (const ScanCurve* c : curves) {
    if (c->factor <= 0) continue;
    for (int i = 0; i <= c->values.GetLastIndex(); ++i) {
      const double v = c->values.GetValue(i) * c->factor;
      if (v > 0 && (low == 0.0 || v < low)) low = v;
      high = std::max(high, v);
    }
  }
}

// Where the panes of a window lie, in thousandths of the window (top = 1000): each pane has its
// own frame, so that no axis, title or curve is drawn over another pane's.
struct PaneFrame {
  double left, top, right, bottom;
};
// Three panes: the first across the upper half, the other two side by side below it.
constexpr std::array<PaneFrame, 3> kThreePaneFrames = {
    {{0, 1000, 1000, 500}, {0, 500, 500, 0}, {500, 500, 1000, 0}}};
// Four panes: two by two, read along the rows.
constexpr std::array<PaneFrame, 4> kFourPaneFrames = {
    {{0, 1000, 500, 500}, {500, 1000, 1000, 500}, {0, 500, 500, 0}, {500, 500, 1000, 0}}};
constexpr PaneFrame kWholeWindow = {0, 1000, 1000, 0};

void SetFrameAndRanges(TMyPlot& pane, const PaneFrame& f, double xLow, double xHigh, double yLow, double yHigh) {
  pane.SetFrameAndRanges(f.left, f.top, f.right, f.bottom, 0, xLow, xHigh, yLow, yHigh, false, true, false);
}

void SetHeaders(TGraph& graph, const std::vector<std::string>& header) {
  for (std::size_t line = 0; line < std::min<std::size_t>(3, header.size()); ++line) {
    graph.SetHeaderText(header[line], static_cast<int>(line));
  }
}

}  // namespace

OptimumTargetWindows OpenOptimumTargetWindows(const OptimumTargetScan& scan, bool batch) {
  OptimumTargetWindows opened;
  const auto open = [](int kind, const std::string& title, const TRect* place = nullptr) {
    auto window = std::make_unique<TGraph>(nullptr, kind, 1, false);
    if (place) window->MoveWindow(*place);
    window->SetTitle(title.c_str());
    return HandleOfPlotWindow(KeepPlotWindow(std::move(window)));
  };
  if (!scan.transmissionHidden) opened.transmission = open(kPlotOrdinary, kOptimumTransmissionTitle);
  if (scan.withCrossSection) opened.crossSection = open(kPlotOrdinary, kOptimumTransmissionTitle);
  const TRect upperLeftQuarter(0, 0, GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
  opened.rates = open(kPlotOptimumTarget, scan.title, batch ? &upperLeftQuarter : nullptr);
  return opened;
}

void ShowOptimumTargetScan(const OptimumTargetWindows& windows, const OptimumTargetScan& scan) {
  const double end = scan.rangeEnd;
  const char* xTitle = scan.kind == kThicknessScan ? "Thickness (mg/cm2)" : "Angle (degrees)";

  if (TGraph* window = OpenWindowOf(windows.transmission)) {
    SetHeaders(*window, scan.header);
    window->CreatePanes(3, false);
    std::vector<const ScanCurve*> transmission;
    double high = 102.0;
    for (const ScanCurve& c : scan.transmission) {
      transmission.push_back(&c);
      if (c.name == "Second") high = std::max(high, c.values.GetMaxValue());
    }
    TMyPlot& percent = *window->panes[0];
    SetFrameAndRanges(percent, kThreePaneFrames[0], 0.00011 * end, 0.99 * end, 0.0, high);
    SetCurves(percent, transmission);
    percent.SetAxisTitles(xTitle, "%");
    const std::pair<TMyPlot*, const std::array<ScanCurve, 2>*> scaled[] = {{window->panes[1].get(), &scan.rigidity},
                                                                          {window->panes[2].get(), &scan.energy}};
    const char* titles[] = {"Brho, Tm", "Energy after stripper, MeV/u"};
    for (int k = 0; k < 2; ++k) {
      TMyPlot& pane = *scaled[k].first;
      const auto& curves = *scaled[k].second;
      SetFrameAndRanges(pane, kThreePaneFrames[static_cast<std::size_t>(k + 1)], 0.00011 * end, 0.99 * end, 0.0,
                        1.1 * curves[0].factor);
      SetCurves(pane, {&curves[0], &curves[1]});
      pane.SetAxisTitles(xTitle, titles[k]);
    }
    if (scan.HasOptimum())
      for (int k = 0; k < 3; ++k) window->panes[static_cast<std::size_t>(k)]->SetXWindowMarks(kMarkHalfWidth, scan.optimum);
    window->Invalidate(true);
  }
  if (TGraph* window = OpenWindowOf(windows.crossSection)) {
    SetHeaders(*window, scan.header);
    window->CreatePanes(1, false);
    TMyPlot& pane = *window->panes[0];
    const double top = scan.crossSection.values.GetMaxValue();
    SetFrameAndRanges(pane, kWholeWindow, 0.00011 * end, 0.99 * end, 0.001 * top, 1.1 * top);
    SetCurves(pane, {&scan.crossSection});
    pane.SetAxisTitles(xTitle, "Cross section (mb)");
    if (scan.HasOptimum()) pane.SetXWindowMarks(kMarkHalfWidth, scan.optimum);
    window->Invalidate(true);
  }
  if (TGraph* window = OpenWindowOf(windows.rates)) {
    window->SetTitle(scan.title.c_str());
    SetHeaders(*window, scan.header);
    window->CreatePanes(1, false);
    TMyPlot& pane = *window->panes[0];
    const std::vector<const ScanCurve*> rates = {&scan.rates[0], &scan.rates[1], &scan.rates[2], &scan.rates[3]};
    double low = 0.0;
    double high = 0.0;
    ValueRange(rates, low, high);
    SetFrameAndRanges(pane, kWholeWindow, 0.00011 * end, 0.99 * end, 0.99 * low, 1.05 * high);
    SetCurves(pane, rates);
    pane.SetAxisTitles(xTitle, scan.yTitle.c_str());
    if (scan.HasOptimum()) pane.SetXWindowMarks(kMarkHalfWidth, scan.optimum);
    window->Invalidate(true);
  }
}

PlotWindowHandle OpenBrhoScanWindow() {
  auto window = std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false);
  window->SetTitle("Brho Scanning Plot");
  return HandleOfPlotWindow(KeepPlotWindow(std::move(window)));
}

void ShowBrhoScan(const PlotWindowHandle& handle, const BrhoScan& scan, double brhoMin, double brhoMax) {
  TGraph* window = OpenWindowOf(handle);
  if (!window) return;
  SetHeaders(*window, scan.header);
  window->CreatePanes(1, false);
  TMyPlot& pane = *window->panes[0];
  // Without a rate the pane keeps a plain scale of 0 to 1 pps and says why it draws nothing. The
  // rigidity axis reaches a fiftieth of the scanned range beyond either end: the first and the
  // last rigidity stand inside the frame, not under its edges.
  const bool someRate = scan.largest > 0;
  const double margin = 0.02 * std::abs(brhoMax - brhoMin);
  SetFrameAndRanges(pane, kWholeWindow, brhoMin - margin, brhoMax + margin, someRate ? 0.95 * scan.smallest : 0.0,
                    someRate ? 1.05 * scan.largest : 1.0);
  // The rigidities are not evenly spaced where the scan refined the peak.
  std::vector<const distribution2*> curves;
  std::vector<const char*> names;
  std::vector<double> weights;
  for (const BrhoScanCurve& c : scan.curves) {
    curves.push_back(&c.values);
    names.push_back(c.legend.c_str());
    weights.push_back(c.factor);
  }
  pane.SetDistribution2Curves(static_cast<int>(curves.size()), curves.data(), names.data(), weights.data(), kLegendBox,
                              true, 0, true);
  pane.SetAxisTitles("Brho (Tm)", "Rate (pps)");
  pane.SetSubtitle(scan.note);
  if (scan.optimum) pane.SetXWindowMarks(kMarkHalfWidth, *scan.optimum);
  window->Invalidate(true);
}

TGraph& OpenGasPressureWindow(const GasPressureScan& scan, const GasPressureScanParametersRecord& p) {
  auto window = std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false);
  window->SetTitle("Gas pressure (GFS) plot");
  SetHeaders(*window, scan.header);
  window->CreatePanes(4, false);
  const int n = static_cast<int>(scan.pressure.size()) - 1;
  std::vector<std::unique_ptr<distribution2>> curves;
  for (const std::vector<double>& values : scan.values) {
    auto curve = std::make_unique<distribution2>(p.pMin, p.pMax, n);
    for (int i = 0; i <= n; ++i) {
      curve->SetX(i, scan.pressure[static_cast<std::size_t>(i)]);
      curve->SetBinValue(i, values[static_cast<std::size_t>(i)]);
    }
    curves.push_back(std::move(curve));
  }
  int first = 0;
  for (int k = 0; k < 4; ++k) {
    TMyPlot& pane = *window->panes[static_cast<std::size_t>(k)];
    const int count = p.curvesPerPane[static_cast<std::size_t>(k)];
    std::vector<const distribution2*> dists;
    std::vector<const char*> names;
    for (int c = first; c < first + count; ++c) {
      dists.push_back(curves[static_cast<std::size_t>(c)].get());
      names.push_back(p.curveNames[static_cast<std::size_t>(c)]);
    }
    const std::vector<double> weights(dists.size(), 1.0);
    SetFrameAndRanges(pane, kFourPaneFrames[static_cast<std::size_t>(k)], 0.98 * p.pMin, 1.02 * p.pMax,
                      0.7 * scan.smallest[static_cast<std::size_t>(k)], 1.1 * scan.largest[static_cast<std::size_t>(k)]);
    pane.SetDistribution2Curves(static_cast<int>(dists.size()), dists.data(), names.data(), weights.data(),
                                kLegendBox, true, 0, true);
    pane.SetAxisTitles("Pressure [Torr]", p.yTitles[static_cast<std::size_t>(k)]);
    pane.SetSubtitle(p.paneNames[static_cast<std::size_t>(k)]);
    first += count;
  }
  return KeepPlotWindow(std::move(window));
}

TGraph& OpenChargePlotWindow(const ChargePlot& plot) {
  auto window = std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false);
  window->SetTitle(plot.title.c_str());
  for (int line = 0; line < 3; ++line) window->SetHeaderText(plot.header[static_cast<std::size_t>(line)], line);
  window->CreatePanes(static_cast<int>(plot.panes.size()), false);
  for (std::size_t k = 0; k < plot.panes.size(); ++k) {
    const ChargePlotPane& description = plot.panes[k];
    TMyPlot& pane = *window->panes[k];
    std::vector<const distribution*> curves;
    std::vector<const char*> names;
    std::vector<double> weights;
    for (const ChargePlotCurve& c : description.curves) {
      curves.push_back(c.values.get());
      names.push_back(c.legend.c_str());
      weights.push_back(c.factor);
    }
    const auto& f = description.frame;
    pane.SetFrameAndRanges(f[0], f[1], f[2], f[3], description.yScaleMode, description.xLow, description.xHigh,
                           description.yLow, description.yHigh, false, true, false);
    pane.SetDistributionCurves(static_cast<int>(curves.size()), curves.data(), names.data(), weights.data(),
                               kLegendBox, true, 0, false);
    pane.SetAxisTitles(description.xTitle.c_str(), description.yTitle.c_str());
    if (!description.subtitle.empty()) pane.SetSubtitle(description.subtitle);
    pane.SetXWindowMarks(kMarkHalfWidth, description.xMark);
    pane.SetYWindowMarks(kMarkHalfWidth, description.yMark);
  }
  return KeepPlotWindow(std::move(window));
}
