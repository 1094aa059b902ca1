/*
 * Takes a cross-section plot from its dialog to the finished window. PlotCrossSections asks for
 * the choice, hands energy-dependent fusion requests to PlotFusionExcitationFunction, and
 * otherwise prepares the fission tables, builds the chains under the window's gauge and passes
 * them to ShowChainPlot. That draws a map, a curve per chain or a summary over the chains, with
 * pane helpers that the fission-fragment plot shares. CrossSectionPlotMemory carries answers and
 * energies from one plot to the next, while the stop and hidden flags are globals shared with
 * other calculations. The pane has to be created before a helper fills it, and the fission
 * preparation has to live until the chains are built.
 */
#include "plot/crosssections/PlotCrossSections.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "models/AbrasionAblation.h"
#include "models/CSfile.h"
#include "models/EPAX.h"
#include "models/FissionFragmentCrossSections.h"
#include "models/FissionRunObjects.h"
#include "models/ProductionTarget.h"
#include "numerics/ScopedValue.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "plot/PlotFlags.h"
#include "plot/chains/FusionPlotChoice.h"
#include "plot/chains/PlotMethods.h"
#include "plot/crosssections/FusionExcitationFunction.h"
#include "plot/dialogs/FissionPlotDlgs.h"
#include "plot/dialogs/FusionPlotDlg.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"
#include "settings/MechanismOptions.h"

// Outlives the single plot: AskChoice fills its dialog with these values and stores the accepted
// ones, FissionPreparation receives the excitation and cross section from here, and a plain
// Coulomb-fission plot overwrites those two at its end.
CrossSectionPlotMemoryRecord CrossSectionPlotMemory;

namespace {

constexpr int kLegendBox = 1;

// The fusion energy window [MeV in the centre of mass]: 0.8 x the lower of the Coulomb and
// the Bass barrier up to 10 x the Coulomb barrier; 0 and 0 without a target.
std::pair<double, double> FusionEnergyWindow() {
  try {
    const ReactionNew reaction(0);
    // With a Coulomb barrier of 150 and a Bass barrier of 140 the window is 112 to 1500.
    return {0.8 * std::min(reaction.coulombBarrier, reaction.bassBarrier), 10 * reaction.coulombBarrier};
  } catch (const std::logic_error&) {
    return {0, 0};
  }
}

// Runs the mechanism's dialog; false for Cancel.
bool AskChoice(TWindow* parent, int mode, CrossSectionPlotChoice& c, PlotEnergyRecord& energies) {
  // The dialogs edit the request and the energies in place. The memory is written after OK, so
  // Cancel leaves the remembered values as they were.
  CSPlotRequest& request = c.request;
  request[kRequestInitial] = CrossSectionPlotMemory.initial;
  request[kRequestVariable] = kVariableCentreOfMass;
  switch (c.mechanism) {
    case kMechanismFragmentation:
      // Returns directly, so the initial flag chosen in this dialog does not pass through the
      // store at the end of the function.
      return TPlotCSnewDlg(parent, c.choice, request, kFragmentationMethods, kPlotCSResource).Execute() == win::IDOK;
    case kMechanismFusionResidue:
    case kMechanismFusionFission: {
      // One argument presets both fusion switches. If either is still 1 after the dialog,
      // PlotCrossSections draws the excitation function instead of chains.
      request[kRequestEnergyDependence] = request[kRequestResidual] = mode;
      std::tie(energies[0], energies[1]) = FusionEnergyWindow();
      std::unique_ptr<TFusionPlotDlg> dialog;
      if (c.mechanism == kMechanismFusionResidue)
        dialog = std::make_unique<TFusionPlotDlg>(parent, CurrentNucleus, c.choice, request, energies);
      else
        dialog = std::make_unique<TFusFissionPlotDlg>(parent, CurrentNucleus, c.choice, request, energies);
      if (dialog->Execute() != win::IDOK) return false;
      break;
    }
    case kMechanismCoulombFission: {
      request[kRequestMode] = CrossSectionPlotMemory.differential;
      energies[0] = CrossSectionPlotMemory.excitation;
      energies[1] = CrossSectionPlotMemory.crossSection;
      if (TFissionPlotDlg(parent, c.choice, request, energies).Execute() != win::IDOK) return false;
      CrossSectionPlotMemory.differential = request[kRequestMode];
      // Mode 0 stores zeros, which FissionPreparation then receives in place of manual values. A
      // non-zero mode keeps the entered energies, but the differential plot is chosen by mode 1
      // alone.
      CrossSectionPlotMemory.excitation = request[kRequestMode] ? energies[0] : 0;
      CrossSectionPlotMemory.crossSection = request[kRequestMode] ? energies[1] : 0;
      c.differential = request[kRequestMode] == 1;
      break;
    }
    default:
      if (T_AF_PlotDlg(parent, c.choice, request).Execute() != win::IDOK) return false;
      // The mode is the abrasion region: 0 to 2 select one, and 3 selects those enabled in the
      // options, as FissionPreparation reads it.
      c.region = request[kRequestMode];
      break;
  }
  CrossSectionPlotMemory.initial = request[kRequestInitial];
  return true;
}

// The first and the last chain of the plot; the range asked for when no chain has a nucleus.
std::pair<int, int> ChainSpan(const ChainPlot& plot, const ChainPlotRequest& request) {
  if (plot.chains.empty()) return {request.lower, request.upper};
  return {plot.chains.front(), plot.chains.back()};
}

}  // namespace

