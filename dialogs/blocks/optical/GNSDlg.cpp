/*
 * Adds the gas to the magnetic dipole dialog and shows how it changes the rigidity. Handlers store
 * a typed pressure, density or length in gfs_ and end in Recalculate, which updates the thickness,
 * the setting fragment's energy and mean charge, and the two rigidities. Handlers run only when
 * both ready_, shared with the base classes, and gasReady_ are true, so cells can be filled safely
 * in between. Gas cells remember the text written into them, and a value returns to the block only
 * after that text was changed.
 */
#include "dialogs/blocks/optical/GNSDlg.h"

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/material/GasDenDlg.h"
#include "dialogs/blocks/material/ThicknessDlg.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "separator/BlockGasFilled.h"
#include "settings/MechanismOptions.h"

namespace {

using K = TControlKind;
constexpr int kGasCellCharacters = 30;
constexpr const char* kHelpPage = "6_2/orso++_6_2.pdf#page=16";
constexpr int kGasEditorMode = 2;          // the thickness editor edits a gas to fill a block
constexpr double kRoomTemperature = 293.15;  // [K] of the density calculation
// These two texts have ids, unlike the other labels, because kGasControls hides them with the
// mean-charge line. The labels of the setting-charge line stay visible and need none.
constexpr int kMeanBrhoLabel = IDC_GNS_LABEL0;
constexpr int kMeanBrhoUnit = IDC_GNS_LABEL0 + 1;

const TControlRow kGasRows[] = {
    {IDC_GNS_SWITCH_GROUP, K::kGroupBox, "GAS", {0, 2, 1}},
    {IDC_GNS_GAS_YES, K::kRadioButton, "Yes", {IDC_GNS_SWITCH_GROUP, 0, 0}},
    {IDC_GNS_GAS_NO, K::kRadioButton, "No", {IDC_GNS_SWITCH_GROUP, 0, 1}},
    {IDC_GNS_GAS_GROUP, K::kGroupBox, "Gas system", {0, 5, 0, 1, 2}},
    {-1, K::kStatic, "Choose gas", {IDC_GNS_GAS_GROUP, 0, 0}},
    {IDC_GNS_CHOOSE_GAS, K::kButton, "", {IDC_GNS_GAS_GROUP, 0, 1, 1, 2}},
    {-1, K::kStatic, "Pressure =", {IDC_GNS_GAS_GROUP, 1, 0}},
    {IDC_GNS_PRESSURE, K::kEdit, "", {IDC_GNS_GAS_GROUP, 1, 1}, "0-9. ", kGasCellCharacters},
    {-1, K::kStatic, "Torr", {IDC_GNS_GAS_GROUP, 1, 2}},
    {-1, K::kStatic, "Density  =\n\r(P=760 Torr)", {IDC_GNS_GAS_GROUP, 2, 0}},
    {IDC_GNS_DENSITY, K::kEdit, "", {IDC_GNS_GAS_GROUP, 2, 1}, "0-9. ", kGasCellCharacters},
    {-1, K::kStatic, "mg/cm3", {IDC_GNS_GAS_GROUP, 2, 2}},
    {IDC_GNS_CALCULATE_DENSITY, K::kButton, "Calculate density", {IDC_GNS_GAS_GROUP, 2, 3}},
    {-1, K::kStatic, "deduced gas Thickness =", {IDC_GNS_GAS_GROUP, 3, 0}},
    {IDC_GNS_THICKNESS, K::kStatic, "", {IDC_GNS_GAS_GROUP, 3, 1}},
    {-1, K::kStatic, "mg/cm2", {IDC_GNS_GAS_GROUP, 3, 2}},
    {-1, K::kStatic, "deduced gas Length  =", {IDC_GNS_GAS_GROUP, 4, 0}},
    {IDC_GNS_LENGTH, K::kEdit, "", {IDC_GNS_GAS_GROUP, 4, 1}, "0-9. ", kGasCellCharacters},
    {-1, K::kStatic, "m", {IDC_GNS_GAS_GROUP, 4, 2}},
    {IDC_GNS_AUTO_LENGTH, K::kCheckBox, "Calculate length automatically\n(from angle  && radius)", {IDC_GNS_GAS_GROUP, 4, 3}},
    {-1, K::kStatic, "Charge exchange coefficient =", {IDC_GNS_GAS_GROUP, 5, 0}},
    {IDC_GNS_COEFFICIENT, K::kEdit, "", {IDC_GNS_GAS_GROUP, 5, 1}, "0-9. ", kGasCellCharacters},
    {IDC_GNS_CHARGES_GROUP, K::kGroupBox, "Charge states", {0, 6, 0, 1, 2}},
    {IDC_GNS_SETTING_CHARGE, K::kRadioButton, "Setting Charge state\n\rfor the Block (Z-Q)", {IDC_GNS_CHARGES_GROUP, 0, 0}},
    {-1, K::kStatic, "Brho ", {IDC_GNS_CHARGES_GROUP, 0, 2}},
    {IDC_GNS_BRHO_SETTING, K::kStatic, "", {IDC_GNS_CHARGES_GROUP, 0, 3}},
    {-1, K::kStatic, "Tm", {IDC_GNS_CHARGES_GROUP, 0, 4}},
    {IDC_GNS_MEAN_CHARGE, K::kRadioButton, "Mean Charge of\n\rsetting fragment\n\rafter the separator",
     {IDC_GNS_CHARGES_GROUP, 1, 0}},
    {IDC_GNS_MEAN_CHARGE_VALUE, K::kStatic, "", {IDC_GNS_CHARGES_GROUP, 1, 1}},
    {kMeanBrhoLabel, K::kStatic, "Brho ", {IDC_GNS_CHARGES_GROUP, 1, 2}},
    {IDC_GNS_BRHO_MEAN, K::kStatic, "", {IDC_GNS_CHARGES_GROUP, 1, 3}},
    {kMeanBrhoUnit, K::kStatic, "Tm", {IDC_GNS_CHARGES_GROUP, 1, 4}},
};

// What is shown only while the gas is on: the gas system (its frame and its controls) and the
// mean-charge line.
const int kGasControls[] = {IDC_GNS_GAS_GROUP,  IDC_GNS_CHOOSE_GAS,        IDC_GNS_PRESSURE,  IDC_GNS_DENSITY,
                            IDC_GNS_THICKNESS,  IDC_GNS_LENGTH,            IDC_GNS_AUTO_LENGTH, IDC_GNS_CALCULATE_DENSITY,
                            IDC_GNS_COEFFICIENT, IDC_GNS_MEAN_CHARGE,      IDC_GNS_MEAN_CHARGE_VALUE, kMeanBrhoLabel,
                            IDC_GNS_BRHO_MEAN,  kMeanBrhoUnit};

}  // namespace

