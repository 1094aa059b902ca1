#include "dialogs/blocks/line/SpectrometerDlg.h"

#include <QWidget>
#include <algorithm>
#include <string>

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/LineAtOpening.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/line/LineEditorFlags.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/MainWindowCommands.h"
#include "platform/owl/Pictures.h"
#include "separator/Block.h"
#include "separator/BlockFactory.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/editing/LineColumns.h"
#include "separator/editing/LineEditRules.h"

namespace {

using K = TControlKind;
constexpr std::size_t kNameCharacters = 100;
constexpr std::size_t kNumberCharacters = 15;
constexpr int kListWidth = 430;
constexpr int kListHeight = 380;
constexpr const char* kHelpPage = "6_1/orso++_6.htm#_Toc26162442";

enum GroupIds {
  G_MATERIALS = 90001,
  G_OPTICAL = 90002,
  G_INSERT_MODE = 90003,
  G_SELECTED = 90004,
  G_TOTAL = 90005,
  // Panels: the four columns of the optical blocks, the block list, and the buttons and cells
  // of the selected block beside it. On a narrow screen (a scaled one) the panels go under each
  // other, so that the dialog scrolls only up and down.
  P_DISPERSIVE = 90006,
  P_RF_BASED = 90007,
  P_NON_DISPERSIVE = 90008,
  P_SPECIAL = 90009,
  P_LIST = 90010,
  P_SELECTED = 90011,
  // The titles of the optical columns.
  T_DISPERSIVE = 90012,
  T_RF_BASED = 90013,
  T_NON_DISPERSIVE = 90014,
  T_SPECIAL = 90015,
};
constexpr int kColumnTitles[] = {T_DISPERSIVE, T_RF_BASED, T_NON_DISPERSIVE, T_SPECIAL};

const TControlRow kRows[] = {
    {G_MATERIALS, K::kGroupBox, "Materials", {0, 0, 0}},
    {G_OPTICAL, K::kGroupBox, "Optical", {0, 0, 1}},
    {P_DISPERSIVE, K::kPanel, "", {G_OPTICAL, 0, 0}},
    {P_RF_BASED, K::kPanel, "", {G_OPTICAL, 0, 1}},
    {P_NON_DISPERSIVE, K::kPanel, "", {G_OPTICAL, 0, 2}},
    {P_SPECIAL, K::kPanel, "", {G_OPTICAL, 0, 3}},
    {T_DISPERSIVE, K::kStatic, "dispersive", {P_DISPERSIVE, 0, 0}},
    {T_RF_BASED, K::kStatic, "dispersive RF-based", {P_RF_BASED, 0, 0}},
    {T_NON_DISPERSIVE, K::kStatic, "non-dispersive", {P_NON_DISPERSIVE, 0, 0}},
    {T_SPECIAL, K::kStatic, "special\n(no beam dynamics changes)", {P_SPECIAL, 0, 0}},
    {P_LIST, K::kPanel, "", {0, 1, 0}},
    {P_SELECTED, K::kPanel, "", {0, 1, 1}},
    {G_INSERT_MODE, K::kGroupBox, "Insert Mode", {P_SELECTED, 0, 0}},
    {IDC_DESIGN_BEFORE, K::kRadioButton, "before", {G_INSERT_MODE, 0, 0}},
    {IDC_DESIGN_AFTER, K::kRadioButton, "after", {G_INSERT_MODE, 0, 1}},
    {IDC_DESIGN_UP, K::kGlyphButton, "Up", {P_SELECTED, 1, 0}},
    {IDC_DESIGN_DOWN, K::kGlyphButton, "Down", {P_SELECTED, 2, 0}},
    {IDC_DESIGN_EDIT, K::kGlyphButton, "Edit", {P_SELECTED, 0, 1}},
    {IDC_DESIGN_DELETE, K::kGlyphButton, "Delete", {P_SELECTED, 1, 1}},
    {G_SELECTED, K::kGroupBox, "Selected block", {P_SELECTED, 3, 0, 1, 2}},
    {IDC_DESIGN_ENABLE, K::kCheckBox, "Enable", {G_SELECTED, 0, 0}},
    {-1, K::kStatic, "Block type", {G_SELECTED, 1, 0}},
    {IDC_DESIGN_TYPE, K::kStatic, "", {G_SELECTED, 1, 1}},
    {IDC_DESIGN_AUTOMATIC_NAME, K::kCheckBox, "Let call automatically", {G_SELECTED, 2, 1}},
    {-1, K::kStatic, "Block name", {G_SELECTED, 3, 0}},
    {IDC_DESIGN_NAME, K::kEdit, "", {G_SELECTED, 3, 1}, nullptr, kNameCharacters},
    {-1, K::kStatic, "Block Length [m]", {G_SELECTED, 4, 0}},
    {IDC_DESIGN_LENGTH, K::kEdit, "", {G_SELECTED, 4, 1}, "0-9. ", kNumberCharacters},
    {IDC_DESIGN_ZMQ_LABEL, K::kStatic, "Charge State (Z-Q) = ", {G_SELECTED, 5, 0}},
    {IDC_DESIGN_ZMQ, K::kEdit, "", {G_SELECTED, 5, 1}, "0-9", kNumberCharacters},
    {-1, K::kStatic, "Length after\nthis block [m]", {G_SELECTED, 6, 0}},
    {IDC_DESIGN_LENGTH_AFTER, K::kStatic, "", {G_SELECTED, 6, 1}},
    {-1, K::kStatic, "Sequence number", {G_SELECTED, 7, 0}},
    {IDC_DESIGN_SEQUENCE, K::kStatic, "", {G_SELECTED, 7, 1}},
    {G_TOTAL, K::kGroupBox, "Total", {P_SELECTED, 4, 0, 1, 2}},
    {-1, K::kStatic, "Number of Blocks", {G_TOTAL, 0, 0}},
    {IDC_DESIGN_COUNT, K::kStatic, "", {G_TOTAL, 0, 1}},
    {-1, K::kStatic, "Length [m]", {G_TOTAL, 1, 0}},
    {IDC_DESIGN_TOTAL_LENGTH, K::kStatic, "", {G_TOTAL, 1, 1}},
    {CM_HELP, K::kButton, "Help", {}},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
};

// Where each insert button stands: the materials, or a column of the optical group (under the
// column's title).
struct InsertPlace {
  int group;
  int row;
};
constexpr InsertPlace kInsertPlaces[kBlockTypeCount] = {
    {G_MATERIALS, 0},      {G_MATERIALS, 1},      {G_MATERIALS, 2},      {G_MATERIALS, 3},  {G_MATERIALS, 4},
    {P_DISPERSIVE, 1},     {P_DISPERSIVE, 2},     {P_NON_DISPERSIVE, 1}, {P_NON_DISPERSIVE, 2},
    {P_NON_DISPERSIVE, 3}, {P_DISPERSIVE, 3},     {P_DISPERSIVE, 4},     {P_DISPERSIVE, 5}, {P_RF_BASED, 1},
    {P_RF_BASED, 2},       {P_NON_DISPERSIVE, 4}, {P_SPECIAL, 1},        {P_SPECIAL, 2},
};

void AddInsertButtons(TDialog* dialog) {
  for (int type = 0; type < kBlockTypeCount; ++type) {
    const InsertPlace& p = kInsertPlaces[type];
    auto* button = new TGlyphButton(dialog, IDC_DESIGN_INSERT_FIRST + type, BlockLongTypeName(type),
                                    kBlockPictureBase + type, kBlockPictureDisabledBase + type);
    button->SetLayoutCell({p.group, p.row, 0});
  }
}

}  // namespace

