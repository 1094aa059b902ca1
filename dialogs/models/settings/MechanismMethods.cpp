/*
 * Carries the method choices from the settings in force into a form of codes and texts, and back
 * when the form is stored. Numbers cross as text: filling prints them with fixed decimals and
 * storing parses them again, so an untouched field still comes back rounded. Storing checks
 * nothing itself, so the Leon and range checks have to pass first. Between filling and storing,
 * the work is on the form alone and the settings stay as they are.
 */
#include "dialogs/models/settings/MechanismMethods.h"

#include "dialogs/models/settings/SettingsText.h"
#include "physics/LeonChargeStates.h"
#include "physics/MassTables.h"
#include "settings/MechanismOptions.h"
#include "settings/StragglingSettings.h"

namespace {

// Fields are read as the classic dialog read them: the first 11 characters.
constexpr std::size_t kReadCharacters = 11;

// Characters after the eleventh are ignored: "12345678.1234" counts as 12345678.12. The Leon check
// and the storing both read through here, so the value checked is the value stored.
double Number(const std::string& text) { return ReadLeadingNumber(text, kReadCharacters); }
int Integer(const std::string& text) { return static_cast<int>(ReadLeadingInteger(text, kReadCharacters)); }

}  // namespace

// The position of an entry is its stored code, because the selected index goes into the settings
// unchanged. Reordering or inserting entries, here or in the lists below, would give saved
// settings another meaning.
const std::vector<std::string>& EnergyLossEntries() {
  static const std::vector<std::string> entries{
      "0: Hubert tables (He based)", "1: Ziegler (H based, low energy)",
      "2: ATIMA 1.2 with LS theory (recommended for high energy)", "3: ATIMA 1.2 without LS correction"};
  return entries;
}

const std::vector<std::string>& EnergyStragglingEntries() {
  static const std::vector<std::string> entries{
      "0: Parametrisation (slope and free member below)", "1: ATIMA 1.2 (LS theory)",
      "2: No energy straggling (for debugging)"};
  return entries;
}

const std::vector<std::string>& AngularStragglingEntries() {
  static const std::vector<std::string> entries{
      "0: Parametrisation (default)", "1: Moliere theory as in ATIMA 1.2",
      "2: Highland (1975) formula", "3: No angular straggling (for debugging)"};
  return entries;
}

const std::vector<std::string>& ChargeStateEntries() {
  static const std::vector<std::string> entries{
      "0: Winger, modified (above 15 MeV/u)", "1: Leon, modified (above 5 MeV/u)",
      "2: Shima (below 5 MeV/u)", "3: GLOBAL above UB, Winger below 30 MeV/u, mixed between",
      "4: GLOBAL above UB, Leon below 30 MeV/u, mixed between", "5: Schiwietz (below 15 MeV/u)"};
  return entries;
}

// Each entry names what its code computes (the GLOBAL solver for 0, the capture and loss
// cross sections for 1).
const std::vector<std::string>& EquilibriumThicknessEntries() {
  static const std::vector<std::string> entries{"0: GLOBAL code", "1: Charge-changing cross sections"};
  return entries;
}

const std::vector<std::string>& MassDatabaseEntries() {
  static const std::vector<std::string> entries{"0: AME2020 (database)", "1: User's MassExcess File"};
  return entries;
}

const std::vector<std::string>& MassFormulaEntries() {
  static const std::vector<std::string> entries{"0: Liquid drop model (regular)", "1: Myers-Swiatecki",
                                                "2: LDM#1 + shell corrections"};
  return entries;
}

// Without a mass object the three mass fields keep the form's defaults: database plus
// calculations, database 0 and formula 0.
MechanismMethodsForm MechanismMethodsInForce() {
  const MechanismOptionsRecord& o = MechanismOptions;
  MechanismMethodsForm f;
  f.energyLoss = o.energyLossMethod;
  f.energyStraggling = o.energyStragglingModel;
  f.angularStraggling = o.angularStragglingMethod;
  f.chargeState = o.chargeStateFormula;
  f.equilibriumThickness = o.equilibriumThicknessMethod;
  if (GlobalMass) {
    f.calculationsOnly = GlobalMass->GetMassMethod() == kMassMethodCalculationOnly;
    f.massDatabase = GlobalMass->GetMassDataBase();
    f.massFormula = GlobalMass->GetMassFormula();
  }
  // Two-way choices keep only one comparison, so an unexpected code does not survive a round trip:
  // a shape code of 2 shows as not Gaussian and is stored as 1.
  f.gaussianShape = o.energyStragglingShape == 0;
  f.integration = o.energyStragglingMethod == 1;
  f.chargeForEnergy = o.useChargeForEnergy;
  f.alwaysEquilibrium = o.equilibriumMode == 0;
  f.optimisation = o.chargeStateOptimization == 1;
  f.ionizationEnergy = o.ionizationEnergy == 1;
  // Three decimals are all that survives: 1.23456 becomes "1.235", and OK stores 1.235.
  f.slope = FormattedNumber("%.3f", CoefStraggK1);
  f.freeMember = FormattedNumber("%.3f", CoefStraggK2);
  f.energyAuto = FormattedNumber("%.3f", o.energyValueForChargeAuto);
  f.leonWidth = FormattedNumber("%.3f", G_LeonD);
  f.leonCorrection = FormattedNumber("%.3f", G_LeonA);
  // The power needs six decimals because its lower limit is 0.00001. With three, an allowed
  // 0.00002 would show as 0.000 and fail the check at OK.
  f.leonPower = FormattedNumber("%.6f", G_LeonP);
  f.upperBoundary = FormattedNumber("%.3f", o.globalUpperBoundary);
  f.minZ = FormattedNumber("%d", o.globalMinZ);
  f.zMinusQ = FormattedNumber("%d", o.electronsAfterReaction);
  return f;
}