// Calculates what the chain loop will need before the loop asks for single nuclides. In the
// fusion-fission and Coulomb cases the points option is replaced after the main calculation, not
// before it. The two Coulomb arguments are ignored by the other mechanisms.
FissionPreparation::FissionPreparation(int mechanism, int region, double coulombExcitation,
                                       double coulombCrossSection, win::HWND owner)
    : points_(MechanismOptions.fission.excitationFunctionPoints) {
  switch (mechanism) {
    case kMechanismFusionFission:
      FusionFissionCrossSection(owner, 20, 10, 0);
      MechanismOptions.fission.excitationFunctionPoints = kFissionKeepCalculatedTables;
      break;
    case kMechanismCoulombFission: {
      FissionRun& run = FissionRuns.coulombFission;
      // The shared Coulomb run is moved aside and replaced by a fresh pair, so this plot's
      // energies do not overwrite it. The flag tells the destructor that there is something to put
      // back.
      saved_.snapshot = std::move(run.snapshot);
      saved_.calculator = std::move(run.calculator);
      swapped_ = true;
      run.snapshot = std::make_unique<FissionCompare>();
      run.calculator = std::make_unique<FissionCS>(&GlobalProjectile, kMechanismCoulombFission);
      PrepareCoulombFission(owner, run.calculator.get(), run.snapshot.get(), coulombExcitation, coulombCrossSection);
      MechanismOptions.fission.excitationFunctionPoints = kFissionKeepCalculatedTables;
      // The symmetric fragment computes the model before the progress starts.
      EPAX(owner).CrossSection(GlobalProjectile.GetZ() / 2, GlobalProjectile.GetAInt() / 2, kModelOfSettings, true);
      break;
    }
    case kMechanismFusionResidue:
    case kMechanismFragmentation: break;
    default:
      // Region 3 takes the regions whose bit is set: an option value of 5 is binary 101 and runs
      // regions 0 and 2.
      for (int r = 0; r < 3; ++r)
        if (region == r || (region == 3 && (MechanismOptions.abrasionFissionRegions >> r & 1)))
          AbrasionFissionCrossSection(owner, 20, 10, r, 0);
      break;
  }
}

