// The three method tabs of the production-mechanism dialog: energy loss and straggling, charge
// states, masses.

#include "dialogs/models/ApfDlg.h"
#include "dialogs/models/ChargeStatesSuppressionDlg.h"
#include "dialogs/models/MechanismDlg.h"
#include "physics/Globals.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/LayoutCells.h"

namespace {

constexpr const char* kChargeValueHelpPage = "models/charge_states.html#all_points";
constexpr const char* kLeonHelpPage = "models/charge_states.html#leon";
// Template limits, terminating null included.
constexpr std::size_t kNumberLimit = 12;

// Entries are added in the order of the vector. FillMethods and ReadMethods exchange plain list
// positions with the form, so the order of the entries gives the stored number its meaning: the
// third entry is selected by index 2, for example.
TComboBox* List(TWindow* parent, int id, const std::vector<std::string>& entries) {
  auto* list = new TComboBox(parent, id);
  for (const std::string& entry : entries) list->AddString(entry);
  return list;
}

// The filter judges characters one by one and not the number they form, so the text still has to
// be checked as a whole elsewhere. The limit of 12 counts the terminating null, which leaves 11
// characters for the number.
TEdit* NumberEdit(TWindow* parent, int id, const char* characters) {
  auto* edit = new TEdit(parent, id, EditCharacters(kNumberLimit));
  edit->SetValidator(new TFilterValidator(characters));
  return edit;
}


}  // namespace

