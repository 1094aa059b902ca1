/*
 * Builds the plot windows for the phase-space maps and the ray traces. Each plot function opens a
 * window with its panes, fills them through a shared helper, writes the header lines and returns
 * the graph. Maps count the rays of two coordinates into a grid, while trace plots give each curve
 * index its own pane and overlay the chosen rays there. Debug plots use the raw curves of all
 * chosen rays; field and trajectory plots take only rays whose derived curves are built, and say
 * so when a build was stopped.
 */
#include "tools/utilities/raytrace/dialogs/MoterPlotWindows.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "physics/FormatText.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tools/utilities/raytrace/MoterPhaseSpace.h"
#include "tools/utilities/raytrace/MoterTracePlots.h"

namespace {

constexpr int kCellsPerSide = 51;
constexpr int kMapPaneMode = 2;
constexpr int kTracePaneMode = 1;
constexpr int kScaleToCells = 2;
constexpr int kScaleToCurves = 1;
constexpr double kGateInset = 0.2;         // of a grid step, inside the shown range
constexpr double kMarkHalfWidth = 1e-5;    // the horizontal mark lines around 0
constexpr double kDebugMargin = 0.1;       // of the range widths
constexpr double kCurveMargin = 0.01;
constexpr const char* kMapTitle = "MOTER PHASE SPACE plot";
// Stops at 900 of 1000 units, leaving a strip free to the right of the single map.
const MoterPaneFrame kOnePane = {0, 1000, 900, 0};

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

TGraph& NewWindow(int kind, int paneMode, const char* title, int panes) {
  // The graph is handed over to the list of open plot windows, so callers hold a reference and
  // must not delete it.
  TGraph& graph = KeepPlotWindow(std::make_unique<TGraph>(nullptr, kind, paneMode, false));
  graph.SetTitle(title);
  // The panes must exist before a caller indexes graph.panes.
  graph.CreatePanes(panes, false);
  return graph;
}

void ShowMaximized(TGraph& graph) {
  if (QWidget* widget = graph.GetWidget()) widget->showMaximized();
}

// One map: grid, ranges, cells, axis titles, the gate just inside the range with its
// statistics, and a linear colour scale of one count per level.
void FillMap(TMyPlot& pane, const Array_MOTER_location& locations, const MoterMapChoice& choice, int xCoordinate,
             int yCoordinate, const MoterPaneFrame& frame, const char* unit) {
  MOTER_struct_plot grid(locations, kCellsPerSide);
  grid.xLocation = choice.xLocation;
  grid.yLocation = choice.yLocation;
  // The coordinates come from the arguments and not from choice, because the six-map plot uses its
  // own pairs with the same locations.
  grid.xCoordinate = xCoordinate;
  grid.yCoordinate = yCoordinate;
  // Without a successful fill the pane still gets its frame, titles and gate, but no cells.
  const bool filled = grid.Fill() == 1;
  const double xLow = grid.XLow(), xHigh = grid.XHigh(), yLow = grid.YLow(), yHigh = grid.YHigh();
  pane.SetValueUnit(unit);
  pane.SetFrameAndRanges(frame[0], frame[1], frame[2], frame[3], kScaleToCells, xLow, xHigh, yLow, yHigh, false, true,
                         false);
  if (filled)
    pane.SetCellMap(grid.cells, grid.centreX.data(), grid.halfWidthX.data(), grid.centreY.data(),
                    grid.halfWidthY.data(), grid.count.data(), false, kPaneCellMap);
  const std::string xTitle = FormatText("%s :  ", MoterCoordinateTitle(xCoordinate)) + choice.xLocationText;
  const std::string yTitle = FormatText("%s :  ", MoterCoordinateTitle(yCoordinate)) + choice.yLocationText;
  pane.SetAxisTitles(xTitle.c_str(), yTitle.c_str());
  auto gate = std::make_unique<Contour>();
  // With a range of 0 to 100 and a step of 2 the gate runs from 0.4 to 99.6, so its lines stay
  // visible beside the frame.
  const double dx = kGateInset * grid.xStep, dy = kGateInset * grid.yStep;
  gate->AddPoint(xLow + dx, yLow + dy, true);
  gate->AddPoint(xLow + dx, yHigh - dy, true);
  gate->AddPoint(xHigh - dx, yHigh - dy, true);
  gate->AddPoint(xHigh - dx, yLow + dy, true);
  // The flag joins the last point to the first, so the first corner is not added twice.
  gate->closed = true;
  pane.contour = std::move(gate);
  // Needs the gate and the cells in place, so it follows both.
  pane.ComputeContourStatistics();
  // The scale is built from these two values, so they are set before BuildColourScale.
  pane.linMin = 1;
  pane.linStep = 1;
  pane.BuildColourScale();
}

// Hands a pane its curves: raw curves on point numbers, derived curves with their own
// abscissae.
void SetCurves(TMyPlot& pane, const std::vector<const distribution*>& curves, const char* const* names,
               const double* weights) {
  pane.SetDistributionCurves(static_cast<int>(curves.size()), curves.data(), names, weights, 1, true, 0, false);
}
// Having the same name for both curve types lets the FillTracePanes template call SetCurves
// without knowing which one it holds.
void SetCurves(TMyPlot& pane, const std::vector<const distribution2*>& curves, const char* const* names,
               const double* weights) {
  pane.SetDistribution2Curves(static_cast<int>(curves.size()), curves.data(), names, weights, 1, true, 0, false);
}

// The common part of the trace plots: one pane per curve index over the chosen rays, each
// ray's curve named by its number.
template <class Curve>
void FillTracePanes(TGraph& graph, const std::vector<MoterPaneFrame>& frames, int curveCount,
                    const std::vector<const MOTER_TraceRay*>& rays,
                    const std::function<const Curve&(const MOTER_TraceRay&, int)>& curveOf,
                    const std::function<const char*(int)>& nameOf, double margin) {
  // Stops at the smaller of the curve count and the pane count. frames is indexed without a check,
  // so it needs an entry for each pane filled.
  for (int c = 0; c < curveCount && c < static_cast<int>(graph.panes.size()); ++c) {
    TMyPlot& pane = *graph.panes[static_cast<std::size_t>(c)];
    std::vector<const Curve*> curves;
    std::vector<std::string> names;
    for (const MOTER_TraceRay* ray : rays) {
      curves.push_back(&curveOf(*ray, c));
      names.push_back(FormatText("%d", ray->GetNumber()));
    }
    // The text pointers are taken in a second loop, once names is complete, because a growing
    // vector moves its strings and would leave earlier pointers dangling.
    std::vector<const char*> nameTexts;
    for (const std::string& name : names) nameTexts.push_back(name.c_str());
    const std::vector<double> weights(curves.size(), 1.0);
    // The pointers are converted to the base type here, so one range function serves both kinds of
    // curve.
    MoterCurveRange r = RangeOfCurves(std::vector<const distribution*>(curves.begin(), curves.end()));
    // A pane without a value (no ray drawn) keeps a unit range.
    if (r.xLow > r.xHigh) r.xLow = 0, r.xHigh = 1;
    // The range starts with low above high, so that order still means nothing was found. x and y
    // are tested apart, because curves holding nothing but kNoValue still have an x range.
    if (r.yLow > r.yHigh) r.yLow = 0, r.yHigh = 1;
    // The margin is a share of the width: a range of 200 to 700 becomes 195 to 705 with 0.01, and
    // 150 to 750 with 0.1.
    const double mx = margin * (r.xHigh - r.xLow), my = margin * (r.yHigh - r.yLow);
    const MoterPaneFrame& f = frames[static_cast<std::size_t>(c)];
    pane.SetFrameAndRanges(f[0], f[1], f[2], f[3], kScaleToCurves, r.xLow - mx, r.xHigh + mx, r.yLow - my,
                           r.yHigh + my, false, true, false);
    SetCurves(pane, curves, nameTexts.data(), weights.data());
    pane.SetSubtitle(nameOf(c));
    pane.SetAxisTitles(" ", nameOf(c));
    pane.SetYWindowMarks(kMarkHalfWidth, 0);
  }
}

// After a stopped rebuild of the derived curves, the first header line says where it stopped.
void SetStopHeader(TGraph& graph, const MoterTraceData& data) {
  // An empty text means the build is complete, and the header line is then left alone.
  if (const std::string text = TraceCurvesStopText(data); !text.empty()) graph.SetHeaderText(text, 0);
}

// The block marks of the trace's elements on every pane; on the X and Y panes of the
// trajectory the marks span the element's half-aperture when it is known.
void AddBlockMarks(TGraph& graph, const MoterTraceData& data, bool trajectory) {
  for (std::size_t p = 0; p < graph.panes.size(); ++p) {
    int variant = 0;
    // The pane number can be compared with a curve index because FillTracePanes puts curve c into
    // pane c.
    if (trajectory && p == kTrajX) variant = 1;
    if (trajectory && p == kTrajY) variant = 2;
    std::vector<BlockPlotPosition> marks;
    for (const MOTER_block& block : data.blocks) {
      const RayTraceElement element{block.typeCode, block.d1, block.d2, block.d4, block.d5, block.name};
      marks.emplace_back(element, variant);
    }
    // The pointers are collected only after the last mark is added, since emplace_back may move
    // the earlier ones.
    std::vector<const BlockPlotPosition*> pointers;
    for (const BlockPlotPosition& mark : marks) pointers.push_back(&mark);
    graph.panes[p]->SetBlockPositions(static_cast<int>(pointers.size()), pointers.data());
  }
}

}  // namespace

