// The main window's abrasion-ablation parameter analysis (the grid itself is
// commands/core/CrossSectionAnalysis.h): its dialog, the log and statistics files, the progress
// window and the five cell maps.

#include <filesystem>
#include <memory>

#include "app/MainWindow.h"
#include "app/MyGauge.h"
#include "commands/DataFitDlg.h"
#include "commands/GridCellMapWindow.h"
#include "commands/core/CrossSectionAnalysis.h"
#include "documents/commands/DocumentState.h"
#include "documents/startup/FileNameTable.h"
#include "documents/summary/ModelSummary.h"
#include "physics/CalculationRun.h"
#include "physics/Globals.h"
#include "physics/Paths.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/Pause.h"
#include "platform/win/WriteFailure.h"
#include "plot/chains/PlotChoice.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"
#include "settings/OptimisationSettings.h"

namespace {

constexpr const char* kCaption = "AA Fit";

// A file of the analysis: a relative name lies in the results folder.
std::filesystem::path AnalysisFilePath(int slot) {
  std::string path = FileNameText(slot);
  AppendPath(path, FileNameText(kSlotFitLogFolder));
  return path;
}

CrossSectionAnalysisRequest RequestOfSettings() {
  const DataFitSettingsRecord& r = DataFitSettings;
  CrossSectionAnalysisRequest request;
  request.line = {CSPlotMemory.plotType, CSPlotMemory.lower};
  request.energy = GridAxisOf(r.first);
  request.sigma = GridAxisOf(r.second);
  request.weights = r.coefficients;
  request.divide = r.divide > 0;
  return request;
}

}  // namespace

void TMainWindow::CmUserCrossSectionAnalysis() {
  if (!DocumentState.unnamed) {
    const std::string title = FileTitle(DocumentState.documentPath, false);
    SetFileNameText(kSlotDataFitLog, title + "_net.fit");
    SetFileNameText(kSlotDataFitMinimumLog, title + "_min.fit");
  }
  if (TDataFitDlg(this).Execute() != win::IDOK) return;

  // Both files are written whole at the end through temporary files, so that an earlier log is
  // never left half-written; an aborted grid still leaves what it found.
  const std::filesystem::path logPath = AnalysisFilePath(kSlotDataFitLog);
  const std::filesystem::path statisticsPath = AnalysisFilePath(kSlotDataFitMinimumLog);
  for (const std::filesystem::path& file : {logPath, statisticsPath}) {
    if (!win::CanCreateFileAt(file)) {
      MessageBox(win::WriteFailureText("Error of file creation!", file), kCaption, win::MB_ICONSTOP);
      return;
    }
  }

  const CrossSectionAnalysisRequest request = RequestOfSettings();
  auto gauge = std::make_unique<TMyGauge>(this, "Data Fit", 0, 0);
  gauge->Create();
  gauge->Start();
  CrossSectionAnalysisServices services = DefaultCrossSectionAnalysisServices();
  // What the user does meanwhile counts as inside the run (win::Pause).
  services.pause = [](unsigned ms) { win::Pause(ms); };
  services.progress = [&gauge](int percent, const std::string& text) {
    gauge->SetText(text.c_str());
    gauge->SetPercent(percent);
  };
  const CrossSectionAnalysisResults results = RunCrossSectionAnalysis(request, services);
  gauge->Close();
  gauge.reset();

  if (!win::WriteFileAtomically(logPath, results.log, win::LinkAtName::kReplaced))
    MessageBox(win::WriteFailureText("Error of file creation!", logPath), kCaption, win::MB_ICONSTOP);
  else if (!win::WriteFileAtomically(statisticsPath, CrossSectionAnalysisStatistics(results), win::LinkAtName::kReplaced))
    MessageBox(win::WriteFailureText("Error of file creation!", statisticsPath), kCaption, win::MB_ICONSTOP);

  if (results.aborted) {
    TellCalculationStopped(GetHandle(), "The cross-section analysis was stopped: the log holds the grid points "
                                        "calculated before the stop; no maps are drawn.");
    return;
  }
  if (!results.HasValidPoint()) {
    MessageBox("No grid point could be compared with the user cross sections.\n"
               "Check the lowest Z of the calculation and the local line.",
               kCaption, win::MB_ICONINFORMATION);
    return;
  }
  const ExcitationSettings& excitation = MechanismOptions.excitation;
  const auto header = CrossSectionFitHeader(request, GlobalProjectile.GetName(0),
                                            BlockLine.target->GetMaterial().GetMainSymbol(),
                                            PlotTypeRule(request.line.type).label,
                                            FormatExcitationMethod(excitation.method, excitation.cModel, false));
  for (const GridCellMap& map : BuildCrossSectionFitMaps(results, header)) OpenGridCellMapWindow(map);
}