// Creates the controls of tabs 1 to 3 and connects their handlers, but puts no values in;
// FillMethods does that and needs the member pointers assigned here. The pages have consecutive
// ids, so IDC_MECHANISM_PAGE0 + 1 is 1021 and the last page is 1023. In the calls of Place, the
// container id is followed by row, column and, where given, the number of columns to span.
void TMechanismDlg::BuildMethodPages() {
  // "Energy Loss, Straggling"
  int page = IDC_MECHANISM_PAGE0 + 1;
  Place(new TButton(this, IDC_MECHANISM_APF, "Prefragment and Evaporation options"), page, 0, 0, 2);
  Place(new TStatic(this, -1, "Energy Losses"), page, 1, 0);
  energyLossList = Place(List(this, IDC_ENERGY_LOSS, EnergyLossEntries()), page, 1, 1);
  Place(new TStatic(this, -1, "Energy Straggling"), page, 2, 0);
  energyStragglingList = Place(List(this, IDC_ENERGY_STRAGGLING, EnergyStragglingEntries()), page, 2, 1);
  // A group box is itself a container: the two radio buttons name IDC_SHAPE_GROUP instead of the
  // page, and their row and column count from the top of the group. The box has to be placed under
  // the same id that its buttons refer to.
  Place(new TGroupBox(this, IDC_SHAPE_GROUP, "Shape"), page, 3, 0);
  gaussianRadio = Place(new TRadioButton(this, IDC_SHAPE_GAUSSIAN, "Gaussian"), IDC_SHAPE_GROUP, 0, 0);
  moyalRadio = Place(new TRadioButton(this, IDC_SHAPE_MOYAL, "Moyal approximation of Landau"),
                     IDC_SHAPE_GROUP, 1, 0);
  Place(new TGroupBox(this, IDC_METHOD_GROUP, "Calculation method"), page, 3, 1);
  integrationRadio = Place(new TRadioButton(this, IDC_METHOD_INTEGRATION, "integration"), IDC_METHOD_GROUP, 0, 0);
  tableRadio = Place(new TRadioButton(this, IDC_METHOD_TABLE, "interpolation from table"), IDC_METHOD_GROUP, 1, 0);
  Place(new TStatic(this, -1, "Angular Straggling"), page, 4, 0);
  angularStragglingList = Place(List(this, IDC_ANGULAR_STRAGGLING, AngularStragglingEntries()), page, 4, 1);
  Place(new TGroupBox(this, IDC_STRAGGLING_GROUP, "Coefficients of energy straggling model 0"), page, 5, 0, 2);
  Place(new TStatic(this, -1, "Slope"), IDC_STRAGGLING_GROUP, 0, 0);
  // Sign and exponent characters are admitted for these two coefficients, so a text like "-1.5e-3"
  // can be typed. The filters of the Leon and energy fields below hold just digits, point and
  // blank.
  slopeEdit = Place(NumberEdit(this, IDC_STRAGGLING_SLOPE, " 0-9.eE+-"), IDC_STRAGGLING_GROUP, 0, 1);
  // The defaults on this page are label text only. Nothing here writes 0.217 into the field, so a
  // changed default has to be changed in the label as well.
  Place(new TStatic(this, -1, "(default 0.217)"), IDC_STRAGGLING_GROUP, 0, 2);
  Place(new TStatic(this, -1, "Free member"), IDC_STRAGGLING_GROUP, 1, 0);
  freeMemberEdit = Place(NumberEdit(this, IDC_STRAGGLING_FREE, " 0-9.eE+-"), IDC_STRAGGLING_GROUP, 1, 1);
  Place(new TStatic(this, -1, "(default 1.12)"), IDC_STRAGGLING_GROUP, 1, 2);
  Place(new TButton(this, IDC_STRAGGLING_HELP, "Help"), IDC_STRAGGLING_GROUP, 0, 3);

  // "Charge states"
  page = IDC_MECHANISM_PAGE0 + 2;
  chargeStateList = Place(List(this, IDC_CHARGE_MODEL, ChargeStateEntries()), page, 0, 0, 2);
  optimisationBox = Place(new TCheckBox(this, IDC_CHARGE_OPTIMISATION,
                                        "Optimization of charge state transmission calculations"),
                          page, 1, 0);
  Place(new TButton(this, IDC_CHARGE_SUPPRESSION, "Charge state\nsuppression values"), page, 1, 1);
  Place(new TGroupBox(this, IDC_CHARGE_VALUE_GROUP,
                      "Calculate a charge state value for ALL points of energy distribution"),
        page, 2, 0, 2);
  // The order of the labels is part of the data: position i is the value of chargeForEnergy in the
  // form, with 0 for the middle point only, 1 for all points and 2 for auto.
  const std::array<const char*, 3> valueLabels{"No (only for middle point)", "Yes", "Auto"};
  // The button ids run on from IDC_CHARGE_VALUE0, so i = 2 creates "Auto" with id 1056. The
  // handler list further down counts on the same three consecutive ids.
  for (int i = 0; i < 3; ++i)
    chargeValueRadios[static_cast<std::size_t>(i)] =
        Place(new TRadioButton(this, IDC_CHARGE_VALUE0 + i, valueLabels[static_cast<std::size_t>(i)]),
              IDC_CHARGE_VALUE_GROUP, 0, i);
  Place(new TStatic(this, -1, "Calculate if\nEnergy below"), IDC_CHARGE_VALUE_GROUP, 1, 0);
  // This limit belongs to the third radio button's line of choices; EnableMethods opens or closes
  // the field through EnergyAutoEnabled whenever one of the three buttons is clicked.
  autoEnergyEdit = Place(NumberEdit(this, IDC_CHARGE_AUTO_ENERGY, " 0-9."), IDC_CHARGE_VALUE_GROUP, 1, 1);
  Place(new TStatic(this, -1, "MeV/u"), IDC_CHARGE_VALUE_GROUP, 1, 2);
  Place(new TButton(this, IDC_CHARGE_VALUE_HELP, "Help"), IDC_CHARGE_VALUE_GROUP, 1, 3);

  Place(new TGroupBox(this, IDC_LEON_GROUP, "Coefficients for the Leon's charge state distribution"), page, 3, 0, 2);
  Place(new TStatic(this, -1, "Width (dn)"), IDC_LEON_GROUP, 0, 0);
  leonWidthEdit = Place(NumberEdit(this, IDC_LEON_WIDTH, " 0-9."), IDC_LEON_GROUP, 0, 1);
  Place(new TStatic(this, -1, "(default 1)"), IDC_LEON_GROUP, 0, 2);
  Place(new TStatic(this, -1, "Correction\nfactor (gzt)"), IDC_LEON_GROUP, 1, 0);
  leonCorrectionEdit = Place(NumberEdit(this, IDC_LEON_CORRECTION, " 0-9."), IDC_LEON_GROUP, 1, 1);
  Place(new TStatic(this, -1, "(default 1)"), IDC_LEON_GROUP, 1, 2);
  Place(new TStatic(this, -1, "Zp power factor ="), IDC_LEON_GROUP, 2, 0);
  leonPowerEdit = Place(NumberEdit(this, IDC_LEON_POWER, " 0-9."), IDC_LEON_GROUP, 2, 1);
  Place(new TStatic(this, -1, "(default:Leon:0.477,Baron 0.447)"), IDC_LEON_GROUP, 2, 2);
  Place(new TButton(this, IDC_LEON_HELP, "Help"), IDC_LEON_GROUP, 3, 2);

  Place(new TGroupBox(this, IDC_GLOBAL_GROUP, "GLOBAL options"), page, 4, 0, 2);
  equilibriumRadio = Place(new TRadioButton(this, IDC_GLOBAL_EQUILIBRIUM, "Always assume Equilibrium distributions"),
                           IDC_GLOBAL_GROUP, 0, 0, 3);
  nonEquilibriumRadio = Place(new TRadioButton(this, IDC_GLOBAL_NON_EQUILIBRIUM,
                                               "NonEquilibrium mode for thin materials"),
                              IDC_GLOBAL_GROUP, 1, 0, 3);
  Place(new TStatic(this, -1, "UB = "), IDC_GLOBAL_GROUP, 2, 0);
  // No character filter is set here, unlike the other number fields. This field, the minimum Z and
  // Z - Q get a range validator in FillMethods, where the projectile that determines the bounds is
  // looked up.
  upperBoundaryEdit = Place(new TEdit(this, IDC_GLOBAL_UB, EditCharacters(kNumberLimit)), IDC_GLOBAL_GROUP, 2, 1);
  Place(new TStatic(this, -1, "MeV/u"), IDC_GLOBAL_GROUP, 2, 2);
  Place(new TStatic(this, -1, "Zfrag >="), IDC_GLOBAL_GROUP, 3, 0);
  minZEdit = Place(new TEdit(this, IDC_GLOBAL_MIN_Z, EditCharacters(kNumberLimit)), IDC_GLOBAL_GROUP, 3, 1);
  Place(new TStatic(this, -1, "(default 29)"), IDC_GLOBAL_GROUP, 3, 2);
  Place(new TStatic(this, -1, "Method to calculate the equilibrium thickness\n(for the physical calculator)"),
        page, 5, 0);
  equilibriumThicknessList = Place(List(this, IDC_EQUILIBRIUM_THICKNESS, EquilibriumThicknessEntries()), page, 5, 1);
  Place(new TStatic(this, -1, "Charge state after reaction      Z - Q = "), page, 6, 0);
  zMinusQEdit = Place(new TEdit(this, IDC_Z_MINUS_Q, EditCharacters(kNumberLimit)), page, 6, 1);
  Place(new TStatic(this, -1, "(default 0)"), page, 7, 1);

  // "Databases: Masses, Isomers"
  page = IDC_MECHANISM_PAGE0 + 3;
  Place(new TGroupBox(this, IDC_MASS_GROUP, "Masses"), page, 0, 0);
  withDatabaseRadio = Place(new TRadioButton(this, IDC_MASS_WITH_DATABASE, "Database + Calculations "),
                            IDC_MASS_GROUP, 0, 0);
  Place(new TStatic(this, -1, "DataBase"), IDC_MASS_GROUP, 0, 1);
  massDatabaseList = Place(List(this, IDC_MASS_DATABASE, MassDatabaseEntries()), IDC_MASS_GROUP, 0, 2);
  calculationsRadio = Place(new TRadioButton(this, IDC_MASS_CALCULATIONS, "only Calculations"), IDC_MASS_GROUP, 1, 0);
  Place(new TStatic(this, -1, "Formula"), IDC_MASS_GROUP, 1, 1);
  massFormulaList = Place(List(this, IDC_MASS_FORMULA, MassFormulaEntries()), IDC_MASS_GROUP, 1, 2);
  Place(new TStatic(this, -1, "User's MassExcess File"), IDC_MASS_GROUP, 2, 0);
  // The three file texts start empty and are written by ShowDatabaseFiles, both on filling the
  // dialog and after a successful browse.
  massExcessFileText = Place(new TStatic(this, IDC_MASS_EXCESS_FILE, ""), IDC_MASS_GROUP, 2, 1);
  Place(new TButton(this, IDC_MASS_EXCESS_BROWSE, "Browse"), IDC_MASS_GROUP, 2, 2);
  Place(new TGroupBox(this, IDC_ION_MASS_GROUP, "Ion mass"), page, 1, 0);
  ionMassBox = Place(new TCheckBox(this, IDC_ION_MASS,
                                   "Take into account electron binding energies for ion mass "
                                   "calculations  (Recommended)"),
                     IDC_ION_MASS_GROUP, 0, 0);

  Place(new TGroupBox(this, IDC_ISOMER_GROUP, "Isomer database"), page, 2, 0);
  isomerFileText = Place(new TStatic(this, IDC_ISOMER_FILE, ""), IDC_ISOMER_GROUP, 0, 0);
  Place(new TButton(this, IDC_ISOMER_BROWSE, "Browse"), IDC_ISOMER_GROUP, 0, 1);
  Place(new TGroupBox(this, IDC_USER_DATABASE_GROUP, "USER database"), page, 3, 0);
  userDatabaseText = Place(new TStatic(this, IDC_USER_DATABASE_FILE, ""), IDC_USER_DATABASE_GROUP, 0, 0);
  Place(new TButton(this, IDC_USER_DATABASE_BROWSE, "Browse"), IDC_USER_DATABASE_GROUP, 0, 1);
  SetCommandHandler(IDC_MASS_EXCESS_BROWSE, [this] { BrowseMassExcessFile(); });
  SetCommandHandler(IDC_ISOMER_BROWSE, [this] { BrowseIsomerDatabase(); });
  SetCommandHandler(IDC_USER_DATABASE_BROWSE, [this] { BrowseUserDatabase(); });

  // These are the controls whose state decides which other fields can be edited. If one of the
  // enabling conditions in EnableMethods comes to depend on another control, its id has to join
  // this list, or the fields would keep their old state after a click on it.
  for (int id : std::initializer_list<int>{IDC_CHARGE_MODEL, IDC_ENERGY_STRAGGLING, IDC_CHARGE_VALUE0, IDC_CHARGE_VALUE0 + 1,
                 IDC_CHARGE_VALUE0 + 2, IDC_MASS_WITH_DATABASE, IDC_MASS_CALCULATIONS})
    SetCommandHandler(id, [this] { EnableMethods(); });
  SetCommandHandler(IDC_STRAGGLING_HELP, [] { OpenHelpPage("models.md#energy-loss-and-straggling"); });
  SetCommandHandler(IDC_CHARGE_VALUE_HELP, [] { OpenHelpPage(kChargeValueHelpPage); });
  SetCommandHandler(IDC_LEON_HELP, [] { OpenHelpPage(kLeonHelpPage); });
  // The result of this sub-dialog is not used, so this handler itself sends no notification, in
  // contrast to the evaporation button below.
  SetCommandHandler(IDC_CHARGE_SUPPRESSION, [this] { RunChargeStatesSuppression(this); });
  // The evaporation settings change what every mechanism computes: on OK the main window
  // refreshes the mechanism and the set-up at once.
  SetCommandHandler(IDC_MECHANISM_APF, [this] {
    // The notification goes out at once and does not wait for OK in this dialog, so a later Cancel
    // here does not take it back. Leaving the sub-dialog any other way than by OK sends nothing.
    if (RunPrefragmentEvaporationSettings(this, false) == win::IDOK)
      notifier_.Notify({kCmMechanismChanged, kCmSetupChanged});
  });
}

