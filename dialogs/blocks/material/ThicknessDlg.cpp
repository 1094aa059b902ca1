#include "dialogs/blocks/material/ThicknessDlg.h"

#include <cmath>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/material/CompoundDlg.h"
#include "dialogs/blocks/material/GasDenDlg.h"
#include "dialogs/blocks/material/MaterialDialogRecords.h"
#include "dialogs/blocks/material/PTDlg.h"
#include "dialogs/blocks/material/ThickAngleDlg.h"
#include "dialogs/blocks/material/ThicknessCellValidator.h"
#include "physics/FormatText.h"
#include "platform/owl/MainWindowCommands.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/PostedMessages.h"
#include "separator/BlockCompound.h"
#include "settings/MechanismOptions.h"
#include "transport/RunState.h"

namespace {

using K = TControlKind;

constexpr const char* kNumberCharacters = "0-9.eE+ -";
constexpr const char* kThicknessCharacters = "0-9.+eE -";
constexpr int kLimit = static_cast<int>(kCellCharacters);

// The controls outside the element rows and the thickness groups.
const TControlRow kMaterialRows[] = {
    {IDC_MATERIAL_NAME, K::kStatic, "", {0, 0, 0, 1, 2}},
    {IDC_USE_CHARGE_STATES, K::kCheckBox, "Use in Q-state calculations", {0, 0, 2}},
    {IDC_GROUP_ELEMENTS, K::kGroupBox, "Compound", {0, 1, 0, 1, 3}},
    {-1, K::kStatic, "Z", {IDC_GROUP_ELEMENTS, 0, 1}},
    {-1, K::kStatic, "Element", {IDC_GROUP_ELEMENTS, 0, 2}},
    {-1, K::kStatic, "Mass", {IDC_GROUP_ELEMENTS, 0, 4}},
    {IDC_STOICH_TITLE, K::kStatic, "Stoich", {IDC_GROUP_ELEMENTS, 0, 5}},
    {IDC_COMPOUND_DICTIONARY, K::kButton, "Compound dictionary", {IDC_GROUP_ELEMENTS, 6, 0, 1, 3}},
    {IDC_GROUP_STATE, K::kGroupBox, "State", {0, 2, 0}},
    {IDC_SOLID, K::kRadioButton, "Solid", {IDC_GROUP_STATE, 0, 0}},
    {IDC_GAS, K::kRadioButton, "Gas", {IDC_GROUP_STATE, 0, 1}},
    {IDC_CALCULATE_DENSITY, K::kButton, "Calculate density", {IDC_GROUP_STATE, 1, 0, 1, 2}},
    {-1, K::kStatic, "Density (g/cm3)", {0, 2, 1}},
    {IDC_DENSITY, K::kEdit, "", {0, 2, 2}, kNumberCharacters, kLimit},
    {IDC_GROUP_DIMENSION, K::kGroupBox, "Dimension", {0, 3, 0}},
    {IDC_DIMENSION_MICRON, K::kRadioButton, "mg/cm2 && micron", {IDC_GROUP_DIMENSION, 0, 0}},
    {IDC_DIMENSION_MM, K::kRadioButton, "g/cm2 && mm", {IDC_GROUP_DIMENSION, 1, 0}},
    {IDC_GROUP_ANGLE, K::kGroupBox, "Angle", {0, 3, 1, 1, 2}},
    {IDC_ANGLE, K::kEdit, "", {IDC_GROUP_ANGLE, 0, 0}, "0-9. ", kLimit},
    {-1, K::kStatic, "degrees", {IDC_GROUP_ANGLE, 0, 1}},
    {IDC_ANGLE_CALCULATE, K::kButton, "Calculate", {IDC_GROUP_ANGLE, 0, 2}},
    {IDC_GROUP_THICKNESS0, K::kGroupBox, "Thickness at 0 degrees", {0, 4, 0}},
    {IDC_GROUP_EFFECTIVE, K::kGroupBox, "Effective Thickness", {0, 4, 1, 1, 2}},
    {-1, K::kStatic, "Atoms quantity / cm2", {0, 5, 0}},
    {IDC_ATOMS, K::kStatic, "", {0, 5, 1}},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
};

}  // namespace

