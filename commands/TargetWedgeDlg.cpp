#include "commands/TargetWedgeDlg.h"

#include <algorithm>

#include "commands/core/SearchGuards.h"
#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/material/ThicknessCellValidator.h"
#include "dialogs/blocks/optical/OptimisationLogFile.h"
#include "documents/startup/FileNameTable.h"
#include "numerics/ScopedValue.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/Paths.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/BlockWedge.h"
#include "separator/LayerThickness.h"
#include "separator/RFOptimisation.h"
#include "settings/MakeDefaultMask.h"
#include "settings/OptimisationSettings.h"
#include "transport/EnergyWindows.h"
#include "transport/RunState.h"

namespace {

using K = TControlKind;
constexpr std::size_t kCellCharacters = 20;
constexpr const char* kRangeFilter = "0-9.+eE- ";
constexpr const char* kWeightFilter = "0-9. ";

const TControlRow kRows[] = {
    {IDC_TWD_REACTION, K::kStatic, "", {0, 0, 0, 1, 2}},
    {IDC_TWD_BLOCKS_GROUP, K::kGroupBox, "Optimization mode and blocks", {0, 1, 0, 1, 2}},
    {IDC_TWD_MODE_TARGET_WEDGE, K::kRadioButton, "Target && Wedge", {IDC_TWD_BLOCKS_GROUP, 0, 0}},
    {IDC_TWD_MODE_WEDGE_WEDGE, K::kRadioButton, "Wedge && Wedge", {IDC_TWD_BLOCKS_GROUP, 0, 1}},
    {-1, K::kStatic, "Keep values for the block", {IDC_TWD_BLOCKS_GROUP, 1, 0}},
    {IDC_TWD_KEEP_VALUE, K::kComboBox, "", {IDC_TWD_BLOCKS_GROUP, 1, 1}},
    {IDC_TWD_WEDGE1_LABEL, K::kStatic, "Wedge Block", {IDC_TWD_BLOCKS_GROUP, 2, 0}},
    {IDC_TWD_WEDGE1, K::kComboBox, "", {IDC_TWD_BLOCKS_GROUP, 2, 1}},
    {IDC_TWD_WEDGE1_PROPERTIES, K::kStatic, "", {IDC_TWD_BLOCKS_GROUP, 2, 2}},
    {IDC_TWD_WEDGE2_LABEL, K::kStatic, "Wedge Block 2", {IDC_TWD_BLOCKS_GROUP, 3, 0}},
    {IDC_TWD_WEDGE2, K::kComboBox, "", {IDC_TWD_BLOCKS_GROUP, 3, 1}},
    {IDC_TWD_WEDGE2_PROPERTIES, K::kStatic, "", {IDC_TWD_BLOCKS_GROUP, 3, 2}},
    {IDC_TWD_GRID_GROUP, K::kGroupBox, "Thicknesses (mg/cm2)", {0, 2, 0, 1, 2}},
    {-1, K::kStatic, "Thickness", {IDC_TWD_GRID_GROUP, 0, 0}},
    {-1, K::kStatic, "Min Value", {IDC_TWD_GRID_GROUP, 0, 1}},
    {-1, K::kStatic, "Max Value", {IDC_TWD_GRID_GROUP, 0, 2}},
    {-1, K::kStatic, "Number of Points", {IDC_TWD_GRID_GROUP, 0, 3}},
    {IDC_TWD_ROW1_LABEL, K::kStatic, "Wedge1", {IDC_TWD_GRID_GROUP, 1, 0}},
    {IDC_TWD_MIN1, K::kEdit, "", {IDC_TWD_GRID_GROUP, 1, 1}, kRangeFilter, kCellCharacters},
    {IDC_TWD_MAX1, K::kEdit, "", {IDC_TWD_GRID_GROUP, 1, 2}, kRangeFilter, kCellCharacters},
    {IDC_TWD_POINTS1, K::kEdit, "", {IDC_TWD_GRID_GROUP, 1, 3}, nullptr, kCellCharacters},
    {IDC_TWD_ROW2_LABEL, K::kStatic, "Wedge2", {IDC_TWD_GRID_GROUP, 2, 0}},
    {IDC_TWD_MIN2, K::kEdit, "", {IDC_TWD_GRID_GROUP, 2, 1}, kRangeFilter, kCellCharacters},
    {IDC_TWD_MAX2, K::kEdit, "", {IDC_TWD_GRID_GROUP, 2, 2}, kRangeFilter, kCellCharacters},
    {IDC_TWD_POINTS2, K::kEdit, "", {IDC_TWD_GRID_GROUP, 2, 3}, nullptr, kCellCharacters},
    {IDC_TWD_CALC_MIN_MAX, K::kGlyphButton, "Calculate Min && Max values", {IDC_TWD_GRID_GROUP, 3, 1, 1, 2}},
    {IDC_TWD_ANGLE_GROUP, K::kGroupBox, "Wedge angle", {0, 3, 0}},
    {IDC_TWD_CALCULATE_ANGLE, K::kRadioButton, "Calculate", {IDC_TWD_ANGLE_GROUP, 0, 0}},
    {IDC_TWD_SCALE_ANGLE, K::kRadioButton, "Scale", {IDC_TWD_ANGLE_GROUP, 0, 1}},
    {IDC_TWD_AREA_GROUP, K::kGroupBox, "Nuclei from the setting fragment", {0, 3, 1}},
    {-1, K::kStatic, "+/- PROTONS", {IDC_TWD_AREA_GROUP, 0, 0}},
    {IDC_TWD_PROTONS, K::kEdit, "", {IDC_TWD_AREA_GROUP, 0, 1}, "0-9", kCellCharacters},
    {-1, K::kStatic, "+/- NEUTRONS", {IDC_TWD_AREA_GROUP, 1, 0}},
    {IDC_TWD_NEUTRONS, K::kEdit, "", {IDC_TWD_AREA_GROUP, 1, 1}, "0-9", kCellCharacters},
    {IDC_TWD_PRIMARY_BEAM, K::kCheckBox, "Calculate the primary beam transmission", {IDC_TWD_AREA_GROUP, 2, 0, 1, 2}},
    {IDC_TWD_WEIGHTS_GROUP, K::kGroupBox, "Weights", {0, 4, 0}},
    {-1, K::kStatic,
     "\"Intensity\"  Ir = log10(I)\n\"Purity\" P\n\"Product\" Ir*P\nComb = WI * Ir + WP * P + WIP * Ir * P",
     {IDC_TWD_WEIGHTS_GROUP, 0, 0, 1, 2}},
    {-1, K::kStatic, "WI=", {IDC_TWD_WEIGHTS_GROUP, 1, 0}},
    {IDC_TWD_WI, K::kEdit, "", {IDC_TWD_WEIGHTS_GROUP, 1, 1}, kWeightFilter, kCellCharacters},
    {-1, K::kStatic, "WP=", {IDC_TWD_WEIGHTS_GROUP, 2, 0}},
    {IDC_TWD_WI + 1, K::kEdit, "", {IDC_TWD_WEIGHTS_GROUP, 2, 1}, kWeightFilter, kCellCharacters},
    {-1, K::kStatic, "WIP=", {IDC_TWD_WEIGHTS_GROUP, 3, 0}},
    {IDC_TWD_WI + 2, K::kEdit, "", {IDC_TWD_WEIGHTS_GROUP, 3, 1}, kWeightFilter, kCellCharacters},
    {IDC_TWD_FILE_GROUP, K::kGroupBox, "Output file", {0, 4, 1}},
    {IDC_TWD_FILE, K::kStatic, "", {IDC_TWD_FILE_GROUP, 0, 0}},
    {IDC_TWD_BROWSE, K::kGlyphButton, "Browse", {IDC_TWD_FILE_GROUP, 0, 1}},
    {IDC_TWD_MAKE_DEFAULT, K::kCheckBox, "Make default", {0, 5, 0}},
    {IDC_TWD_ERROR, K::kStatic, "", {0, 5, 1}},
    {-1, K::kStatic, "Press Escape to interrupt the analysis", {0, 6, 0, 1, 2}},
    {win::IDOK, K::kGlyphButton, "Make Analysis", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
};

const char* AngleModeName(int desiredProfile) {
  static const char* const names[] = {"achromatic", "monochromatic", "user-defined", "profile"};
  return desiredProfile >= 0 && desiredProfile < 4 ? names[desiredProfile] : "";
}

bool IsValidRange(const ScanGrid& grid) {
  return grid.minimum != kNoGridValue && grid.maximum != kNoGridValue;
}

// The record's grids shown in the two rows of the mode.
ScanGrid& FirstRowGrid(int mode) { return mode == 1 ? TwoWedgeSettings.wedge1 : TwoWedgeSettings.target; }
ScanGrid& SecondRowGrid(int mode) { return mode == 1 ? TwoWedgeSettings.wedge2 : TwoWedgeSettings.wedge1; }

// The block the wedge's angle is calculated for lies on the line from the wedge on.
bool HasStatedLastBlock(BLOCK_Wedge& wedge) {
  for (BLOCK* b = &wedge; b != nullptr; b = NextActiveBlock(b))
    if (b == wedge.GetCalculateForBlock()) return true;
  return false;
}

double DefaultMaxTargetThickness() {
  ScratchCalc.AssignState(CurrentNucleus);
  return MaxEscapeDepthRange(ScratchCalc);
}

}  // namespace

std::vector<BLOCK_Wedge*> WedgesAfterStripper() {
  std::vector<BLOCK_Wedge*> wedges;
  for (BLOCK* b = NextActiveBlock(LineStripper()); b != nullptr; b = NextActiveBlock(b))
    if (auto* wedge = dynamic_cast<BLOCK_Wedge*>(b)) wedges.push_back(wedge);
  return wedges;
}

std::vector<BLOCK*> KeepValueBlocks() {
  std::vector<BLOCK*> blocks;
  for (BLOCK_Optic* start : SectionStartsFromStripper()) blocks.push_back(start);
  return blocks;
}

T_TW_Dlg::T_TW_Dlg(TWindow* parent, bool chargeStatesPerPoint, int /*resourceId*/)
    : TDialog(parent, "Target & Wedge optimization"),
      maxTargetThickness(DefaultMaxTargetThickness),
      chargeStatesPerPoint_(chargeStatesPerPoint) {
  CreateControls(this, kRows);
  fileData_.filter = "Analysis log-file (*.fit)|*.fit|";
  fileData_.defaultExtension = "fit";
  SetCommandHandler(IDC_TWD_CALC_MIN_MAX, [this] { CmCalcMinMax(); });
  SetCommandHandler(IDC_TWD_BROWSE, [this] { CmBrowse(); });
  SetCommandHandler(IDC_TWD_WEDGE1, [this] { CmWedgeSelected(); });
  SetCommandHandler(IDC_TWD_WEDGE2, [this] { CmWedgeSelected(); });
  SetCommandHandler(IDC_TWD_MODE_TARGET_WEDGE, [this] { UpdateMode(); });
  SetCommandHandler(IDC_TWD_MODE_WEDGE_WEDGE, [this] { UpdateMode(); });
  for (int id : {IDC_TWD_MIN1, IDC_TWD_MAX1, IDC_TWD_POINTS1, IDC_TWD_MIN2, IDC_TWD_MAX2, IDC_TWD_POINTS2})
    SetChangeHandler(id, [this] { CmRangeChanged(); });
  // Each bound of a grid is a thickness its block may hold (separator/LayerThickness.h).
  for (auto [id, row] : {std::pair{IDC_TWD_MIN1, 0}, std::pair{IDC_TWD_MAX1, 0}, std::pair{IDC_TWD_MIN2, 1},
                         std::pair{IDC_TWD_MAX2, 1}}) {
    auto* cell = ControlById<TEdit>(id);
    cell->SetValidator(new TThicknessCellValidator(kRangeFilter, [this, cell, row]() {
      return GridBoundHeld(*cell, row);
    }));
  }
}

std::optional<TThicknessCellValidator::Held> T_TW_Dlg::GridBoundHeld(TEdit& cell, int row) const {
  const TwoWedgeSettingsRecord& r = TwoWedgeSettings;
  BLOCK_Compound* block = row == 0 ? (Mode() == 1 ? static_cast<BLOCK_Compound*>(ChosenWedge(r.wedge1Index))
                                                  : static_cast<BLOCK_Compound*>(BlockLine.target))
                                   : ChosenWedge(Mode() == 1 ? r.wedge2Index : r.wedge1Index);
  if (block == nullptr || !cell.IsWindowEnabled()) return std::nullopt;
  return TThicknessCellValidator::Held{CellDouble(cell.GetText(), kCellCharacters),
                                       AllowedThickness(block, block->GetMaterial(), kMgCm2AlongBeam)};
}

void T_TW_Dlg::SetupWindow() {
  TDialog::SetupWindow();
  ready_ = false;
  atOpening_ = TwoWedgeSettings;
  TwoWedgeSettingsRecord& r = TwoWedgeSettings;
  std::string reaction = GlobalProjectile.GetName(0) + FormatText("(%.1f MeV/u) + ", GlobalProjectile.GetEnergy());
  reaction += BlockLine.target->GetMaterial().GetName(0) + " -> " + CurrentNucleus.GetName(0);
  ControlById<TStatic>(IDC_TWD_REACTION)->SetText(reaction);

  ControlById<TRadioButton>(IDC_TWD_MODE_TARGET_WEDGE)->SetChecked(r.mode != 1);
  ControlById<TRadioButton>(IDC_TWD_MODE_WEDGE_WEDGE)->SetChecked(r.mode == 1);
  ControlById<TRadioButton>(IDC_TWD_CALCULATE_ANGLE)->SetChecked(r.wedgeAngle == 0);
  ControlById<TRadioButton>(IDC_TWD_SCALE_ANGLE)->SetChecked(r.wedgeAngle != 0);

  keepBlocks_ = KeepValueBlocks();
  auto* keep = ControlById<TComboBox>(IDC_TWD_KEEP_VALUE);
  keep->ClearList();
  keep->AddString("no keep value");
  for (BLOCK* b : keepBlocks_) keep->AddString(b->GetName());
  r.keepIndex = std::clamp(r.keepIndex, 0, static_cast<int>(keepBlocks_.size()));
  if (chargeStatesPerPoint_) r.keepIndex = 0;
  keep->SetSelIndex(r.keepIndex);
  keep->EnableWindow(!chargeStatesPerPoint_);

  wedges_ = WedgesAfterStripper();
  const int lastWedge = static_cast<int>(wedges_.size()) - 1;
  for (auto [id, index] : {std::pair{IDC_TWD_WEDGE1, &r.wedge1Index}, std::pair{IDC_TWD_WEDGE2, &r.wedge2Index}}) {
    auto* combo = ControlById<TComboBox>(id);
    combo->ClearList();
    for (BLOCK_Wedge* w : wedges_) combo->AddString(w->GetName());
    *index = lastWedge < 0 ? -1 : std::clamp(*index, 0, lastWedge);
    combo->SetSelIndex(*index);
    combo->EnableWindow(*index >= 0);
  }

  ControlById<TEdit>(IDC_TWD_PROTONS)->SetText(std::to_string(r.dP));
  ControlById<TEdit>(IDC_TWD_NEUTRONS)->SetText(std::to_string(r.dN));
  for (int i = 0; i < 3; ++i) ControlById<TEdit>(IDC_TWD_WI + i)->SetText(CellNumber("%.3f", r.coefficients[i]));
  ControlById<TCheckBox>(IDC_TWD_PRIMARY_BEAM)->SetChecked(r.primaryBeam > 0);
  ControlById<TCheckBox>(IDC_TWD_MAKE_DEFAULT)->SetCheck(BF_UNCHECKED);
  ControlById<TStatic>(IDC_TWD_ERROR)->Show(false);

  const bool rangesValid = IsValidRange(r.target) &&
                           (wedges_.empty() || (IsValidRange(r.wedge1) && (r.mode == 0 || IsValidRange(r.wedge2))));
  if (!rangesValid) CmCalcMinMax();
  ready_ = true;
  UpdateMode();
  ShowWedgeProperties();
  ShowFileName();
}

int T_TW_Dlg::Mode() const {
  return ControlById<TRadioButton>(IDC_TWD_MODE_WEDGE_WEDGE)->IsChecked() ? 1 : 0;
}

BLOCK_Wedge* T_TW_Dlg::ChosenWedge(int index) const {
  return index >= 0 && index < static_cast<int>(wedges_.size()) ? wedges_[static_cast<std::size_t>(index)] : nullptr;
}

void T_TW_Dlg::UpdateMode() {
  TwoWedgeSettingsRecord& r = TwoWedgeSettings;
  r.mode = Mode();
  r.wedgeAngle = ControlById<TRadioButton>(IDC_TWD_CALCULATE_ANGLE)->IsChecked() ? 0 : 1;
  const bool twoWedges = r.mode == 1;
  ControlById<TStatic>(IDC_TWD_ROW1_LABEL)->SetText(twoWedges ? "Wedge1" : "Target");
  ControlById<TStatic>(IDC_TWD_ROW2_LABEL)->SetText(twoWedges ? "Wedge2" : "Wedge");
  ControlById<TStatic>(IDC_TWD_WEDGE1_LABEL)->SetText(twoWedges ? "Wedge Block 1" : "Wedge Block");
  for (int id : {IDC_TWD_WEDGE2_LABEL, IDC_TWD_WEDGE2, IDC_TWD_WEDGE2_PROPERTIES})
    ControlById<TControl>(id)->Show(twoWedges);
  ShowRanges();
}

void T_TW_Dlg::CmCalcMinMax() {
  TwoWedgeSettingsRecord& r = TwoWedgeSettings;
  const double T = maxTargetThickness();
  r.target.minimum = 0.05 * T;
  r.target.maximum = 0.8 * T;
  Compound& target = BlockLine.target->GetMaterial();
  for (auto [grid, index] : {std::pair{&r.wedge1, r.wedge1Index}, std::pair{&r.wedge2, r.wedge2Index}}) {
    BLOCK_Wedge* wedge = ChosenWedge(index);
    if (wedge == nullptr) continue;
    const ScopedValue<Compound> targetMaterial(target, wedge->GetMaterial());
    const double W = maxTargetThickness();
    grid->minimum = 0.01 * W;
    grid->maximum = 0.7 * W;
  }
  if (ready_) ShowRanges();
}

void T_TW_Dlg::ShowRanges() {
  const bool wasReady = ready_;
  ready_ = false;  // the cells' change notifications are not read back meanwhile
  const TwoWedgeSettingsRecord& r = TwoWedgeSettings;
  const bool firstRowIsWedge = r.mode == 1;
  struct Row {
    int minId, maxId, pointsId;
    const ScanGrid& grid;
    bool shown;
  };
  const Row rows[] = {
      {IDC_TWD_MIN1, IDC_TWD_MAX1, IDC_TWD_POINTS1, FirstRowGrid(r.mode), !firstRowIsWedge || ChosenWedge(r.wedge1Index)},
      {IDC_TWD_MIN2, IDC_TWD_MAX2, IDC_TWD_POINTS2, SecondRowGrid(r.mode),
       ChosenWedge(r.mode == 1 ? r.wedge2Index : r.wedge1Index) != nullptr},
  };
  for (const Row& row : rows) {
    ControlById<TEdit>(row.minId)->SetText(row.shown ? FormatText("%.3g", row.grid.minimum) : "");
    ControlById<TEdit>(row.maxId)->SetText(row.shown ? FormatText("%.3g", row.grid.maximum) : "");
    ControlById<TEdit>(row.pointsId)->SetText(row.shown ? std::to_string(row.grid.points) : "");
    for (int id : {row.minId, row.maxId, row.pointsId}) ControlById<TEdit>(id)->EnableWindow(row.shown);
  }
  ready_ = wasReady;
}

void T_TW_Dlg::CmRangeChanged() {
  if (!ready_) return;
  const int mode = TwoWedgeSettings.mode;
  auto read = [this](ScanGrid& grid, int minId, int maxId, int pointsId) {
    auto* minimum = ControlById<TEdit>(minId);
    if (!minimum->IsWindowEnabled()) return;
    grid.minimum = CellDouble(minimum->GetText(), kCellCharacters);
    grid.maximum = CellDouble(ControlById<TEdit>(maxId)->GetText(), kCellCharacters);
    grid.points = static_cast<int>(CellLong(ControlById<TEdit>(pointsId)->GetText(), kCellCharacters));
  };
  read(FirstRowGrid(mode), IDC_TWD_MIN1, IDC_TWD_MAX1, IDC_TWD_POINTS1);
  read(SecondRowGrid(mode), IDC_TWD_MIN2, IDC_TWD_MAX2, IDC_TWD_POINTS2);
}

void T_TW_Dlg::ShowWedgeProperties() {
  TwoWedgeSettingsRecord& r = TwoWedgeSettings;
  for (auto [id, index] : {std::pair{IDC_TWD_WEDGE1_PROPERTIES, r.wedge1Index},
                           std::pair{IDC_TWD_WEDGE2_PROPERTIES, r.wedge2Index}}) {
    const BLOCK_Wedge* wedge = ChosenWedge(index);
    std::string text;
    if (wedge != nullptr) {
      text = wedge->GetProfileModeName();
      if (wedge->GetProfileMode() == kWedgeSlope) text += std::string(" - ") + AngleModeName(wedge->GetDesiredProfile());
    }
    ControlById<TStatic>(id)->SetText(text);
  }
}

void T_TW_Dlg::CmWedgeSelected() {
  TwoWedgeSettingsRecord& r = TwoWedgeSettings;
  r.wedge1Index = ControlById<TComboBox>(IDC_TWD_WEDGE1)->GetSelIndex();
  r.wedge2Index = ControlById<TComboBox>(IDC_TWD_WEDGE2)->GetSelIndex();
  ShowWedgeProperties();
  ShowRanges();
}

void T_TW_Dlg::ShowFileName() {
  ControlById<TStatic>(IDC_TWD_FILE)->SetText(FileTitle(FileNameText(kSlotTwoWedgeLog), true));
}

void T_TW_Dlg::CmBrowse() {
  if (ChooseOptimisationLogFile(this, fileData_, kSlotTwoWedgeLog)) ShowFileName();
}

bool T_TW_Dlg::ConfirmWedgeLastBlock() {
  BLOCK_Wedge* wedge = ChosenWedge(TwoWedgeSettings.wedge1Index);
  if (wedge == nullptr || wedge->GetProfileMode() != kWedgeSlope || wedge->GetDesiredProfile() > 1 ||
      HasStatedLastBlock(*wedge))
    return true;
  const int answer = MessageBox(
      "The first wedge block\n\rdoes not have a stated\n\r@last block for optimization.\n\r\n\rWould you like to "
      "correct it?",
      "ORSO++ attention", win::MB_YESNOCANCEL | win::MB_ICONQUESTION);
  if (answer == win::IDNO) return true;
  if (answer != win::IDYES) return false;
  return OpenBlockDialog(BlockRequest(this, wedge)) == win::IDOK;
}

void T_TW_Dlg::CmOk() {
  TwoWedgeSettingsRecord& r = TwoWedgeSettings;
  CmWedgeSelected();
  // A bound its block may not hold is refused before the settings take the cells.
  if (!CanClose()) return;
  if (r.mode == 1 && r.wedge1Index == r.wedge2Index) {
    MessageBox("The First Wedge block\nis identical to\nthe Second Wedge block!", "Optimization mode: Wedge & Wedge",
               win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  if (!ConfirmWedgeLastBlock()) return;
  r.keepIndex = std::max(ControlById<TComboBox>(IDC_TWD_KEEP_VALUE)->GetSelIndex(), 0);
  r.dP = static_cast<int>(CellLong(ControlById<TEdit>(IDC_TWD_PROTONS)->GetText(), kCellCharacters));
  r.dN = static_cast<int>(CellLong(ControlById<TEdit>(IDC_TWD_NEUTRONS)->GetText(), kCellCharacters));
  CmRangeChanged();
  for (ScanGrid* grid : {&r.target, &r.wedge1, &r.wedge2}) {
    if (!IsValidRange(*grid)) continue;
    NormaliseRange(grid->minimum, grid->maximum);
    grid->points = std::max(grid->points, 1);
    if (grid->points == 1) grid->maximum = grid->minimum;
  }
  r.primaryBeam = ControlById<TCheckBox>(IDC_TWD_PRIMARY_BEAM)->IsChecked() ? 1 : 0;
  r.wedgeAngle = ControlById<TRadioButton>(IDC_TWD_CALCULATE_ANGLE)->IsChecked() ? 0 : 1;
  for (int i = 0; i < 3; ++i)
    r.coefficients[static_cast<std::size_t>(i)] = CellDouble(ControlById<TEdit>(IDC_TWD_WI + i)->GetText(), kCellCharacters);
  if (ControlById<TCheckBox>(IDC_TWD_MAKE_DEFAULT)->IsChecked()) SetMakeDefaultBit(kMakeDefaultTwoWedge);
  TDialog::CmOk();
}

void T_TW_Dlg::CmCancel() {
  // The cells write the settings as they are typed: Cancel leaves them as they were, a bound
  // refused at OK with them.
  TwoWedgeSettings = atOpening_;
  TDialog::CmCancel();
}
