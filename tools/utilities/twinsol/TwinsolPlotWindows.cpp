/*
 * Turns finished plot descriptions into plot windows. Each function creates a TGraph, hands its
 * ownership to KeepPlotWindow and returns a reference. SetMarks and SetCurves convert the
 * descriptions' vectors into the pointer arrays that the panes take. The result and scheme windows
 * are filled before they are handed over, while the scan window is handed over first because it
 * shows progress during the calculation.
 */
#include "tools/utilities/twinsol/TwinsolPlotWindows.h"

#include <QWidget>
#include <memory>
#include <vector>

#include "plot/pane/BlockPlotPosition.h"
#include "plot/recording/RecordedPlot.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tools/utilities/twinsol/SolenoidScheme.h"
#include "tools/utilities/twinsol/TwinsolCalculation.h"
#include "tools/utilities/twinsol/TwinsolResultPlot.h"
#include "tools/utilities/twinsol/TwinsolScan.h"

namespace {

constexpr int kLegendBox = 1;
constexpr int kScaleToWeights = 1;

void SetMarks(TMyPlot& pane, const std::vector<TwinsolPlotMark>& marks) {
  std::vector<BlockPlotPosition> positions;
  for (const TwinsolPlotMark& m : marks) positions.emplace_back(m.colour, m.name.c_str(), m.x1, m.x2, m.y1, m.y2);
  // Addresses are taken in a second pass, after the vector has stopped growing; taken during the
  // first loop they could dangle when emplace_back reallocates.
  std::vector<const BlockPlotPosition*> pointers;
  for (const BlockPlotPosition& p : positions) pointers.push_back(&p);
  pane.SetBlockPositions(static_cast<int>(pointers.size()), pointers.data());
}

// Expects a name for each curve, since names is indexed by the curve's position. Every curve gets
// weight 1. The pointer and text arrays last only for the call.
template <class Curve>
void SetCurves(TMyPlot& pane, const std::vector<std::unique_ptr<Curve>>& curves, const std::vector<std::string>& names) {
  std::vector<const Curve*> pointers;
  std::vector<const char*> texts;
  for (std::size_t k = 0; k < curves.size(); ++k) {
    pointers.push_back(curves[k].get());
    texts.push_back(names[k].c_str());
  }
  const std::vector<double> weights(curves.size(), 1.0);
  // Decided at compile time because an array of distribution2 pointers cannot be passed as an
  // array of distribution pointers.
  if constexpr (std::is_same_v<Curve, distribution2>)
    pane.SetDistribution2Curves(static_cast<int>(pointers.size()), pointers.data(), texts.data(), weights.data(),
                                kLegendBox, true, 0, false);
  else
    pane.SetDistributionCurves(static_cast<int>(pointers.size()), pointers.data(), texts.data(), weights.data(),
                               kLegendBox, true, 0, false);
}

// A graph without a widget is returned as it is.
TGraph& ShowMaximised(TGraph& graph) {
  if (QWidget* widget = graph.GetWidget()) widget->showMaximized();
  return graph;
}

}  // namespace