TSpectrometerDlg::TSpectrometerDlg(TWindow* parent, int /*resourceId*/)
    : TLineEditorDlg(parent, "Spectrometer design") {
  CreateControls(this, kRows);
  AddInsertButtons(this);
  list_ = std::make_unique<LineListView>(this, LineList::kDesign, TLayoutCell{P_LIST, 0, 0}, kListWidth, kListHeight,
                                         [this](int row, int column) {
                                           const BLOCK* b = ListedBlockAt(LineList::kDesign, row);
                                           return b ? DesignCellText(*b, column) : std::string();
                                         });
  for (int type = 0; type < kBlockTypeCount; ++type)
    SetCommandHandler(IDC_DESIGN_INSERT_FIRST + type, [this, type] { InsertBlock(type); });
  SetCommandHandler(CM_SELECTION_CHANGED, [this] { SelectionChanged(); });
  SetCommandHandler(CM_EDIT_BLOCK, [this] { EditBlock(); });
  SetCommandHandler(IDC_DESIGN_UP, [this] { MoveBlock(true); });
  SetCommandHandler(IDC_DESIGN_DOWN, [this] { MoveBlock(false); });
  SetCommandHandler(IDC_DESIGN_DELETE, [this] { DeleteBlock(); });
  SetCommandHandler(IDC_DESIGN_ENABLE, [this] { EnableClicked(); });
  SetCommandHandler(IDC_DESIGN_AUTOMATIC_NAME, [this] { AutomaticNameClicked(); });
  const auto insertMode = [this] {
    if (ready_) insertBefore_ = Cell<TRadioButton>(IDC_DESIGN_BEFORE)->IsChecked();
  };
  SetCommandHandler(IDC_DESIGN_BEFORE, insertMode);
  SetCommandHandler(IDC_DESIGN_AFTER, insertMode);
  SetCommandHandler(CM_HELP, [] { OpenHelpPage(kHelpPage); });
  SetChangeHandler(IDC_DESIGN_NAME, [this] { NameEdited(); });
  SetChangeHandler(IDC_DESIGN_LENGTH, [this] { LengthEdited(); });
  SetChangeHandler(IDC_DESIGN_ZMQ, [this] { ChargeStateEdited(); });
}

