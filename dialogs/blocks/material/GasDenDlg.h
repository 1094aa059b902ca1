#pragma once
// TGasDenDlg ("Gas density", resource 11036): the density of a gas from its molar mass,
// temperature and pressure by the ideal-gas law, and its density at 760 Torr, both shown in
// mg/cm3. The caller passes its own variables; "Fix" writes the temperature, the pressure and
// the two densities (g/cm3) back, Cancel leaves them alone. A pressure of -777 (none known) is
// taken as 760 Torr and cannot be edited. The dialog changes no material.

#include "platform/owl/Dialog.h"

class Compound;

inline constexpr int kGasDensityResource = 11036;

enum GasDenDlgIds {
  IDC_GAS_FORMULA = 18600,
  IDC_GAS_TEMPERATURE = 18601,
  IDC_GAS_PRESSURE = 18602,
  IDC_GAS_DENSITY = 18603,
  IDC_GAS_DENSITY_760 = 18604,
  IDC_GAS_UNITS_CONVERTER = 18605,
};

class TGasDenDlg : public TDialog {
 public:
  TGasDenDlg(TWindow* parent, const Compound& gas, double* temperature, double* pressure, double* density,
             double* density760, int resourceId = kGasDensityResource);

  void SetupWindow() override;
  void CmOk() override;

  TStatic* formulaLabel;
  TEdit* temperatureEdit;
  TEdit* pressureEdit;
  TStatic* densityLabel;
  TStatic* density760Label;

 private:
  void ComputeDensity();

  bool ready_ = false;
  const Compound& gas_;
  double* pressureOut_;
  double* temperatureOut_;
  double* densityOut_;
  double* density760Out_;
  bool pressureFixed_ = false;
  double density_ = 0;
  double density760_ = 0;
  double pressure_ = 0;
  double temperature_ = 0;
};