// Copies the methods in force into the controls, the reverse of ReadMethods; a new form field
// needs a line in both. The controls must have been built, and files_ must exist, because
// ShowDatabaseFiles uses it without a test.
void TMechanismDlg::FillMethods() {
  const MechanismMethodsForm f = MechanismMethodsInForce();
  energyLossList->SetSelIndex(f.energyLoss);
  energyStragglingList->SetSelIndex(f.energyStraggling);
  angularStragglingList->SetSelIndex(f.angularStraggling);
  chargeStateList->SetSelIndex(f.chargeState);
  equilibriumThicknessList->SetSelIndex(f.equilibriumThickness);
  massDatabaseList->SetSelIndex(f.massDatabase);
  massFormulaList->SetSelIndex(f.massFormula);
  // A pair of radio buttons is one flag in the form. Both buttons are set, one with the negated
  // flag, so exactly one of them is marked whatever was marked before.
  gaussianRadio->SetChecked(f.gaussianShape);
  moyalRadio->SetChecked(!f.gaussianShape);
  integrationRadio->SetChecked(f.integration);
  tableRadio->SetChecked(!f.integration);
  // A stored 2 marks only "Auto". A value outside 0 to 2 would mark none of the three, and
  // ReadMethods would then return the form's initial value instead.
  for (int i = 0; i < 3; ++i) chargeValueRadios[static_cast<std::size_t>(i)]->SetChecked(i == f.chargeForEnergy);
  equilibriumRadio->SetChecked(f.alwaysEquilibrium);
  nonEquilibriumRadio->SetChecked(!f.alwaysEquilibrium);
  calculationsRadio->SetChecked(f.calculationsOnly);
  withDatabaseRadio->SetChecked(!f.calculationsOnly);
  optimisationBox->SetChecked(f.optimisation);
  ionMassBox->SetChecked(f.ionizationEnergy);
  slopeEdit->SetText(f.slope);
  freeMemberEdit->SetText(f.freeMember);
  autoEnergyEdit->SetText(f.energyAuto);
  leonWidthEdit->SetText(f.leonWidth);
  leonCorrectionEdit->SetText(f.leonCorrection);
  leonPowerEdit->SetText(f.leonPower);
  upperBoundaryEdit->SetText(f.upperBoundary);
  minZEdit->SetText(f.minZ);
  zMinusQEdit->SetText(f.zMinusQ);
  ShowDatabaseFiles();
  // The range-limited fields: digits and signs, checked on OK while enabled.
  const auto ranges = RangeLimitedFields(GlobalProjectile.GetZ());
  // The order has to match the one in which RangeLimitedFields returns its ranges, since limits
  // and fields are paired by index alone.
  const std::array<TEdit*, 3> rangeEdits{upperBoundaryEdit, minZEdit, zMinusQEdit};
  // The loop runs over the ranges and not over the fields, so there may be at most three ranges; a
  // fourth would index past the end of rangeEdits.
  for (std::size_t i = 0; i < ranges.size(); ++i)
    rangeEdits[i]->SetValidator(new TRangeValidator(ranges[i].low, ranges[i].high));
}

