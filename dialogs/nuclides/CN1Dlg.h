#pragma once
// TCN1Dlg: the choose-a-nucleus dialog with one ionic charge Q (cell 533). Every change of
// the element, of Z, of N or a pick on the chart resets the charge to Z; changing A keeps it;
// a typed charge above Z is replaced by Z at once.

#include "dialogs/nuclides/CNSDlg.h"

inline constexpr int IDC_NUCLEUS_CHARGE = 533;

class TCN1Dlg : public TCNSDlg {
 public:
  // deferCharge: the charge handling does not validate and a further derived dialog switches
  // the checks on at the end of its own SetupWindow.
  TCN1Dlg(TWindow* parent, Celement* nucleus, const std::string& caption, int kind, int* result,
          bool deferCharge, int resource);

  void SetupWindow() override;
  // The one way the charge is set: at most Z, written into cell 533 without its handler acting.
  void SetCharge(int q);

 protected:
  bool deferCharge;
  TEdit* chargeEdit;

 private:
  // Runs a handler of the base with its own check muted, then resets the charge to Z.
  void WithChargeReset(void (TCNSDlg::*handler)());
  void EvChargeChange();
};
