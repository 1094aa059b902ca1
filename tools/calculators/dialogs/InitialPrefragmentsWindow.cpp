#include "tools/calculators/dialogs/InitialPrefragmentsWindow.h"

#include <chrono>
#include <filesystem>

#include "dialogs/models/CrossSectionListChartWindow.h"
#include "physics/CalculationRun.h"
#include "physics/Globals.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/Progress.h"
#include "plot/recording/RecordedPlot.h"
#include "tools/calculators/InitialPrefragments.h"
#include "tools/calculators/dialogs/EvaporationDlg.h"

namespace {

const TRect kLogFrame(80, 80, 700, 600);  // screen pixels

}  // namespace

void InitialPrefragmentsPlot(TEvaporationDlg& calculator) {
  const CalculationRun run(calculator.GetHandle());
  if (run.Refused()) return;
  const EvaporationCalculatorState state = calculator.PlotState();
  calculator.InvalidateResults();
  ResetPlotAbort();
  win::Progress progress("Prefragments Plot");
  const auto start = std::chrono::steady_clock::now();
  InitialPrefragmentsHooks hooks;
  hooks.aborted = [] {
    if (win::PollEscapeKey()) PlotAbortFlag = true;
    return PlotAbortFlag;
  };
  hooks.progress = [&progress](int percent, const std::string& remaining) {
    progress.SetPercent(percent);
    if (!remaining.empty()) progress.SetStatusText(remaining);
  };
  hooks.elapsedSeconds = [start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const std::optional<InitialPrefragmentsMap> plot = BuildInitialPrefragmentsPlot(state, GlobalProjectile, hooks);
  calculator.ShowResults();
  if (!plot) return;
  OpenNuclideChartWindow(plot->chart);
  std::string log;
  for (const std::string& line : plot->log) log += line + "\n";
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "Initial prefragments plots log.txt";
  if (win::WriteFileAtomically(file, log)) OpenTextFileWindow(&calculator, file.string(), kLogFrame);
}
