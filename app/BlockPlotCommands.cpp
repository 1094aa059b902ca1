#include "app/BlockPlotCommands.h"

#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/App.h"
#include "app/DocumentStateKept.h"
#include "app/MainWindow.h"
#include "app/NotAvailable.h"
#include "app/PlotCommands.h"
#include "distributions/distribution.h"
#include "documents/summary/SettingsSummary.h"
#include "numerics/ScopedValue.h"
#include "physics/Globals.h"
#include "platform/win/MessageBox.h"
#include "plot/blockplots/BlockPlotBuilder.h"
#include "plot/dialogs/DebugPlotDlg.h"
#include "plot/dialogs/PlotBlockWords.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/Block.h"
#include "separator/BlockCible.h"
#include "separator/BlockFactory.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "separator/Sections.h"
#include "separator/SetupChange.h"
#include "settings/IdentPlotSettings.h"
#include "settings/MechanismOptions.h"
#include "transport/CalcListOperations.h"
#include "transport/RunState.h"
#include "transport/TargetStep.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kOrdinaryCurveStyle = 1;
constexpr int kDebugCurveStyle = 0;
// The "ChargeStates" and "Reaction" plot modes: one curve, separate curves, summed.
constexpr int kPlotModeSeparate = 1;
constexpr int kPlotModeSummed = 2;

// The result list set aside for the charge-state plot and put back on every exit: its records,
// sum of rates and unsaved-results flag; the plot's own records are dropped.
class ResultListAside {
 public:
  ResultListAside() { CalcList.Swap(kept_); }
  ~ResultListAside() { CalcList.Swap(kept_); }
  ResultListAside(const ResultListAside&) = delete;
  ResultListAside& operator=(const ResultListAside&) = delete;

 private:
  CalcResultList kept_{kCalcListCapacity};
};

// The sections and the result columns of the line as it stands, under the current settings.
void RefreshSectionsAndColumnsOfPlotLine() {
  NumberSections();
  if (BlockLine.columnMap) BlockLine.columnMap->Refresh();
}

// A Faraday cup right behind the block for the time of the charge-state plot, so that the
// transport ends there. The line's columns are refreshed by the caller once the settings the
// plot changed are back.
class TemporaryFaradayCup {
 public:
  explicit TemporaryFaradayCup(BLOCK* block) : cup_(CreateBlock(kBlockFaradayCup, nullptr, block)) {
    RefreshSectionsAndColumnsOfPlotLine();
  }
  ~TemporaryFaradayCup() { delete cup_; }
  TemporaryFaradayCup(const TemporaryFaradayCup&) = delete;
  TemporaryFaradayCup& operator=(const TemporaryFaradayCup&) = delete;

 private:
  BLOCK* cup_;
};

// The beam and the setting fragment calculated for the charge-state plot.
void CalculateBeamAndSettingFragment(TMainWindow& main) {
  CurrentNucleus.Assign(SettingFragment);
  CurrentNucleus.SetChargesFromStrippers();
  main.CalculateSelectedReactions();
  CurrentNucleus.AssignFullyStripped(GlobalProjectile);
  main.CalculateSelectedReactions();
}

void ShowMaximized(TGraph& graph) {
  if (QWidget* widget = graph.GetWidget()) widget->showMaximized();
}

