/*
 * Edits the options of the residue calculation: the integration model, the numeric limits, the
 * half-life boundaries and what the plots show. SetupWindow copies RadiationSettings into the
 * controls, and CmOk reads them back, limits most numbers to a usable range and closes with IDOK.
 * Nothing is stored before OK, so Cancel leaves the settings as they were. Choices travel as the
 * position of a radio button, which ties the order of the label arrays to the stored values.
 */
#include "tools/calculators/dialogs/RadiationSettingsDlg.h"

#include <QLineEdit>

#include <algorithm>
#include <string>

#include "physics/LocaleFreeNumbers.h"
#include "settings/CalculatorSettings.h"
#include "settings/MakeDefaultMask.h"

namespace {

// Filters single characters only; whether they form a number is settled when CmOk reads the field.
constexpr const char* kNumberFilter = "0-9.+eE -";
constexpr std::size_t kReadCharacters = 30;

// The position is the value stored in RadiationSettings.model, so a new model belongs at the end,
// and the loops over five buttons must grow with it.
const char* const kModelLabels[] = {
    "ODE (ordinary differential equation solver; Adams method, Freeman 1975)",
    "RKF45  (Runge-Kutta-Fehlberg ODE solver) ",
    "Numerical Recipes: ODEINT",
    "Numerical Recipes: STIFF",
    "Numerical Recipes: STIFBS",
};
// The doubled ampersand shows as one "&"; a single one would mark a keyboard shortcut.
const char* const kIsotopeLabels[] = {"ALL  (Stable && Radioactive)", "only Radioactive", "only Stable"};
const char* const kAxisLabels[] = {"Z vs. N", "Z vs. N-Z", "Z vs. N-2Z"};

// One row of the table of numeric options: edit id, name, description, default text.
struct OptionRow {
  int id;
  const char* name;
  const char* description;
  // Text for the last column of the table only; changing it does not change the setting that a
  // calculation uses.
  const char* defaultText;
};
const OptionRow kOptionRows[] = {
    {IDC_RADSET_IMPLANT_POINTS, "N_Implant", "number of points : Irradiation", "100"},
    {IDC_RADSET_FINAL_POINTS, "N_Decay", "number of points :  DECAY", "100"},
    {IDC_RADSET_ABS_ERROR, "AbsError", "absolute error tolerance", "1e-11"},
    {IDC_RADSET_REL_ERROR, "RelError", "relative error tolerance", "1e-03"},
    {IDC_RADSET_THRESHOLD, "Y_thrshld", "Minimum yield value", "1e-10"},
};

// The first checked button of a group, or the value unchanged when none is.
template <std::size_t n>
void ReadChoice(const std::array<TRadioButton*, n>& buttons, int& value) {
  // Stops at the first checked button, and asks only whether it is checked, not whether it is
  // enabled. A stored model of 3 is shown on a greyed button and so survives OK unchanged.
  for (std::size_t k = 0; k < n; ++k)
    if (buttons[k]->IsChecked()) {
      value = static_cast<int>(k);
      return;
    }
}

// The counterpart of ReadChoice. A value outside the group checks no button, and ReadChoice then
// leaves that value as it is: 7 in a group of three stays 7 until the user chooses.
template <std::size_t n>
void ShowChoice(const std::array<TRadioButton*, n>& buttons, int value) {
  for (std::size_t k = 0; k < n; ++k)
    buttons[k]->SetChecked(static_cast<int>(k) == value);
}

}  // namespace

