/*
 * Opens two kinds of plot window and hands each back to its caller, or null when the user or a
 * running calculation prevents it. The scan path opens its window first, because the calculation
 * reports through that window's gauge, then sets texts, panes and curves from the finished scan.
 * The Monte Carlo path runs the option dialog before it makes a window, builds texts and plot from
 * the same reaction copy and options, then shows the window and starts it with a simulated click.
 * The scan's results go to the panes through a helper that handles one range of curve indices per
 * pane.
 */
#include "tools/utilities/fragmentplot/FragmentPlotWindows.h"

#include <cmath>
#include <memory>

#include "distributions/distribution.h"
#include "numerics/NoValue.h"
#include "physics/CalculationRun.h"
#include "physics/reactions/ReactionProducts.h"
#include "plot/recording/RecordedPlot.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"
#include "tools/utilities/fragmentplot/FisDlgPlotDlg.h"
#include "tools/utilities/fragmentplot/FissionTkeScan.h"
#include "tools/utilities/fragmentplot/FragmentKinematicsTexts.h"

namespace {

constexpr int kLegendBox = 1;

// Hands the scan curves first to last - 1 to one pane. The index k counts through scan.curves and
// kFissionTkeCurveNames alike, so both must keep the same order.
void SetScanCurves(TMyPlot& pane, const FissionTkeScan& scan, int first, int last) {
  std::vector<std::unique_ptr<distribution>> curves;
  std::vector<const distribution*> pointers;
  std::vector<const char*> names;
  // One point per Z with both ends included: firstZ 30 and lastZ 60 give 30 intervals and 31
  // points, hence the <= in the loop below.
  const int intervals = scan.lastZ - scan.firstZ;
  for (int k = first; k < last; ++k) {
    auto curve = std::make_unique<distribution>(scan.firstZ, scan.lastZ, intervals);
    const std::vector<double>& values = scan.curves[static_cast<std::size_t>(k)];
    for (int i = 0; i <= intervals; ++i)
      curve->SetBinValue(i, i < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i)] : kNoValue);  // a split a stop left out
    // The raw pointer stays valid after the move further down: moving a unique_ptr into the
    // vector, or growing that vector, leaves the distribution itself where it is.
    pointers.push_back(curve.get());
    names.push_back(kFissionTkeCurveNames[k]);
    curves.push_back(std::move(curve));
  }
  // Equal weights of 1, one for each curve passed.
  const std::vector<double> weights(curves.size(), 1.0);
  // The pane keeps copies: the curves go with this function.
  pane.SetDistributionCurves(static_cast<int>(pointers.size()), pointers.data(), names.data(), weights.data(),
                             kLegendBox, true, 0, false);
}

}  // namespace