TThicknessDlg::TThicknessDlg(TWindow* parent, Compound& material, const std::string& caption, int mode,
                             int resourceId)
    : TDialog(parent, caption),
      material(&material),
      savedMaterial(std::make_unique<Compound>(material)),
      mode(mode),
      resourceId_(resourceId) {
  MaterialDialogAccepted = false;
  CreateControls(this, kMaterialRows);
  CreateThicknessControls();
  nameLabel = ControlById<TStatic>(IDC_MATERIAL_NAME);
  densityEdit = ControlById<TEdit>(IDC_DENSITY);
  calculateDensityButton = ControlById<TButton>(IDC_CALCULATE_DENSITY);
  stoichTitle = ControlById<TStatic>(IDC_STOICH_TITLE);
  dictionaryButton = ControlById<TButton>(IDC_COMPOUND_DICTIONARY);
  solidRadio = ControlById<TRadioButton>(IDC_SOLID);
  gasRadio = ControlById<TRadioButton>(IDC_GAS);
  micronRadio = ControlById<TRadioButton>(IDC_DIMENSION_MICRON);
  mmRadio = ControlById<TRadioButton>(IDC_DIMENSION_MM);
  angleCalculateButton = ControlById<TButton>(IDC_ANGLE_CALCULATE);
  angleEdit = ControlById<TEdit>(IDC_ANGLE);
  atomsLabel = ControlById<TStatic>(IDC_ATOMS);
  chargeStateCheck = ControlById<TCheckBox>(IDC_USE_CHARGE_STATES);

  for (int row = 0; row < kElementRows; ++row) {
    if (row > 0) SetCommandHandler(IDC_ROW_ON + row, [this, row] { ElementRowToggled(row); });
    SetCommandHandler(IDC_ROW_PT + row, [this, row] { ChooseElement(row); });
    SetChangeHandler(IDC_ROW_Z + row, [this, row] { ZEdited(row); });
    SetChangeHandler(IDC_ROW_SYMBOL + row, [this, row] { SymbolEdited(row); });
    SetChangeHandler(IDC_ROW_MASS + row, [this, row] { MassEdited(row); });
    SetChangeHandler(IDC_ROW_STOICH + row, [this, row] { StoichEdited(row); });
  }
  for (int i = 0; i < kThicknessEdits; ++i) {
    SetCommandHandler(IDC_UNIT_RADIO + i, [this, i] { UnitChosen(IDC_UNIT_RADIO + i); });
    SetChangeHandler(IDC_THICKNESS + i, [this, i] { ThicknessEdited(i); });
  }
  SetCommandHandler(IDC_DIMENSION_MICRON, [this] { DimensionChanged(); });
  SetCommandHandler(IDC_DIMENSION_MM, [this] { DimensionChanged(); });
  SetCommandHandler(IDC_SOLID, [this] { StateChanged(); });
  SetCommandHandler(IDC_GAS, [this] { StateChanged(); });
  SetCommandHandler(IDC_COMPOUND_DICTIONARY, [this] { CmCompoundDictionary(); });
  SetCommandHandler(IDC_ANGLE_CALCULATE, [this] { CmCalculateAngle(); });
  SetCommandHandler(IDC_CALCULATE_DENSITY, [this] { CmCalculateDensity(); });
  SetChangeHandler(IDC_DENSITY, [this] { DensityEdited(); });
  SetChangeHandler(IDC_ANGLE, [this] { AngleEdited(); });
}

TThicknessDlg::~TThicknessDlg() = default;

void TThicknessDlg::CreateThicknessControls() {
  for (int row = 0; row < kElementRows; ++row) {
    const int r = row + 1;
    rowCheck[row] = static_cast<TCheckBox*>(
        CreateControl(this, {IDC_ROW_ON + row, K::kCheckBox, "", {IDC_GROUP_ELEMENTS, r, 0}}));
    zEdit[row] = static_cast<TEdit*>(CreateControl(this, {IDC_ROW_Z + row, K::kEdit, "", {IDC_GROUP_ELEMENTS, r, 1},
                                                          nullptr, kLimit}));
    zEdit[row]->SetValidator(new TRangeValidator(1, 100));
    symbolEdit[row] = static_cast<TEdit*>(CreateControl(
        this, {IDC_ROW_SYMBOL + row, K::kEdit, "", {IDC_GROUP_ELEMENTS, r, 2}, "A-Za-z ", kLimit}));
    ptButton[row] =
        static_cast<TButton*>(CreateControl(this, {IDC_ROW_PT + row, K::kButton, "PT", {IDC_GROUP_ELEMENTS, r, 3}}));
    massEdit[row] = static_cast<TEdit*>(
        CreateControl(this, {IDC_ROW_MASS + row, K::kEdit, "", {IDC_GROUP_ELEMENTS, r, 4}, "0-9. ", kLimit}));
    stoichEdit[row] = static_cast<TEdit*>(
        CreateControl(this, {IDC_ROW_STOICH + row, K::kEdit, "", {IDC_GROUP_ELEMENTS, r, 5}, "0-9", kLimit}));
  }
  for (int i = 0; i < kThicknessEdits; ++i) {
    const int group = i < 2 ? IDC_GROUP_THICKNESS0 : IDC_GROUP_EFFECTIVE;
    const int r = i % 2;
    unitRadio[i] = static_cast<TRadioButton*>(CreateControl(this, {IDC_UNIT_RADIO + i, K::kRadioButton, "", {group, r, 0}}));
    thicknessEdit[i] = static_cast<TEdit*>(
        CreateControl(this, {IDC_THICKNESS + i, K::kEdit, "", {group, r, 1}, kThicknessCharacters, kLimit}));
    thicknessEdit[i]->SetValidator(new TThicknessCellValidator(kThicknessCharacters, [this, i] { return HeldInCell(i); }));
    unitLabel[i] = static_cast<TStatic*>(CreateControl(this, {IDC_UNIT_LABEL + i, K::kStatic, "", {group, r, 2}}));
  }
}

