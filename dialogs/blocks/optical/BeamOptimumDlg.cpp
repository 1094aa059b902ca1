#include "dialogs/blocks/optical/BeamOptimumDlg.h"

#include "dialogs/blocks/CellText.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"

namespace {

using K = TControlKind;
constexpr int kCellCharacters = 30;
constexpr int kLabelColumn = 0, kCellColumn = 1, kUnitColumn = 2;

const char* const kCoordinateLabels[BEAM::kSize] = {"1. X", "2. T", "3. Y", "4. P", "5. L", "6. D"};

bool IsLength(int coordinate) { return coordinate == 0 || coordinate == 2 || coordinate == 4; }

std::string UnitText(int coordinate, int unit) {
  if (IsLength(coordinate)) return unit == UnitsMillimetre ? "mm" : "cm";
  return coordinate == 5 ? "%" : "mrad";
}

}  // namespace

TBeamOptimumDlg::TBeamOptimumDlg(TWindow* parent, BEAM* beam, int /*resourceId*/)
    : TDialog(parent, "Beam vector used for Optical Optimization"), callerBeam_(beam) {
  local_.Assign(*beam);
  CreateControl(this, {IDC_OPT_BEAM_GROUP, K::kGroupBox, "\"Opt.Beam\"", {0, 0, 0}});
  for (int i = 0; i < BEAM::kSize; ++i) {
    CreateControl(this, {-1, K::kStatic, kCoordinateLabels[i], {IDC_OPT_BEAM_GROUP, i, kLabelColumn}});
    CreateControl(this, {IDC_OPT_BEAM_CELL + i, K::kEdit, "", {IDC_OPT_BEAM_GROUP, i, kCellColumn}, "0-9. ",
                         kCellCharacters});
    CreateControl(this, {IDC_OPT_BEAM_UNIT + i, K::kStatic, "", {IDC_OPT_BEAM_GROUP, i, kUnitColumn}});
  }
  const TControlRow rows[] = {
      {IDC_OPT_BEAM_UNITS_GROUP, K::kGroupBox, "Units", {0, 1, 0}},
      {IDC_OPT_BEAM_MM, K::kRadioButton, "mm", {IDC_OPT_BEAM_UNITS_GROUP, 0, 0}},
      {IDC_OPT_BEAM_CM, K::kRadioButton, "cm", {IDC_OPT_BEAM_UNITS_GROUP, 0, 1}},
      {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
      {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
  };
  CreateControls(this, rows);
  mmButton = ControlById<TRadioButton>(IDC_OPT_BEAM_MM);
  cmButton = ControlById<TRadioButton>(IDC_OPT_BEAM_CM);
  SetCommandHandler(IDC_OPT_BEAM_MM, [this] { CmUnitSystem(); });
  SetCommandHandler(IDC_OPT_BEAM_CM, [this] { CmUnitSystem(); });
}

TEdit* TBeamOptimumDlg::Cell(int coordinate) const {
  return ControlById<TEdit>(IDC_OPT_BEAM_CELL + coordinate);
}

TStatic* TBeamOptimumDlg::UnitLabel(int coordinate) const {
  return ControlById<TStatic>(IDC_OPT_BEAM_UNIT + coordinate);
}

void TBeamOptimumDlg::SetupWindow() {
  TDialog::SetupWindow();
  cellsReady_ = false;
  unitSystem_ = local_.GetUnits();
  (unitSystem_ == UnitsMillimetre ? mmButton : cmButton)->Check();
  ShowCells();
  cellsReady_ = true;
}

void TBeamOptimumDlg::ShowCells() {
  for (int i = 0; i < BEAM::kSize; ++i) {
    Cell(i)->SetText(CellNumber("%.4f", local_[i][0]));
    UnitLabel(i)->SetText(UnitText(i, local_.GetUnits()));
  }
}

void TBeamOptimumDlg::ReadCells() {
  for (int i = 0; i < BEAM::kSize; ++i) local_[i][0] = CellDouble(Cell(i)->GetText(), kCellCharacters);
}

void TBeamOptimumDlg::CmUnitSystem() {
  if (!cellsReady_) return;
  unitSystem_ = mmButton->IsChecked() ? UnitsMillimetre : UnitsCentimetre;
  ReadCells();
  if (local_.GetUnits() == unitSystem_) return;
  cellsReady_ = false;
  local_.SetUnits(unitSystem_, FirstOrder, 0);
  ShowCells();
  cellsReady_ = true;
}

void TBeamOptimumDlg::CmOk() {
  cellsReady_ = false;
  mmButton->Check();
  cmButton->Uncheck();
  cellsReady_ = true;
  CmUnitSystem();
  callerBeam_->Assign(local_);
  TDialog::CmOk();
}