// Lays out the groups and keeps pointers to the radio buttons and check boxes that SetupWindow and
// CmOk use; the edit fields are found again by their ids.
TRadiationSettingsDlg::TRadiationSettingsDlg(TWindow* parent)
    : TDialog(parent, "Radiation residue calculator settings") {
  auto edit = [this](int id, const TLayoutCell& cell) {
    auto* cellEdit = new TEdit(this, id, kReadCharacters + 1);
    cellEdit->SetValidator(new TFilterValidator(kNumberFilter));
    cellEdit->SetLayoutCell(cell);
  };
  auto text = [this](const char* label, const TLayoutCell& cell) { (new TStatic(this, -1, label))->SetLayoutCell(cell); };

  (new TGroupBox(this, IDC_RADSET_MODEL_GROUP, "Integration model"))->SetLayoutCell({0, 0, 0, 1, 2});
  for (int k = 0; k < 5; ++k) {
    models_[static_cast<std::size_t>(k)] = new TRadioButton(this, IDC_RADSET_MODEL0 + k, kModelLabels[k]);
    models_[static_cast<std::size_t>(k)]->SetLayoutCell({IDC_RADSET_MODEL_GROUP, k, 0});
  }

  (new TGroupBox(this, IDC_RADSET_OPTIONS_GROUP, "Options"))->SetLayoutCell({0, 1, 0, 1, 2});
  const char* const heads[] = {"Option", "Value", "Description", "Default value"};
  for (int column = 0; column < 4; ++column) text(heads[column], {IDC_RADSET_OPTIONS_GROUP, 0, column});
  // Row 0 holds the column heads. The five options take rows 1 to 5, so after the loop row is 6,
  // the place of the plot curves, and the note on the tolerance goes to row 7.
  int row = 1;
  for (const OptionRow& option : kOptionRows) {
    text(option.name, {IDC_RADSET_OPTIONS_GROUP, row, 0});
    edit(option.id, {IDC_RADSET_OPTIONS_GROUP, row, 1});
    text(option.description, {IDC_RADSET_OPTIONS_GROUP, row, 2});
    text(option.defaultText, {IDC_RADSET_OPTIONS_GROUP, row, 3});
    ++row;
  }
  text("Number of none-dimensional distributions", {IDC_RADSET_OPTIONS_GROUP, row, 0, 1, 1});
  edit(IDC_RADSET_PLOT_CURVES, {IDC_RADSET_OPTIONS_GROUP, row, 1});
  text("curves of the residue plot", {IDC_RADSET_OPTIONS_GROUP, row, 2});
  text("20", {IDC_RADSET_OPTIONS_GROUP, row, 3});
  // With the defaults listed above, a yield of 1000 allows a local error of about 1000 * 1e-03 =
  // 1, while near zero the absolute 1e-11 takes over.
  text(" At each step for first two models, the code requires \nabs( local error ) <= abs ( Y ) * RelErr + AbsErr",
       {IDC_RADSET_OPTIONS_GROUP, row + 1, 0, 1, 4});

  (new TGroupBox(this, IDC_RADSET_HALF_LIFE_GROUP, "Half-life boundaries (sec)"))->SetLayoutCell({0, 2, 0, 1, 2});
  text("T1/2_min =", {IDC_RADSET_HALF_LIFE_GROUP, 0, 0});
  edit(IDC_RADSET_T12MIN, {IDC_RADSET_HALF_LIFE_GROUP, 0, 1});
  text("below it a nuclide is unbound", {IDC_RADSET_HALF_LIFE_GROUP, 0, 2});
  text("T1/2_max =", {IDC_RADSET_HALF_LIFE_GROUP, 1, 0});
  edit(IDC_RADSET_T12MAX, {IDC_RADSET_HALF_LIFE_GROUP, 1, 1});
  text("above it a nuclide is stable", {IDC_RADSET_HALF_LIFE_GROUP, 1, 2});
  text("1e-19 < Tmin < Tmax < 1e+20 ", {IDC_RADSET_HALF_LIFE_GROUP, 2, 0, 1, 3});
  conservation_ = new TCheckBox(this, IDC_RADSET_CONSERVATION,
                                "\"Isotope conservation law\" (apply primary irradiation rates of \n"
                                "       eliminated nuclei to their daughters)");
  conservation_->SetLayoutCell({IDC_RADSET_HALF_LIFE_GROUP, 3, 0, 1, 3});

  (new TGroupBox(this, IDC_RADSET_ISOTOPES_GROUP, "Isotopes to plot"))->SetLayoutCell({0, 3, 0});
  for (int k = 0; k < 3; ++k) {
    isotopes_[static_cast<std::size_t>(k)] = new TRadioButton(this, IDC_RADSET_ISOTOPES0 + k, kIsotopeLabels[k]);
    isotopes_[static_cast<std::size_t>(k)]->SetLayoutCell({IDC_RADSET_ISOTOPES_GROUP, k, 0});
  }
  (new TGroupBox(this, IDC_RADSET_AXIS_GROUP, "2D-plot"))->SetLayoutCell({0, 3, 1});
  for (int k = 0; k < 3; ++k) {
    axes_[static_cast<std::size_t>(k)] = new TRadioButton(this, IDC_RADSET_AXIS0 + k, kAxisLabels[k]);
    axes_[static_cast<std::size_t>(k)]->SetLayoutCell({IDC_RADSET_AXIS_GROUP, k, 0});
  }
  makeDefault_ = new TCheckBox(this, IDC_RADSET_MAKE_DEFAULT, "Make default");
  makeDefault_->SetLayoutCell({0, 4, 0});
  new TButton(this, win::IDOK, "Ok", true);
  new TButton(this, win::IDCANCEL, "Cancel");
}

