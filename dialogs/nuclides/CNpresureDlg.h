#pragma once
// TCNpresureDlg ("Gas pressure in gas-filled dipole"): the nucleus with its charge states for
// a gas-pressure scan, the pressure range and the gas-filled dipole scanned. The caller's
// values change only on an accepted OK.

#include "dialogs/nuclides/CN2Dlg.h"

inline constexpr int kPressureScanResource = 1049;
inline constexpr int IDC_PRESSURE_MIN = 9666;
inline constexpr int IDC_PRESSURE_MAX = 9667;
inline constexpr int IDC_PRESSURE_DIPOLE = 5694;

class TCNpresureDlg : public TCN2Dlg {
 public:
  // dipoleIndex: the position of the dipole among the gas-filled blocks after the stripper
  // (-1 when the line has none).
  TCNpresureDlg(TWindow* parent, Creglage* nucleus, int kind, int* result, double* pressureMin,
                double* pressureMax, int* dipoleIndex, int resource = kPressureScanResource);

  void SetupWindow() override;
  void CmOk() override;

 private:
  double* pressureMin;
  double* pressureMax;
  int* dipoleIndex;
  TComboBox* dipoleList;
};