TGraph& OpenTwinsolResultWindow(const TwinsolResultPlot& plot) {
  auto graph = std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false);
  graph->SetTitle("Twin Sol");
  graph->CreatePanes(6, false);
  for (int line = 0; line < 3; ++line) graph->SetHeaderText(plot.header[line], line);
  for (int p = 0; p < 6; ++p) {
    const TwinsolPane& d = plot.panes[p];
    TMyPlot& pane = *graph->panes[p];
    pane.SetSubtitle(d.subtitle);
    pane.SetFrameAndRanges(d.place[0], d.place[1], d.place[2], d.place[3], kScaleToWeights, d.xLow, d.xHigh, d.yLow,
                           d.yHigh, false, true, false);
    pane.SetAxisTitles(d.xTitle.c_str(), d.yTitle.c_str());
    // Panes choose between two shared mark lists: bounded marks have heights in millimetres,
    // unbounded ones span the pane.
    if (d.marks != kNoMarks) SetMarks(pane, d.marks == kBoundedMarks ? plot.boundedMarks : plot.unboundedMarks);
    // Pane 4 holds distribution2 objects behind distribution pointers. The cast is valid only
    // because BuildTwinsolResultPlot puts them in that pane, so a change of pane order must be
    // made in both places. The copies give SetCurves a vector of the exact type.
    if (p == 4) {
      std::vector<std::unique_ptr<distribution2>> xy;
      for (const auto& curve : d.curves) xy.push_back(std::make_unique<distribution2>(static_cast<const distribution2&>(*curve)));
      SetCurves(pane, xy, d.names);
    } else {
      SetCurves(pane, d.curves, d.names);
    }
    pane.SetXWindowMarks(d.xMarkHalfWidth, d.xMarkCentre);
    // A half-width of 1e-5 around 0 puts the pair practically on one line, marking zero.
    pane.SetYWindowMarks(1e-5, 0.0);
  }
  return ShowMaximised(KeepPlotWindow(std::move(graph)));
}

TGraph& RunTwinsolScanWindow(TwinsolState& state, G_twinsol& system, int parameter, int quantity,
                             const TwinsolPlace& place) {
  auto graph = std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false);
  graph->SetTitle("TwinSol Utility");
  TGraph& window = KeepPlotWindow(std::move(graph));
  window.ShowProgress();
  // Esc (in any window) or closing the window stops the scan.
  ResetPlotAbort();
  // The scan calls back with its percentage and goes on while the answer is true. The abort flag
  // must be reset beforehand, or a stop left from an earlier run could end this scan at once.
  const TwinsolScan scan = BuildTwinsolScan(state, system, parameter, quantity, place, [&window](int percent) {
    window.SetProgress(percent);
    return !PlotCalculationStopped();
  });
  window.HideProgress();
  // The number of panes is known only from the finished scan, so the window has none while the
  // gauge runs.
  window.CreatePanes(static_cast<int>(scan.panes.size()), false);
  for (int line = 0; line < 3; ++line) window.SetHeaderText(scan.header[line], line);
  for (std::size_t p = 0; p < scan.panes.size(); ++p) {
    const TwinsolScanPane& d = scan.panes[p];
    TMyPlot& pane = *window.panes[p];
    pane.SetFrameAndRanges(d.place[0], d.place[1], d.place[2], d.place[3], kScaleToWeights, scan.xLow, scan.xHigh,
                           d.yLow, d.yHigh, false, true, false);
    SetCurves(pane, d.curves, d.names);
    pane.SetXWindowMarks(1e-5, scan.start);
    pane.SetYWindowMarks(1e-5, 0.0);
    pane.SetAxisTitles(scan.xTitle.c_str(), d.yTitle.c_str());
    pane.SetSubtitle(d.subtitle);
  }
  if (scan.maximised) ShowMaximised(window);
  // The window was already in use for the gauge, so it has to be asked to repaint with the new
  // panes.
  window.Invalidate();
  return window;
}

TGraph& OpenSolenoidSchemeWindow(const o_solenoid& solenoid) {
  const SolenoidScheme scheme = BuildSolenoidScheme(solenoid);
  auto graph = std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false);
  graph->SetTitle("Solenoid");
  graph->CreatePanes(1, false);
  TMyPlot& pane = *graph->panes[0];
  // The single pane takes the whole 0 to 1000 grid in both directions.
  pane.SetFrameAndRanges(0, 1000, 1000, 0, kScaleToWeights, scheme.xLow, scheme.xHigh, scheme.yLow, scheme.yHigh,
                         false, true, false);
  SetMarks(pane, scheme.marks);
  SetCurves(pane, scheme.curves, scheme.names);
  pane.SetAxisTitles("Length [m]", "Radius [m]");
  pane.SetXWindowMarks(scheme.xMarkHalfWidth, scheme.xMarkCentre);
  pane.SetYWindowMarks(scheme.yMarkHalfWidth, scheme.yMarkCentre);
  return KeepPlotWindow(std::move(graph));
}