void TSpectrometerDlg::SetupWindow() {
  TDialog::SetupWindow();
  TakeApplicationIcons(*this);
  // The optical columns' titles as high as the highest (two lines): the buttons beside each
  // other stand in one row.
  int titleHeight = 0;
  for (int id : kColumnTitles) titleHeight = std::max(titleHeight, GetControl(id)->GetWidget()->sizeHint().height());
  for (int id : kColumnTitles) GetControl(id)->GetWidget()->setMinimumHeight(titleHeight);
  GetControl(IDC_DESIGN_INSERT_FIRST + int{kBlockTarget})->EnableWindow(false);
  GetControl(IDC_DESIGN_INSERT_FIRST + int{kBlockStripper})->EnableWindow(false);
  insertBefore_ = true;
  Cell<TRadioButton>(IDC_DESIGN_BEFORE)->Check();
  Cell<TRadioButton>(IDC_DESIGN_AFTER)->Uncheck();
  selectedRow_ = 0;
  list_->Setup();
  FillBlockList();
  // The first block behind the stripper.
  if (list_->RowCount() >= 3) {
    list_->Select(2);
    SelectionChanged();
  }
}

void TSpectrometerDlg::Closing(bool ok) {
  if (modified_) SendMainWindowCommand(kCmRefreshAll);
  if (ok && modified_) SetupListScrollReset = true;
}

void TSpectrometerDlg::ShowLengths(const BLOCK& block) {
  Cell<TStatic>(IDC_DESIGN_TOTAL_LENGTH)->SetText(CellNumber("%.3f", BlockLine.last->GetExitPosition()));
  Cell<TStatic>(IDC_DESIGN_LENGTH_AFTER)->SetText(CellNumber("%.3f", block.GetExitPosition()));
}

void TSpectrometerDlg::ShowSelectedBlock() {
  if (!ready_) return;
  BLOCK* block = SelectedBlock();
  if (!block) return;
  CellsBeingFilled filling(ready_);
  Cell<TStatic>(IDC_DESIGN_TYPE)->SetText(block->GetLongTypeName());
  Cell<TEdit>(IDC_DESIGN_NAME)->SetText(block->GetName());
  ShowLengths(*block);
  auto* length = Cell<TEdit>(IDC_DESIGN_LENGTH);
  length->SetText(CellNumber("%.4f", block->GetLength(false)));
  const auto* optic = dynamic_cast<const BLOCK_Optic*>(block);
  length->SetReadOnly(!(block->HasOptics() && optic && optic->HasOwnMatrixSettings()));
  auto* enable = Cell<TCheckBox>(IDC_DESIGN_ENABLE);
  enable->SetChecked(block->IsAvailable());
  enable->EnableWindow(block->GetType() != kBlockTarget && block->GetType() != kBlockStripper);
  Cell<TCheckBox>(IDC_DESIGN_AUTOMATIC_NAME)->SetChecked(!block->HasUserName());
  ApplyAutomaticName();
  ShowChargeState(*block);
  Cell<TStatic>(IDC_DESIGN_SEQUENCE)->SetText(std::to_string(selectedRow_ + 1));
  Cell<TStatic>(IDC_DESIGN_COUNT)->SetText(std::to_string(blockCount_));
}

