#include "dialogs/blocks/optical/ShiftDlg.h"

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/optical/BlockOptionDlg.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"
#include "separator/BlockShift.h"
#include "separator/editing/GeometricBlockEditing.h"
#include "platform/owl/HelpPages.h"

namespace {

using K = TControlKind;
constexpr int kCellCharacters = 50;
constexpr int kCellsGroup = 1271;

const TControlRow kRows[] = {
    {IDC_SHIFT_UNIT_GROUP, K::kGroupBox, "Units of dX and dY", {0, 0, 0}},
    {IDC_SHIFT_MM, K::kRadioButton, "mm", {IDC_SHIFT_UNIT_GROUP, 0, 0}},
    {IDC_SHIFT_CM, K::kRadioButton, "cm", {IDC_SHIFT_UNIT_GROUP, 0, 1}},
    {kCellsGroup, K::kGroupBox, "Shift of the optical axis", {0, 1, 0}},
    {-1, K::kStatic, "dX =", {kCellsGroup, 0, 0}},
    {IDC_SHIFT_X, K::kEdit, "", {kCellsGroup, 0, 1}, "0-9.+ -", kCellCharacters},
    {IDC_SHIFT_X_UNIT, K::kStatic, "mm", {kCellsGroup, 0, 2}},
    {-1, K::kStatic, "dT =", {kCellsGroup, 1, 0}},
    {IDC_SHIFT_T, K::kEdit, "", {kCellsGroup, 1, 1}, "0-9.+ -", kCellCharacters},
    {-1, K::kStatic, "mrad  =", {kCellsGroup, 1, 2}},
    {IDC_SHIFT_T_DEGREES, K::kStatic, "", {kCellsGroup, 1, 3}},
    {-1, K::kStatic, "deg", {kCellsGroup, 1, 4}},
    {-1, K::kStatic, "dY =", {kCellsGroup, 2, 0}},
    {IDC_SHIFT_Y, K::kEdit, "", {kCellsGroup, 2, 1}, "0-9.+ -", kCellCharacters},
    {IDC_SHIFT_Y_UNIT, K::kStatic, "mm", {kCellsGroup, 2, 2}},
    {-1, K::kStatic, "dP =", {kCellsGroup, 3, 0}},
    {IDC_SHIFT_P, K::kEdit, "", {kCellsGroup, 3, 1}, "0-9.+ -", kCellCharacters},
    {-1, K::kStatic, "mrad  =", {kCellsGroup, 3, 2}},
    {IDC_SHIFT_P_DEGREES, K::kStatic, "", {kCellsGroup, 3, 3}},
    {-1, K::kStatic, "deg", {kCellsGroup, 3, 4}},
    {IDC_SHIFT_GENERAL, K::kGlyphButton, "&General setting of block", {0, 2, 0}, nullptr, 0, kPictureBlockSettings},
    {IDC_SHIFT_OPTICAL_MATRIX, K::kGlyphButton, "&Optical matrix", {0, 3, 0}, nullptr, 0, kPictureBlockTypes + 9},
    {win::IDOK, K::kGlyphButton, "Ok", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
    {IDC_SHIFT_HELP, K::kButton, "Help", {}},
};

double Cell(const TDialog& d, int id) { return CellDouble(d.ControlById<TEdit>(id)->GetText(), kCellCharacters); }

}  // namespace

TShiftDlg::TShiftDlg(TWindow* parent, BLOCK_Shift& block, int /*resourceId*/)
    : TDialog(parent, block.GetName()), block_(block) {
  shift_.Assign(block.Shift());
  CreateControls(this, kRows);
  SetChangeHandler(IDC_SHIFT_T, [this] { AnglesChanged(); });
  SetChangeHandler(IDC_SHIFT_P, [this] { AnglesChanged(); });
  SetCommandHandler(IDC_SHIFT_MM, [this] { UnitChanged(); });
  SetCommandHandler(IDC_SHIFT_CM, [this] { UnitChanged(); });
  SetCommandHandler(IDC_SHIFT_GENERAL, [this] { CmGeneralSettings(); });
  SetCommandHandler(IDC_SHIFT_OPTICAL_MATRIX,
                    [this] { OpenSharedBlockDialog(SharedBlockDialog::kBlockOpticalMatrix, BlockRequest(this, &block_)); });
  SetCommandHandler(IDC_SHIFT_HELP, [] { OpenHelpPage("blocks.md#rotation-and-shift"); });
}

void TShiftDlg::SetupWindow() {
  TDialog::SetupWindow();
  unit_ = shift_.GetUnits();
  ControlById<TRadioButton>(IDC_SHIFT_MM)->SetChecked(unit_ == kShiftMillimetre);
  ControlById<TRadioButton>(IDC_SHIFT_CM)->SetChecked(unit_ == kShiftCentimetre);
  WriteCells();
  ShowUnits();
  ControlById<TButton>(IDC_SHIFT_OPTICAL_MATRIX)->Show(false);
  ControlById<TButton>(IDC_SHIFT_HELP)->Show(false);
  ready_ = true;
  AnglesChanged();
}

void TShiftDlg::WriteCells() {
  const struct {
    int id, component;
  } cells[] = {{IDC_SHIFT_X, 0}, {IDC_SHIFT_Y, 2}, {IDC_SHIFT_T, 1}, {IDC_SHIFT_P, 3}};
  for (const auto& c : cells) ControlById<TEdit>(c.id)->SetText(CellNumber("%.2f", shift_[c.component][0]));
}

void TShiftDlg::ShowUnits() {
  const char* unit = unit_ == kShiftCentimetre ? "cm" : "mm";
  ControlById<TStatic>(IDC_SHIFT_X_UNIT)->SetText(unit);
  ControlById<TStatic>(IDC_SHIFT_Y_UNIT)->SetText(unit);
}

void TShiftDlg::ReadPositions() {
  shift_[0][0] = Cell(*this, IDC_SHIFT_X);
  shift_[2][0] = Cell(*this, IDC_SHIFT_Y);
}

void TShiftDlg::AnglesChanged() {
  if (!ready_) return;
  shift_[1][0] = Cell(*this, IDC_SHIFT_T);
  shift_[3][0] = Cell(*this, IDC_SHIFT_P);
  ControlById<TStatic>(IDC_SHIFT_T_DEGREES)->SetText(CellNumber("%.2f", ShiftAngleDegrees(shift_[1][0])));
  ControlById<TStatic>(IDC_SHIFT_P_DEGREES)->SetText(CellNumber("%.2f", ShiftAngleDegrees(shift_[3][0])));
}

void TShiftDlg::UnitChanged() {
  if (!ready_) return;
  unit_ = ControlById<TRadioButton>(IDC_SHIFT_MM)->IsChecked() ? kShiftMillimetre : kShiftCentimetre;
  ReadPositions();
  if (shift_.GetUnits() == unit_) return;
  ready_ = false;
  SetShiftUnit(shift_, unit_);
  WriteCells();
  ShowUnits();
  ready_ = true;
}

void TShiftDlg::CmGeneralSettings() {
  if (TBlockOptionDlg(this, block_).Execute() == win::IDOK) SetCaption(block_.GetName());
}

void TShiftDlg::CmCancel() {
  lineAtOpening_.PutBack();
  TDialog::CmCancel();
}

void TShiftDlg::CmOk() {
  TDialog::CmOk();
  ReadPositions();
  SetShiftUnit(shift_, kShiftMillimetre);
  block_.Shift().Assign(shift_);
  if (!lineAtOpening_.Changed()) return;
  SendMainWindowCommand(kCmSetupViewChanged);
  PostMainWindowCommand(kCmSetupChanged);
}
