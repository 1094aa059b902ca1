#pragma once
// TPTDlg ("Periodic Tables of Elements", resource 1006): a periodic table of the elements
// Z = 1 to 100 as buttons. A click chooses the element and closes the dialog; Cancel, Esc and a
// right click close it without a choice. The choice is handed back in ChosenElementZ
// (dialogs/blocks/material/MaterialDialogRecords.h): the Z chosen, 0 for none.

#include "platform/owl/Dialog.h"

inline constexpr int kPeriodicTableResource = 1006;
inline constexpr int IDC_ELEMENT_BUTTON = 12600;  // + Z

class TPTDlg : public TDialog {
 public:
  explicit TPTDlg(TWindow* parent, int resourceId = kPeriodicTableResource);

  void SetupWindow() override;
  void CmOk() override { CloseWithoutChoice(); }
  void CmCancel() override { CloseWithoutChoice(); }
  void EvRButtonDown() override { CloseWithoutChoice(); }
  // Light cyan behind the table, light red statics on light yellow.
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  virtual void CloseWithoutChoice();

 private:
  void ChooseElement(int Z);
};