std::optional<TThicknessCellValidator::Held> TThicknessDlg::HeldInCell(int unitIndex) const {
  const bool thicknessMatters = mode != kThicknessModeNoThickness && mode != kThicknessModeGas;
  if (!thicknessMatters || unitIndex != CurrentUnitIndex()) return std::nullopt;
  // As the layer of the line's block, or a material outside the line.
  return TThicknessCellValidator::Held{material->GetThickness(),
                                       AllowedThickness(block, *material, material->GetUnit())};
}

TControl* TThicknessDlg::AddBlockControl(const TControlRow& row) {
  if (!GetControl(IDC_GROUP_BLOCK)) CreateControl(this, {IDC_GROUP_BLOCK, K::kGroupBox, "", {0, 6, 0, 1, 3}});
  TControlRow inGroup = row;
  inGroup.cell.group = IDC_GROUP_BLOCK;
  return CreateControl(this, inGroup);
}

void TThicknessDlg::SetupWindow() {
  TDialog::SetupWindow();
  FillControls();
}

void TThicknessDlg::FillControls() {
  chargeStateUseShown = MechanismOptions.chargeStateOption == 1 && mode == kThicknessModeFull && block;
  ready = false;
  angleEdit->SetText(CellNumber("%.3f", material->GetAngle()));
  densityEdit->SetText(CellNumber("%.5g", material->GetDensity()));

  const bool mixture = material->GetMixtureFlag();
  for (int row = 0; row < kElementRows; ++row) {
    ShowRowElement(row);
    stoichEdit[row]->SetText(FormatText("%d", material->GetIngredientAtoms(row)));
    rowCheck[row]->SetChecked(material->IsIngredientUsed(row));
    rowCheck[row]->EnableWindow(row > 0 && mixture);
    ElementRowToggled(row);
  }

  dictionaryButton->EnableWindow(mixture);
  solidRadio->SetChecked(material->IsSolid());
  gasRadio->SetChecked(material->IsGas());
  const bool thousandfold = material->GetUnit() & kUnitThousandfoldBit;
  micronRadio->SetChecked(!thousandfold);
  mmRadio->SetChecked(thousandfold);

  const bool thicknessMatters = mode != kThicknessModeNoThickness && mode != kThicknessModeGas;
  angleEdit->EnableWindow(thicknessMatters);
  for (int i = 0; i < kThicknessEdits; ++i) {
    unitRadio[i]->EnableWindow(thicknessMatters);
    thicknessEdit[i]->EnableWindow(thicknessMatters);
  }
  ShowThicknesses(-1);
  UpdateStoichColumn();
  for (int i = 0; i < kThicknessEdits; ++i)
    unitRadio[i]->SetChecked(i == CurrentUnitIndex());

  if (mode == kThicknessModeGas) {
    micronRadio->EnableWindow(false);
    mmRadio->EnableWindow(false);
    solidRadio->EnableWindow(false);
    gasRadio->EnableWindow(false);
    densityEdit->SetReadOnly(true);
  } else if (mode == kThicknessModeDetector) {
    solidRadio->EnableWindow(false);
    gasRadio->EnableWindow(false);
    for (int i : {1, 3}) {
      unitRadio[i]->EnableWindow(false);
      thicknessEdit[i]->EnableWindow(false);
    }
  }

  calculateDensityButton->Show(material->IsGas() && mode != kThicknessModeGas);
  chargeStateCheck->Show(chargeStateUseShown);
  if (chargeStateUseShown)
    chargeStateCheck->SetChecked(block->GetUseForChargeStates());

  ready = true;
  const int radio = IDC_UNIT_RADIO + CurrentUnitIndex();
  UnitChosen(radio);
  DimensionChanged();
  PostCommand(this, radio);
}