// Loads the stored settings each time the dialog opens. "Make default" starts unchecked, so saving
// as the default has to be asked for each time.
void TRadiationSettingsDlg::SetupWindow() {
  TDialog::SetupWindow();
  const RadiationSettingsRecord& s = RadiationSettings;
  makeDefault_->SetCheck(BF_UNCHECKED);
  conservation_->SetChecked(s.conservation != 0);
  const auto show = [this](int id, const char* format, double value) {
    ControlById<TEdit>(id)->SetText(FormattedNumber(format, value));
  };
  show(IDC_RADSET_IMPLANT_POINTS, "%d", s.implantPoints);
  show(IDC_RADSET_FINAL_POINTS, "%d", s.finalPoints);
  show(IDC_RADSET_ABS_ERROR, "%.3e", s.absoluteError);
  show(IDC_RADSET_REL_ERROR, "%.3e", s.relativeError);
  show(IDC_RADSET_THRESHOLD, "%.3e", s.yieldThreshold);
  show(IDC_RADSET_PLOT_CURVES, "%d", s.distributionPlots);
  show(IDC_RADSET_T12MIN, "%.1e", s.halfLifeUnbound);
  show(IDC_RADSET_T12MAX, "%.1e", s.halfLifeStable);
  // The table's value cells hold "1.000e-11" in full.
  for (int id : {IDC_RADSET_IMPLANT_POINTS, IDC_RADSET_FINAL_POINTS, IDC_RADSET_ABS_ERROR, IDC_RADSET_REL_ERROR,
                 IDC_RADSET_THRESHOLD, IDC_RADSET_PLOT_CURVES}) {
    QLineEdit* line = ControlById<TEdit>(id)->LineEdit();
    line->setMinimumWidth(line->fontMetrics().horizontalAdvance(QStringLiteral("0.000e-000  ")));
  }
  // The two stiff integrators are not run: shown (an options file may name them), never chosen.
  ShowChoice(models_, s.model);
  models_[3]->EnableWindow(false);
  models_[4]->EnableWindow(false);
  // These two groups, unlike the models, have no disabled button, so each of their choices can be
  // picked.
  ShowChoice(isotopes_, s.isotopesToPlot);
  ShowChoice(axes_, s.plot2D);
}

// Writes straight into RadiationSettings. Closing with IDOK is what tells the calculator that its
// results belong to former settings.
void TRadiationSettingsDlg::CmOk() {
  RadiationSettingsRecord& s = RadiationSettings;
  ReadChoice(models_, s.model);
  ReadChoice(isotopes_, s.isotopesToPlot);
  ReadChoice(axes_, s.plot2D);
  const auto real = [this](int id) { return ReadLeadingNumber(ControlById<TEdit>(id)->GetText(), kReadCharacters); };
  // The limit is applied while the number is still a long, so the cast to int cannot overflow:
  // 5000000 becomes 1000000.
  const auto whole = [this](int id) {
    return static_cast<int>(
        std::clamp<long>(ReadLeadingInteger(ControlById<TEdit>(id)->GetText(), kReadCharacters), -1000000, 1000000));
  };
  // Zero, negative or single point counts are raised to 2, so typing 1 stores 2.
  s.implantPoints = std::max(whole(IDC_RADSET_IMPLANT_POINTS), 2);
  s.finalPoints = std::max(whole(IDC_RADSET_FINAL_POINTS), 2);
  // The tolerances stay above zero whatever is typed: an absolute error of 0 is stored as 1e-20,
  // and a relative error of 0.5 is cut to 0.1.
  s.absoluteError = std::clamp(real(IDC_RADSET_ABS_ERROR), 1e-20, 1000.0);
  s.relativeError = std::clamp(real(IDC_RADSET_REL_ERROR), 1e-10, 0.1);
  s.yieldThreshold = std::clamp(real(IDC_RADSET_THRESHOLD), 9.999999999999999e-51, 1000.0);
  // At least one curve is kept, so 0 is stored as 1.
  s.distributionPlots = std::max(whole(IDC_RADSET_PLOT_CURVES), 1);
  s.halfLifeUnbound = real(IDC_RADSET_T12MIN);  // bounded and ordered when a calculation starts
  s.halfLifeStable = real(IDC_RADSET_T12MAX);
  // Stored as 0 or 1, while SetupWindow takes any value other than zero as checked.
  s.conservation = conservation_->IsChecked() ? 1 : 0;
  // Only marks this group of settings for the defaults; the values themselves have been stored by
  // the lines above, with or without the mark.
  if (makeDefault_->IsChecked()) SetMakeDefaultBit2(kMakeDefaultRadiationSettings);
  CloseWindow(win::IDOK);
}
