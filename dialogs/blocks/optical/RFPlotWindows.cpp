#include "dialogs/blocks/optical/RFPlotWindows.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "plot/pane/PlotPane.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"
#include "separator/BuncherScan.h"
#include "separator/RFOptimisation.h"
#include "separator/RFSeparatorTable.h"

namespace {

constexpr int kLegendBox = 1, kSmoothLine = 3;
constexpr double kPaneSplit = 512;  // of the window's 1000 frame units

template <class Curves, class Names>
void SetCurves(TMyPlot& pane, const Curves& curves, const Names& names) {
  std::vector<const distribution*> pointers;
  std::vector<const char*> texts;
  for (std::size_t k = 0; k < curves.size(); ++k) {
    pointers.push_back(curves[k].get());
    texts.push_back(std::string_view(names[k]).data());
  }
  const std::vector<double> weights(curves.size(), 1.0);
  pane.SetDistributionCurves(static_cast<int>(curves.size()), pointers.data(), texts.data(), weights.data(),
                             kLegendBox, true, kSmoothLine, true);
}

}  // namespace

TGraph& OpenRFBeamProfileWindow() {
  TGraph& window = OpenPlotWindow(kPlotOrdinary, {});
  window.SetTitle(kRFBeamProfileTitle);
  return window;
}

void ShowRFBeamProfile(TGraph& window, const RFBeamProfilePlot& plot) {
  window.SetTitle(plot.title.c_str());
  for (int line = 0; line < 3; ++line) window.SetHeaderText(plot.header[static_cast<std::size_t>(line)], line);
  window.CreatePanes(2, false);
  for (int p = 0; p < 2; ++p) {
    TMyPlot& pane = *window.panes[static_cast<std::size_t>(p)];
    const double top = p == 0 ? 1000 : kPaneSplit, bottom = p == 0 ? kPaneSplit : 0;
    pane.SetFrameAndRanges(0, top, 1000, bottom, 1, plot.xLow, plot.xHigh, plot.yLow[p], plot.yHigh[p], false, false,
                           false);
    SetCurves(pane, plot.curves[p], plot.names[p]);
    pane.SetAxisTitles(plot.xTitle.c_str(), plot.yTitle.c_str());
    pane.SetSubtitle(plot.subtitles[p]);
    pane.SetXWindowMarks(0.001, plot.phaseMark);
    pane.SetYWindowMarks(plot.slitHalf, plot.slitMark);
  }
  window.Invalidate(true);
}

TGraph& OpenBuncherPhaseScanWindow(const BuncherPhaseScan& scan, const BuncherPlotTexts& texts) {
  auto graph = std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false);
  graph->SetTitle("RF   b u n c h e r");
  for (int line = 0; line < 3; ++line) graph->SetHeaderText(texts.header[static_cast<std::size_t>(line)], line);
  graph->CreatePanes(4, false);
  // Phase plots on the left (panes 0 and 2), gap plots on the right (panes 1 and 3).
  auto frame = [&](int p, double xLow, double xHigh, double yLow, double yHigh) -> TMyPlot& {
    TMyPlot& pane = *graph->panes[p];
    const double left = p % 2 == 0 ? 0 : kPaneSplit, right = p % 2 == 0 ? kPaneSplit : 1000;
    const double top = p < 2 ? 1000 : kPaneSplit, bottom = p < 2 ? kPaneSplit : 0;
    pane.SetFrameAndRanges(left, top, right, bottom, 1, xLow, xHigh, yLow, yHigh, false, false, false);
    return pane;
  };
  const double markedPhase = texts.phaseShift < 0 ? texts.phaseShift + 360.0 : texts.phaseShift;
  std::array<std::string, 4> criterionNames;
  for (int c = 0; c < kBuncherCriterionCount; ++c) criterionNames[c] = BuncherCriterionLegend(c);
  char subtitle[96];

  TMyPlot& energies = frame(0, -1, 361, std::max(scan.energyLow - 0.2, 0.0), scan.energyHigh + 0.2);
  SetCurves(energies, scan.finalEnergy, BuncherEnergyLegends());
  energies.SetSubtitle("Final Energy = f (phase)");
  energies.SetAxisTitles("Phase shift [deg]", "Energy (MeV/u)");
  energies.SetXWindowMarks(0.001, markedPhase);
  energies.SetYWindowMarks(0.001, texts.meanEnergy);

  TMyPlot& criteria = frame(2, -1, 361, std::max(scan.criterionLow - 0.2, 0.0), scan.criterionHigh + 0.2);
  SetCurves(criteria, scan.criteria, criterionNames);
  criteria.SetSubtitle("Final d_Energy = f (phase)");
  criteria.SetAxisTitles("Phase shift [deg]", "d_E (MeV/u)");
  criteria.SetXWindowMarks(0.001, markedPhase);

  TMyPlot& gapEnergy = frame(1, -0.0001, texts.gap * 1.0001, scan.gapEnergyLow - 0.2, scan.gapEnergyHigh + 0.2);
  SetCurves(gapEnergy, scan.energyInGap, BuncherEnergyLegends());
  std::snprintf(subtitle, sizeof subtitle, "Energy(t) = f(Xgap); phase=%.0f deg", texts.phaseShift);
  gapEnergy.SetSubtitle(subtitle);
  gapEnergy.SetAxisTitles("Gap Z-Position [m]", "Energy (MeV/u)");
  gapEnergy.SetXWindowMarks(0.0001, texts.gap / 2);
  gapEnergy.SetYWindowMarks(0.001, texts.meanEnergy);

  const double C = texts.voltageAmplitude * 1.05;
  TMyPlot& voltage = frame(3, -0.0001, texts.gap * 1.0001, -C, C);
  SetCurves(voltage, scan.voltageInGap, BuncherEnergyLegends());
  std::snprintf(subtitle, sizeof subtitle, "V(t) = f(Xgap); phase=%.0f deg", texts.phaseShift);
  voltage.SetSubtitle(subtitle);
  voltage.SetAxisTitles("Gap Z-Position [m]", "Voltage (kV)");
  voltage.SetXWindowMarks(0.0001, texts.gap / 2);
  voltage.SetYWindowMarks(0.001, 0.0);
  return KeepPlotWindow(std::move(graph));
}

