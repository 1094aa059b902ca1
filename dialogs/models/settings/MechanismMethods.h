#pragma once
// The methods of every transmission calculation as the production-mechanism dialog edits them
// (energy loss and straggling, charge states, masses): the form of the dialog's fields, filled
// from the settings, checked and stored by OK. Nothing is stored before OK.

#include <array>
#include <string>
#include <vector>

#include "dialogs/models/settings/MechanismDatabaseFiles.h"

struct MechanismMethodsForm {
  // List selections: the stored codes.
  int energyLoss = 0;
  int energyStraggling = 0;
  int angularStraggling = 0;
  int chargeState = 0;
  int equilibriumThickness = 0;
  int massDatabase = 0;
  int massFormula = 0;
  // Radio choices.
  bool gaussianShape = false;      // else the Moyal shape
  bool integration = false;        // else interpolation from the table
  int chargeForEnergy = 0;         // 0 middle point only, 1 all points, 2 auto below an energy
  bool alwaysEquilibrium = false;  // else non-equilibrium in thin materials
  bool calculationsOnly = false;   // masses: else database plus calculations
  // Check boxes.
  bool optimisation = false;
  bool ionizationEnergy = false;
  // Edit texts.
  std::string slope, freeMember, energyAuto;
  std::string leonWidth, leonCorrection, leonPower;
  std::string upperBoundary, minZ, zMinusQ;
};

// The entries of the lists, in code order.
const std::vector<std::string>& EnergyLossEntries();
const std::vector<std::string>& EnergyStragglingEntries();
const std::vector<std::string>& AngularStragglingEntries();
const std::vector<std::string>& ChargeStateEntries();
const std::vector<std::string>& EquilibriumThicknessEntries();
const std::vector<std::string>& MassDatabaseEntries();
const std::vector<std::string>& MassFormulaEntries();

MechanismMethodsForm MechanismMethodsInForce();

// Which fields take input.
bool LeonFieldsEnabled(const MechanismMethodsForm& form);
bool GlobalFieldsEnabled(const MechanismMethodsForm& form);
bool StragglingCoefficientsEnabled(const MechanismMethodsForm& form);
bool EnergyAutoEnabled(const MechanismMethodsForm& form);
bool MassDatabaseEnabled(const MechanismMethodsForm& form);

inline constexpr const char* kLeonCoefficientsMessage = "Coefficients for Leon's distribution are wrong!";
inline constexpr const char* kLeonCoefficientsCaption = "\"ORSO++\" -  Attention!";
// The Leon coefficients: 0.1 < width <= 10, 0.1 < correction <= 10, 1e-5 < power <= 10.
// -1 when all hold, else the index (0 width, 1 correction, 2 power) of the first that fails.
int FirstWrongLeonCoefficient(const MechanismMethodsForm& form);

// A whole-number field with its allowed range.
struct RangeLimitedField {
  std::string MechanismMethodsForm::*text;
  long low;
  long high;
};
// "UB = " 35 to 200, "Zfrag >=" 2 to 200, "Z - Q = " 0 to the projectile's Z minus 1.
std::array<RangeLimitedField, 3> RangeLimitedFields(int projectileZ);

// Stores every field (after the checks): Leon coefficients, straggling coefficients, the
// settings of the lists and radio buttons; the masses through the database files (a new mass
// object for another mass-excess file, else the codes applied), then the changed databases
// reopened.
void StoreMechanismMethods(const MechanismMethodsForm& form, MechanismDatabaseFiles& files);