// The charge exchange coefficient has no change handler; CmOk reads it. The automatic-length box
// calls Recalculate directly, since that method reads the box itself.
TGNSDlg::TGNSDlg(TWindow* parent, BLOCK_GFS& block, int resourceId)
    : TBrhoDlg(parent, block, resourceId), gfs_(block) {
  SetCaption("Gas-filled separator");
  CreateControls(this, kGasRows);
  SetChangeHandler(IDC_GNS_PRESSURE, [this] { PressureChanged(); });
  SetChangeHandler(IDC_GNS_DENSITY, [this] { DensityChanged(); });
  SetChangeHandler(IDC_GNS_LENGTH, [this] { LengthChanged(); });
  SetCommandHandler(IDC_GNS_CHOOSE_GAS, [this] { CmChooseGas(); });
  SetCommandHandler(IDC_GNS_AUTO_LENGTH, [this] { Recalculate(); });
  SetCommandHandler(IDC_GNS_SETTING_CHARGE, [this] { BrhoModeChanged(); });
  SetCommandHandler(IDC_GNS_MEAN_CHARGE, [this] { BrhoModeChanged(); });
  SetCommandHandler(IDC_GNS_GAS_YES, [this] { GasChanged(); });
  SetCommandHandler(IDC_GNS_GAS_NO, [this] { GasChanged(); });
  SetCommandHandler(IDC_GNS_CALCULATE_DENSITY, [this] { CmCalculateDensity(); });
}

// Works for radios and check boxes. The second lookup is used without a test, so the id must
// belong to one of the two kinds.
bool TGNSDlg::IsChecked(int id) {
  if (auto* radio = ControlById<TRadioButton>(id)) return radio->IsChecked();
  return ControlById<TCheckBox>(id)->IsChecked();
}

void TGNSDlg::SetupWindow() {
  // Cleared before the base set-up, which may turn ready_ on or call overridden handlers while the
  // gas cells are still empty.
  gasReady_ = false;
  TBrhoDlg::SetupWindow();
  // The base's value is put back at the end instead of true, so this class does not make the
  // dialog ready if the base left it otherwise.
  const bool wasReady = ready_;
  ready_ = false;
  Compound& gas = *gfs_.GetGasCompound(true);
  gas.BuildFormula();
  ControlById<TButton>(IDC_GNS_CHOOSE_GAS)->SetText(gas.GetFormula());
  WriteGasCell(IDC_GNS_PRESSURE, "%.3g", gfs_.GetPressure());
  // The block keeps g/cm3 and the cell shows mg/cm3: 0.0012 becomes 1.2.
  WriteGasCell(IDC_GNS_DENSITY, "%.3g", gfs_.GetDensity760() * 1000.0);
  ControlById<TEdit>(IDC_GNS_COEFFICIENT)->SetText(CellNumber("%.3f", gfs_.CoefExchange));
  WriteGasCell(IDC_GNS_LENGTH, "%.3f", gfs_.Length);
  ControlById<TCheckBox>(IDC_GNS_AUTO_LENGTH)->SetChecked(gfs_.AutoCalculate == 1);
  // Without charge states the mode is the mean charge while the gas is on, so the other choice is
  // closed.
  if (MechanismOptions.chargeStateOption == 0) ControlById<TRadioButton>(IDC_GNS_SETTING_CHARGE)->EnableWindow(false);
  ControlById<TRadioButton>(gfs_.GetGasFill() == 1 ? IDC_GNS_GAS_YES : IDC_GNS_GAS_NO)->SetCheck(BF_CHECKED);
  ready_ = wasReady;
  gasReady_ = true;
  // Must follow gasReady_, because its final Recalculate returns at once while the dialog is not
  // ready.
  ShowGas();
}

