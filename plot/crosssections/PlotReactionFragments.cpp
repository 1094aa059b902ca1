/*
 * Runs the secondary-reactions calculation for one fragment and turns its results into one or two
 * plot windows. The calculation comes first, because the curve sets and the list of parents are
 * read from shared globals afterwards. Those results are gathered as borrowed pointers in one
 * input record, from which a builder makes the headers, ranges and marks while a gauge shows in
 * the first window. That window gets the fragment's curves on the left and the sums on the right;
 * a second window with the map of parents follows when there are parents.
 */
#include "plot/crosssections/PlotReactionFragments.h"

#include <memory>
#include <vector>

#include "models/NuclideCodeTables.h"
#include "physics/CalculationRun.h"
#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/NuclideAxes.h"
#include "plot/chains/TargetOutputPlot.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/DistributionSizes.h"
#include "settings/MechanismOptions.h"
#include "settings/SecondaryReactionSettings.h"
#include "transport/SecondaryReactionTables.h"
#include "transport/SecondaryReactionsCalculation.h"

namespace {

constexpr int kLegendBox = 1;
constexpr int kPlotName = 10;  // raised mass number
constexpr double kChartMarkSize = 0.25;
constexpr int kParentWindowShiftLeft = 30;  // [pixels]
constexpr int kParentWindowShiftUp = 50;

// The result borrows the distributions and the set keeps ownership, so the pointers hold while the
// set is neither refilled nor destroyed. The set needs at least as many entries as
// TargetOutputCurves.
TargetOutputCurves Curves(const SecondaryCurveSet& set) {
  TargetOutputCurves curves{};
  for (std::size_t i = 0; i < curves.size(); ++i) curves[i] = set[i].get();
  return curves;
}

// A pane between left and right of the window's 0..1000 space.
void LoadCurvePane(TMyPlot& pane, double left, double right, const TargetOutputCurves& curves, const PaneRanges& r,
                   bool logarithmic, const char* yTitle, const std::string& subtitle) {
  // Unit weights draw each curve at its own values, so curves in one pane can be compared
  // directly.
  const std::array<double, kTargetOutputCurves> weights{1, 1, 1, 1, 1};
  pane.SetFrameAndRanges(left, 1000, right, 0, 1, r.xLow, r.xHigh, r.yLow, r.yHigh, logarithmic, true, false);
  pane.SetDistributionCurves(kTargetOutputCurves, curves.data(), kTargetOutputCurveNames.data(), weights.data(),
                             kLegendBox, true, 0, true);
  pane.SetAxisTitles("Thickness, mg/cm$2$", yTitle);
  pane.SetSubtitle(subtitle);
}

// Fills the map window completely before handing it over, then places it relative to the curves
// window, which therefore has to be open already.
void OpenParentWindow(const TargetOutputInputs& in, const TargetOutputPlot& plot, const TGraph& curvesWindow) {
  auto graph = std::make_unique<TGraph>(nullptr, kPlotCellMap, 1, false);
  graph->SetTitle("Parent nuclei: multistep production probability");
  for (int line = 0; line < 3; ++line) graph->SetHeaderText(plot.parentHeader[static_cast<std::size_t>(line)], line);
  graph->CreatePanes(1, false);
  TMyPlot& pane = *graph->panes[0];
  const PaneRanges& r = plot.parentPane;
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, r.xLow, r.xHigh, r.yLow, r.yHigh, false, true, false);
  const std::size_t count = plot.parents.size();
  std::vector<double> x(count), y(count), values(count);
  for (std::size_t i = 0; i < count; ++i) {
    x[i] = plot.parents[i].N;
    y[i] = plot.parents[i].Z;
    values[i] = plot.parents[i].probability;
  }
  // A half-width of 0.5 on both axes makes each cell one nucleon wide, so that neighbours touch: N
  // = 20 covers 19.5 to 20.5.
  const std::vector<double> half(count, 0.5);
  pane.SetCellMap(static_cast<int>(count), x.data(), half.data(), y.data(), half.data(), values.data(), true,
                  kPaneCellMap);
  pane.SetAxisTitles("Neutrons(N)", "Protons(Z)");
  pane.SetChartProperty(kAxisN, kAxisZ);
  pane.SetValueUnit(" ");
  pane.ToggleSizedCells();
  // Marks the two ends of the process on the map, the beam nucleus and the fragment asked for; the
  // parents are the cells.
  pane.SetChartMark(in.projectile.GetN(), in.projectile.GetZ(), kChartMarkSize);
  pane.SetChartMark(in.fragment.GetN(), in.fragment.GetZ(), kChartMarkSize);
  pane.AddNuclideChartBackground(kAxisN, kAxisZ);
  // The half-width goes before the centre in these calls; both are doubles, so swapping them would
  // compile.
  pane.SetXWindowMarks(plot.filterX.halfWidth, plot.filterX.centre);
  pane.SetYWindowMarks(plot.filterY.halfWidth, plot.filterY.centre);
  graph->EnableChartTools();
  // Ownership moves to the keeper of the plot windows here. The local pointer is null from now on,
  // so the rest goes through the returned reference.
  TGraph& shown = KeepPlotWindow(std::move(graph));
  // The same shift on opposite edges keeps the size of the curves window: one at left 200 and top
  // 150 puts the map at 170 and 100, so the two frames do not coincide.
  const TRect frame = curvesWindow.GetWindowRect();
  shown.MoveWindow(TRect(frame.left - kParentWindowShiftLeft, frame.top - kParentWindowShiftUp,
                         frame.right - kParentWindowShiftLeft, frame.bottom - kParentWindowShiftUp));
}

}  // namespace

