#include "plot/matter/MatterPlotCommands.h"

#include <functional>
#include <memory>

#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/reactions/LineTarget.h"
#include "plot/chains/MatterCurves.h"
#include "plot/dialogs/MatterPlotDlgs.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"

namespace {

constexpr int kLegendBox = 1;

// The command's own copies: the setting fragment and the target's material (beryllium when
// the line has no target).
struct MatterCopies {
  Celement ion{SettingFragment.GetZ(), SettingFragment.GetN()};
  Compound material = LineTargetMaterial() ? *LineTargetMaterial() : Compound(4, 100, kMgCm2);
};

// The plot window of the kind, shown at once: its gauge runs while the curves are built.
TGraph& NewMatterWindow(int kind) {
  TGraph& graph = KeepPlotWindow(std::make_unique<TGraph>(nullptr, kind, 1, false));
  graph.ShowProgress();
  return graph;
}

TGraph& FillMatterWindow(TGraph& graph, const MatterPlot& plot) {
  graph.HideProgress();
  graph.SetTitle(plot.title.c_str());
  for (int line = 0; line < 3; ++line) graph.SetHeaderText(plot.header[static_cast<std::size_t>(line)], line);
  graph.CreatePanes(1, false);
  TMyPlot& pane = *graph.panes[0];
  std::vector<const distribution2*> curves;
  std::vector<const char*> names;
  for (std::size_t i = 0; i < plot.curves.size(); ++i) {
    curves.push_back(plot.curves[i].get());
    names.push_back(plot.names[i].c_str());
  }
  const std::vector<double> weights(curves.size(), 1.0);
  pane.SetFrameAndRanges(0, 1000, 1000, 0, plot.yScaleMode, plot.xLow, plot.xHigh, plot.yLow, plot.yHigh,
                         plot.logarithmic, true, plot.logarithmic);
  pane.SetDistribution2Curves(static_cast<int>(curves.size()), curves.data(), names.data(), weights.data(),
                              kLegendBox, true, plot.drawMethod, plot.symbols);
  pane.SetAxisTitles("Energy (MeV/u)", plot.yTitle.c_str());
  graph.Invalidate(true);
  return graph;
}

MatterProgress ProgressOf(TGraph& graph) {
  return [&graph](int percent) { graph.SetProgress(percent); };
}

using Builder = std::function<MatterPlot(const Celement&, const Compound&, bool micron, const MatterProgress&)>;

TGraph* RunRangeDialogPlot(TWindow* parent, int kind, const Builder& build) {
  MatterCopies copies;
  TURangePlotDlg dialog(parent, copies.ion, copies.material);
  if (dialog.Execute() != win::IDOK) return nullptr;
  TGraph& graph = NewMatterWindow(kind);
  return &FillMatterWindow(graph, build(copies.ion, copies.material, dialog.Micron(), ProgressOf(graph)));
}

}  // namespace

TGraph* PlotFragmentRange(TWindow* parent) { return RunRangeDialogPlot(parent, kPlotDialogScales, BuildRangePlot); }

TGraph* PlotStoppingPower(TWindow* parent) {
  return RunRangeDialogPlot(parent, kPlotDialogScales, BuildStoppingPowerPlot);
}

TGraph* PlotEquilibriumThickness(TWindow* parent) {
  return RunRangeDialogPlot(parent, kPlotOrdinary, BuildEquilibriumThicknessPlot);
}

TGraph* PlotAngularStraggling(TWindow* parent) {
  MatterCopies copies;
  if (TAngStrPlotDlg(parent, copies.ion, copies.material).Execute() != win::IDOK) return nullptr;
  TGraph& graph = NewMatterWindow(kPlotDialogScales);
  return &FillMatterWindow(graph, BuildAngularStragglingPlot(copies.ion, copies.material, ProgressOf(graph)));
}