// Gives the panes of the plot to the window.
TGraph& FillBlockDistributionWindow(TGraph& graph, const BlockDistributionPlot& plot) {
  const int paneCount = static_cast<int>(plot.panes.size());
  graph.SetTitle(plot.title.c_str());
  graph.CreatePanes(paneCount, true);
  graph.SetHeaderText(FormatSettingsSummary(0, true), 0);
  graph.SetHeaderText(FormatSettingsSummary(1, true), 1);
  // The curves and the header belong to the set-up of now: a later change marks them out of
  // date, as it marks a Monte Carlo run.
  graph.TakeSetupOfRun(SetupChangeCount());
  graph.SetYieldBlock(plot.gate);
  for (int j = 0; j < paneCount && j < static_cast<int>(graph.panes.size()); ++j) {
    const BlockPlotPane& data = plot.panes[static_cast<std::size_t>(j)];
    TMyPlot& pane = *graph.panes[static_cast<std::size_t>(j)];
    std::vector<const distribution*> curves;
    std::vector<const Ccalc*> records;
    std::vector<double> weights;
    for (std::size_t i = 0; i < data.curves.size(); ++i) {
      if (data.curves[i] == nullptr || data.peaks[i] == kNoCurve || CalcList.At(static_cast<int>(i)) == nullptr)
        continue;
      curves.push_back(data.curves[i].get());
      records.push_back(CalcList.At(static_cast<int>(i)));
      weights.push_back(data.peaks[i]);
    }
    if (paneCount >= 2) pane.SetSubtitle(data.subtitle);
    pane.SetFrameAndRanges(data.rect.left, data.rect.top, data.rect.right, data.rect.bottom, 0, data.xLow, data.xHigh,
                           data.yLow, data.yHigh, plot.kind == kPlotChargeStates, true, false);
    const bool debug = IsDebugKind(plot.kind);
    pane.SetBlockDistributionCurves(static_cast<int>(curves.size()), curves.data(), records.data(), data.column,
                                    weights.data(), 0, false, debug ? kDebugCurveStyle : kOrdinaryCurveStyle, debug);
    pane.SetAxisTitles(data.xTitle.c_str(), data.yTitle.c_str());
    if (!debug) pane.SetXWindowMarks(data.markHalfWidth, data.markCentre);
    pane.visible = data.shown;
  }
  graph.Invalidate(true);
  return graph;
}

using BlockPlotBuild = std::function<BlockDistributionPlot(const std::function<void(int)>& progress)>;

// A new plot window of the block and kind: the result list sorted by the rate up to the block,
// the plot built with the window's progress gauge, then shown in the window.
TGraph& ShowBuiltBlockPlot(const BlockPlotChoice& choice, int count, const BlockPlotBuild& build) {
  TGraph& graph = KeepPlotWindow(std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false));
  graph.SetTitle((choice.block->GetName() + GetKindSpec(choice.kind).suffix).c_str());
  graph.ShowProgress();
  SortCalcListByRateUpToBlock(choice.block, IdentPlotSettings.plotSettingFragment != 0);
  const BlockDistributionPlot plot = build([&graph, count](int i) { graph.SetProgress(100 * i / std::max(count, 1)); });
  graph.HideProgress();
  return FillBlockDistributionWindow(graph, plot);
}

// The debug views of the block: the abscissa from the debug dialog, then (when asked) the view
// of the half-widths, or the fission view of the kinematics. Summed plot modes show separate
// curves meanwhile.
void ShowDebugDistributions(TMainWindow& main, BlockPlotChoice choice) {
  const int count = std::min(main.EnsurePlotFragment(), static_cast<int>(MechanismOptions.plotDistributions));
  if (count < 0) return;
  ScopedValue<int> chargeStateMode(MechanismOptions.plotChargeStates);
  ScopedValue<int> reactionMode(MechanismOptions.plotReaction);
  int abscissa = DebugPlotChoice.abscissa;
  int debugClass = DebugPlotChoice.debugClass;
  if (TDebugPlotDlg(&main, &abscissa, &debugClass).Execute() != win::IDOK) return;
  for (int* mode : {&MechanismOptions.plotChargeStates, &MechanismOptions.plotReaction})
    if (*mode == kPlotModeSummed) *mode = kPlotModeSeparate;
  if (abscissa == kDebugFissionAbscissa) {
    choice.kind = kPlotDebugFission;
    ShowMaximized(ShowBuiltBlockPlot(choice, count, [&](const std::function<void(int)>& progress) {
      return BuildFissionDebugPlot(choice, count, progress);
    }));
    return;
  }
  ScopedValue<bool> secondSet(SnapshotTitles.fromSecondSet, debugClass == kDebugClassPrevious);
  const bool delta = DebugPlotChoice.generateDelta;
  for (const int kind : {static_cast<int>(kPlotDebug), static_cast<int>(kPlotDebugDelta)}) {
    if (kind == kPlotDebugDelta && !delta) break;
    choice.kind = kind;
    TGraph& graph = ShowBuiltBlockPlot(choice, count, [&](const std::function<void(int)>& progress) {
      return BuildDebugDistributionPlot(choice, abscissa, count, progress);
    });
    graph.SetHeaderText(DebugHeaderText(), 2);
    if (kind == kPlotDebug) ShowMaximized(graph);  // the second view keeps its first size
  }
}