void TThicknessDlg::ShowRowElement(int row) {
  const bool wasReady = ready;
  ready = false;
  zEdit[row]->SetText(FormatText("%d", material->GetIngredientZ(row)));
  symbolEdit[row]->SetText(material->GetIngredient(row).GetSymbol());
  massEdit[row]->SetText(CellNumber("%.3f", material->GetIngredientWeight(row)));
  ready = wasReady;
}

void TThicknessDlg::ElementRowToggled(int row) {
  material->SetIngredientUsed(row, rowCheck[row]->IsChecked(), true);
  // The material refuses to switch row 0 off and rows 1 to 4 on without the mixture flag.
  const bool on = material->IsIngredientUsed(row);
  rowCheck[row]->SetChecked(on);
  zEdit[row]->EnableWindow(on);
  symbolEdit[row]->Show(on);
  massEdit[row]->Show(on);
  stoichEdit[row]->Show(on);
  ptButton[row]->Show(on);
  if (!ready) return;
  UpdateStoichColumn();
  RecomputeDensity();
}

void TThicknessDlg::UpdateStoichColumn() {
  const bool shown = material->IsMixture() || material->IsGas();
  stoichTitle->Show(shown);
  stoichEdit[0]->Show(shown);
  ShowMaterialName();
}

void TThicknessDlg::ShowMaterialName() {
  material->BuildFormula();
  nameLabel->SetText(material->GetFormula());
}

void TThicknessDlg::RecomputeDensity() {
  material->ComputeDensity();
  // The edit's change handler takes the density and keeps the thickness of the current unit.
  densityEdit->SetText(CellNumber("%.5g", material->GetDensity()));
}

void TThicknessDlg::ZEdited(int row) {
  if (!ready) return;
  material->SetIngredientZ(row, static_cast<int>(CellLong(zEdit[row]->GetText())), true);
  ready = false;
  symbolEdit[row]->SetText(material->GetIngredient(row).GetSymbol());
  massEdit[row]->SetText(CellNumber("%.3f", material->GetIngredientWeight(row)));
  ready = true;
  ShowMaterialName();
  RecomputeDensity();
}

void TThicknessDlg::SymbolEdited(int row) {
  if (!ready) return;
  // Symbols have two characters; a one-letter symbol ends with a blank.
  std::string symbol = symbolEdit[row]->GetText().substr(0, kCellCharacters);
  if (symbol.size() == 1) symbol += ' ';
  material->SetIngredientFromText(row, symbol, true);
  ready = false;
  zEdit[row]->SetText(FormatText("%d", material->GetIngredientZ(row)));
  massEdit[row]->SetText(CellNumber("%.3f", material->GetIngredientWeight(row)));
  ready = true;
  ShowMaterialName();
  RecomputeDensity();
}

void TThicknessDlg::MassEdited(int row) {
  if (!ready) return;
  material->SetIngredientWeight(row, CellDouble(massEdit[row]->GetText()));
  ShowMaterialName();
  RecomputeDensity();
}

void TThicknessDlg::StoichEdited(int row) {
  if (!ready) return;
  material->SetIngredientAtoms(row, static_cast<int>(CellLong(stoichEdit[row]->GetText())), true);
  ShowMaterialName();
  RecomputeDensity();
}

void TThicknessDlg::ChooseElement(int row) {
  TPTDlg chooser(this);
  chooser.Execute();
  if (ChosenElementZ > 0) {
    material->SetIngredientZ(row, ChosenElementZ, true);
    ShowRowElement(row);
    ShowMaterialName();
    RecomputeDensity();
  }
  if (IsCreated()) GetWidget()->activateWindow();
}

void TThicknessDlg::UnitChosen(int radioId) {
  if (!ready || mode == kThicknessModeNoThickness || mode == kThicknessModeGas) return;
  const int index = radioId - IDC_UNIT_RADIO;
  if (index < 0 || index >= kThicknessEdits || !unitRadio[index]->IsChecked()) return;
  material->SetUnit(index | (material->GetUnit() & kUnitThousandfoldBit));
  ready = false;
  for (int i = 0; i < kThicknessEdits; ++i) {
    thicknessEdit[i]->SetReadOnly(i != index);
    if (i != index) unitRadio[i]->SetCheck(BF_UNCHECKED);
  }
  thicknessEdit[index]->SetFocus();
  thicknessEdit[index]->SelectAll();
  ready = true;
}