// Registers the text together with the exact value, so TypedGasCell can tell it from typing.
void TGNSDlg::WriteGasCell(int id, const char* format, double value) {
  ControlById<TEdit>(id)->SetText(writtenCells_.Write(id, CellNumber(format, value), value));
}

std::optional<double> TGNSDlg::TypedGasCell(int id) {
  const std::string text = ControlById<TEdit>(id)->GetText();
  if (!writtenCells_.Typed(id, text)) return std::nullopt;
  return CellDouble(text, kGasCellCharacters);
}

// Returns 0 for the setting charge and 1 for the mean charge. The gas is tested first: with the
// gas off the answer is 0, even if OptionSetMean is 1.
int TGNSDlg::EffectiveBrhoMode() const {
  if (!gfs_.IsGasOn()) return 0;
  return MechanismOptions.chargeStateOption == 0 ? 1 : gfs_.OptionSetMean;
}

// Z-Q can be typed only when charge states are in use and the block is tuned with the setting
// charge; with the mean charge it would have no say.
void TGNSDlg::SetZmQReadOnly() {
  ControlById<TEdit>(IDC_DOB_ZMQ)->SetReadOnly(MechanismOptions.chargeStateOption == 0 || EffectiveBrhoMode() == 1);
}

// Brings the controls in line with the block; the radios show the effective mode, which can differ
// from the stored OptionSetMean.
void TGNSDlg::ShowGas() {
  const bool gasOn = gfs_.IsGasOn();
  for (int id : kGasControls) ControlById<TControl>(id)->Show(gasOn);
  ControlById<TRadioButton>(IDC_GNS_SETTING_CHARGE)->SetChecked(EffectiveBrhoMode() == 0);
  ControlById<TRadioButton>(IDC_GNS_MEAN_CHARGE)->SetChecked(EffectiveBrhoMode() == 1);
  SetZmQReadOnly();
  Recalculate();
}

void TGNSDlg::GasChanged() {
  if (!GasReady()) return;
  gfs_.SetGasMode(IsChecked(IDC_GNS_GAS_YES) ? 1 : 0);
  // Comes after SetGasMode because the effective mode depends on the gas. Switching the gas off
  // stores 0 here, so with charge states in use this handler does not bring an earlier choice of
  // the mean charge back when the gas returns.
  gfs_.OptionSetMean = EffectiveBrhoMode();
  ShowGas();
}

// No recalculation is needed: Recalculate works out both rigidities whichever mode is chosen.
void TGNSDlg::BrhoModeChanged() {
  if (!GasReady()) return;
  gfs_.OptionSetMean = IsChecked(IDC_GNS_SETTING_CHARGE) ? 0 : 1;
  SetZmQReadOnly();
}

// Recalculates even if the cell still holds the written text, in which case the block's pressure
// stays untouched.
void TGNSDlg::PressureChanged() {
  if (!GasReady()) return;
  if (const std::optional<double> torr = TypedGasCell(IDC_GNS_PRESSURE)) gfs_.SetPressure(*torr);
  Recalculate();
}

void TGNSDlg::DensityChanged() {
  if (!GasReady()) return;
  // The cell is in mg/cm3, the block keeps g/cm3.
  if (const std::optional<double> density = TypedGasCell(IDC_GNS_DENSITY)) gfs_.SetDensity760(*density * 0.001);
  Recalculate();
}

void TGNSDlg::LengthChanged() {
  if (!GasReady()) return;
  // With automatic length the block's own figure wins and a typed one is dropped.
  if (const std::optional<double> metres = TypedGasCell(IDC_GNS_LENGTH); metres && gfs_.AutoCalculate != 1)
    gfs_.Length = *metres;
  Recalculate();
}