// Formula 4 mixes GLOBAL with Leon, so it opens both groups of fields; 1 opens Leon's alone and 3
// GLOBAL's alone.
bool LeonFieldsEnabled(const MechanismMethodsForm& form) { return form.chargeState == 1 || form.chargeState == 4; }
bool GlobalFieldsEnabled(const MechanismMethodsForm& form) { return form.chargeState == 3 || form.chargeState == 4; }
bool StragglingCoefficientsEnabled(const MechanismMethodsForm& form) { return form.energyStraggling == 0; }
bool EnergyAutoEnabled(const MechanismMethodsForm& form) { return form.chargeForEnergy == 2; }
bool MassDatabaseEnabled(const MechanismMethodsForm& form) { return !form.calculationsOnly; }

int FirstWrongLeonCoefficient(const MechanismMethodsForm& form) {
  const double width = Number(form.leonWidth);
  const double correction = Number(form.leonCorrection);
  const double power = Number(form.leonPower);
  // The lower limit is exclusive and the upper inclusive: a width of 0.1 is refused, 10 is
  // accepted. Testing the negated condition also refuses a value that is not a number.
  if (!(width > 0.1 && width <= 10)) return 0;
  if (!(correction > 0.1 && correction <= 10)) return 1;
  if (!(power > 0.00001 && power <= 10)) return 2;
  return -1;
}

// Each range carries a member pointer instead of a text, so one table serves whichever form is
// being checked. The last upper limit leaves the ion a charge of at least 1: Z = 36 allows 0 to 35
// electrons, Z = 1 only 0.
std::array<RangeLimitedField, 3> RangeLimitedFields(int projectileZ) {
  return {RangeLimitedField{&MechanismMethodsForm::upperBoundary, 35, 200},
          RangeLimitedField{&MechanismMethodsForm::minZ, 2, 200},
          RangeLimitedField{&MechanismMethodsForm::zMinusQ, 0, projectileZ - 1}};
}

void StoreMechanismMethods(const MechanismMethodsForm& f, MechanismDatabaseFiles& files) {
  MechanismOptionsRecord& o = MechanismOptions;
  G_LeonD = Number(f.leonWidth);
  G_LeonA = Number(f.leonCorrection);
  G_LeonP = Number(f.leonPower);
  CoefStraggK1 = Number(f.slope);
  CoefStraggK2 = Number(f.freeMember);
  o.chargeStateOptimization = f.optimisation ? 1 : 0;
  o.energyValueForChargeAuto = Number(f.energyAuto);
  o.globalMinZ = Integer(f.minZ);
  o.electronsAfterReaction = Integer(f.zMinusQ);
  o.chargeStateFormula = f.chargeState;
  o.energyLossMethod = f.energyLoss;
  o.energyStragglingModel = f.energyStraggling;
  o.angularStragglingMethod = f.angularStraggling;
  o.equilibriumThicknessMethod = f.equilibriumThickness;
  // The database code is passed on even for calculations only, so the user's selection is kept
  // while its list is disabled.
  files.StoreMasses(f.calculationsOnly ? kMassMethodCalculationOnly : kMassMethodDatabase, f.massDatabase,
                    f.massFormula);
  o.ionizationEnergy = f.ionizationEnergy ? 1 : 0;
  // Comes after the masses, the order that the database files object asks for.
  files.ReopenChangedDatabases();
  o.energyStragglingMethod = f.integration ? 1 : 0;
  o.energyStragglingShape = f.gaussianShape ? 0 : 1;
  o.useChargeForEnergy = f.chargeForEnergy;
  o.globalUpperBoundary = Number(f.upperBoundary);
  o.equilibriumMode = f.alwaysEquilibrium ? 0 : 1;
}