// Without the flag, a plot of another mechanism would overwrite the shared Coulomb run with empty
// pointers. Putting the saved pair back releases this plot's own calculator, so no pointer to it
// may be used after this object ends.
FissionPreparation::~FissionPreparation() {
  if (!swapped_) return;
  FissionRuns.coulombFission.snapshot = std::move(saved_.snapshot);
  FissionRuns.coulombFission.calculator = std::move(saved_.calculator);
}

int ChainPlotKind(const ChainPlotRequest& request) { return request.cellMap ? kPlotCellMap : kPlotOrdinary; }

// The pane is created first, then given ranges and contents according to the kind of plot; the
// reference mark on x is common to the three kinds. The linear flag has no effect on a map, whose
// colours are logarithmic here.
void ShowChainPlot(TGraph& graph, const ChainPlot& plot, const ChainPlotRequest& request,
                   const std::array<std::string, 3>& header, double referenceX, double referenceY,
                   const std::string& yTitle, bool linear) {
  SetChainPlotPane(graph, request, header);
  TMyPlot& pane = *graph.panes[0];
  const int type = request.plotType;
  if (request.cellMap) {
    // Cross sections span decades: logarithmic colours, and cells sized by their value.
    SetChainMapPane(graph, plot, request, referenceX, referenceY, true);
    pane.ToggleSizedCells();
  } else if (IsChainType(type)) {
    SetChainCurves(pane, plot, request, yTitle, 0.6, !linear);
  } else {
    // The mean N/Z is a ratio that varies little from chain to chain, so it gets a linear axis;
    // the sums use a logarithmic one unless linear is asked for.
    const bool mean = type == kPlotMeanNOverZ;
    const bool logarithmic = !mean && !linear;
    const auto [first, last] = ChainSpan(plot, request);
    // Without a value (every sum 0) a plain scale, and the pane says why it is empty.
    const bool empty = plot.sumValues.Empty();
    // A mean gets a fixed margin, 1.35 starting the axis at 1.25, and a sum a relative one, 0.02
    // giving 0.018. The relative margin stays above 0 for a positive sum, as a logarithmic axis
    // needs.
    const double yLow = empty ? (logarithmic ? 0.1 : 0.0)
                        : mean ? plot.sumValues.smallest - 0.1
                               : plot.sumValues.smallest * 0.9;
    // Chains 20 to 30 span 19.6 to 30.6, and a single chain still gets an axis one unit wide.
    pane.SetFrameAndRanges(0, 1000, 1000, 0, 1, first - 0.4, last + 0.6, yLow, empty ? 1.0 : plot.sumValues.largest,
                           logarithmic, true, false);
    SetSummaryCurves(pane, plot);
    pane.SetAxisTitles(AxisTitle(request.axis), yTitle.c_str());
    if (empty) pane.SetSubtitle(kNoNucleusHasAValue);
  }
  pane.SetXWindowMarks(0.5, referenceX);
  graph.Invalidate(true);
}

// Has to run before the other helpers: they write to panes[0], which CreatePanes makes.
void SetChainPlotPane(TGraph& graph, const ChainPlotRequest& request, const std::array<std::string, 3>& header) {
  for (int line = 0; line < 3; ++line) graph.SetHeaderText(header[static_cast<std::size_t>(line)], line);
  graph.CreatePanes(1, false);
  graph.panes[0]->SetValueUnit(request.unit);
}

