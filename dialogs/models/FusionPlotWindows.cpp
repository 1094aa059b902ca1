/*
 * Opens a plot window with two stacked colour maps over distance R and angular momentum L: the
 * potential above, its slope dV/dR below. The window exists before the map is computed, because
 * the computation reports its progress there. Both panes share one set of cells and differ only in
 * values, frame and titles; their colour scales are adjusted last, once the cell maps are set.
 */
#include "dialogs/models/FusionPlotWindows.h"

#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"

TGraph& OpenFusionPotentialMapWindow(TWindow* owner, const ReactionNew& reaction, const FusionAngularLimits& limits) {
  TGraph& window = OpenPlotWindow(kPlotCellMap, {.owner = owner});
  window.SetTitle("2D Potential plots as f(R,L) & df(R,L)/dR");
  const FusionPotentialMap map = ComputeWithGauge(
      window, [&](const PlotProgress& progress) { return BuildFusionPotentialMap(reaction, limits, progress); });
  for (int line = 0; line < 3; ++line) window.SetHeaderText(map.header[static_cast<std::size_t>(line)], line);
  window.CreatePanes(2, false);
  const int count = static_cast<int>(map.potential.size());
  struct PaneSetUp {
    const std::vector<double>* values;
    int top, bottom;
    double yHigh;
    const char* xTitle;
    const char* subtitle;
  };
  // The frames run from 1000 down to 496 and from 500 to 0. The upper limit in L differs too: with
  // lEnd = 50 it is 55 for the potential and 51 for the slope.
  const PaneSetUp setUps[] = {{&map.potential, 1000, 496, 1.1 * map.lEnd, " ", " V = f(R,L)"},
                              {&map.slope, 500, 0, map.lEnd + 1, "Distance between centers, fm",
                               " dV/dR = df(R,L)/dR"}};
  for (int p = 0; p < 2; ++p) {
    const PaneSetUp& s = setUps[p];
    TMyPlot& pane = *window.panes[static_cast<std::size_t>(p)];
    pane.SetCellMap(count, map.x.data(), map.halfWidth.data(), map.y.data(), map.halfHeight.data(),
                    s.values->data(), false, kPaneCellMap);
    pane.drawMethod = 2;
    pane.SetValueUnit("MeV");
    pane.SetFrameAndRanges(0, s.top, 900, s.bottom, 2, map.rMin - map.dr, map.rMax + map.dr, -0.5, s.yHigh, false,
                           true, false);
    pane.SetAxisTitles(s.xTitle, "Angular Momentum, hbar");
    pane.SetSubtitle(s.subtitle);
    // Half the difference and half the sum: radii of 12 and 8 fm put the marks at 2 and 10 fm.
    pane.SetXWindowMarks((map.interactionRadius - map.halfDensityRadii) / 2,
                         (map.interactionRadius + map.halfDensityRadii) / 2);
    pane.SetYWindowMarks(0.001, map.lCritical);
  }
  // The potential from its low corner in 17 steps; the slope from 0 when its top is positive.
  TMyPlot& top = *window.panes[0];
  top.logColourScale = false;
  top.linMin = map.scaleLow;
  top.linStep = map.scaleStep;
  top.BuildColourScale();
  TMyPlot& bottom = *window.panes[1];
  // The old top must be worked out before linMin and linStep are replaced. With linMin = -5 and a
  // step of 1, 17 steps reach 12, so the new scale runs from 0 in steps of 12/17. With a top of 0
  // or below, the scale stays as it was.
  const double slopeTop = bottom.linMin + kColourSteps * bottom.linStep;
  if (slopeTop > 0) {
    bottom.linMin = 0;
    bottom.linStep = slopeTop / kColourSteps;
    bottom.BuildColourScale();
  }
  window.Invalidate();
  return window;
}
