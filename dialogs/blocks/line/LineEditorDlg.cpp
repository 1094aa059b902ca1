#include "dialogs/blocks/line/LineEditorDlg.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/line/LineEditorFlags.h"
#include "physics/FormatText.h"
#include "separator/Block.h"
#include "separator/BlockNames.h"
#include "separator/BlockOptic.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr std::size_t kAutomaticNameCut = 50;  // the name kept when automatic naming is unchecked
constexpr std::size_t kNumberCharacters = 15;
constexpr const char* kNamesCaption = "Block names";

}  // namespace

TLineEditorDlg::TLineEditorDlg(TWindow* parent, const std::string& caption)
    : TDialog(parent, caption), namesAtOpening_(NamesOfTheLine()) {
  LineEditorOpen = true;
}

bool TLineEditorDlg::Checked(int id) const { return Cell<TCheckBox>(id)->IsChecked(); }

BLOCK* TLineEditorDlg::SelectedBlock() const {
  return selectedRow_ >= 0 && selectedRow_ < blockCount_ ? ListedBlockAt(list_->List(), selectedRow_) : nullptr;
}

void TLineEditorDlg::CmOk() {
  if (!CanClose()) return;
  TellApartNamesGivenTwice();
  Destroy(win::IDOK);
  LineEditorOpen = false;
  Closing(true);
}

void TLineEditorDlg::CmCancel() {
  TellApartNamesGivenTwice();
  Destroy(win::IDCANCEL);
  LineEditorOpen = false;
  Closing(false);
}

void TLineEditorDlg::TellApartNamesGivenTwice() {
  const std::vector<BlockRenamed> renamed = ::TellApartNamesGivenTwice(namesAtOpening_);
  if (renamed.empty()) return;
  NoteChange();
  std::string text = "These names were given to a second block, which now carries a name of its own:\n";
  for (const BlockRenamed& name : renamed)
    text += "\n\"" + name.given + "\" -> \"" + name.block->GetName() + "\"";
  text += "\n\nA wedge, a compensating dipole or a solenoid finds the block it calculates for by its name.";
  MessageBox(text, kNamesCaption, win::MB_OK | win::MB_ICONINFORMATION);
}

void TLineEditorDlg::FillBlockList() {
  ready_ = false;
  list_->Fill();
  ready_ = true;
  selectedRow_ = std::min(selectedRow_, list_->RowCount() - 1);
  list_->Select(selectedRow_);
  SelectionChanged();
}

void TLineEditorDlg::SelectionChanged() {
  if (!ready_) return;
  blockCount_ = list_->RowCount();
  const int row = list_->SelectedRow();
  if (row < 0) return;
  selectedRow_ = row;
  list_->ShowRow(row);
  ShowSelectedBlock();
}

void TLineEditorDlg::ApplyAutomaticName() {
  BLOCK* block = SelectedBlock();
  if (!block) return;
  auto* name = Cell<TEdit>(IDC_LINE_NAME);
  if (Checked(IDC_LINE_AUTOMATIC_NAME)) {
    name->SetReadOnly(true);
    block->SetName(nullptr, false);
    name->SetText(block->GetName());
  } else {
    name->SetReadOnly(false);
    block->SetName(name->GetText().substr(0, kAutomaticNameCut).c_str(), true);
  }
}

void TLineEditorDlg::AutomaticNameClicked() {
  if (!ready_ || !SelectedBlock()) return;
  NoteChange();
  ApplyAutomaticName();
  NameEdited();
}

void TLineEditorDlg::NameEdited() {
  BLOCK* block = SelectedBlock();
  if (!ready_ || !block) return;
  NoteChange();
  block->SetName(Cell<TEdit>(IDC_LINE_NAME)->GetText().c_str(), !Checked(IDC_LINE_AUTOMATIC_NAME));
  List().Invalidate();
}

void TLineEditorDlg::ChargeStateEdited() {
  auto* optic = dynamic_cast<BLOCK_Optic*>(SelectedBlock());
  if (!ready_ || !optic) return;
  NoteChange();
  optic->SetZmQ(static_cast<int>(CellLong(Cell<TEdit>(IDC_LINE_ZMQ)->GetText(), kNumberCharacters)));
  List().Invalidate();
}

void TLineEditorDlg::ShowChargeState(const BLOCK& block) {
  const auto* optic = dynamic_cast<const BLOCK_Optic*>(&block);
  const bool element = block.IsOpticKind() && optic;
  GetControl(IDC_LINE_ZMQ_LABEL)->Show(element);
  GetControl(IDC_LINE_ZMQ)->Show(element);
  if (!element) return;
  auto* zmq = Cell<TEdit>(IDC_LINE_ZMQ);
  zmq->SetText(FormatText("%d", optic->GetZmQ()));
  zmq->SetReadOnly(MechanismOptions.chargeStateOption == 0);
}