void SetChainMapPane(TGraph& graph, const ChainPlot& plot, const ChainPlotRequest& request, double referenceX,
                     double referenceY, bool logColours) {
  TMyPlot& pane = *graph.panes[0];
  const int type = request.plotType;
  // The cells are split into parallel arrays, where one index means the same cell in x, y and
  // value.
  std::vector<double> x, y, values;
  for (const ChainCell& cell : plot.cells) {
    x.push_back(cell.x);
    y.push_back(cell.y);
    values.push_back(cell.value);
  }
  // The half-width of a cell in both directions: a cell at 50 covers 49.5 to 50.5, so neighbouring
  // nuclides touch without a gap.
  const std::vector<double> half(values.size(), 0.5);
  // Without a cell the map spans the chains and their nuclei, and says why it is empty.
  const auto [firstNucleus, lastNucleus] = ChainCurveSpan(plot);
  const auto [firstChain, lastChain] = ChainSpan(plot, request);
  // Ranges fixed in the request win, then the extent of the cells, then the chains. Chains lie
  // along x and their nuclei along y, so cells at x 40 to 60 give an axis from 39.6 to 60.4.
  const ChainMapRanges ranges = request.mapRanges.value_or(
      plot.cells.empty() ? ChainMapRanges{firstChain - 0.4, lastChain + 0.4, firstNucleus - 0.4, lastNucleus + 0.4}
                         : ChainMapRanges{plot.cellX.lowX - 0.4, plot.cellX.highX + 0.4, plot.cellY.lowX - 0.4,
                                          plot.cellY.highX + 0.4});
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, ranges.xLow, ranges.xHigh, ranges.yLow, ranges.yHigh, false, true,
                         false);
  pane.SetCellMap(static_cast<int>(values.size()), x.data(), half.data(), y.data(), half.data(), values.data(),
                  logColours, kPaneCellMap);
  pane.SetAxisTitles(AxisTitle(type), AxisTitle(request.axis));
  pane.SetYWindowMarks(0.5, referenceY);
  pane.SetChartProperty(type, request.axis);
  // A mark number of 0 or less leaves the reference nucleus without its chart mark; the window
  // marks are set regardless.
  if (request.mapMark > 0) pane.SetChartMark(referenceX, referenceY, request.mapMark);
  pane.AddNuclideChartBackground(type, request.axis);
  if (plot.cells.empty()) pane.SetSubtitle(kNoNucleusHasAValue);
  graph.EnableChartTools();
}

void SetChainCurves(TMyPlot& pane, const ChainPlot& plot, const ChainPlotRequest& request, const std::string& yTitle,
                    double highMargin, bool logarithmic) {
  // Without a value above 0 (a Z the beam cannot make) no curve is drawn: the pane spans the
  // chains' nuclei on a plain scale and says why it is empty.
  const bool noValue = !(plot.values.largest > 0);
  // Values that are all 0 still have an x range of their own, which is used; the chains' span
  // replaces it when there are no values at all.
  const auto [first, last] =
      plot.values.Empty() ? ChainCurveSpan(plot) : std::pair{plot.values.lowX, plot.values.highX};
  // Values from 0.5 to 200 give a y axis from 0.45 to 202, so the extremes do not lie on the
  // frame.
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 0, first - 0.4, last + highMargin,
                         noValue ? (logarithmic ? 0.1 : 0.0) : plot.values.smallest * 0.9,
                         noValue ? 1.0 : plot.values.largest * 1.01, logarithmic, true, false);
  if (noValue) pane.SetSubtitle(kNoNucleusHasAValue);
  pane.SetAxisTitles(AxisTitle(request.axis), yTitle.c_str());
  std::vector<const distribution*> curves;
  std::vector<const char*> names;
  std::vector<double> weights;
  for (const ChainCurve& curve : plot.curves) {
    // Entries without values are left out, and curve, name and weight are added together so that
    // their indices stay equal.
    if (!curve.values) continue;
    curves.push_back(curve.values.get());
    names.push_back(curve.name.c_str());
    weights.push_back(curve.weight);
  }
  pane.SetDistributionCurves(static_cast<int>(curves.size()), curves.data(), names.data(), weights.data(), kLegendBox,
                             true, 0, true);
  // Errors are attached by the position among the curves handed over, not by the position in
  // plot.curves. If the second of three has no values, the third has index 1. The skip test must
  // therefore match the one in the loop above, and the curves must already be set.
  int shown = 0;
  for (const ChainCurve& curve : plot.curves) {
    if (!curve.values) continue;
    if (curve.errors) pane.SetCurveErrors(shown, curve.errors.get());
    ++shown;
  }
}