TGraph& PlotPhaseSpace(const Array_MOTER_location& locations, const MoterMapChoice& choice) {
  TGraph& graph = NewWindow(kPlotCellMap, kMapPaneMode, kMapTitle, 1);
  TMyPlot& pane = *graph.panes[0];
  FillMap(pane, locations, choice, choice.xCoordinate, choice.yCoordinate, kOnePane, "evnt");
  // FillMap has set the axis titles by now, and the header repeats them.
  graph.SetHeaderText(pane.xTitle, 1);
  graph.SetHeaderText(pane.yTitle, 2);
  graph.SetHeaderText("MOTER intersection file: " + Quoted(choice.fileName), 0);
  graph.Invalidate(true);
  return graph;
}

TGraph& PlotPhaseSpaceSix(const Array_MOTER_location& locations, const MoterMapChoice& choice) {
  // The pane count follows the table of maps, but the layout has six frames, so a longer table
  // would also need a larger layout.
  TGraph& graph = NewWindow(kPlotCellMap, kMapPaneMode, kMapTitle, static_cast<int>(MoterSixMaps.size()));
  graph.SetHeaderText("MOTER intersection file: " + Quoted(choice.fileName), 1);
  const std::vector<MoterPaneFrame> frames = MoterThreeByTwoLayout();
  for (std::size_t p = 0; p < MoterSixMaps.size(); ++p) {
    TMyPlot& pane = *graph.panes[p];
    // All six maps share the two chosen locations; only the coordinates change from pane to pane.
    FillMap(pane, locations, choice, MoterSixMaps[p].x, MoterSixMaps[p].y, frames[p], " ");
    pane.SetSubtitle(MoterSixMaps[p].subtitle);
  }
  ShowMaximized(graph);
  return graph;
}

