#pragma once
// T_NI_Dlg ("Excitation functions plot (fission)"): how the excitation-function plot of
// Coulomb fission is drawn: only the final results or also the intermediate ones, and for all
// isotopes of the element or for a number of them. The choices go straight into the two
// shared integers, which keep them for the next opening (also after Cancel).

#include "platform/owl/Dialog.h"

inline constexpr int kFissionExcitationDialogResource = 11302;
inline constexpr int kMaxExcitationIsotopes = 19;

enum FissionExcitationDlgIds {
  IDC_NI_FRAGMENT = 11340,
  IDC_NI_SHOW_GROUP = 11341,
  IDC_NI_FINAL = 11342,
  IDC_NI_INTERMEDIATE = 11343,
  IDC_NI_COUNT_GROUP = 11344,
  IDC_NI_ALL_ISOTOPES = 11345,
  IDC_NI_USER_NUMBER = 11346,
  IDC_NI_COUNT_LIST = 11347,
};

// The two shared integers: show mode (0 only final results, 1 with the intermediate ones) and
// isotope count (0 all isotopes, 1 to 19 that many); 0 and 0 at start.
extern int FissionExcitationShowMode;
extern int FissionExcitationIsotopeCount;

class T_NI_Dlg : public TDialog {
 public:
  T_NI_Dlg(TWindow* parent, int* showMode, int* isotopeCount,
           int resourceId = kFissionExcitationDialogResource);

  void SetupWindow() override;
  // The count becomes the list's entry ("All" 0).
  void CmOk() override;

  TStatic* fragmentText;
  TRadioButton* finalButton;
  TRadioButton* intermediateButton;
  TRadioButton* allIsotopesButton;
  TRadioButton* userNumberButton;
  TComboBox* countList;
  bool ready = false;

 private:
  // The rules after each click of a radio button.
  void ApplyRules();

  int* showMode_;
  int* isotopeCount_;
};