// Takes a snapshot of the controls and changes nothing, so EnableMethods and CheckMethods can call
// it freely. Numbers stay as the typed text, which may be empty or malformed at this point. The
// database file names are not part of the form; files_ holds them.
MechanismMethodsForm TMechanismDlg::ReadMethods() const {
  MechanismMethodsForm f;
  f.energyLoss = energyLossList->GetSelIndex();
  f.energyStraggling = energyStragglingList->GetSelIndex();
  f.angularStraggling = angularStragglingList->GetSelIndex();
  f.chargeState = chargeStateList->GetSelIndex();
  f.equilibriumThickness = equilibriumThicknessList->GetSelIndex();
  f.massDatabase = massDatabaseList->GetSelIndex();
  f.massFormula = massFormulaList->GetSelIndex();
  // Reading one button of a pair is enough, because the other is its opposite. The button read
  // must be the one that FillMethods sets with the plain flag, or the choice would flip with each
  // round through the dialog.
  f.gaussianShape = gaussianRadio->IsChecked();
  f.integration = integrationRadio->IsChecked();
  // With no button marked, chargeForEnergy keeps the value that a new form starts with.
  for (int i = 0; i < 3; ++i)
    if (chargeValueRadios[static_cast<std::size_t>(i)]->IsChecked()) f.chargeForEnergy = i;
  f.alwaysEquilibrium = equilibriumRadio->IsChecked();
  f.calculationsOnly = calculationsRadio->IsChecked();
  f.optimisation = optimisationBox->IsChecked();
  f.ionizationEnergy = ionMassBox->IsChecked();
  f.slope = slopeEdit->GetText();
  f.freeMember = freeMemberEdit->GetText();
  f.energyAuto = autoEnergyEdit->GetText();
  f.leonWidth = leonWidthEdit->GetText();
  f.leonCorrection = leonCorrectionEdit->GetText();
  f.leonPower = leonPowerEdit->GetText();
  f.upperBoundary = upperBoundaryEdit->GetText();
  f.minZ = minZEdit->GetText();
  f.zMinusQ = zMinusQEdit->GetText();
  return f;
}