TGraph& PlotTraceDebug(const MoterTraceData& data, int raysToPlot, const std::string& fileName) {
  TGraph& graph = NewWindow(kPlotOrdinary, kTracePaneMode, "MOTER TRACE plot (debug)", kRawCount);
  // Takes rays from RaysToPlot, not just the built ones, because raw curves do not depend on the
  // derived build.
  FillTracePanes<distribution>(
      graph, MoterFourByThreeLayout(), kRawCount, RaysToPlot(data, raysToPlot),
      [](const MOTER_TraceRay& ray, int c) -> const distribution& { return ray.Raw(c); }, MoterRawName,
      kDebugMargin);
  graph.SetHeaderText("MOTER trace file: " + Quoted(fileName), 1);
  ShowMaximized(graph);
  return graph;
}

TGraph& PlotFieldTrace(const MoterTraceData& data, int raysToPlot, const std::string& fileName, bool modify,
                       double smoothing) {
  TGraph& graph = NewWindow(kPlotOrdinary, kTracePaneMode, "MOTER FIELD TRACE plot", kFieldCount);
  // A chosen ray that is not built yet leaves the panes without curves and with a unit range,
  // while the stop header explains why.
  FillTracePanes<distribution2>(
      graph, MoterThreeByThreeLayout(), kFieldCount, BuiltRaysToPlot(data, raysToPlot),
      [](const MOTER_TraceRay& ray, int c) -> const distribution2& { return ray.Field(c); }, MoterFieldName,
      kCurveMargin);
  AddBlockMarks(graph, data, false);
  SetStopHeader(graph, data);
  graph.SetHeaderText("MOTER trace file: " + Quoted(fileName), 1);
  // modify and smoothing only label the plot here; the curves already carry their effect from the
  // build.
  std::string modification = FormatText("B$i$ distribution modification : %s", modify ? "YES" : "NO");
  if (modify) modification += FormatText("        Smoothing coefficient : %.3f", smoothing);
  graph.SetHeaderText(modification, 2);
  ShowMaximized(graph);
  return graph;
}

TGraph& PlotTrajectory(const MoterTraceData& data, int raysToPlot, const std::string& fileName) {
  TGraph& graph = NewWindow(kPlotOrdinary, kTracePaneMode, "MOTER TRAJECTORY plot", kTrajCount);
  FillTracePanes<distribution2>(
      graph, MoterThreeByTwoLayout(), kTrajCount, BuiltRaysToPlot(data, raysToPlot),
      [](const MOTER_TraceRay& ray, int c) -> const distribution2& { return ray.Trajectory(c); },
      MoterTrajectoryName,
      kCurveMargin);
  // Passing true lets the X and Y panes use their own mark variants, unlike the field plot.
  AddBlockMarks(graph, data, true);
  SetStopHeader(graph, data);
  graph.SetHeaderText("MOTER trace file: " + Quoted(fileName), 1);
  ShowMaximized(graph);
  return graph;
}
