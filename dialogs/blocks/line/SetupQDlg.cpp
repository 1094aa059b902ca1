#include "dialogs/blocks/line/SetupQDlg.h"

#include <string>

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/line/LineEditorFlags.h"
#include "physics/FormatText.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/MainWindowCommands.h"
#include "platform/owl/Pictures.h"
#include "separator/Block.h"
#include "separator/editing/ChargeSetting.h"
#include "separator/editing/LineColumns.h"
#include "settings/MechanismOptions.h"

namespace {

using K = TControlKind;
constexpr std::size_t kNameCharacters = 100;
constexpr std::size_t kChargeCharacters = 15;
constexpr int kListWidth = 400;
constexpr int kListHeight = 300;
constexpr const char* kHelpPage = "6_1/orso++_6.pdf#page=28";

const TControlRow kRows[] = {
    {IDC_CHARGE_ION, K::kStatic, "", {0, 1, 0, 1, 3}},
    {-1, K::kStatic, "Block name =", {0, 2, 0}},
    {IDC_CHARGE_NAME, K::kEdit, "", {0, 2, 1, 1, 2}, nullptr, kNameCharacters},
    {IDC_CHARGE_LABEL, K::kStatic, "Charge (Q) =", {0, 3, 0}},
    {IDC_CHARGE_VALUE, K::kEdit, "", {0, 3, 1}, "0-9", kChargeCharacters},
    {IDC_CHARGE_FOLLOWING, K::kButton, "Set the same charge for following blocks", {0, 3, 2}},
    {CM_HELP, K::kButton, "Help", {}},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
};

// The block dialogs a double click opens here.
bool OpensBlockDialog(int type) {
  switch (type) {
    case kBlockWedge:
    case kBlockMaterial:
    case kBlockDipole:
    case kBlockWien:
    case kBlockDrift:
    case kBlockElecDipole:
    case kBlockGasFilled:
    case kBlockCompDipole: return true;
    default: return false;
  }
}

}  // namespace

TSetupQDlg::TSetupQDlg(TWindow* parent, Creglage& nucleus, int /*resourceId*/)
    : TDialog(parent, "Charge states of the selected nucleus"), nucleus_(nucleus), copy_(nucleus) {
  CreateControls(this, kRows);
  list_ = std::make_unique<LineListView>(this, LineList::kCharges, TLayoutCell{0, 0, 0, 1, 3}, kListWidth, kListHeight,
                                         [this](int row, int column) {
                                           const BLOCK* b = ListedBlockAt(LineList::kCharges, row);
                                           return b ? ChargeCellText(*b, copy_, column) : std::string();
                                         });
  SetCommandHandler(CM_SELECTION_CHANGED, [this] { SelectionChanged(); });
  SetCommandHandler(CM_EDIT_BLOCK, [this] { EditBlock(); });
  SetCommandHandler(IDC_CHARGE_FOLLOWING, [this] { ChargeTyped(true); });
  SetCommandHandler(CM_HELP, [] { OpenHelpPage(kHelpPage); });
  SetChangeHandler(IDC_CHARGE_VALUE, [this] { ChargeTyped(false); });
}

void TSetupQDlg::SetupWindow() {
  TDialog::SetupWindow();
  TakeApplicationIcons(*this);
  Cell<TEdit>(IDC_CHARGE_NAME)->SetReadOnly(true);
  selectedRow_ = 0;
  list_->Setup();
  showCharge_ = true;
  FillBlockList();
  // The first element with a field of its own.
  const std::vector<BLOCK*> blocks = ListedBlocks(LineList::kCharges);
  for (std::size_t row = 0; row < blocks.size(); ++row) {
    if (!blocks[row]->IsOpticKind()) continue;
    list_->Select(static_cast<int>(row));
    SelectionChanged();
    break;
  }
}

BLOCK* TSetupQDlg::SelectedBlock() const { return ListedBlockAt(LineList::kCharges, selectedRow_); }

void TSetupQDlg::CmOk() {
  if (!CanClose()) return;
  const bool chargesChanged = !nucleus_.IsSameState(copy_);
  nucleus_.Assign(copy_);
  Destroy(win::IDOK);
  Closing(chargesChanged || lineAtOpening_.LineDiffers());
}

void TSetupQDlg::CmCancel() {
  Destroy(win::IDCANCEL);
  Closing(lineAtOpening_.LineDiffers());
}

void TSetupQDlg::Closing(bool changed) {
  if (changed && !StatisticsDialogOpen) SendMainWindowCommand(kCmRefreshAll);
}

void TSetupQDlg::FillBlockList() {
  ready_ = showCharge_ = false;
  list_->Fill();
  ready_ = showCharge_ = true;
  selectedRow_ = std::min(selectedRow_, list_->RowCount() - 1);
  list_->Select(selectedRow_);
  SelectionChanged();
}

void TSetupQDlg::SelectionChanged() {
  if (!ready_) return;
  const int row = list_->SelectedRow();
  if (row < 0) return;
  selectedRow_ = row;
  ShowPanel();
}

void TSetupQDlg::ShowPanel() {
  BLOCK* block = SelectedBlock();
  if (!ready_ || !block) return;
  Cell<TEdit>(IDC_CHARGE_NAME)->SetText(block->GetName());
  Cell<TStatic>(IDC_CHARGE_ION)->SetText(FormatText("Selected ion : %s", copy_.GetName(4).c_str()));
  const bool element = block->IsOpticKind();
  for (int id : {IDC_CHARGE_LABEL, IDC_CHARGE_VALUE, IDC_CHARGE_FOLLOWING}) GetControl(id)->Show(element);
  if (element && block->IsAvailable() && showCharge_) {
    CellsBeingFilled filling(ready_);
    auto* charge = Cell<TEdit>(IDC_CHARGE_VALUE);
    charge->SetText(FormatText("%d", copy_.GetStageCharge(block->GetSectionIndex())));
    charge->SetReadOnly(MechanismOptions.chargeStateOption == 0);
  }
}

void TSetupQDlg::ChargeTyped(bool following) {
  BLOCK* block = SelectedBlock();
  if (!ready_ || !block) return;
  const int q = static_cast<int>(CellLong(Cell<TEdit>(IDC_CHARGE_VALUE)->GetText(), kChargeCharacters));
  SetChargeAlongLine(copy_, *block, q, following);  // a charge outside 1..Z changes nothing
  showCharge_ = false;  // the edit keeps what the user typed
  List().Invalidate();
  ShowPanel();
  showCharge_ = true;
}

void TSetupQDlg::EditBlock() {
  BLOCK* block = SelectedBlock();
  if (!ready_ || !block) return;
  const int type = block->GetType();
  if (type == kBlockTarget)
    SendMainWindowCommand(kCmTargetDialog);
  else if (type == kBlockStripper)
    SendMainWindowCommand(kCmStripperDialog);
  else if (OpensBlockDialog(type))
    OpenBlockDialog(BlockRequest(this, block));
  List().Invalidate();
  ShowPanel();
}
