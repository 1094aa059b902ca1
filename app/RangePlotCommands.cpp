#include "app/RangePlotCommands.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "distributions/distribution.h"
#include "documents/summary/SettingsSummary.h"
#include "physics/FormatText.h"
#include "plot/dialogs/MaterialChoiceDlgs.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockCompound.h"
#include "settings/IdentPlotSettings.h"
#include "settings/MechanismOptions.h"
#include "transport/CalcListOperations.h"
#include "transport/RangeDistribution.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kLegendBox = 1;

// Why the pane draws no curve, when none of the nuclei stops in the block: they never reach it,
// or they all pass through it (a thin degrader); empty when some stop there.
std::string WhyNothingStops(const BLOCK& block, bool someReachIt, bool someStop) {
  if (someStop) return {};
  return FormatText(someReachIt ? "No nucleus of the plot stops in %s: they all pass through it"
                                : "No nucleus of the plot reaches %s",
                    block.GetName().c_str());
}

}  // namespace

void PlotRangeDistributions(TMainWindow& main) {
  BLOCK* chosen = nullptr;
  if (TInputNumberDlg(&main, &chosen).Execute() != win::IDOK) return;
  auto* block = dynamic_cast<BLOCK_Compound*>(chosen);
  if (block == nullptr) return;
  int count = main.EnsurePlotFragment();
  if (count < 1) return;
  count = std::min(count, static_cast<int>(MechanismOptions.plotDistributions));

  TGraph& graph = KeepPlotWindow(std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false));
  char title[160];
  std::snprintf(title, sizeof title, "Range distribution in %s", block->BLOCK::GetName().c_str());
  graph.SetTitle(title);
  graph.ShowProgress();
  SortCalcListByRateUpToBlock(block, IdentPlotSettings.plotSettingFragment != 0);

  std::vector<std::unique_ptr<distribution>> curves;
  std::vector<std::string> names;
  std::vector<double> weights;
  double largest = 0, firstPositive = 0;
  // Where a wedge is thicker than on the beam axis, ions stop deeper than its thickness there.
  double deepest = block->GetBeamPathThickness();
  bool someReachIt = false;
  for (int i = 0; i < count; ++i) {
    graph.SetProgress(100 * i / count);
    auto& curve = curves.emplace_back(std::make_unique<distribution>(-1, 1, -1));
    double rate = 0;
    const double share = RangeDistributionInBlock(block, i, *curve, rate, false, false, rangeStragglingMode);
    someReachIt = someReachIt || rate > 0;
    double weight = 0;
    if (share > 0) {
      curve->NormalizeArea(rate * share);
      weight = curve->NormalizeToMax(false);
      largest = std::max(largest, weight);
      if (firstPositive == 0 && weight > 0) firstPositive = weight;
      deepest = std::max(deepest, curve->GetXHigh());
    }
    weights.push_back(weight);
    names.push_back(FormatText("%s: %.1f%%", CalcList.At(i)->GetName(10).c_str(), 100.0 * std::max(share, 0.0)));
  }
  graph.HideProgress();

  graph.CreatePanes(1, false);
  graph.SetHeaderText(FormatSettingsSummary(0, true), 0);
  graph.SetHeaderText(FormatSettingsSummary(1, true), 1);
  char materialLine[256];
  std::snprintf(materialLine, sizeof materialLine,
                "Material: %s    Strag.Method: %d   (%% stopped in detector [100%% incomed into it])",
                block->Compound::GetName(3).c_str(), rangeStragglingMode);
  graph.SetHeaderText(materialLine, 2);
  TMyPlot& pane = *graph.panes[0];
  std::vector<const distribution*> pointers;
  std::vector<const char*> texts;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    pointers.push_back(curves[i].get());
    texts.push_back(names[i].c_str());
  }
  const double yHigh = largest > 0 ? largest : 1.0;
  const double yLow = firstPositive > 0 ? 0.001 * firstPositive : 0.001 * yHigh;
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 0, 0, 0.9999 * deepest, yLow, yHigh, true, true, false);
  pane.SetDistributionCurves(static_cast<int>(pointers.size()), pointers.data(), texts.data(), weights.data(),
                             kLegendBox, true, 0, false);
  const std::string unit = block->GetUnitName(1);
  pane.SetAxisTitles(("Depth (" + unit + ")").c_str(), ("Yield (pps/" + unit + ")").c_str());
  pane.SetSubtitle(WhyNothingStops(*block, someReachIt, largest > 0));
  graph.Invalidate(true);
}