TGraph* PlotFissionTkeScan(TWindow* owner, const ReactionCinematique& reaction) {
  const CalculationRun run(owner ? owner->GetHandle() : nullptr);
  // Refusal is tested before the window is opened, so a refused call leaves no empty window
  // behind.
  if (run.Refused()) return nullptr;
  TGraph* graph = &OpenPlotWindow(kPlotOrdinary, {.owner = owner, .wide = true});
  // The window's own gauge while the splits are de-excited; Esc (in any window) or closing the
  // window stops the scan.
  ResetPlotAbort();
  // The callback both advances the gauge and answers whether to go on; false makes the scan stop
  // early. The abort state is reset before this, so that an Esc from an earlier plot cannot end
  // the new scan.
  const FissionTkeScan scan = ComputeWithGauge(*graph, [&](const PlotProgress& gauge) {
    return BuildFissionTkeScan(reaction, [&gauge](int percent) {
      gauge(percent);
      return !PlotCalculationStopped();
    });
  });
  graph->SetTitle(scan.title.c_str());
  for (int line = 0; line < 3; ++line) graph->SetHeaderText(scan.headers[line], line);
  graph->CreatePanes(2, false);
  const double zC = reaction.GetFragment().GetZ(), zD = reaction.GetResidue().GetZ();
  // Every split inside the frame, and a curve at 0 above the axis, where it can be seen.
  const double zLow = scan.firstZ - 0.5, zHigh = scan.lastZ + 0.5;
  // A scan with no positive energy still gets an axis from -0.03 to 1 rather than one of no
  // height.
  const double energyMax = scan.energyMax > 0 ? scan.energyMax : 1.0;
  TMyPlot& energies = *graph->panes[0];
  energies.SetFrameAndRanges(0, 1000, 500, 0, 0, zLow, zHigh, -0.03 * energyMax, energyMax, false, true, false);
  energies.SetAxisTitles("Z (Atomic number)", "Energy (MeV)");
  energies.SetSubtitle(scan.energyNote);
  SetScanCurves(energies, scan, 0, kEnergyCurveCount);
  TMyPlot& nucleons = *graph->panes[1];
  const double nucleonsMax = scan.evaporatedMax > 0 ? scan.evaporatedMax : 1.0;
  // With a positive minimum the axis starts 10% below it, so 10 nucleons give a lower end of 9.
  // With a minimum of 0 it starts at -3% of the maximum, as in the energy pane.
  const double nucleonsMin = scan.evaporatedMin > 0 ? 0.9 * scan.evaporatedMin : -0.03 * nucleonsMax;
  nucleons.SetFrameAndRanges(500, 1000, 1000, 0, 1, zLow, zHigh, nucleonsMin, nucleonsMax, false, true, false);
  nucleons.SetAxisTitles("Z (Atomic number)", "Average number of evaporated nucleons");
  nucleons.SetSubtitle(scan.evaporationNote);
  // Continues where the energy pane's curves ended; the two index ranges together must cover the
  // curves without overlap.
  SetScanCurves(nucleons, scan, kEnergyCurveCount, kTkeCurveCount);
  // The marks fall on the Z of the reaction's own two fragments: 50 and 42 give a centre of 46 and
  // a half-width of 4. The 1e-5 keeps the half-width above zero when both have the same Z.
  for (TMyPlot* pane : {&energies, &nucleons}) pane->SetXWindowMarks(std::fabs(zC - zD) / 2 + 1e-5, (zC + zD) / 2);
  graph->Invalidate(true);
  return graph;
}

TGraph* OpenFragmentKinematicsPlot(TWindow* owner, const ReactionCinematiqueDistribution& reaction, double E,
                                   bool heavyIon, int kind, const std::string& caption, const distribution* cmAngular,
                                   const std::string& angularFile) {
  // The dialog and the plot work on this copy, which is filled at E first so that both see the
  // same kinematics; the caller's reaction is const.
  ReactionCinematiqueDistribution copy(reaction);
  copy.Fill(E);
  const int pictureSwitch = cmAngular ? 1 : 0;
  if (TFisDlgPlotDlg(owner, FissionKinematicsOptions, copy, caption, kind, pictureSwitch).Execute() != win::IDOK)
    return nullptr;

  // Described only after the dialog, since the texts depend on the options chosen there. The file
  // name is passed on only with a distribution, so the header cannot name a file for an isotropic
  // calculation.
  const FragmentPlotDescription d =
      DescribeFragmentPlot(copy, FissionKinematicsOptions, E, heavyIon, kind, cmAngular ? angularFile : std::string());
  // The window of the owner's (it closes with it), maximised.
  const PlotWindowPlace place{.owner = owner, .maximised = true};
  auto graph = std::make_unique<TGraph>(owner, kPlotFissionMonteCarlo, 1, false);
  graph->SetTitle(d.title.c_str());
  for (int line = 0; line < 3; ++line) graph->SetHeaderText(d.headers[line], line);
  graph->CreatePanes(1, false);
  TMyPlot& pane = *graph->panes[0];
  pane.SetAxisTitles(d.xTitle.c_str(), d.yTitle.c_str());
  double halfWidth = 0, centre = 0;
  if (FragmentAxisMarks(d.xTitle, halfWidth, centre)) pane.SetXWindowMarks(halfWidth, centre);
  if (FragmentAxisMarks(d.yTitle, halfWidth, centre)) pane.SetYWindowMarks(halfWidth, centre);
  graph->SetFissionPlot(std::make_unique<MonteCarloFissionPlot>(copy, FissionKinematicsOptions, E, cmAngular));
  TGraph& window = ShowPlotWindow(std::move(graph), place);
  // The new window is the active one; a click on it starts the Monte Carlo.
  window.EvActivate(true);
  window.EvLButtonDown(0, TPoint{0, 0});
  return &window;
}