TGraph& NewBuncherMapWindow() {
  TGraph& graph = KeepPlotWindow(std::make_unique<TGraph>(nullptr, kPlotCellMap, 1, false));
  graph.SetTitle("RF   b u n c h e r  optimization (Phase & Voltage)");
  graph.ShowProgress();
  return graph;
}

TGraph& FillBuncherMapWindow(TGraph& graph, const BuncherPhaseVoltageMap& map, const BuncherPlotTexts& texts) {
  graph.HideProgress();
  for (int line = 0; line < 3; ++line) graph.SetHeaderText(texts.header[static_cast<std::size_t>(line)], line);
  graph.CreatePanes(1, false);
  TMyPlot& pane = *graph.panes[0];
  std::vector<double> x, y, values;
  for (const BuncherMapCell& cell : map.cells) {
    x.push_back(cell.phase);
    y.push_back(cell.voltage);
    values.push_back(cell.value);
  }
  const std::vector<double> halfX(values.size(), map.halfPhaseStep), halfY(values.size(), map.halfVoltageStep);
  pane.SetFrameAndRanges(0, 0, 1000, 900, 2, -map.halfPhaseStep, 360 + map.halfPhaseStep,
                         0.001 - map.halfVoltageStep, 3 * map.U0 + map.halfVoltageStep, false, false, false);
  pane.SetCellMap(static_cast<int>(values.size()), x.data(), halfX.data(), y.data(), halfY.data(), values.data(), false,
                  kPaneCellMap);
  pane.SetAxisTitles("Phase (deg)", "Voltage (kV)");
  pane.SetValueUnit("");
  graph.Invalidate(true);
  return graph;
}

TGraph& OpenRFOptimisationMapWindow(const RFOptimisationMap& map, const RFOptimisationResults& results) {
  auto graph = std::make_unique<TGraph>(nullptr, kPlotCellMap, 1, false);
  graph->SetTitle(map.title.c_str());
  for (int line = 0; line < 3; ++line) graph->SetHeaderText(map.header[static_cast<std::size_t>(line)], line);
  graph->CreatePanes(1, false);
  TMyPlot& pane = *graph->panes[0];
  const RFOptimisationGrid& g = results.grid;
  const std::vector<double> halfX(map.values.size(), g.step1 / 2), halfY(map.values.size(), g.step2 / 2);
  pane.SetFrameAndRanges(0, 0, 1000, 900, 2, map.xLow, map.xHigh, map.yLow, map.yHigh, false, false, false);
  pane.SetCellMap(static_cast<int>(map.values.size()), results.parameter.data(), halfX.data(), results.width.data(),
                  halfY.data(), map.values.data(), false, kPaneCellMap);
  pane.sizedCells = true;  // cells drawn in sizes, not colours
  pane.SetAxisTitles(map.xTitle.c_str(), map.yTitle.c_str());
  pane.SetValueUnit(" ");
  pane.SetXWindowMarks(map.markHalfX, map.markX);
  pane.SetYWindowMarks(map.markHalfY, map.markY);
  return KeepPlotWindow(std::move(graph));
}
