/*
 * Turns finished barrier data into plot windows. The spin-dependence window is filled first and
 * then handed to KeepPlotWindow. The chain window is handed over empty with its gauge, and a later
 * call fills it, either as a cell map of nuclides or as curves, depending on PlotDisplayMode and
 * the chosen models. Points holding the missing value are left out of the cell map and of the
 * search for the largest value.
 */
#include "dialogs/models/FissionBarrierPlotWindows.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "models/FissionBarrierModelList.h"
#include "models/FissionBarrierPlots.h"
#include "plot/PlotFlags.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"

namespace {

// Marks a point without a value. It is compared exactly, so it must match the number the curve
// data hold.
constexpr double kMissing = -777;
constexpr int kLegendBox = 1, kSimpleLine = 0;

// The largest value of the curves, missing points left out.
double LargestValue(const std::vector<const distribution*>& curves) {
  // Starting from 0 means that curves with only missing or negative values give 0.
  double largest = 0;
  for (const distribution* d : curves)
    for (int i = 0; i <= d->GetLastIndex(); ++i)
      if (d->GetValue(i) != kMissing) largest = std::max(largest, d->GetValue(i));
  return largest;
}

// The chain values of the choice, one per curve: first to last, of the parity asked for.
std::vector<int> ChainValues(const BarrierChainChoice& choice) {
  std::vector<int> values;
  // Parity 0 takes every value, 1 the odd ones and anything else the even ones: from 90 to 94,
  // parity 1 gives 91 and 93, parity 2 gives 90, 92 and 94. A first value above the last gives an
  // empty list.
  for (int value = choice.first; value <= choice.last; ++value)
    if (choice.parity == 0 || (choice.parity == 1) == (value % 2 != 0)) values.push_back(value);
  return values;
}

void SetHeader(TGraph& graph, const std::array<std::string, 3>& header) {
  for (int line = 0; line < 3; ++line)
    if (!header[static_cast<std::size_t>(line)].empty())
      graph.SetHeaderText(header[static_cast<std::size_t>(line)], line);
}

}  // namespace

TGraph& OpenSpinDependenceWindow(const SpinDependencePlot& plot) {
  auto graph = std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false);
  graph->SetTitle(plot.title.c_str());
  SetHeader(*graph, plot.header);
  graph->CreatePanes(2, false);
  const char* names[] = {kFissionBarrierModels[0].entry, kFissionBarrierModels[1].entry};
  const double weights[] = {1, 1};
  struct PaneText {
    const distribution* first;
    const distribution* second;
    const char* yTitle;
    const char* subtitle;
    double top, bottom;  // in the window's 0..1000 space
  };
  // Vertical positions grow upwards, so 1000 to 500 is the upper half for the barriers and 500 to
  // 0 the lower half for the yrast lines.
  const PaneText panes[] = {
      {plot.sierkBarrier.get(), plot.cohenBarrier.get(), "Fission Barrier, MeV", "Fission Barrier",
       1000, 500},
      {plot.sierkYrast.get(), plot.cohenYrast.get(), "Yrast, MeV", "Yrast Line", 500, 0},
  };
  for (int i = 0; i < 2; ++i) {
    const PaneText& p = panes[i];
    TMyPlot& pane = *graph->panes[static_cast<std::size_t>(i)];
    const distribution* curves[] = {p.first, p.second};
    pane.SetDistributionCurves(2, curves, names, weights, kLegendBox, true, kSimpleLine, false);
    // The extra 1 MeV leaves room above the highest point and keeps the range open when the
    // largest value is 0: a peak of 14.2 gives an axis to 15.2.
    pane.SetFrameAndRanges(0, p.top, 1000, p.bottom, 2, 0, plot.Lmax, 0,
                           LargestValue({p.first, p.second}) + 1, false, false, false);
    pane.SetAxisTitles("Angular Momentum, hbar", p.yTitle);
    pane.SetSubtitle(p.subtitle);
  }
  return KeepPlotWindow(std::move(graph));
}

TGraph& NewBarrierChainWindow() {
  TGraph& graph = KeepPlotWindow(std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false));
  graph.SetTitle("Fission barrier");
  graph.ShowProgress();
  return graph;
}

TGraph& FillBarrierChainWindow(TGraph& graph, const BarrierChainPlot& plot, const BarrierChainChoice& choice) {
  graph.HideProgress();
  SetHeader(graph, plot.header);
  graph.CreatePanes(1, false);
  TMyPlot& pane = *graph.panes[0];
  // Value 7 lies one past the last model number, 6, and stands for all models. A cell holds one
  // barrier, so that case is drawn as curves in either display mode.
  const bool allModels = choice.modelA == 7 && !choice.difference;

  if (PlotDisplayMode == 1 && !allModels) {
    // One cell per nucleus at (chain value, axis value) holding its barrier.
    const std::vector<int> chains = ChainValues(choice);
    std::vector<double> x, y, values;
    // Curve k belongs to chain value k, so both lists must come in the same order; the loop stops
    // where the shorter one ends.
    for (std::size_t k = 0; k < plot.curves.size() && k < chains.size(); ++k) {
      const distribution& d = *plot.curves[k];
      for (int i = 0; i <= d.GetLastIndex(); ++i)
        if (d.GetValue(i) != kMissing) {
          x.push_back(chains[k]);
          y.push_back(d.GetBinX(i));
          values.push_back(d.GetValue(i));
        }
    }
    // Half-widths of 0.5 make each cell one unit wide, centred on its nucleus.
    const std::vector<double> half(values.size(), 0.5);
    pane.SetCellMap(static_cast<int>(values.size()), x.data(), half.data(), y.data(),
                    half.data(), values.data(), false, kPaneCellMap);
    pane.SetChartProperty(choice.chainKind, choice.axisKind);
    pane.SetValueUnit("MeV");
    const auto [chainLow, chainHigh] = std::minmax_element(chains.begin(), chains.end());
    // For an empty list minmax_element returns end iterators, which must not be dereferenced,
    // hence the test. Chains from 90 to 94 then give an axis from 89.6 to 94.4.
    const double xLow = chains.empty() ? 0 : *chainLow, xHigh = chains.empty() ? 0 : *chainHigh;
    pane.SetFrameAndRanges(0, 1000, 1000, 0, 2, xLow - 0.4, xHigh + 0.4, plot.xLow, plot.xHigh,
                           false, false, false);
    pane.SetAxisTitles(ChartAxisLongName(choice.chainKind), ChartAxisLongName(choice.axisKind));
    if (!plot.note.empty()) pane.SetSubtitle(plot.note);
    graph.EnableChartTools();
    graph.Invalidate(true);
    return graph;
  }

  std::vector<const distribution*> curves;
  std::vector<const char*> names;
  for (std::size_t k = 0; k < plot.curves.size(); ++k) {
    curves.push_back(plot.curves[k].get());
    names.push_back(plot.names[k].c_str());
  }
  const std::vector<double> weights(curves.size(), 1.0);
  pane.SetDistributionCurves(static_cast<int>(curves.size()), curves.data(), names.data(),
                             weights.data(), kLegendBox, true, kSimpleLine, true);
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 2, plot.xLow, plot.xHigh, plot.yLow, plot.yHigh, false,
                         false, false);
  pane.SetAxisTitles(plot.xTitle.c_str(), plot.yTitle.c_str());
  if (!plot.note.empty()) pane.SetSubtitle(plot.note);
  pane.SetYWindowMarks(1e-6, 0);
  graph.Invalidate(true);
  return graph;
}
