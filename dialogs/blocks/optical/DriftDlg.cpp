#include "dialogs/blocks/optical/DriftDlg.h"

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/optical/BlockOptionDlg.h"
#include "dialogs/blocks/optical/MultipoleDlg.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"
#include "separator/BlockDrift.h"
#include "platform/owl/HelpPages.h"

namespace {

using K = TControlKind;
constexpr int kModeCount = kDriftLastMode + 1;

const TControlRow kRows[] = {
    {IDC_DRIFT_MODE_GROUP, K::kGroupBox, "Kind of Drift (or Multipole) block", {0, 0, 0, 1, 2}},
    {IDC_DRIFT_MODE0, K::kRadioButton,
     " BEAM-LINE block. Non-dispersive optical block.\n User can change the optical matrix values.",
     {IDC_DRIFT_MODE_GROUP, 0, 0}},
    // The long labels wrap into lines, so that the dialog fits a narrow (scaled) screen's width.
    {IDC_DRIFT_MODE0 + 1, K::kRadioButton,
     " STANDARD DRIFT block as in the Transport code.\n Use this mode for a long detector.\n The Optical matrix is "
     "determined by the code.",
     {IDC_DRIFT_MODE_GROUP, 1, 0}},
    {IDC_DRIFT_MODE0 + 2, K::kRadioButton,
     "MULTIPOLE (magnetic Quadrupole + Sextupole).\nThe matrix can be calculated as in the Transport code\nwith using "
     "block parameters  (radius, effective length,\nmagnetic field)",
     {IDC_DRIFT_MODE_GROUP, 2, 0}},
    {IDC_DRIFT_MODE0 + 3, K::kRadioButton,
     "eQUADRUPOLE (electrostatic). The matrix can be\ncalculated with using block parameters  (r,V,g,L)",
     {IDC_DRIFT_MODE_GROUP, 3, 0}},
    {IDC_DRIFT_MODE_BUTTON1, K::kGlyphButton, " Calculate\n Optical\n matrix", {IDC_DRIFT_MODE_GROUP, 1, 1}, nullptr, 0,
     kPictureBlockTypes + 7},
    {IDC_DRIFT_MODE_BUTTON1 + 1, K::kGlyphButton, "Settings", {IDC_DRIFT_MODE_GROUP, 2, 1}, nullptr, 0,
     kPictureQuadrupole},
    {IDC_DRIFT_MODE_BUTTON1 + 2, K::kGlyphButton, "Settings", {IDC_DRIFT_MODE_GROUP, 3, 1}, nullptr, 0,
     kPictureElectricQuadrupole},
    {IDC_DRIFT_VALUES_GROUP, K::kGroupBox, "Block", {0, 1, 0}},
    {-1, K::kStatic, "Length (m)", {IDC_DRIFT_VALUES_GROUP, 0, 0}},
    {IDC_DRIFT_LENGTH, K::kStatic, "", {IDC_DRIFT_VALUES_GROUP, 0, 1}},
    {-1, K::kStatic, "Effective length (m)", {IDC_DRIFT_VALUES_GROUP, 1, 0}},
    {IDC_DRIFT_EFFECTIVE_LENGTH, K::kStatic, "", {IDC_DRIFT_VALUES_GROUP, 1, 1}},
    {-1, K::kStatic, "Brho (Tm)", {IDC_DRIFT_VALUES_GROUP, 2, 0}},
    {IDC_DRIFT_BRHO, K::kStatic, "", {IDC_DRIFT_VALUES_GROUP, 2, 1}},
    {IDC_DRIFT_SHOWN_GROUP, K::kGroupBox, "What value does the setup window show for this block?", {0, 1, 1}},
    {IDC_DRIFT_SHOWN0, K::kRadioButton, "Block length", {IDC_DRIFT_SHOWN_GROUP, 0, 0}},
    {IDC_DRIFT_SHOWN0 + 1, K::kRadioButton, "Brho value", {IDC_DRIFT_SHOWN_GROUP, 1, 0}},
    {IDC_DRIFT_SHOWN0 + 2, K::kRadioButton, "B (filed) value       (for multipole)", {IDC_DRIFT_SHOWN_GROUP, 2, 0}},
    {IDC_DRIFT_SHOWN0 + 3, K::kRadioButton, "I (current) value    (for multipole)", {IDC_DRIFT_SHOWN_GROUP, 3, 0}},
    {IDC_DRIFT_ACCEPTANCES, K::kGlyphButton, "&Cut(Slits) && Acceptances", {0, 2, 0}, nullptr, 0, kPictureSlits,
     kPictureSlitsDisabled},
    {IDC_DRIFT_GENERAL, K::kGlyphButton, "&General setting of block", {0, 2, 1}, nullptr, 0, kPictureBlockSettings},
    {IDC_DRIFT_OPTICAL_MATRIX, K::kGlyphButton, "&Optical matrix", {0, 3, 0}, nullptr, 0, kPictureBlockTypes + 7},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
    {IDC_DRIFT_HELP, K::kButton, "Help", {}},
};

// The first checked radio of a run of ids, or -1.
int CheckedIndex(const TDialog& dialog, int firstId, int count) {
  for (int i = 0; i < count; ++i)
    if (dialog.ControlById<TRadioButton>(firstId + i)->IsChecked()) return i;
  return -1;
}

}  // namespace

