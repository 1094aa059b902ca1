/*
 * Turns a charge state into the texts of the beam calibration cells. A charge outside 1 to the
 * projectile's Z yields the allowed range as text instead of a calculation.
 */
#include "tools/calculators/BeamCalibration.h"

#include <cstdlib>

#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "transport/SettingFragmentTuning.h"

namespace {

constexpr std::size_t kCellCharacters = 30;
const char* const kErrorText = "Error";

std::string RejectedCharge(int Z) { return FormatText("0<q<%d", Z); }

bool ChargeInRange(int q) { return q >= 1 && q <= GlobalProjectile.GetZ(); }

}  // namespace

int CalibrationCharge(const std::string& text) {
  // Text without a leading number gives 0, which ChargeInRange then rejects.
  return std::atoi(text.substr(0, kCellCharacters).c_str());
}

std::string BeamEnergyCalibrationText(int q) {
  if (!ChargeInRange(q)) return RejectedCharge(GlobalProjectile.GetZ());
  return FormatText("%.3f", BeamEnergyForFirstSectionBrho(q));
}

ThicknessCalibrationCells ThicknessCalibrationTexts(int q) {
  if (!ChargeInRange(q)) return {RejectedCharge(GlobalProjectile.GetZ()), kErrorText};
  const double t = TargetThicknessForFirstSectionBrho(q);
  if (t < 0) return {kErrorText, kErrorText};
  const double density = BlockLine.target ? BlockLine.target->GetMaterial().GetDensity() : 0.0;
  // Dividing mg/cm2 by g/cm3 and multiplying by 10 gives micron: 27 at density 2.7 is 100. Without
  // a positive density only this cell shows the error.
  return {FormatText("%.3f", t), density > 0 ? FormatText("%.3f", t / density * 10) : kErrorText};
}
