#include "tools/calculators/dialogs/InitialPrefragmentsWindow.h"

#include <chrono>

#include "dialogs/models/CrossSectionListChartWindow.h"
#include "physics/CalculationRun.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "platform/win/Progress.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "plot/recording/RecordedPlot.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"
#include "tools/calculators/InitialPrefragments.h"
#include "tools/calculators/dialogs/EvaporationDlg.h"

namespace {

constexpr int kTeXName = 10;

}  // namespace

TGraph* InitialPrefragmentsPlot(TEvaporationDlg& calculator) {
  const CalculationRun run(calculator.GetHandle());
  if (run.Refused()) return nullptr;
  const EvaporationCalculatorState state = calculator.PlotState();
  if (!HasInitialPrefragments(state.finalNucleus, GlobalProjectile)) return nullptr;
  calculator.InvalidateResults();
  ResetPlotAbort();
  // The map's window stands on the screen, maximised, with its gauge while the prefragments are
  // followed; closing it, or Esc, ends the loop. The progress window beside it tells the
  // remaining time.
  TGraph& window = OpenNuclideChartWindow(
      nullptr, FormatText("Initial Prefragments Plot for %s", state.finalNucleus.GetName(kTeXName).c_str()), true);
  win::Progress progress("Prefragments Plot");
  const auto start = std::chrono::steady_clock::now();
  const std::optional<InitialPrefragmentsMap> plot = ComputeWithGauge(window, [&](const PlotProgress& gauge) {
    InitialPrefragmentsHooks hooks;
    hooks.aborted = PlotCalculationStopped;
    hooks.progress = [&](int percent, const std::string& remaining) {
      gauge(percent);
      progress.SetPercent(percent);
      if (!remaining.empty()) progress.SetStatusText(remaining);
    };
    hooks.elapsedSeconds = [start] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    return BuildInitialPrefragmentsPlot(state, GlobalProjectile, hooks);
  });
  calculator.ShowResults();
  if (!plot) return nullptr;
  // A map closed while it was computed comes back in a new window with what was computed.
  TGraph& shown = window.IsWindowVisible() ? window : OpenNuclideChartWindow(nullptr, plot->chart.title, true);
  ShowNuclideChart(shown, plot->chart);
  OpenTextLinesWindow(&calculator, kInitialPrefragmentsLogCaption, plot->log);
  return &shown;
}
