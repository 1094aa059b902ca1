// The main window's target-wedge and wedge-wedge optimisation (the grid itself is
// commands/core/TargetWedgeGrid.h): the nucleus and parameter dialogs, the window side of the
// grid's services, the report file with its text window, and the five cell maps.

#include <filesystem>
#include <memory>

#include "app/DocumentStateKept.h"
#include "app/MainWindow.h"
#include "app/MyGauge.h"
#include "app/NucleusChoice.h"
#include "commands/GridCellMapWindow.h"
#include "commands/TargetWedgeDlg.h"
#include "commands/core/TargetWedgeGrid.h"
#include "commands/core/TargetWedgeMaps.h"
#include "documents/commands/DocumentState.h"
#include "documents/options/OptionsFile.h"
#include "documents/setup/SetupDocument.h"
#include "documents/startup/FileNameTable.h"
#include "models/ProductionTarget.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "physics/Paths.h"
#include "physics/SoundFiles.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/Pause.h"
#include "platform/win/WriteFailure.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWedge.h"
#include "separator/LineAcceptance.h"
#include "separator/RFOptimisation.h"
#include "settings/DistributionSizes.h"
#include "settings/MechanismOptions.h"
#include "settings/OptimisationSettings.h"
#include "transport/RunState.h"

namespace {

constexpr const char* kCaption = "Target and Wedge optimization";
constexpr int kFusionResidue = 1;

// The report's path: a relative name lies in the optimisation-log folder.
std::string TargetWedgeReportPath() {
  std::string path = FileNameText(kSlotTwoWedgeLog);
  AppendPath(path, FileNameText(kSlotOptimizationLogFolder));
  return path;
}

// The grid's request from the dialog's record and the nucleus dialog's answers; false when a
// chosen wedge is missing from the line.
bool MakeRequest(const TwoWedgeSettingsRecord& r, bool chargeStates, bool secondary, TargetWedgeRequest& request) {
  const std::vector<BLOCK_Wedge*> wedges = WedgesAfterStripper();
  auto wedge = [&wedges](int index, bool& missing) -> BLOCK_Wedge* {
    if (index < 0) return nullptr;
    if (index >= static_cast<int>(wedges.size())) missing = true;
    return missing ? nullptr : wedges[static_cast<std::size_t>(index)];
  };
  bool missing = false;
  request.mode = r.mode;
  request.wedge1 = wedge(r.wedge1Index, missing);
  request.wedge2 = r.mode == kWedgeAndWedge ? wedge(r.wedge2Index, missing) : nullptr;
  if (missing) return false;
  const std::vector<BLOCK*> keep = KeepValueBlocks();
  request.keepBlock = r.keepIndex > 0 && r.keepIndex <= static_cast<int>(keep.size())
                          ? keep[static_cast<std::size_t>(r.keepIndex - 1)]
                          : nullptr;
  if (r.mode == kWedgeAndWedge) {
    request.x = GridAxisOf(r.wedge1, request.wedge1 != nullptr);
    request.y = GridAxisOf(r.wedge2, request.wedge2 != nullptr);
  } else {
    request.x = GridAxisOf(r.target, true);
    request.y = GridAxisOf(r.wedge1, request.wedge1 != nullptr);
  }
  const bool fusion = MechanismOptions.reaction == kFusionResidue;
  const Celement reference = fusion ? FusionCompoundNucleus() : Celement(GlobalProjectile.GetZ(), GlobalProjectile.GetN());
  request.rectangle = RectangleAroundFragment(CurrentNucleus.GetZ(), CurrentNucleus.GetN(), r.dP, r.dN,
                                              reference.GetZ(), reference.GetN(), fusion ? 0 : 2);
  request.chargeStatesPerPoint = chargeStates;
  request.secondaryReactions = secondary;
  request.primaryBeam = r.primaryBeam != 0;
  request.angleHandling = r.wedgeAngle == 0 ? kCalculateWedgeAngle : kScaleWedgeAngle;
  return true;
}

TargetWedgeHeaderFacts HeaderFacts(const TargetWedgeRequest& request) {
  TargetWedgeHeaderFacts facts;
  facts.reaction = "T & W optimization: " + GlobalProjectile.GetName(0) + " +" +
                   BlockLine.target->GetMaterial().GetName(0) + " -> " + CurrentNucleus.GetName(0);
  facts.chargeStatesPerPoint = request.chargeStatesPerPoint;
  facts.letters = RFConfigurationLetters();
  facts.momentumAcceptance = LineMomentumAcceptance();
  facts.secondaryReactions = request.secondaryReactions;
  if (request.wedge1 != nullptr) facts.wedgeName = request.wedge1->GetName();
  if (auto* keep = dynamic_cast<BLOCK_Optic*>(request.keepBlock)) {
    facts.keepBlockName = keep->GetName();
    facts.keepBlockBrho = keep->GetBrho();
  }
  return facts;
}

}  // namespace