void TSpectrometerDlg::LengthEdited() {
  if (!ready_) return;
  BLOCK* block = SelectedBlock();
  if (!block) return;
  modified_ = true;
  block->SetLength(CellDouble(Cell<TEdit>(IDC_DESIGN_LENGTH)->GetText(), kNumberCharacters), false);
  List().Invalidate();
  CellsBeingFilled filling(ready_);
  ShowLengths(*block);
}

void TSpectrometerDlg::EnableClicked() {
  if (!ready_) return;
  BLOCK* block = SelectedBlock();
  if (!block) return;
  block->SetAvailable(Cell<TCheckBox>(IDC_DESIGN_ENABLE)->IsChecked());
  modified_ = true;
  List().Invalidate();
  ShowSelectedBlock();
}

void TSpectrometerDlg::EditBlock() {
  if (!ready_) return;
  BLOCK* block = SelectedBlock();
  if (!block) return;
  switch (block->GetType()) {
    case kBlockTarget: SendMainWindowCommand(kCmTargetDialog); break;
    case kBlockStripper: SendMainWindowCommand(kCmStripperDialog); break;
    default:
      if (AcceptedLineChange([this, block] { return OpenBlockDialog(BlockRequest(this, block)); })) modified_ = true;
      break;
  }
  List().Invalidate();
  ShowSelectedBlock();
}

void TSpectrometerDlg::RefuseOnLineHead() {
  MessageBox(kLineHeadRefusal, kLineHeadRefusalCaption, win::MB_OK | win::MB_ICONINFORMATION);
}

void TSpectrometerDlg::InsertBlock(int type) {
  BLOCK* selected = SelectedBlock();
  if (!selected) return;
  if (!InsertAllowed(selectedRow_, insertBefore_)) return RefuseOnLineHead();
  if (const InsertNotice* notice = InsertNoticeFor(type))
    MessageBox(notice->text, notice->caption, win::MB_OK | win::MB_ICONINFORMATION);
  BLOCK* anchor = insertBefore_ ? selected->GetPrev() : selected;
  const int anchorRow = insertBefore_ ? selectedRow_ - 1 : selectedRow_;
  if (!CreateBlock(type, nullptr, anchor)) return;
  modified_ = true;
  selectedRow_ = anchorRow + 1;  // the new block
  FillBlockList();
  SendMainWindowCommand(kCmRefreshAll);
  List().Invalidate();
}

void TSpectrometerDlg::MoveBlock(bool up) {
  BLOCK* selected = SelectedBlock();
  if (!selected) return;
  if (!MoveAllowed(selectedRow_, up)) return RefuseOnLineHead();
  BLOCK* neighbour = up ? selected->GetPrev() : selected->GetNext();
  if (!neighbour) return;
  SwapBlocks(selected, neighbour);
  selectedRow_ += up ? -1 : 1;
  modified_ = true;
  FillBlockList();
}

void TSpectrometerDlg::DeleteBlock() {
  if (!DeleteAllowed(selectedRow_)) return RefuseOnLineHead();
  BLOCK* selected = SelectedBlock();
  if (!selected) return;
  if (MessageBox("Do You really want to delete\nthe selected block?", "ORSO - Attention",
                 win::MB_YESNOCANCEL | win::MB_ICONQUESTION) != win::IDYES)
    return;
  delete selected;  // unlinks itself from the line
  --selectedRow_;
  modified_ = true;
  // The rows and pictures are made again, so the count shown is the line's new one.
  FillBlockList();
  SendMainWindowCommand(kCmRefreshAll);
}