// The window shown; null when the command ended before it.
TGraph* ShowBlockDistribution(TMainWindow& main, const BlockPlotChoice& choice) {
  int count = main.EnsurePlotFragment();
  if (count < 0) return nullptr;
  count = std::min(count, static_cast<int>(MechanismOptions.plotDistributions));
  TGraph& graph = ShowBuiltBlockPlot(choice, count, [&](const std::function<void(int)>& progress) {
    return BuildBlockDistributionPlot(choice, count, progress);
  });
  if (choice.kind != kPlotChargeStates) ShowMaximized(graph);
  return &graph;
}

}  // namespace

TGraph& OpenBlockDistributionWindow(const BlockDistributionPlot& plot) {
  return FillBlockDistributionWindow(KeepPlotWindow(std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false)), plot);
}

void PlotBlockDistribution(TMainWindow& main, int id) {
  const std::optional<BlockPlotChoice> choice = ChooseBlockPlot(id);
  if (!choice) return;
  if (IsDebugKind(choice->kind)) {
    ShowDebugDistributions(main, *choice);
    return;
  }
  if (choice->kind != kPlotChargeStates) {
    ShowBlockDistribution(main, *choice);
    return;
  }
  // The charge states of the beam and the setting fragment behind the block. The charge-state
  // word and the line come back first, so that the refresh of the line's columns, the status
  // bar and its charge-state box sees them; then the result list and its sums. The document is
  // left as changed or unchanged as it was: the plot's refreshes give back the set-up they found.
  const DocumentStateKept documentState;
  ScopedValue<bool> keepTables(BlockPlotRunning, true);
  TGraph* shown = nullptr;
  {
    ResultListAside aside;
    {
      ScopedValue<int> chargeStates(MechanismOptions.chargeStateOption,
                                    MechanismOptions.chargeStateOption == 0 ? 1 : MechanismOptions.chargeStateOption);
      TemporaryFaradayCup cup(choice->block);
      main.CmRefreshAll();
      CalculateBeamAndSettingFragment(main);
      shown = ShowBlockDistribution(main, *choice);
      ClearAllCalculations();
    }
    RefreshSectionsAndColumnsOfPlotLine();
    main.CmRefreshAll();
  }
  // The refreshes that gave the line back counted as changes: the plot is of the set-up now.
  if (shown) shown->TakeSetupOfRun(SetupChangeCount());
  if (TApp* app = GetApp()) app->UpdateCalculationGadgets();
}

namespace {

// The first enabled non-fit block behind the stripper named by the word, with its position
// counted from 2.
int FindSelectionBlockPosition(const std::string& word) {
  int position = 2;
  for (BLOCK* b = NextNonFitBlock(BlockLine.stripper); b != nullptr; b = NextNonFitBlock(b), ++position)
    if (b->IsAvailable() && MatchesPlotBlockWord(*b, word)) return position;
  return -1;
}

void PlotSelection(TMainWindow& main, std::string IdentPlotSettingsRecord::*word, int kind,
                   const char* caption) {
  for (;;) {
    const int position = FindSelectionBlockPosition(IdentPlotSettings.*word);
    if (position >= 0) {
      PlotBlockDistribution(main, BlockPlotId(kind, position));
      return;
    }
    if (MechanismOptions.GetSectionCount() < 1) return;
    const int answer = win::MessageBox(main.GetHandle(), "Do You want to correct it?", caption,
                                       win::MB_YESNOCANCEL | win::MB_ICONQUESTION);
    if (answer != win::IDYES) return;
    RunPlotOptions(&main);
  }
}

}  // namespace

void PlotBrhoSelection(TMainWindow& main) {
  PlotSelection(main, &IdentPlotSettingsRecord::brhoPlot, kBrhoSelectionKind, "Wrong default Brho-plot name!");
}

void PlotWedgeSelection(TMainWindow& main) {
  PlotSelection(main, &IdentPlotSettingsRecord::wedgePlot, kWedgeSelectionKind, "Wrong default Wedge-plot name!");
}