void TMainWindow::CmOptimumTargetWedge() {
  CurrentNucleus.Assign(SettingFragment);
  int secondary = SecondaryReactionsOn;
  int energyDependent = 0;
  int chargeStates = 0;
  if (AskNucleusForOptimum(this, "Choose Fragment", &secondary, &energyDependent, &chargeStates) != 1) return;
  if (CurrentNucleus.IsSameNuclide(GlobalProjectile)) {
    PlaySoundFile("monkey.wav", win::SND_ASYNC);
    MessageBox("You have chosen the beam for optimal target calculation!", "ORSO++ attention!", win::MB_ICONINFORMATION);
  }
  if (!DocumentState.unnamed)
    SetFileNameText(kSlotTwoWedgeLog, FileTitle(DocumentState.documentPath, false) + "_TW.fit");
  if (T_TW_Dlg(this, chargeStates == 1).Execute() != win::IDOK) return;

  TargetWedgeRequest request;
  if (!MakeRequest(TwoWedgeSettings, chargeStates == 1, secondary != 0, request)) return;
  if (!ConfirmClearingResults("The target and wedge optimization")) return;
  // The grid gives the line back as it found it.
  const DocumentStateKept documentState;

  // The report goes to a temporary file renamed at the end, so that an earlier report is never
  // left half-written.
  const std::filesystem::path reportPath = TargetWedgeReportPath();
  const bool writable = win::WriteFileAtomically(reportPath, "", win::LinkAtName::kReplaced);
  if (!writable) MessageBox(win::WriteFailureText("Error of file creation!", reportPath), kCaption, win::MB_ICONSTOP);

  auto gauge = std::make_unique<TMyGauge>(this, request.mode == kWedgeAndWedge ? "Wedge1 & Wedge2" : "Target & Wedge",
                                          0, 0);
  gauge->Create();
  gauge->Start();
  TargetWedgeServices services = DefaultTargetWedgeServices();
  services.enableChargeStates = [this] {
    MechanismOptions.chargeStateOption = 1;
    if (NP != DistributionSizes.chargeStates) ChangeDistributionPoints(DistributionSizes.chargeStates);
    CmMechanismChanged();
  };
  services.resetFragment = [this] { CmResetFragment(); };
  // Each point's results go before the next point is calculated.
  services.setupChanged = [this] {
    ClearResultsOfChangedSetup();
    CmSetupViewChanged();
  };
  // What the user does meanwhile counts as inside the run (win::Pause).
  services.pause = [](unsigned ms) { win::Pause(ms); };
  // The grid's rectangle is the previous calculated area, which the main window calculates at
  // every point; it stays so after the grid, whether it ends or is stopped.
  const NuclideRectangle& r = request.rectangle;
  SetupDocument.highestCorner = Celement(r.zHigh, r.nHigh);
  SetupDocument.lowestCorner = Celement(r.zLow, r.nLow);
  services.calculateArea = [this](const NuclideRectangle&) { CmTransmissionPreviousArea(); };
  services.calculateBeam = [this] {
    CurrentNucleus.AssignFullyStripped(Celement(GlobalProjectile.GetZ(), GlobalProjectile.GetN()));
    CalculateBeamItself();
  };
  services.progress = [&gauge](int percent, const std::string& text) {
    gauge->SetText(text.c_str());
    gauge->SetPercent(percent);
  };

  const TargetWedgeHeaderFacts facts = HeaderFacts(request);
  const int distributionPoints = NP;
  const TargetWedgeResults results = RunTargetWedgeGrid(request, services, TwoWedgeSettings.coefficients);
  // The charge states switched on for the grid are off again, and so their number of points.
  if (NP != distributionPoints) ChangeDistributionPoints(distributionPoints);
  gauge->Close();
  gauge.reset();
  PlaySoundFile("optimum.wav", win::SND_ASYNC);

  const std::string report = TargetWedgeReport(results);
  if (writable && !report.empty()) {
    if (win::WriteFileAtomically(reportPath, report, win::LinkAtName::kReplaced))
      OpenTextFileWindow(this, reportPath.string(), TRect(0, 0, 700, 500));
    else
      MessageBox(win::WriteFailureText("Error of file creation!", reportPath), kCaption, win::MB_ICONSTOP);
  }
  const auto header = TargetWedgeHeader(results, TwoWedgeSettings, facts);
  for (const GridCellMap& map : BuildTargetWedgeMaps(results, header)) OpenGridCellMapWindow(map);
  // The grid ends on cleared results, as it said before it began.
  ClearResultsOfChangedSetup();
  CmSetupViewChanged();
  if (results.aborted)
    TellCalculationStopped(GetHandle(), "The target and wedge optimization was stopped: the report leaves out "
                                        "the points, the merit and the maps.");
}
