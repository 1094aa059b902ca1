// The main window's batch rate and transmission calculation (the loop itself is
// commands/core/BatchRun.h): its dialog, the window side of the loop's services, the result
// table and its text window.

#include <filesystem>
#include <memory>

#include "app/MainWindow.h"
#include "app/MyGauge.h"
#include "commands/BatchFileDlg.h"
#include "commands/core/BatchRun.h"
#include "documents/commands/DocumentState.h"
#include "documents/startup/FileNameTable.h"
#include "physics/CalculationRun.h"
#include "physics/Globals.h"
#include "physics/Paths.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/WriteFailure.h"
#include "transport/ReactionSelection.h"

namespace {

constexpr const char* kCaption = "Rate calculations";
constexpr int kProjectileFragmentation = 0;

// The table's path: a relative name lies in the results folder.
std::filesystem::path BatchResultPath() {
  std::string path = FileNameText(kSlotBatchResultFile);
  AppendPath(path, FileNameText(kSlotBatchFolder));
  return path;
}

}  // namespace

void TMainWindow::CmBatchRateCalculation() {
  BatchSettingsRecord& settings = BatchSettings;
  settings.optimumTarget = 0;  // never offered checked
  SetUpBatchCorners(settings, GlobalProjectile.GetZ(), GlobalProjectile.GetN(),
                    IsReactionSelected(kProjectileFragmentation));
  if (!DocumentState.unnamed)
    SetFileNameText(kSlotBatchResultFile, FileTitle(DocumentState.documentPath, false) + "_batch.txt");
  settings.accepted = 0;
  // Modal: the menus cannot start another command while the batch is being set up.
  TBatchFileDlg(this, settings).Execute();
  if (settings.accepted != 1) return;

  const std::filesystem::path path = BatchResultPath();
  if (!win::CanCreateFileAt(path)) {
    MessageBox(win::WriteFailureText("Error of file creation!", path), kCaption, win::MB_ICONSTOP);
    return;
  }
  // The batch ends on an empty result list (each nucleus is calculated alone, and the line is
  // reset after it): the user's results are lost only on the user's word.
  if (!ConfirmClearingResults("The batch calculation")) return;
  auto gauge = std::make_unique<TMyGauge>(this, "Rate & transmission batch", 0, 0);
  gauge->Create();
  gauge->Start();
  BatchServices services = DefaultBatchServices();
  services.optimumTarget = [this] { CmOptimumTarget(); };
  services.resetFragment = [this] { CmResetFragment(); };
  services.ensureSecondaryReactions = [this](const Celement& low, const Celement& high) {
    return EnsureSecondaryReactionRange(low, high);
  };
  services.progress = [&gauge](int percent, const std::string& text) {
    gauge->SetText(text.c_str());
    gauge->SetPercent(percent);
  };
  const BatchRunResult result = RunBatch(settings, services, GlobalProjectile.GetNameWithEnergy(1));
  gauge->Close();
  gauge.reset();
  // The rows written before a stop are kept as well.
  if (win::WriteFileAtomically(path, result.text, win::LinkAtName::kReplaced))
    OpenTextFileWindow(this, path.string(), TRect(0, 0, 700, 500));
  else
    MessageBox(win::WriteFailureText("Error of file creation!", path), kCaption, win::MB_ICONSTOP);
  CmRefreshAll();
  ClearResultsOfChangedSetup();  // the batch ends on an empty result list, as it said it would
  if (result.aborted)
    TellCalculationStopped(GetHandle(), "The batch calculation was stopped: the nuclei after the stop were not "
                                        "calculated, and the table ends there.");
}
