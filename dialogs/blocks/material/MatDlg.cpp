#include "dialogs/blocks/material/MatDlg.h"

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/material/CalibrThickDlg.h"
#include "platform/owl/MainWindowCommands.h"
#include "platform/owl/Pictures.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockWalk.h"
#include "separator/LineOptics.h"
#include "separator/SlitPair.h"
#include "transport/SettingFragmentTuning.h"

namespace {

using K = TControlKind;

}  // namespace

TThicknessBlockDlg::TThicknessBlockDlg(TWindow* parent, BLOCK_Compound_CS& block, int mode, int resourceId)
    : TTargetDlg(parent, block, mode, resourceId, Controls::kBlock) {
  reactionsCheck = static_cast<TCheckBox*>(
      AddBlockControl({IDC_REACTIONS, K::kCheckBox, "calculate reactions in this material", {0, 0, 0, 1, 3}}));
  retuneButton = static_cast<TButton*>(
      AddBlockControl({IDC_RETUNE, K::kGlyphButton, "Set the spectrometer after\nthis block using changes", {0, 1, 0},
                       nullptr, 0, kPictureRetune, kPictureRetuneDisabled}));
  generalSettingsButton = static_cast<TButton*>(AddBlockControl(
      {IDC_GENERAL_SETTINGS, K::kGlyphButton, "&General setting of block", {0, 1, 1}, nullptr, 0, kPictureBlockSettings}));
  SetCommandHandler(IDC_RETUNE, [this] { RetuneSpectrometer(); });
  SetCommandHandler(IDC_GENERAL_SETTINGS, [this] { CmGeneralSettings(); });
}

void TThicknessBlockDlg::SetupWindow() {
  TTargetDlg::SetupWindow();
  retuneButton->EnableWindow(AnySectionStartFrom(block, false));
  if (mode == kThicknessModeNoThickness) retuneButton->Show(false);
  const int type = block->GetType();
  reactionsCheck->Show(type == kBlockMaterial || type == kBlockWedge);
  reactionsCheck->SetChecked(block->IsProductionTarget());
}

void TThicknessBlockDlg::CmGeneralSettings() {
  if (OpenSharedBlockDialog(SharedBlockDialog::kGeneralBlockSettings, BlockRequest(this, block)) == win::IDOK)
    SetCaption(block->GetName());
}

void TThicknessBlockDlg::RetuneSpectrometer() {
  for (BLOCK* b = FindNextSectionStart(block, false); b;) {
    TuneBlockFromPreviousDispersive(b);
    BLOCK* next = NextActiveBlock(b);
    b = next ? FindNextSectionStart(next, false) : nullptr;
  }
  RecomputeLineOptics();
  PostMainWindowCommand(kCmSetupViewChanged);
}

void TThicknessBlockDlg::AcceptBlockSettings() {
  block->SetProductionTarget(reactionsCheck->IsChecked());
  if (block->IsProductionTarget()) block->GetSlits().TurnOffAndHide();
  TTargetDlg::AcceptBlockSettings();
}

// --- TMatDlg

TMatDlg::TMatDlg(TWindow* parent, BLOCK_M& block, int mode, int resourceId)
    : TThicknessBlockDlg(parent, block, mode, resourceId), detector_(block) {
  calibrationButton = static_cast<TButton*>(AddBlockControl({IDC_CALIBRATION, K::kGlyphButton,
                                                             "C&alibration\nResolution\nThickness defect", {0, 1, 2},
                                                             nullptr, 0, kPictureCalibration}));
  SetCommandHandler(IDC_CALIBRATION, [this] { CmCalibration(); });
  SetCommandHandler(IDC_REACTIONS, [this] { ReactionsClicked(); });
}

void TMatDlg::SetupWindow() {
  TThicknessBlockDlg::SetupWindow();
  ReactionsClicked();
}

void TMatDlg::ReactionsClicked() {
  // Reactions make the block a production target, whose slits are off.
  cutSlitsButton->EnableWindow(!reactionsCheck->IsChecked());
}

void TMatDlg::CmCalibration() {
  material->UpdateThicknessErrors();
  TCalibrThickDlg(this, detector_, *material).Execute();
}
