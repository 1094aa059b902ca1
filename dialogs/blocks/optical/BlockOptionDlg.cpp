#include "dialogs/blocks/optical/BlockOptionDlg.h"

#include <utility>

#include "dialogs/blocks/CellText.h"
#include "physics/FormatText.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/MainWindowCommands.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/Validators.h"
#include "separator/BlockOptic.h"

namespace {

using K = TControlKind;
constexpr int kNameCharacters = 50;
constexpr int kCellCharacters = 30;

const TControlRow kRows[] = {
    {-1, K::kStatic, "Type of Block", {0, 0, 0}},
    {IDC_OPTION_TYPE, K::kStatic, "", {0, 0, 1}},
    {IDC_OPTION_AUTO_NAME, K::kCheckBox, "Let call automatically", {0, 1, 1}},
    {-1, K::kStatic, "Block Name", {0, 2, 0}},
    {IDC_OPTION_NAME, K::kEdit, "", {0, 2, 1}, nullptr, kNameCharacters},
    {-1, K::kStatic, "Block Length (m)", {0, 3, 0}},
    {IDC_OPTION_LENGTH, K::kEdit, "", {0, 3, 1}, "0-9. ", kCellCharacters},
    {IDC_OPTION_DISTANCES_GROUP, K::kGroupBox, "Distances from the target to", {0, 4, 0, 1, 2}},
    {-1, K::kStatic, "beginning of block (m)", {IDC_OPTION_DISTANCES_GROUP, 0, 0}},
    {IDC_OPTION_BEGIN_DISTANCE, K::kStatic, "", {IDC_OPTION_DISTANCES_GROUP, 0, 1}},
    {-1, K::kStatic, "end of block (m)", {IDC_OPTION_DISTANCES_GROUP, 1, 0}},
    {IDC_OPTION_END_DISTANCE, K::kStatic, "", {IDC_OPTION_DISTANCES_GROUP, 1, 1}},
    {IDC_OPTION_QUADS_GROUP, K::kGroupBox, "Quadruples number", {0, 5, 0, 1, 2}},
    {IDC_OPTION_DONT_PLOT, K::kStatic, "Don't plot\n(just leave\nempty space)", {IDC_OPTION_QUADS_GROUP, 0, 2}},
    {-1, K::kStatic, "in the beginning", {IDC_OPTION_QUADS_GROUP, 1, 0}},
    {IDC_OPTION_QUADS_BEFORE, K::kEdit, "", {IDC_OPTION_QUADS_GROUP, 1, 1}, nullptr, kCellCharacters},
    {IDC_OPTION_HIDE_BEFORE, K::kCheckBox, "", {IDC_OPTION_QUADS_GROUP, 1, 2}},
    {-1, K::kStatic, "at the end", {IDC_OPTION_QUADS_GROUP, 2, 0}},
    {IDC_OPTION_QUADS_AFTER, K::kEdit, "", {IDC_OPTION_QUADS_GROUP, 2, 1}, nullptr, kCellCharacters},
    {IDC_OPTION_HIDE_AFTER, K::kCheckBox, "", {IDC_OPTION_QUADS_GROUP, 2, 2}},
    {IDC_OPTION_COEFFICIENT_LABEL, K::kStatic, "Wien filter length coefficient:\nWien/Block ratio ( 0 < k < 1)",
     {0, 6, 0}},
    {IDC_OPTION_COEFFICIENT, K::kEdit, "", {0, 6, 1}, "0-9. ", kCellCharacters},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
};

BLOCK_Optic* Optic(BLOCK& block) { return dynamic_cast<BLOCK_Optic*>(&block); }

}  // namespace

TBlockOptionDlg::TBlockOptionDlg(TWindow* parent, BLOCK& block, int /*resourceId*/)
    : TDialog(parent, "General Block Settings"),
      block_(block),
      cells_(BlockOptionCellsOf(block)) {
  CreateControls(this, kRows);
  // Only a side the block draws quadrupoles on is checked: the greyed cells of a wedge or a
  // material stay empty and must not refuse the OK.
  for (auto [id, applies] :
       {std::pair{IDC_OPTION_QUADS_BEFORE, cells_.beginning}, std::pair{IDC_OPTION_QUADS_AFTER, cells_.end}}) {
    if (applies) Edit(id)->SetValidator(new TRangeValidator(0, kMaxQuadrupolesDrawn));
    SetChangeHandler(id, [this] { RecomputeBlockEnd(); });
  }
  SetChangeHandler(IDC_OPTION_LENGTH, [this] { RecomputeBlockEnd(); });
  SetCommandHandler(IDC_OPTION_AUTO_NAME, [this] { CmAutoName(); });
}

