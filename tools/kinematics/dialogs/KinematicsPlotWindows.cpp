/*
 * Turns a plot description into a window on the screen. The window is opened and titled first,
 * then the description is computed under the gauge, and only then are the panes created and
 * filled, because their number comes from the description. The reaction kinematics window settles
 * an unknown Q before it takes the same path.
 */
#include "tools/kinematics/dialogs/KinematicsPlotWindows.h"

#include <vector>

#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"
#include "tools/kinematics/KinematicsPlots.h"

namespace {

constexpr int kLegendBox = 1;
constexpr int kYScaleMode = 1;

void FillPane(TMyPlot& pane, const PlotPaneDescription& d) {
  const auto& f = d.frame;
  pane.SetFrameAndRanges(f[0], f[1], f[2], f[3], kYScaleMode, d.xLow, d.xHigh, d.yLow, d.yHigh,
                         d.yLog, true, false);
  // These pointers refer to the strings inside d.names, so the description has to stay unchanged
  // until the curves are set.
  std::vector<const char*> names;
  for (const std::string& name : d.names) names.push_back(name.c_str());
  const std::vector<double> weights(names.size(), 1.0);
  // A pane draws one kind of curve: curves2 is used only when curves is empty.
  if (!d.curves.empty())
    pane.SetDistributionCurves(static_cast<int>(d.curves.size()), d.curves.data(), names.data(),
                               weights.data(), kLegendBox, true, 0, false);
  else
    pane.SetDistribution2Curves(static_cast<int>(d.curves2.size()), d.curves2.data(), names.data(),
                                weights.data(), kLegendBox, true, 0, false);
  pane.SetAxisTitles(d.xTitle.c_str(), d.yTitle.c_str());
  pane.SetSubtitle(d.subtitle);
  if (d.hasXMarks) pane.SetXWindowMarks(d.xMarks.halfWidth, d.xMarks.centre);
  if (d.hasYMarks) pane.SetYWindowMarks(d.yMarks.halfWidth, d.yMarks.centre);
  pane.ownDrawMethod = d.methodLocked;
}

}  // namespace

TGraph& OpenKinematicsPlotWindow(TWindow* owner, int kind, const std::string& title,
                                 const std::function<KinematicsPlot()>& build) {
  TGraph& graph = OpenPlotWindow(kind, {.owner = owner, .maximised = true});
  graph.SetTitle(title.c_str());
  const KinematicsPlot plot = ComputeWithGauge(graph, [&](const PlotProgress&) { return build(); });
  graph.CreatePanes(static_cast<int>(plot.panes.size()), false);
  // Pane i takes description i, so CreatePanes must have run with the same count.
  for (std::size_t i = 0; i < plot.panes.size(); ++i) FillPane(*graph.panes[i], plot.panes[i]);
  for (int line = 0; line < 3; ++line) graph.SetHeaderText(plot.header[static_cast<std::size_t>(line)], line);
  graph.Invalidate(true);
  return graph;
}

TGraph& OpenReactionKinematicsWindow(TWindow* owner, const ReactionKinematicsRequest& request) {
  // The message about Q comes before the plot window opens; the build step then works on the
  // settled copy.
  const ReactionKinematicsRequest known = WithKnownQ(request, owner ? owner->GetHandle() : nullptr);
  return OpenKinematicsPlotWindow(owner, kPlotOrdinary, kReactionKinematicsTitle,
                                  [&known] { return BuildReactionKinematicsPlot(known); });
}
