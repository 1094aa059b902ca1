#include "commands/OpticsPlotWindows.h"

#include <algorithm>
#include <vector>

#include "commands/core/EnvelopePlot.h"
#include "documents/setup/SetupDocument.h"
#include "montecarlo/MonteCarloSettings.h"
#include "physics/Globals.h"
#include "documents/summary/SettingsSummary.h"
#include "plot/dialogs/PlotOptionDlgs.h"
#include "plot/pane/BlockPlotPosition.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"
#include "separator/LineBeam.h"
#include "settings/MechanismOptions.h"
#include "transport/RunState.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr int kLegendBox = 1;
constexpr int kMechanismIsol = 8;

}  // namespace

TGraph& ShowOpticsPlot(const std::function<OpticsPlot()>& build) {
  TGraph& graph = OpenPlotWindow(kPlotOrdinary, {});
  const OpticsPlot plot = ComputeWithGauge(graph, [&](const PlotProgress&) { return build(); });
  graph.SetTitle(plot.title.c_str());
  graph.SetHeaderText(FormatSettingsSummary(0, true), 0);
  graph.SetHeaderText(FormatSettingsSummary(1, true), 1);
  if (!plot.header2.empty()) graph.SetHeaderText(plot.header2, 2);
  graph.CreatePanes(static_cast<int>(plot.panes.size()), true);

  std::vector<BlockPlotPosition> marks;
  for (const OpticsPlotMark& m : plot.marks)
    marks.emplace_back(m.kind, m.name.c_str(), m.x1, m.x2, kPlotEdge, kPlotEdge);
  std::vector<const BlockPlotPosition*> markPointers;
  for (const BlockPlotPosition& m : marks) markPointers.push_back(&m);

  for (std::size_t p = 0; p < plot.panes.size(); ++p) {
    const OpticsPlotPane& spec = plot.panes[p];
    TMyPlot& pane = *graph.panes[p];
    pane.SetFrameAndRanges(spec.frame[0], spec.frame[1], spec.frame[2], spec.frame[3], 0, plot.xLow, plot.xHigh,
                           spec.yLow, spec.yHigh, false, false, false);
    std::vector<const distribution2*> curves;
    std::vector<const char*> names;
    for (std::size_t k = 0; k < spec.curves.size(); ++k) {
      curves.push_back(spec.curves[k].get());
      names.push_back(spec.names[k].c_str());
    }
    pane.SetDistribution2Curves(static_cast<int>(curves.size()), curves.data(), names.data(), spec.weights.data(),
                                kLegendBox, true, 0, false);
    pane.SetBlockPositions(static_cast<int>(markPointers.size()), markPointers.data());
    pane.SetSubtitle(spec.subtitle);
    pane.SetAxisTitles("Length [m]", spec.yTitle.c_str());
    if (spec.yMarkHalfWidth > 0) pane.SetYWindowMarks(spec.yMarkHalfWidth, 0.0);
  }
  graph.Invalidate(true);
  return graph;
}

void PrepareEnvelopeNucleus() {
  if (MechanismOptions.reaction == kMechanismIsol && MechanismOptions.chargeStateOption == 0) {
    const int q = std::min(SettingFragment.GetQ(), CurrentNucleus.GetZ());
    CurrentNucleus.SetAllCharges(q);
    CurrentNucleus.SetQFromDouble(q);
  } else {
    CurrentNucleus.Assign(SettingFragment);
  }
}

void PlotEnvelope() {
  ScratchCalc.AssignState(CurrentNucleus);
  ScratchCalc.SetReactionMechanism(MechanismOptions.reaction);
  ShowOpticsPlot([] {
    const EnvelopeRecording envelopes = RecordEnvelopes(ScratchCalc);
    return BuildEnvelopePlot(envelopes, CurrentNucleus.GetName(0), MonteCarloOptions.xyOrientation == 0);
  });
}

void PlotMatrixElements(TWindow* parent) {
  if (TMatrixEnvelopeDlg(parent).Execute() != win::IDOK) return;
  const auto& view = MechanismOptions.envelopeView;
  ShowOpticsPlot([&view] {
    return BuildMatrixElementsPlot({view.plane, view.length, view.matrix, view.dimension, view.diagonal});
  });
}

void PlotBeamSigmas(TWindow*, int variant) {
  ShowOpticsPlot(
      [variant] { return BuildBeamSigmaPlot(variant == 2 ? SetupDocument.opticsBeam : LineInitialBeam, variant); });
}
