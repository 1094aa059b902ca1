#pragma once
// TSetupQDlg (resource 29549, "Charge states of the selected nucleus"): the charges of one
// nucleus along the line. Every enabled block is listed; for each element with a field of its
// own the list shows Z - Q and Q at its section. The user sets Q for the selected element, or
// for it and every element behind it. The dialog works on a copy of the nucleus: OK writes it
// back, Cancel drops it. The main window hears of a change (26277) unless the transmission
// statistics dialog is open: at OK of new charges or a line changed by a block's dialog opened
// from here, at Cancel of the changed line only (a look, and OK without a change, leave the
// results and the document as they were).

#include <memory>

#include "dialogs/blocks/line/LineList.h"
#include "documents/setup/LineSnapshot.h"
#include "physics/Creglage.h"
#include "platform/owl/Dialog.h"

class BLOCK;

inline constexpr int kSetupQResource = 29549;

enum SetupQDlgIds {
  IDC_CHARGE_NAME = 106,
  IDC_CHARGE_VALUE = 113,
  IDC_CHARGE_LABEL = 114,
  IDC_CHARGE_ION = 201,
  IDC_CHARGE_FOLLOWING = 203,
};

class TSetupQDlg : public TDialog {
 public:
  TSetupQDlg(TWindow* parent, Creglage& nucleus, int resourceId = kSetupQResource);

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;

  int SelectedRow() const { return selectedRow_; }
  BLOCK* SelectedBlock() const;
  const Creglage& WorkingCopy() const { return copy_; }
  TMListWindow& List() const { return list_->Window(); }

 private:
  template <class Control>
  Control* Cell(int id) const { return ControlById<Control>(id); }

  void FillBlockList();
  void SelectionChanged();
  void ShowPanel();
  void ChargeTyped(bool following);
  void EditBlock();
  void Closing(bool changed);

  Creglage& nucleus_;
  Creglage copy_;
  const LineSnapshot lineAtOpening_;
  std::unique_ptr<LineListView> list_;
  int selectedRow_ = 0;
  bool ready_ = false;
  bool showCharge_ = false;  // false while the dialog itself changes a charge
};