void TBlockOptionDlg::SetupWindow() {
  TDialog::SetupWindow();
  ControlById<TStatic>(IDC_OPTION_TYPE)->SetText(block_.GetTypeName());
  for (int id : {IDC_OPTION_QUADS_BEFORE, IDC_OPTION_HIDE_BEFORE}) ControlById<TControl>(id)->EnableWindow(cells_.beginning);
  for (int id : {IDC_OPTION_QUADS_AFTER, IDC_OPTION_HIDE_AFTER}) ControlById<TControl>(id)->EnableWindow(cells_.end);
  ControlById<TStatic>(IDC_OPTION_COEFFICIENT_LABEL)->Show(cells_.coefficientShown);
  Edit(IDC_OPTION_COEFFICIENT)->Show(cells_.coefficientShown);
  BLOCK_Optic* optic = Optic(block_);
  if (cells_.coefficientShown && optic) {
    Edit(IDC_OPTION_COEFFICIENT)->SetText(FormatText("%.4f", optic->GetLengthJustFilter()));
    Edit(IDC_OPTION_COEFFICIENT)->SetReadOnly(!cells_.coefficientEditable);
  }
  // The block's own length, also of a block that is switched off: what is shown is what OK stores.
  Edit(IDC_OPTION_LENGTH)->SetText(FormatText("%.4f", block_.GetLength(true)));
  Edit(IDC_OPTION_LENGTH)->EnableWindow(optic != nullptr && block_.HasOptics() && optic->HasOwnMatrixSettings());
  entrance_ = block_.GetEntrancePosition();
  ControlById<TStatic>(IDC_OPTION_BEGIN_DISTANCE)->SetText(FormatText("%.4f", entrance_));
  Edit(IDC_OPTION_NAME)->SetText(block_.GetName());
  Box(IDC_OPTION_AUTO_NAME)->SetChecked(!block_.HasUserName());
  if (optic) {
    // A block whose "at the end" side does not apply (an E-block draws no quadrupoles of its
    // own) is shown, and stores, none.
    quadsBefore_ = cells_.end ? optic->GetBeforeQuad() : 0;
    quadsAfter_ = cells_.end ? optic->GetAfterQuad() : 0;
    Edit(IDC_OPTION_QUADS_BEFORE)->SetText(std::to_string(quadsBefore_));
    Edit(IDC_OPTION_QUADS_AFTER)->SetText(std::to_string(quadsAfter_));
    if (cells_.beginning) Box(IDC_OPTION_HIDE_BEFORE)->SetChecked(optic->GetQuadsBeforeHidden());
    if (cells_.end) Box(IDC_OPTION_HIDE_AFTER)->SetChecked(optic->GetQuadsAfterHidden());
  }
  ready_ = true;
  CmAutoName();
  RecomputeBlockEnd();
}

void TBlockOptionDlg::RecomputeBlockEnd() {
  if (!ready_) return;
  length_ = CellDouble(Edit(IDC_OPTION_LENGTH)->GetText(), kCellCharacters);
  ControlById<TStatic>(IDC_OPTION_END_DISTANCE)->SetText(FormatText("%.3f", entrance_ + length_));
  if (!cells_.end) return;
  quadsBefore_ = static_cast<int>(CellLong(Edit(IDC_OPTION_QUADS_BEFORE)->GetText(), kCellCharacters));
  quadsAfter_ = static_cast<int>(CellLong(Edit(IDC_OPTION_QUADS_AFTER)->GetText(), kCellCharacters));
  if (length_ <= 0.0) quadsBefore_ = quadsAfter_ = 0;
  ready_ = false;
  Edit(IDC_OPTION_QUADS_BEFORE)->SetText(std::to_string(quadsBefore_));
  Edit(IDC_OPTION_QUADS_AFTER)->SetText(std::to_string(quadsAfter_));
  ready_ = true;
}

void TBlockOptionDlg::CmAutoName() {
  if (!ready_) return;
  TEdit* name = Edit(IDC_OPTION_NAME);
  if (Box(IDC_OPTION_AUTO_NAME)->IsChecked()) {
    name->SetReadOnly(true);
    block_.SetName(nullptr, false);
    name->SetText(block_.GetName());
  } else {
    name->SetReadOnly(false);
    block_.SetName(name->GetText().substr(0, kNameCharacters).c_str(), true);
  }
}

void TBlockOptionDlg::CmOk() {
  // Nothing is stored while a cell is refused: the validator tells the user and the dialog stays.
  if (!CanClose()) return;
  CmAutoName();
  block_.SetLength(length_, false);
  if (BLOCK_Optic* optic = Optic(block_)) {
    optic->SetQuadrupolesDrawn(quadsBefore_, quadsAfter_);
    optic->SetQuadsHidden(Box(IDC_OPTION_HIDE_BEFORE)->IsChecked(),
                          Box(IDC_OPTION_HIDE_AFTER)->IsChecked());
    if (cells_.coefficientEditable)
      optic->SetLengthJustFilter(LimitFilterCoefficient(CellDouble(Edit(IDC_OPTION_COEFFICIENT)->GetText(), kCellCharacters)));
  }
  Destroy(win::IDOK);
  if (lineAtOpening_.Nested() || !lineAtOpening_.Changed()) return;
  PostMainWindowCommand(kCmMechanismChanged);
  PostMainWindowCommand(kCmSetupChanged);
}

void TBlockOptionDlg::CmCancel() {
  lineAtOpening_.PutBack();
  TDialog::CmCancel();
}
