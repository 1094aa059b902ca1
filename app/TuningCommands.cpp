// The main window's tuning of the separator on the setting fragment (on the beam axis, at the
// middle of the slits, for the primary beam), the setting-fragment and nucleus-choice commands
// and the fission barrier.

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/CommandIds.h"
#include "app/IsoTable.h"
#include "app/MainWindow.h"
#include "app/NucleusChoice.h"
#include "dialogs/models/FissionBarrierDlg.h"
#include "dialogs/nuclides/CNSDlg.h"
#include "models/ProductionTarget.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/SoundFiles.h"
#include "platform/win/Progress.h"
#include "separator/Block.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "separator/Sections.h"
#include "settings/MechanismOptions.h"
#include "transport/RunState.h"
#include "transport/SettingFragmentTuning.h"

namespace {

constexpr int kFissionImpossible = -777;
constexpr int kFissionZeroCrossSection = -780;
constexpr int kFusionResidue = 1;
constexpr int kFusionFission = 2;

// In charge-state mode the setting fragment's set charge state is not among those behind the
// matter block (its charge-ratio factor of the last run is 0).
bool LacksSetChargeStateBehind(const BLOCK* block) {
  const auto* matter = dynamic_cast<const BLOCK_Compound*>(block);
  return MechanismOptions.chargeStateOption == 1 && matter && matter->GetChargeRatioFactor() == 0;
}

// The charge-ratio factors are left by the last transport of any nucleus: cleared, they tell
// about the setting fragment's run only (a run that stops before the charge states leaves 1).
void ClearChargeRatiosOfTargetAndStripper() {
  for (BLOCK* block : {LineTarget(), LineStripper()})
    if (auto* matter = dynamic_cast<BLOCK_Compound*>(block)) matter->SetChargeRatioFactor(1.0);
}

// Why the first section start has no rigidity.
const char* FirstSectionBrhoZeroText() {
  if (LacksSetChargeStateBehind(LineTarget())) return "No set charge state\n\rafter the target!";
  if (LacksSetChargeStateBehind(LineStripper())) return "No set charge state\n\rafter the stripper!";
  PlaySoundFile("brho1.wav", win::SND_ASYNC);
  return "1st Optical Block Brho=0Tm\n\rProbably the target is too thick";
}

}  // namespace

void TMainWindow::InstallTuningCommands() {
  SetCommandHandler(kCmTuneSettingFragment, [this] { CmTuneOnBeamAxis(); });
  SetCommandHandler(kCmTuneAtSlitMiddle, [this] { CmTuneAtSlitMiddle(); });
  SetCommandHandler(kCmTunePrimaryBeam, [this] { CmTuneForPrimaryBeam(); });
  SetCommandHandler(kCmSettingFragment, [this] { CmSettingFragment(); });
  SetCommandHandler(18022, [this] { CmFissionBarrier(); });
  SetCommandHandler(210, [this] { CmChooseNucleusWithCharges(); });
}

void TMainWindow::CmTuneOnBeamAxis() {
  tuned_ = false;
  ClearChargeRatiosOfTargetAndStripper();
  const int result = CalcSettingFragmentTransport(GetHandle());
  if (result <= kFissionImpossible) {
    MessageBox(result == kFissionZeroCrossSection ? "Fission:\nIsotope cross section is equal to 0!"
                                                  : "Fission:\nIt is impossible to produce this isotope!",
               "Error!", win::MB_OK | win::MB_ICONERROR);
    return;
  }
  if (CountSectionStarts(false) > 0 && !(GetFirstSectionBrho() > 0)) {
    MessageBox(FirstSectionBrhoZeroText(), "Error!", win::MB_OK | win::MB_ICONERROR);
  } else if (CountSectionStarts(false) > 1 && !(GetSecondSectionBrho() > 0)) {
    PlaySoundFile("brho2.wav", win::SND_ASYNC);
    MessageBox("2nd Optical Block Brho=0Tm\n\rProbably the wedge is too thick", "Error!",
               win::MB_OK | win::MB_ICONERROR);
  }
  CmRefreshAll();
  tuned_ = true;
}

void TMainWindow::CmTuneAtSlitMiddle() {
  CmTuneOnBeamAxis();
  if (!tuned_) return;
  {
    ScratchCalc.AssignState(SettingFragment);
    win::Progress progress("Tuning at middle of slits");
    const int sections = std::max(1, CountSectionStarts(false));
    int k = 0;
    for (BLOCK* b = LineStripper(); b; b = b->GetNext()) {
      if (!b->IsAvailable() || !b->IsOpticKind()) continue;
      progress.SetPercent(k++ * 100 / sections);
      if (!TuneSectionAtMiddleOfSlits(b)) {
        MessageBox(b->GetName(), "Tuning at middle of slits: ERROR!", win::MB_OK | win::MB_ICONERROR);
        break;
      }
    }
  }
  CmRefreshAll();
}

void TMainWindow::CmTuneForPrimaryBeam() {
  // The change line only when the setting fragment is another nuclide than the beam.
  const std::string change =
      SettingFragment.IsSameNuclide(GlobalProjectile)
          ? std::string()
          : FormatText("The setting fragment becomes the primary beam %s (now %s).", GlobalProjectile.GetName(0).c_str(),
                       SettingFragment.GetName(0).c_str());
  if (!ConfirmClearingResults("Tuning for the primary beam", change)) return;
  SettingFragment.AssignFullyStripped(GlobalProjectile);
  SettingFragment.SetChargesFromStrippers();
  SettingFragment.SetBeamFlag(1);
  CmResetFragment();
  CmTuneOnBeamAxis();
}

void TMainWindow::CmSettingFragment() {
  const Creglage saved = CurrentNucleus;
  CurrentNucleus.Assign(SettingFragment);
  const bool fusion = MechanismOptions.reaction == kFusionResidue;
  if (AskIsotopeWithCharges(this, fusion ? "Setting residual" : "Setting Fragment", NucleusPurpose::kToCompute) != 1) {
    CurrentNucleus.AssignFullyStripped(saved);
    return;
  }
  SettingFragment.Assign(CurrentNucleus);
  SettingFragment.SetBeamFlag(MechanismOptions.reaction == 0 && SettingFragment.IsBeam() ? 1 : 0);
  AssignSectionCharges();
  CmResetFragment();
}

void TMainWindow::CmChooseNucleusWithCharges() {
  if (AskIsotopeWithCharges(this, "Choose nucleus", NucleusPurpose::kPlaceOnChart) != 1)
    CurrentNucleus.SetFullyStripped(1, 0, 1);
}

void TMainWindow::CmFissionBarrier() {
  const int mechanism = MechanismOptions.reaction;
  const Celement nucleus =
      mechanism == kFusionResidue || mechanism == kFusionFission ? FusionCompoundNucleus() : Celement(GlobalProjectile);
  CurrentNucleus.AssignFullyStripped(nucleus);
  Celement edited = CurrentNucleus;
  TFissionBarrierDlg dialog(this, edited);
  dialog.Execute();
}