void TThicknessDlg::DimensionChanged() {
  if (!ready) return;
  const int unit = micronRadio->IsChecked() ? material->GetUnit() & ~kUnitThousandfoldBit
                                                         : material->GetUnit() | kUnitThousandfoldBit;
  material->SetUnit(unit);
  for (int i = 0; i < kThicknessEdits; ++i)
    unitLabel[i]->SetText(material->GetUnitName(0, i % 2 ? unit | kUnitArealBit : unit & ~kUnitArealBit));
  // Through its change handler the current edit refreshes the others.
  thicknessEdit[CurrentUnitIndex()]->SetText(CellNumber("%.8g", material->GetThickness()));
}

void TThicknessDlg::ThicknessEdited(int unitIndex) {
  if (!ready || unitIndex != CurrentUnitIndex()) return;
  ready = false;
  material->SetThickness(CellDouble(thicknessEdit[unitIndex]->GetText()));
  ShowThicknesses(unitIndex);
  ShowMaterialName();
  ready = true;
}

void TThicknessDlg::ShowThicknesses(int skip) {
  const int first = material->GetUnit() & kUnitThousandfoldBit ? 4 : 0;
  for (int i = 0; i < kThicknessEdits; ++i)
    if (i != skip) thicknessEdit[i]->SetText(CellNumber("%.8g", material->GetThicknessInUnit(first + i)));
  atomsLabel->SetText(FormatText("%.2e", std::fabs(material->GetAtomsPerMillibarn()) * 1e27));
  UpdateBeamFigures();
}

void TThicknessDlg::DensityEdited() {
  if (!ready) return;
  material->SetDensity(CellDouble(densityEdit->GetText()));
  ThicknessEdited(CurrentUnitIndex());
}

void TThicknessDlg::AngleEdited() {
  if (!ready || mode == kThicknessModeNoThickness || mode == kThicknessModeGas) return;
  material->SetAngle(CellDouble(angleEdit->GetText()));
  ShowThicknesses(material->GetUnit());
}

void TThicknessDlg::StateChanged() {
  if (mode == kThicknessModeGas || !ready) return;
  if (solidRadio->IsChecked())
    material->SetSolid();
  else
    material->SetGas();
  calculateDensityButton->Show(material->IsGas());
  UpdateStoichColumn();
  RecomputeDensity();
}

void TThicknessDlg::CmCompoundDictionary() {
  TCompoundDlg dictionary(this, *material);
  if (dictionary.Execute() == win::IDOK) FillControls();
}

void TThicknessDlg::CmCalculateAngle() {
  if (mode != kThicknessModeFull) return;
  TThickAngleDlg calculator(this, *material);
  if (calculator.Execute() == win::IDOK) FillControls();
}

void TThicknessDlg::CmCalculateDensity() {
  double density = 0;
  double density760 = 0;
  TGasDenDlg gasDensity(this, *material, &GasTemperatureK, &GasPressureTorr, &density, &density760);
  if (gasDensity.Execute() == win::IDOK) densityEdit->SetText(CellNumber("%.5g", density));
}

bool TThicknessDlg::CheckBeforeOk() {
  for (int row = 0; row < kElementRows; ++row)
    if (material->IsIngredientUsed(row) && material->GetIngredientAtoms(row) <= 0) {
      MessageBox("Check Stoich. in Compound!", "Error", win::MB_OK | win::MB_ICONSTOP);
      return false;
    }
  return CanClose();
}

void TThicknessDlg::AcceptBlockSettings() {
  if (chargeStateUseShown) block->SetUseForChargeStates(chargeStateCheck->IsChecked() ? 1 : 0);
}

void TThicknessDlg::EditBlock(BLOCK_Compound_CS& edited) {
  block = &edited;
  lineAtOpening.emplace();
}

void TThicknessDlg::CmOk() {
  // A refused OK leaves the block as it was.
  if (!CheckBeforeOk()) return;
  AcceptBlockSettings();
  material->UpdateThicknessErrors();
  Destroy(win::IDOK);
  PostMainWindowCommand(kCmSetupViewChanged);
  MaterialDialogAccepted = true;
  // The material of a block whose editor is open (a gas-filled separator's gas) goes with that
  // editor's OK or Cancel.
  if (lineAtOpening ? lineAtOpening->Changed() : !BlockEditorOpen()) DocumentModified = true;
}

void TThicknessDlg::CmCancel() {
  if (lineAtOpening)
    lineAtOpening->PutBack();
  else
    material->Assign(*savedMaterial);
  Destroy(win::IDCANCEL);
}