TGraph* PlotReactionFragments(TWindow* parent, const Celement& fragment) {
  // The target and the table are dereferenced below, so both are checked before a calculation run
  // is begun.
  if (GetIsoTableCode(fragment) == 0 || !BlockLine.target || !SecondaryReactionTable) return nullptr;
  const win::HWND owner = parent ? parent->GetHandle() : nullptr;
  // Lives until the function returns, so building the plot and opening the windows also happen
  // within the run.
  const CalculationRun run(owner);
  if (run.Refused()) return nullptr;
  const Compound& target = BlockLine.target->GetMaterial();
  TargetOutputInputs in;
  // The returned square also serves as the success value: zero or less ends the function below,
  // before a window has been opened.
  in.square = SecondaryReactionsCalculation(*SecondaryReactionTable, owner, target, kSecondaryPlot, in.nuclei,
                                            nullptr, nullptr);
  // The parents are freed on every way out from here.
  struct ParentListRelease {
    ~ParentListRelease() { ContributionList.clear(); }
  } release;
  if (run.Stopped()) TellCalculationStopped(owner, "The plot of the fragments output from the target was stopped: "
                                                  "nothing is drawn.");
  if (in.square <= 0) return nullptr;

  in.projectile = GlobalProjectile;
  // Built anew from Z and N, so nothing else the caller's object may hold enters the plot.
  in.fragment = Celement(fragment.GetZ(), fragment.GetN());
  in.target = &target;
  in.thickness = BlockLine.target->GetThickness();
  in.pointCount = DistributionSizes.secondaryReactions;
  // Reaction 0 takes the fragmentation settings; every other mechanism takes the fission ones.
  in.filter = MechanismOptions.reaction == 0 ? SecondaryReactionSettings.fragmentation
                                             : SecondaryReactionSettings.fission;
  in.fragmentCurves = Curves(SecondaryReactionCurves);
  in.sumCurves = Curves(SecondaryReactionSums);
  // A pointer to the global list, not a copy: the list may be cleared only after the plot has been
  // built, which the release object's scope ensures.
  in.parents = &ContributionList;

  TGraph& curves = OpenPlotWindow(kPlotReactionFragments, {});
  curves.SetTitle("Fragments output from a target");
  // The builder runs inside the gauge call and reads the inputs by reference; the progress
  // argument is not used, so the builder itself reports no steps.
  const TargetOutputPlot plot =
      ComputeWithGauge(curves, [&](const PlotProgress&) { return BuildTargetOutputPlot(in); });
  for (int line = 0; line < 3; ++line) curves.SetHeaderText(plot.header[static_cast<std::size_t>(line)], line);
  curves.CreatePanes(2, false);
  // The panes share the window at 500, the middle of its 0..1000 width. This one is linear and has
  // the fragment's name as its subtitle.
  LoadCurvePane(*curves.panes[0], 0, 500, in.fragmentCurves, plot.fragmentPane, false,
                "Probability to produce the setting fragment", in.fragment.GetName(kPlotName));
  curves.panes[0]->SetXWindowMarks(plot.rangeMarks.halfWidth, plot.rangeMarks.centre);
  // The sum spans many decades: a logarithmic axis.
  LoadCurvePane(*curves.panes[1], 500, 1000, in.sumCurves, plot.sumPane, true, "Probability to produce fragments",
                "Sum of all calculated");
  curves.Invalidate(true);
  if (!plot.parents.empty()) OpenParentWindow(in, plot, curves);
  // Opening the map may have taken the focus, so it is given back to the window that is returned.
  curves.SetFocus();
  return &curves;
}
