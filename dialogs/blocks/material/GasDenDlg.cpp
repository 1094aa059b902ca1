#include "dialogs/blocks/material/GasDenDlg.h"
#include "numerics/NoValue.h"

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "physics/Compound.h"
#include "physics/materials/GasDensity.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/MainWindowCommands.h"
#include "platform/owl/Pictures.h"

namespace {

using K = TControlKind;
constexpr std::size_t kCharacters = 30;

const TControlRow kRows[] = {
    {-1, K::kStatic, "Gas:", {0, 0, 0}},
    {IDC_GAS_FORMULA, K::kStatic, "", {0, 0, 1}},
    {-1, K::kStatic, "Temperature (K)", {0, 1, 0}},
    {IDC_GAS_TEMPERATURE, K::kEdit, "", {0, 1, 1}, "0-9. ", kCharacters},
    {-1, K::kStatic, "Pressure (Torr)", {0, 2, 0}},
    {IDC_GAS_PRESSURE, K::kEdit, "", {0, 2, 1}, "0-9.eE- ", kCharacters},
    {-1, K::kStatic, "Density (mg/cm3)", {0, 3, 0}},
    {IDC_GAS_DENSITY, K::kStatic, "", {0, 3, 1}},
    {-1, K::kStatic, "Density at 760 Torr (mg/cm3)", {0, 4, 0}},
    {IDC_GAS_DENSITY_760, K::kStatic, "", {0, 4, 1}},
    {win::IDOK, K::kGlyphButton, "Fix", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
    // The picture of the tool bar's button of the same window.
    {IDC_GAS_UNITS_CONVERTER, K::kGlyphButton, "Units converter", {}, nullptr, 0, kCmUnitsConverter, 0,
     "Open the units converter window"},
};

}  // namespace

TGasDenDlg::TGasDenDlg(TWindow* parent, const Compound& gas, double* temperature, double* pressure, double* density,
                       double* density760, int resourceId)
    : TDialog(parent, "Gas density"),
      gas_(gas),
      pressureOut_(pressure),
      temperatureOut_(temperature),
      densityOut_(density),
      density760Out_(density760) {
  if (*pressureOut_ == kNoValue) {
    *pressureOut_ = 760;
    pressureFixed_ = true;
  }
  CreateControls(this, kRows);
  formulaLabel = ControlById<TStatic>(IDC_GAS_FORMULA);
  temperatureEdit = ControlById<TEdit>(IDC_GAS_TEMPERATURE);
  pressureEdit = ControlById<TEdit>(IDC_GAS_PRESSURE);
  densityLabel = ControlById<TStatic>(IDC_GAS_DENSITY);
  density760Label = ControlById<TStatic>(IDC_GAS_DENSITY_760);
  SetChangeHandler(IDC_GAS_TEMPERATURE, [this] { ComputeDensity(); });
  SetChangeHandler(IDC_GAS_PRESSURE, [this] { ComputeDensity(); });
  SetCommandHandler(IDC_GAS_UNITS_CONVERTER, [] { PostMainWindowCommand(kCmUnitsConverter); });
}

void TGasDenDlg::SetupWindow() {
  TDialog::SetupWindow();
  temperature_ = *temperatureOut_;
  pressure_ = *pressureOut_;
  density_ = *densityOut_;
  density760_ = *density760Out_;
  temperatureEdit->SetText(CellNumber("%.3f", temperature_));
  pressureEdit->SetText(CellNumber("%.5g", pressure_));
  pressureEdit->SetReadOnly(pressureFixed_);
  Compound formula(gas_);
  formula.BuildFormula();
  formulaLabel->SetText(formula.GetFormula());
  ready_ = true;
  ComputeDensity();
}

void TGasDenDlg::ComputeDensity() {
  if (!ready_) return;
  pressure_ = CellDouble(pressureEdit->GetText(), kCharacters);
  temperature_ = CellDouble(temperatureEdit->GetText(), kCharacters);
  if (!(temperature_ > kLowestGasTemperature)) temperature_ = kLowestGasTemperature;
  const GasDensities densities = IdealGasDensities(gas_.GetMolarMass(), temperature_, pressure_);
  density_ = densities.density;
  density760_ = densities.density760;
  // Shown in g/L (= mg/cm3).
  densityLabel->SetText(CellNumber("%.3g", density_ * 1000));
  density760Label->SetText(CellNumber("%.3g", density760_ * 1000));
}

void TGasDenDlg::CmOk() {
  *densityOut_ = density_;
  *density760Out_ = density760_;
  *pressureOut_ = pressure_;
  *temperatureOut_ = temperature_;
  Destroy(win::IDOK);
}