// Draws one summary curve per entry of plot.sums, with equal weights. The names are taken by the
// same index, so sumNames must be at least as long as sums.
void SetSummaryCurves(TMyPlot& pane, const ChainPlot& plot) {
  std::vector<const distribution*> sums;
  std::vector<const char*> names;
  for (std::size_t m = 0; m < plot.sums.size(); ++m) {
    sums.push_back(plot.sums[m].get());
    names.push_back(plot.sumNames[m].c_str());
  }
  const std::vector<double> weights(sums.size(), 1.0);
  pane.SetDistributionCurves(static_cast<int>(sums.size()), sums.data(), names.data(), weights.data(), kLegendBox,
                             true, 0, true);
}

TGraph* PlotCrossSections(TWindow* parent, int mode) {
  CrossSectionPlotChoice c;
  c.mechanism = MechanismOptions.reaction;
  if (!HasCrossSectionPlot(c.mechanism)) return nullptr;  // two-body, ISOL, secondary targets
  // Comes before the dialog because the fusion dialogs are given CurrentNucleus, and the
  // excitation function takes its residue from it.
  CurrentNucleus.Assign(SettingFragment);
  PlotEnergyRecord energies{};
  if (!AskChoice(parent, mode, c, energies)) return nullptr;
  c.energies = energies;
  const bool fusion = c.mechanism == kMechanismFusionResidue || c.mechanism == kMechanismFusionFission;
  // Leaves before a CalculationRun is opened here, since the excitation function opens its own.
  if (fusion && (c.request[kRequestEnergyDependence] == 1 || c.request[kRequestResidual] == 1))
    return PlotFusionExcitationFunction(parent, c.request[kRequestResidual] == 1, energies[0], energies[1],
                                        c.request[kRequestOneBarn] == 1, c.request[kRequestVariable],
                                        c.request[kRequestFile] == 1);
  c.initial = CrossSectionPlotMemory.initial > 0;

  const win::HWND owner = parent ? parent->GetHandle() : nullptr;
  // A hidden plot runs inside its caller's calculation and leaves a stop request to it.
  const CalculationRun run(owner);
  if (run.Refused()) return nullptr;
  const auto tellStopped = [owner] {
    if (!HiddenPlotFlag) TellCalculationStopped(owner, "The cross-section plot was stopped: nothing is drawn.");
  };
  // The energies come from the memory, which AskChoice has just updated for Coulomb fission. The
  // object is a local of this function, so the swapped run stays in place until the plot is
  // finished.
  const FissionPreparation preparation(c.mechanism, c.region, CrossSectionPlotMemory.excitation,
                                       CrossSectionPlotMemory.crossSection, owner);
  if (StopRequested && !HiddenPlotFlag) {
    // Cleared before the message, so that the stop just answered is not seen again by a later
    // calculation.
    StopRequested = false;
    tellStopped();
    return nullptr;
  }
  // Dimension 1 stands for the map and 0 for curves, so a hidden plot is drawn as curves whatever
  // was chosen last.
  if (HiddenPlotFlag) CSPlotMemory.Dimension = 0;
  StopRequested = false;
  c.dimension = CSPlotMemory.Dimension;
  const ScopedValue<int> lastZ(AbrasionRange.LastZValue, 130);

  const CrossSectionMethodSet methods = CrossSectionMethods(c, UserCrossSectionsDrawable());
  ChainPlotRequest request = CrossSectionChainRequest(c, methods, owner);
  // The window stands on the screen under its title while the chains are computed, its gauge
  // moving with the curves; a stop (or the window closed) takes it away.
  TGraph& window = OpenPlotWindow(ChainPlotKind(request), {});
  window.SetTitle(CrossSectionPlotTitle(c).c_str());
  const ChainPlot plot = ComputeWithGauge(window, [&request](const PlotProgress& progress) {
    request.progress = progress;
    return BuildChainPlot(request);
  });
  // The request is still needed for drawing, but the gauge callback belonged to the calculation
  // that has just ended, so it is dropped.
  request.progress = nullptr;
  // A window closed by the user counts as a stop. Visibility is not tested for a hidden plot,
  // which would otherwise be discarded for being invisible.
  if (plot.stopped || (!HiddenPlotFlag && !window.IsWindowVisible())) {
    window.CloseWindow();
    if (!HiddenPlotFlag) StopRequested = false;
    tellStopped();
    return nullptr;
  }

  // The mark shows the nucleus the reaction starts from: the compound nucleus for the fusion
  // mechanisms, the beam for the others.
  const Celement reference = c.mechanism == kMechanismFusionResidue || c.mechanism == kMechanismFusionFission
                                 ? FusionCompoundNucleus()
                                 : Celement(GlobalProjectile.GetZ(), GlobalProjectile.GetN());
  const int type = c.choice[kChoiceType];
  // A map has the chain value on x and the nuclei on y; curves have the nuclei on x. For chains of
  // constant Z along N, a beam of Z 92 and N 146 is marked at x 92 on the map and at x 146 on the
  // curves.
  const auto [px, py] = NuclideToAxes(reference.GetZ(), reference.GetN(), c.dimension == 1 ? type : request.axis,
                                      c.dimension == 1 ? request.axis : type);
  // The mean N/Z has no unit, so its title stays bare even when the differential cross section is
  // plotted.
  std::string yTitle;
  if (IsChainType(type))
    yTitle = c.differential ? "d(CS)/d(E) [mb/MeV]" : "Cross Section (mb)";
  else
    yTitle = std::string(SummaryTitle(type)) + (type == kPlotMeanNOverZ ? "" : c.differential ? " [mb/MeV]" : " [mb]");
  // Set only now because the ranges depend on the reference position; SetChainMapPane prefers them
  // to the extent of the cells.
  if (c.mechanism == kMechanismCoulombFission && c.dimension == 1)
    request.mapRanges = CoulombFissionMapRanges(type, px, py);
  // The header names the last chain that has a nucleus, which can lie below the upper limit asked
  // for; without chains it falls back to that limit.
  const int lastChain = plot.chains.empty() ? c.request[kRequestUpper] : plot.chains.back();
  ShowChainPlot(window, plot, request, CrossSectionHeader(c, methods, lastChain), px, py, yTitle);
  // Several methods with the user's list on curves: how far the model is from the list.
  if (c.dimension == 0 && methods.drawnCount > 1 && methods.userCurve >= 0 && UserCrossSectionList.GetRowCount() > 0) {
    // The subtraction turns an index among the methods into one among the drawn curves: user curve
    // 5 with the first drawn method 2 is curve 3 of the plot.
    const CrossSectionComparison comparison = CompareWithUserList(
        plot, request, methods.userCurve - methods.firstDrawn, UserCrossSectionList, c.mechanism,
        UserListRowModel(c, owner));
    // When no row of the list could be compared, the fit result is left out rather than shown with
    // empty statistics.
    if (comparison.rows > 0)
      window.panes[0]->SetFitResult(kCrossSectionComparisonTitle, comparison.points, comparison.rows,
                                    comparison.pointChi2, comparison.rowChi2, comparison.pointDeviation,
                                    comparison.rowDeviation);
  }
  // The manual mode of the next Coulomb-fission plot starts from what this one calculated.
  if (c.mechanism == kMechanismCoulombFission && !c.differential) {
    // Must follow the preparation, which still reads the values stored by AskChoice. The
    // excitation is entry 3 and the cross section entry 2, while the manual input used entries 0
    // and 1.
    CrossSectionPlotMemory.excitation = c.energies[3];
    CrossSectionPlotMemory.crossSection = c.energies[2];
  }
  return &window;
}
