#pragma once
// TCN2Dlg: the choose-a-nucleus dialog with one charge state per section of the separator
// line (a Creglage). The charge list (5692) shows the charge in every optical block; the
// charges go back to their defaults (Z minus the electrons the section keeps, at least 1) only
// when the nuclide changes, so the choices made with "Set" (5691) survive every other check.
// OK stores the nuclide with its charges for the caller and as the current nucleus.

#include <memory>

#include "dialogs/nuclides/CNSDlg.h"
#include "physics/Creglage.h"

inline constexpr int kChooseNucleusWithChargesResource = 1007;
inline constexpr int IDC_CHARGE_STATES_GROUP = 5690;
inline constexpr int IDC_CHARGE_STATES_SET = 5691;
inline constexpr int IDC_CHARGE_STATES_LIST = 5692;

class TCN2Dlg : public TCNSDlg {
 public:
  TCN2Dlg(TWindow* parent, Creglage* nucleus, const std::string& caption, int kind, int* result, int resource);

  void SetupWindow() override;
  void CheckNucleus(int forceReject) override;
  void StoreNucleus() override;

  // Fills the charge list again from the working charges.
  void RefreshChargeList();
  // The working nuclide with its charges.
  const Creglage& GetCharges() const { return *charges; }

 protected:
  Creglage* targetCharges;
  std::unique_ptr<Creglage> charges;
  TComboBox* chargeList;

 private:
  void FillChargeList();
  void CmSetCharges();
};
