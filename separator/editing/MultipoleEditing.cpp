/*
 * Rescales a drift's fields or voltage to a new rigidity, stores fit bounds and effective-length
 * choices, and converts between field and current for display. Each rescaling divides by the
 * rigidity stored in the drift and then replaces it, so the stored values and their rigidity must
 * change together.
 */
#include "separator/editing/MultipoleEditing.h"

#include <algorithm>

#include "physics/FormatText.h"
#include "separator/BlockDrift.h"

bool RescaleMultipoleFields(BLOCK_Drift& drift, double currentBrho) {
  const double fixed = drift.GetCorrespondBrho();
  if (fixed == 0.0) return false;
  // A fixed rigidity of 2.0 and a current one of 2.5 give 1.25, so a field of 4 kG becomes 5 kG.
  // Calling again with 2.5 gives ratio 1.
  const double ratio = currentBrho / fixed;
  drift.SetMagneticField(drift.GetMagneticField() * ratio);
  drift.SetSextupoleField(drift.GetSextupoleField() * ratio);
  drift.SetCorrespondBrho(currentBrho);
  return true;
}

bool RescaleQuadrupoleVoltage(BLOCK_Drift& drift, double currentErho) {
  const double fixed = drift.GetCorrespondErho();
  if (fixed == 0.0) return false;
  // The voltage scales linearly with the electric rigidity; the zero test above protects this
  // division.
  drift.SetVoltage(drift.GetVoltage() * currentErho / fixed);
  drift.SetCorrespondErho(currentErho);
  return true;
}

void StoreFitBounds(FitRange& range, double first, double second) {
  range.lower = std::min(first, second);
  range.upper = std::max(first, second);
}

void ApplyEffectiveLengthChoice(BLOCK_Drift& drift, int mode, double coefficient) {
  // In the other modes the stored coefficient is left as it was.
  if (mode == kEffectiveLengthCalc) drift.SetEffectiveLengthCoefficient(coefficient);
  drift.SetEffectiveLengthMode(mode);
}

std::string EffectiveLengthButtonText(const BLOCK_Drift& drift, bool electric) {
  static const char* const kMagnetic[] = {"Keep", "Manual", "Calc", "File"};
  static const char* const kElectric[] = {"keep", "manual", "calc", "file"};
  // Clamping keeps the index inside the four names: a mode of -1 reads as the first, 7 as the
  // last.
  const int mode = std::clamp(drift.GetEffectiveLengthMode(), 0, 3);
  std::string text = FormatText(electric ? "L_eff (effective length) \n mode: <%s>" : "L_eff (effective length) \n mode:  <%s>",
                                electric ? kElectric[mode] : kMagnetic[mode]);
  if (mode == kEffectiveLengthCalc) text += FormatText(" [c=%.2f]", drift.GetEffectiveLengthCoefficient());
  return text;
}

double CurrentOfField(const MagnetCalibrationTable& table, int state, double field) {
  // The column arguments run from field (1) to current (0); FieldOfCurrent swaps them.
  return state < 2 ? 0.0 : SignedCalibrationLookup(table, 1, 0, field);
}

double FieldOfCurrent(const MagnetCalibrationTable& table, int state, double current) {
  return state < 2 ? 0.0 : SignedCalibrationLookup(table, 0, 1, current);
}

std::string QuadrupoleCurrentText(const BLOCK_Drift& drift, const MagnetCalibrationTable& table, int state) {
  // The missing file is tested first, since CurrentOfField would otherwise give a plain 0 A.
  if (!drift.GetCalibrationFile()) return "no calibration file";
  return FormatText("%+.2f A", CurrentOfField(table, state, drift.GetMagneticField()));
}
