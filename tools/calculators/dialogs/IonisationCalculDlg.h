#pragma once
// TIonisationCalculDlg: the ion mass calculator (modeless, beside the main window). For the
// nucleus and charge Q of the cells it shows the masses of the atom, of the ion and of the bare
// nucleus with their electron binding energies, and lists every charge state of the element
// with its isoelectronic sequence, ground-state shells, ionisation energy and total binding.
// Selecting a row of the list makes its charge the ion's.

#include <optional>

#include "dialogs/nuclides/CN1Dlg.h"
#include "platform/owl/ListWindow.h"

class TMListWindow;

inline constexpr int kIonisationCalculatorResource = 1032;
inline constexpr int kIonisationList = 9862;

class TIonisationCalculDlg : public TCN1Dlg {
 public:
  TIonisationCalculDlg(TWindow* parent, int resource = kIonisationCalculatorResource);
  ~TIonisationCalculDlg() override;

  void SetupWindow() override;
  void CheckNucleus(int forceReject) override;
  void CmOk() override { CheckNucleus(0); }
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  TMListWindow& List() const { return *list_; }
  int GetSelectedRow() const { return selectedRow_; }

 private:
  void FillList(int Z);
  void ReadListSelection();
  void CmLink();

  TMListWindow* list_ = nullptr;
  TImageList shellImages_;
  int filledZ_ = 0;
  int selectedRow_ = 0;
  bool ready_ = false;
};

// Opens the ion mass calculator beside the parent; without the ionisation table it tells the
// user so and opens nothing (null).
TIonisationCalculDlg* OpenIonisationCalculator(TWindow* parent);