// Derives the state of every dependent field from one fresh snapshot instead of from the control
// that was clicked, so the result does not depend on the order of the clicks.
void TMechanismDlg::EnableMethods() {
  // Clicks can be reported while the controls are still being filled. Until the dialog is ready
  // the snapshot would mix old and new values, so such calls are dropped.
  if (!ready_.IsReady()) return;
  const MechanismMethodsForm f = ReadMethods();
  for (TWindow* w : std::initializer_list<TWindow*>{leonWidthEdit, leonCorrectionEdit, leonPowerEdit})
    w->EnableWindow(LeonFieldsEnabled(f));
  // The two radio buttons and their two fields open and close together. The Z - Q field is not
  // among them: nothing here disables it, so CheckMethods checks it under any charge state model.
  for (TWindow* w : std::initializer_list<TWindow*>{equilibriumRadio, nonEquilibriumRadio, upperBoundaryEdit, minZEdit})
    w->EnableWindow(GlobalFieldsEnabled(f));
  slopeEdit->EnableWindow(StragglingCoefficientsEnabled(f));
  freeMemberEdit->EnableWindow(StragglingCoefficientsEnabled(f));
  autoEnergyEdit->EnableWindow(EnergyAutoEnabled(f));
  massDatabaseList->EnableWindow(MassDatabaseEnabled(f));
}