// Refreshes the results from the block. It is the common end of the gas handlers, so it first
// takes over the automatic-length box, which has no other reader.
void TGNSDlg::Recalculate() {
  if (!GasReady()) return;
  gfs_.AutoCalculate = IsChecked(IDC_GNS_AUTO_LENGTH) ? 1 : 0;
  TEdit* lengthCell = ControlById<TEdit>(IDC_GNS_LENGTH);
  lengthCell->SetReadOnly(gfs_.AutoCalculate == 1);
  // Must run before the length cell is written, so that the cell shows the length that goes with
  // this thickness.
  const double thickness = gfs_.UpdateGasThickness();  // [mg/cm2]
  if (gfs_.AutoCalculate == 1) {
    // Writing the cell would otherwise start LengthChanged, which calls this method again.
    ready_ = false;
    WriteGasCell(IDC_GNS_LENGTH, "%.3f", gfs_.Length);
    ready_ = true;
  }
  ControlById<TStatic>(IDC_GNS_THICKNESS)->SetText(CellNumber("%.3g", thickness));
  // The setting fragment at the block's entrance, behind the gas while the gas is on [MeV/u].
  const double E = gfs_.EnergyInGas(SettingFragment, -1.0);
  const bool hasEnergy = E > -776.0;
  const double q = hasEnergy ? gfs_.MeanChargeInGas(SettingFragment, E, true) : 0.0;
  // The setting charge is Z less the block's Z-Q: Z = 92 with Z-Q = 2 gives Q = 90.
  const int Q = SettingFragment.GetZ() - gfs_.GetZmQ();
  brhoSettingCharge_ = hasEnergy ? BrhoFromEnergy(E, SettingFragment.GetIonMass(Q), Q) : 0.0;
  // The mean charge is fractional. With q = 17.64 the ion mass is taken for charge 17, while the
  // rigidity is computed with 17.64. A q of 0 is kept out because it would leave no rigidity to
  // compute.
  brhoMeanCharge_ = hasEnergy && q > 0 ? BrhoFromEnergy(E, SettingFragment.GetIonMass(static_cast<int>(q)), q) : 0.0;
  ControlById<TStatic>(IDC_GNS_BRHO_SETTING)->SetText(hasEnergy ? CellNumber("%.4f", brhoSettingCharge_) : "???");
  ControlById<TStatic>(IDC_GNS_BRHO_MEAN)->SetText(brhoMeanCharge_ > 0 ? CellNumber("%.4f", brhoMeanCharge_) : "???");
  ControlById<TStatic>(IDC_GNS_MEAN_CHARGE_VALUE)->SetText(CellNumber("%.2f", q));
}

// A new Z-Q changes Q and with it the rigidity for the setting charge, so the figures are worked
// out again after the base's handling.
void TGNSDlg::ChargeStateChanged() {
  if (!ready_) return;
  TDOB::ChargeStateChanged();
  Recalculate();
}

// Radius and angle affect the gas figures through the automatic length; with a typed length
// nothing here needs recalculating. The base runs first so that the new geometry is in place.
void TGNSDlg::RadiusChanged() {
  if (!ready_) return;
  TBrhoDlg::RadiusChanged();
  if (gfs_.AutoCalculate == 1) Recalculate();
}

void TGNSDlg::AngleChanged() {
  if (!ready_) return;
  TBrhoDlg::AngleChanged();
  if (gfs_.AutoCalculate == 1) Recalculate();
}

// The editor works on the block's own compound, not on a copy. After OK the formula is rebuilt
// before the button shows it, and DensityChanged applies a typed density, if there is one, and
// recalculates.
void TGNSDlg::CmChooseGas() {
  Compound& gas = *gfs_.GetGasCompound(true);
  if (TThicknessDlg(this, gas, "Gas to fill", kGasEditorMode).Execute() != win::IDOK) return;
  gas.BuildFormula();
  ControlById<TButton>(IDC_GNS_CHOOSE_GAS)->SetText(gas.GetFormula());
  DensityChanged();
}

void TGNSDlg::CmCalculateDensity() {
  double temperature = kRoomTemperature;
  double pressure = gfs_.GetPressure();
  double density = 0.0;
  double density760 = 0.0;
  if (TGasDenDlg(this, *gfs_.GetGasCompound(true), &temperature, &pressure, &density, &density760).Execute() != win::IDOK)
    return;
  // The cell holds the density at 760 Torr, whatever pressure the calculation was made at.
  ControlById<TEdit>(IDC_GNS_DENSITY)->SetText(CellNumber("%.3g", density760 * 1000.0));
}

void TGNSDlg::CmOk() {
  // The coefficient enters the block here, before the base closes the dialog.
  gfs_.CoefExchange = CellDouble(ControlById<TEdit>(IDC_GNS_COEFFICIENT)->GetText(), kGasCellCharacters);
  TBrhoDlg::CmOk();
}

void TGNSDlg::CmHelp() { OpenHelpPage(kHelpPage); }
