// The main window's scan of the RF separator's intensity-and-purity optimisation (the scan
// itself is separator/RFOptimisation.h): the window side of its services, the log file and the
// four maps.

#include <filesystem>
#include <memory>

#include "app/MainWindow.h"
#include "app/MyGauge.h"
#include "commands/core/RFOptimisationServices.h"
#include "dialogs/blocks/optical/RFPlotWindows.h"
#include "documents/setup/SetupDocument.h"
#include "documents/startup/FileNameTable.h"
#include "models/ProductionTarget.h"
#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/Paths.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/WriteFailure.h"
#include "separator/BlockKicker.h"
#include "separator/RFOptimisation.h"
#include "settings/OptimisationSettings.h"

namespace {

constexpr const char* kCaption = "RF separator optimization";

// The log's path: a relative name lies in the optimisation-log folder, an absolute one stays.
std::string RFOptimisationLogPath() {
  std::string path = FileNameText(kSlotRfOptimizationLog);
  AppendPath(path, FileNameText(kSlotOptimizationLogFolder));
  return path;
}

// Header line 0 of the maps up to the configuration letters: "beam (energy) +X -> fragment",
// X the main element of the target.
std::string ReactionText() {
  std::string text = GlobalProjectile.GetNameWithEnergy(1) + " +";
  if (const Compound* target = ProductionTargetMaterial()) text += target->GetMainSymbol();
  return text + " -> " + SettingFragment.GetName(0);
}

}  // namespace

void TMainWindow::CmRFseparatorOptimization() {
  const BlockRef block = RFOptimisationBlock();
  auto* kicker = dynamic_cast<BLOCK_Kicker*>(block.Find());
  if (kicker == nullptr) return;
  const int tuningMode = kicker->TuningMode;
  const std::string positionName = RFTuningPositionName(kicker->TuneOnPosition);

  // The log goes to a temporary file renamed at the end, so that an earlier log is never left
  // half-written; a stopped scan still leaves an empty log, as a finished one without results.
  const std::filesystem::path logPath = RFOptimisationLogPath();
  if (!win::WriteFileAtomically(logPath, "", win::LinkAtName::kReplaced))
    MessageBox(win::WriteFailureText("Error of file creation!", logPath), kCaption, win::MB_ICONERROR);
  const bool logWritable = std::filesystem::exists(logPath);

  auto gauge = std::make_unique<TMyGauge>(this, kCaption, 0, 0);
  gauge->Create();
  gauge->Start();

  RFOptimisationServices services = DefaultRFOptimisationServices();
  // Each point's results go before the next point is calculated.
  services.setupChanged = [this] {
    ClearResultsOfChangedSetup();
    CmSetupViewChanged();
  };
  services.calculateArea = [this](int Zhigh, int Nhigh, int Zlow, int Nlow) {
    SetupDocument.highestCorner = Celement(Zhigh, Nhigh);
    SetupDocument.lowestCorner = Celement(Zlow, Nlow);
    CmTransmissionPreviousArea();
  };
  services.calculatePrimaryBeam = [this] { CalculateBeamItself(); };
  services.progress = [&gauge](int percent, const std::string& text) {
    gauge->SetText(text.c_str());
    gauge->SetPercent(percent);
  };
  services.blockGone = [this] {
    MessageBox("The RF separator was removed from the line: the optimization stops.", kCaption,
               win::MB_ICONINFORMATION);
  };

  RFOptimisationResults results = RunRFOptimisation(block, TwoWedgeSettings, services);
  gauge->Close();
  gauge.reset();

  const std::string log = AnalyseRFOptimisation(results, TwoWedgeSettings.coefficients.data(), tuningMode);
  if (logWritable && !log.empty() && win::WriteFileAtomically(logPath, log, win::LinkAtName::kReplaced))
    OpenTextFileWindow(this, logPath.string(), TRect(0, 0, 700, 500));
  if (HasRFOptimisationResults(results)) {
    for (const RFOptimisationMap& map : BuildRFOptimisationMaps(results, TwoWedgeSettings, tuningMode, positionName,
                                                                ReactionText(), RFConfigurationLetters()))
      OpenRFOptimisationMapWindow(map, results);
  }
  // The results of the last point go.
  ClearResultsOfChangedSetup();
  CmSetupViewChanged();
}
