#pragma once
// What the multipole and electric-quadrupole editors of a drift do without windows: rescaling
// the pole-tip fields to a new rigidity, storing fit bounds, the effective-length modes, and the
// conversion between the quadrupole's pole-tip field [kG] and its magnet current [A] through
// the block's calibration table (column 0 current, column 1 field).

#include <array>
#include <string>

#include "separator/MagnetCalibrationFile.h"

class BLOCK_Drift;
struct FitRange;

// Multiplies both pole-tip fields by currentBrho / "CorrespondBrho" and takes currentBrho as
// the new fixed rigidity. A fixed rigidity of 0 gives no ratio: nothing changes, false.
bool RescaleMultipoleFields(BLOCK_Drift& drift, double currentBrho);
// The same for the electric quadrupole's voltage and its fixed electric rigidity [J/C].
bool RescaleQuadrupoleVoltage(BLOCK_Drift& drift, double currentErho);

// Stores two typed bounds in order: lower the smaller, upper the larger.
void StoreFitBounds(FitRange& range, double first, double second);

// The effective-length modes ("Leff_mode") as the effective-length dialog offers them.
struct EffectiveLengthModeChoice {
  const char* label;
  bool offered;  // mode 3 (from the calibration file) is not offered
};
inline constexpr std::array<EffectiveLengthModeChoice, 4> kEffectiveLengthModes{{
    {"Equal to Block Length (L)", true},
    {"Set manually by user", true},
    {"Calculated  :  Leff = L + a*coef", true},
    {"Obtained from calibration file Leff= f(B)", false},
}};
// Stores the chosen mode; the coefficient only in the calculated mode (2).
void ApplyEffectiveLengthChoice(BLOCK_Drift& drift, int mode, double coefficient);
// The caption of the effective-length button: "L_eff (effective length) \n mode:  <Keep>" and
// for the calculated mode " [c=0.70]" after it; the electric quadrupole's names are lower case
// with one blank before "<".
std::string EffectiveLengthButtonText(const BLOCK_Drift& drift, bool electric);

// The magnet current [A] of a pole-tip field [kG] and back, keeping the sign; 0 without a
// usable table (state below 2: none or a bad file).
double CurrentOfField(const MagnetCalibrationTable& table, int state, double field);
double FieldOfCurrent(const MagnetCalibrationTable& table, int state, double current);
// The multipole dialog's current line: "%+.2f A" of the quadrupole field's current, or
// "no calibration file" when the block names none.
std::string QuadrupoleCurrentText(const BLOCK_Drift& drift, const MagnetCalibrationTable& table, int state);
