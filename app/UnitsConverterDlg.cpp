#include "app/UnitsConverterDlg.h"

#include <cstdio>

#include "physics/Kinematics.h"
#include "physics/LocaleFreeNumbers.h"

namespace {

std::optional<double> EnergyOf(KinematicQuantity given, double value, double m, double Q) {
  switch (given) {
    case kEnergyPerMassUnit: return value >= 0 ? std::optional(value) : std::nullopt;
    case kTotalEnergy: return value >= 0 ? std::optional(value / m) : std::nullopt;
    case kBeta: return value > 0 && value < 1 ? std::optional(EnergyFromBeta(value)) : std::nullopt;
    case kGamma: return value >= 1 ? std::optional(EnergyFromGamma(value)) : std::nullopt;
    case kMomentum: return value >= 0 ? std::optional(EnergyFromMomentumMass(m, value, 0)) : std::nullopt;
    case kBrho: return value >= 0 ? std::optional(EnergyFromBrho(value, m, Q)) : std::nullopt;
    case kErho: return value >= 0 ? std::optional(EnergyFromErho(value * 1e6, m, Q)) : std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace

const char* KinematicQuantityText(KinematicQuantity quantity) {
  static constexpr const char* kTexts[kKinematicQuantityCount] = {
      "Energy [MeV/u]", "Energy [MeV]", "Beta (v/c)", "Gamma", "Momentum [MeV/c]", "Brho [Tm]", "Erho [MV]"};
  return kTexts[quantity];
}

std::optional<std::array<double, kKinematicQuantityCount>> ConvertKinematics(KinematicQuantity given, double value,
                                                                             double m, double Q) {
  if (!(m > 0)) return std::nullopt;
  const std::optional<double> energy = EnergyOf(given, value, m, Q);
  if (!energy) return std::nullopt;
  const double E = *energy;
  return std::array<double, kKinematicQuantityCount>{
      E, E * m, BetaFromEnergy(E), GammaFromEnergy(E), MomentumFromEnergyMass(m, E, 0), BrhoFromEnergy(E, m, Q),
      ErhoFromEnergy(E, m, Q) / 1e6};
}

TUnitsConverterDlg::TUnitsConverterDlg(TWindow* parent) : TDialog(parent, "Units converter") {
  int row = 0;
  // A label in the first column, its control or value in the second.
  const auto addRow = [this, &row](const char* label, TControl* control) {
    (new TStatic(this, -1, label))->SetLayoutCell({0, row, 0});
    control->SetLayoutCell({0, row++, 1});
  };
  addRow("Mass [u]", mass_ = new TEdit(this, IDC_UC_MASS, 20));
  addRow("Charge [e]", charge_ = new TEdit(this, IDC_UC_CHARGE, 20));
  addRow("Given quantity", quantity_ = new TComboBox(this, IDC_UC_QUANTITY));
  addRow("Value", value_ = new TEdit(this, IDC_UC_VALUE, 30));
  for (int q = 0; q < kKinematicQuantityCount; ++q)
    addRow(KinematicQuantityText(static_cast<KinematicQuantity>(q)),
           results_[q] = new TStatic(this, IDC_UC_FIRST_RESULT + q, "--"));
  new TButton(this, win::IDOK, "Convert", true);
  new TButton(this, win::IDCANCEL, "Close");
}

void TUnitsConverterDlg::SetupWindow() {
  mass_->SetText("1.007276");
  charge_->SetText("1");
  for (int q = 0; q < kKinematicQuantityCount; ++q)
    quantity_->AddString(KinematicQuantityText(static_cast<KinematicQuantity>(q)));
  quantity_->SetSelIndex(kEnergyPerMassUnit);
  value_->SetText("100");
  CmOk();
}

void TUnitsConverterDlg::CmOk() {
  const std::optional<double> m = ReadWholeNumber(mass_->GetText());
  const std::optional<double> Q = ReadWholeNumber(charge_->GetText());
  const std::optional<double> value = ReadWholeNumber(value_->GetText());
  const int given = quantity_->GetSelIndex();
  std::optional<std::array<double, kKinematicQuantityCount>> row;
  if (m && Q && value && given >= 0) row = ConvertKinematics(static_cast<KinematicQuantity>(given), *value, *m, *Q);
  for (int q = 0; q < kKinematicQuantityCount; ++q) {
    char text[40] = "--";
    if (row) std::snprintf(text, sizeof text, "%.7g", (*row)[q]);
    results_[q]->SetText(text);
  }
  if (!row)
    MessageBox("The mass must be above 0, the charge a number and the value one the quantity can take.",
               "Units converter", win::MB_OK | win::MB_ICONWARNING);
}

std::string TUnitsConverterDlg::ResultText(KinematicQuantity quantity) const { return results_[quantity]->GetText(); }
