#pragma once
// TLineEditorDlg: what the two editors of the live line (the spectrometer design and the fast
// optics editing) share. A line list whose selected block is found again from the line on
// every use, the ready flag that keeps the dialog's own filling of its cells from counting as
// the user's changes, the name, automatic-name and charge-state cells of the selected block,
// and the closing: LineEditorOpen is set from construction to the closing on OK, Cancel or the
// close box. Neither undoes the changes; both give a name the user gave to a second block a name
// of its own, and say so.

#include <memory>

#include "dialogs/blocks/line/LineList.h"
#include "platform/owl/Dialog.h"
#include "separator/BlockNames.h"

class BLOCK;

// The cells of the selected block that both editors have.
enum LineEditorIds {
  IDC_LINE_NAME = 106,
  IDC_LINE_LENGTH = 107,
  IDC_LINE_LENGTH_AFTER = 110,
  IDC_LINE_ZMQ = 113,
  IDC_LINE_ZMQ_LABEL = 114,
  IDC_LINE_AUTOMATIC_NAME = 154,
};

class TLineEditorDlg : public TDialog {
 public:
  void CmOk() override;
  void CmCancel() override;

  int SelectedRow() const { return selectedRow_; }
  // The block of the selected row, found again by walking the line; null past the last row.
  BLOCK* SelectedBlock() const;
  TMListWindow& List() const { return list_->Window(); }

 protected:
  TLineEditorDlg(TWindow* parent, const std::string& caption);

  template <class Control>
  Control* Cell(int id) const { return ControlById<Control>(id); }
  bool Checked(int id) const;

  // Rows made again from the line; the selected row, limited to the last one, is selected and
  // shown.
  void FillBlockList();
  // Takes the list's selection (when there is one), scrolls it into view and shows its block.
  void SelectionChanged();
  virtual void ShowSelectedBlock() = 0;
  // Something in the line changed that the main window must hear of.
  virtual void NoteChange() = 0;
  // After the platform's OK (ok) or Cancel, with LineEditorOpen cleared.
  virtual void Closing(bool ok) = 0;

  // "Let call automatically": checked, the block takes its automatic name back and the name
  // cell is read-only; unchecked, the block keeps the cell's name (50 characters at most) as
  // one the user gave.
  void ApplyAutomaticName();
  void AutomaticNameClicked();
  void NameEdited();
  void ChargeStateEdited();
  // The Z - Q cell: shown for an element with a field of its own only, read-only while the
  // charge states are not computed.
  void ShowChargeState(const BLOCK& block);
  // A name the user gave to a block that another block carries becomes one of its own ("Q1 (2)"),
  // and the user is told which: a block that calculates for another finds it by its name. The
  // block that carried the name at the opening keeps it.
  void TellApartNamesGivenTwice();

  std::unique_ptr<LineListView> list_;
  // Compared by block only, never followed: a block deleted meanwhile is no longer in the line.
  const BlockNamesNow namesAtOpening_;
  int selectedRow_ = 0;
  int blockCount_ = 0;
  bool ready_ = false;
};