// Rewrites all three texts, whichever file has changed. files_ must not be null here.
void TMechanismDlg::ShowDatabaseFiles() {
  massExcessFileText->SetText(files_->ShownName(kMechanismMassExcessFile));
  isomerFileText->SetText(files_->ShownName(kMechanismIsomerDatabase));
  userDatabaseText->SetText(files_->ShownName(kMechanismUserDatabase));
}

// The shared way of the three Browse buttons; file is one of the kMechanism... constants. The
// texts are redrawn only if Browse reports true, and without files_ the click has no effect.
void TMechanismDlg::BrowseDatabaseFile(int file) {
  if (files_ && files_->Browse(file)) ShowDatabaseFiles();
}

void TMechanismDlg::BrowseMassExcessFile() { BrowseDatabaseFile(kMechanismMassExcessFile); }
void TMechanismDlg::BrowseIsomerDatabase() { BrowseDatabaseFile(kMechanismIsomerDatabase); }
void TMechanismDlg::BrowseUserDatabase() { BrowseDatabaseFile(kMechanismUserDatabase); }

// Tests the typed values and returns false at the first one that is wrong, with the focus on its
// field so that the user can correct it. The Leon coefficients come first and are tested even when
// their fields are disabled; the three range-limited fields follow.
bool TMechanismDlg::CheckMethods() {
  const MechanismMethodsForm f = ReadMethods();
  // The order is that of the index from FirstWrongLeonCoefficient: 0 is the width, 1 the
  // correction factor, 2 the power.
  const std::array<TEdit*, 3> leonEdits{leonWidthEdit, leonCorrectionEdit, leonPowerEdit};
  // A negative result means that all three coefficients are acceptable. With a result of 1, for
  // example, the message appears and the focus goes to the correction factor.
  if (const int wrong = FirstWrongLeonCoefficient(f); wrong >= 0) {
    MessageBox(kLeonCoefficientsMessage, kLeonCoefficientsCaption, win::MB_OK | win::MB_ICONINFORMATION);
    // A wrong value read from an options file must stay correctable under any model.
    for (TEdit* edit : leonEdits) edit->EnableWindow(true);
    // A disabled window cannot take the keyboard focus, so this has to come after the fields have
    // been enabled.
    leonEdits[static_cast<std::size_t>(wrong)]->SetFocus();
    return false;
  }
  // A disabled field is passed over, since the user could not correct it. An out-of-range UB
  // therefore blocks OK only while GlobalFieldsEnabled keeps that field open. The argument true
  // asks the validator to report the error itself, which is why no message is shown here.
  for (TEdit* edit : {upperBoundaryEdit, minZEdit, zMinusQEdit})
    if (edit->IsWindowEnabled() && !edit->IsValid(true)) {
      edit->SetFocus();
      return false;
    }
  return true;
}
