#pragma once
// TUnitsConverterDlg ("Units converter"): one ion's kinematic quantity in every unit at once.
// The user gives the ion's mass [u] and charge [e] and one quantity; the dialog shows the
// kinetic energy per mass unit and in all, beta, gamma, momentum, magnetic and electric
// rigidity, all through the relativistic conversions of physics/Kinematics.h.

#include <array>
#include <optional>

#include "platform/owl/Dialog.h"

enum KinematicQuantity : int {
  kEnergyPerMassUnit,  // [MeV/u]
  kTotalEnergy,        // kinetic energy of the ion [MeV]
  kBeta,
  kGamma,
  kMomentum,           // [MeV/c]
  kBrho,               // [T m]
  kErho,               // [MV]
  kKinematicQuantityCount,
};

// The name and unit of each quantity as the dialog shows them.
const char* KinematicQuantityText(KinematicQuantity quantity);

// Every quantity of an ion of mass m [u] and charge Q [e] given one of them; none when the
// mass is not above 0 or the value is not one the quantity can take (beta outside (0, 1),
// gamma below 1, a negative energy or rigidity).
std::optional<std::array<double, kKinematicQuantityCount>> ConvertKinematics(KinematicQuantity given, double value,
                                                                             double m, double Q);

enum UnitsConverterIds {
  IDC_UC_MASS = 21490,
  IDC_UC_CHARGE = 21491,
  IDC_UC_QUANTITY = 21492,
  IDC_UC_VALUE = 21493,
  IDC_UC_FIRST_RESULT = 21500,  // one static per quantity
};

class TUnitsConverterDlg : public TDialog {
 public:
  explicit TUnitsConverterDlg(TWindow* parent);
  void SetupWindow() override;
  // Converts (the Convert button and Enter); the dialog stays open.
  void CmOk() override;
  std::string ResultText(KinematicQuantity quantity) const;

 private:
  TEdit* mass_;
  TEdit* charge_;
  TComboBox* quantity_;
  TEdit* value_;
  std::array<TStatic*, kKinematicQuantityCount> results_{};
};