TDriftDlg::TDriftDlg(TWindow* parent, BLOCK_Drift& block, int /*resourceId*/)
    : TDialog(parent, block.GetName()), block_(block) {
  CreateControls(this, kRows);
  SetCommandRangeHandler(IDC_DRIFT_MODE0, IDC_DRIFT_MODE0 + kModeCount - 1, [this](int) { ModeChanged(); });
  SetCommandHandler(IDC_DRIFT_MODE_BUTTON1, [this] { CmCalculateMatrix(); });
  SetCommandHandler(IDC_DRIFT_MODE_BUTTON1 + 1, [this] { CmMultipoleSettings(false); });
  SetCommandHandler(IDC_DRIFT_MODE_BUTTON1 + 2, [this] { CmMultipoleSettings(true); });
  SetCommandHandler(IDC_DRIFT_ACCEPTANCES, [this] { CmAcceptances(); });
  SetCommandHandler(IDC_DRIFT_GENERAL, [this] { CmGeneralSettings(); });
  SetCommandHandler(IDC_DRIFT_OPTICAL_MATRIX, [this] { CmOpticalMatrix(); });
  SetCommandHandler(IDC_DRIFT_HELP, [] { OpenHelpPage("blocks.md#drift-with-quadrupoles"); });
}

void TDriftDlg::SetupWindow() {
  TDialog::SetupWindow();
  ShowLengths();
  ControlById<TStatic>(IDC_DRIFT_BRHO)->SetText(CellNumber("%.4f", block_.GetBrho()));
  // A mode or shown quantity the program does not know ticks no radio button.
  if (const int mode = block_.GetMode(); mode >= 0 && mode < kModeCount)
    ControlById<TRadioButton>(IDC_DRIFT_MODE0 + mode)->SetCheck(BF_CHECKED);
  EnableModeButtons();
  const int shown = block_.GetShowLength();
  if (shown >= 0 && shown <= kDriftLastShownQuantity)
    ControlById<TRadioButton>(IDC_DRIFT_SHOWN0 + shown)->SetCheck(BF_CHECKED);
  ControlById<TButton>(IDC_DRIFT_HELP)->Show(false);
  ControlById<TRadioButton>(IDC_DRIFT_SHOWN0 + 3)->EnableWindow(false);
  ready_ = true;
}

void TDriftDlg::ShowLengths() {
  ControlById<TStatic>(IDC_DRIFT_LENGTH)->SetText(CellNumber("%.4f", block_.GetLength(false)));
  ControlById<TStatic>(IDC_DRIFT_EFFECTIVE_LENGTH)->SetText(CellNumber("%.4f", block_.GetEffectiveLength()));
}

void TDriftDlg::EnableModeButtons() {
  for (int i = 0; i < kModeCount - 1; ++i)
    ControlById<TButton>(IDC_DRIFT_MODE_BUTTON1 + i)->EnableWindow(block_.GetMode() == i + 1);
}

void TDriftDlg::ModeChanged() {
  if (!ready_) return;
  const int mode = CheckedIndex(*this, IDC_DRIFT_MODE0, kModeCount);
  if (mode < 0) return;
  block_.SetMode(mode);
  EnableModeButtons();
  modeChanged_ = true;
  ShowLengths();
}

void TDriftDlg::CmCalculateMatrix() {
  block_.ComputeMatrix(false);
  OpenSharedBlockDialog(SharedBlockDialog::kBlockOpticalMatrix, BlockRequest(this, &block_));
  modeChanged_ = false;
}

void TDriftDlg::CmMultipoleSettings(bool electric) {
  if (electric)
    TEQuadDlg(this, block_).Execute();
  else
    TMultipoleDlg(this, block_).Execute();
  modeChanged_ = false;
  ShowLengths();
}

void TDriftDlg::CmAcceptances() { OpenSharedBlockDialog(SharedBlockDialog::kAcceptancesAndSlits, BlockRequest(this, &block_)); }

void TDriftDlg::CmGeneralSettings() {
  if (TBlockOptionDlg(this, block_).Execute() != win::IDOK) return;
  SetCaption(block_.GetName());
  ShowLengths();
}

void TDriftDlg::CmOpticalMatrix() { OpenSharedBlockDialog(SharedBlockDialog::kBlockOpticalMatrix, BlockRequest(this, &block_)); }

void TDriftDlg::CmOk() {
  if (modeChanged_ &&
      MessageBox("The Drift block mode has been changed, but probably you did not the recalculate the optical matrix. "
                 "Press \"Yes\" to leave the dialog",
                 "Quit the dialog?", win::MB_YESNOCANCEL | win::MB_ICONQUESTION) != win::IDYES)
    return;
  block_.SetMatrixUnits(0);
  const int shown = CheckedIndex(*this, IDC_DRIFT_SHOWN0, kDriftLastShownQuantity + 1);
  if (shown >= 0) block_.SetShowLength(shown);
  TDialog::CmOk();
}

void TDriftDlg::CmCancel() {
  lineAtOpening_.PutBack();
  TDialog::CmCancel();
}
