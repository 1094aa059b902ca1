#include "physics/Ctarget.h"

#include <cmath>

#include "physics/Angles.h"
#include "physics/Celement.h"
#include "physics/DefaultMaterialRecord.h"
#include "physics/ElementTables.h"
#include "physics/FormatText.h"
#include "physics/NumberText.h"

namespace {

constexpr double kMicronToMgCm2PerDensity = 0.1;  // 1 micron of 1 g/cm3 is 0.1 mg/cm2
constexpr double kSmallestPathFactor = 1e-4;      // floor of the secant and of its reciprocal

}  // namespace

Ctarget::Ctarget(double thickness, int unit) {
  const DefaultMaterialSettings& defaults = DefaultMaterialRecord;
  SetErrorAbsolute(defaults.errorMode == 1);
  errorValues_ = {defaults.relativeError, defaults.absoluteError};
  SetValueAt(kEnergyResolutionPercent, defaults.energyResolutionPercent);
  SetValueAt(kEnergyResolutionMeV, defaults.energyResolutionMeV);
  energyResolutionMode_ = defaults.energyResolutionMode;
  SetThicknessInUnit(thickness, unit);
  SetTimeResolution(defaults.timeResolution);
  SetXResolution(defaults.xResolution);
  SetYResolution(defaults.yResolution);
  SetSolid();
}

Ctarget::Ctarget(const Ctarget& other) : Ctarget(1.0, kMicron) { Assign(other); }

Ctarget& Ctarget::operator=(const Ctarget& other) {
  Assign(other);
  return *this;
}

void Ctarget::Assign(const Ctarget& other) {
  if (this == &other) return;
  flags_ = other.flags_;
  angle_ = other.angle_;
  SetDensity(other.density_);
  errorValues_ = other.errorValues_;
  // The thickness before the error: an absolute error is checked against the new thickness.
  SetThicknessInUnit(other.GetThickness(), other.GetUnit());
  SetThicknessError(other.GetThicknessError(), other.GetErrorMode());
  SetValueAt(kEnergyResolutionPercent, other.GetValueAt(kEnergyResolutionPercent));
  SetValueAt(kEnergyResolutionMeV, other.GetValueAt(kEnergyResolutionMeV));
  energyResolutionMode_ = other.energyResolutionMode_;
  SetTimeResolution(other.GetTimeResolution());
  SetXResolution(other.GetXResolution());
  SetYResolution(other.GetYResolution());
}

void Ctarget::SetThicknessInUnit(double value, int unit) {
  if (!(density_ > 0.0)) density_ = 1.0;
  const double arealPerLength = density_ * kMicronToMgCm2PerDensity;
  const int u = static_cast<int>(UnitIndex(unit));
  SetUnit(u);
  thickness_[static_cast<std::size_t>(u)] = value;

  // Path-length factor of the tilted layer (along the beam / perpendicular) and its reciprocal.
  double secant = SecantDeg(angle_);
  if (secant < kSmallestPathFactor) secant = kSmallestPathFactor;
  double cosine = 1.0 / secant;
  if (cosine < kSmallestPathFactor) cosine = kSmallestPathFactor;

  double perpendicularMicron = value;
  if (u & kUnitThousandfoldBit) perpendicularMicron *= 1000.0;
  if (u & kUnitAlongBeamBit) perpendicularMicron *= cosine;
  if (u & kUnitArealBit) perpendicularMicron /= arealPerLength;

  // Every other unit from index 0, each from the values already derived.
  const auto derive = [&](int index, double v) {
    if (index != u) thickness_[static_cast<std::size_t>(index)] = v;
  };
  derive(kMicron, perpendicularMicron);
  derive(kMgCm2, thickness_[kMicron] * arealPerLength);
  derive(kMicronAlongBeam, thickness_[kMicron] * secant);
  derive(kMgCm2AlongBeam, thickness_[kMgCm2] * secant);
  for (int i = kMillimetre; i < kThicknessUnitCount; ++i) {
    derive(i, thickness_[static_cast<std::size_t>(i - kMillimetre)] * 0.001);
  }
  UpdateThicknessErrors();
}

void Ctarget::SetUnit(int unit) {
  flags_ = (flags_ & ~kLayerUnitMask) | (static_cast<std::uint32_t>(unit) & kLayerUnitMask);
}

void Ctarget::SetDensity(double density) {
  density_ = density > 0.0 ? density : 1.0;
  RecomputeThickness();
}

void Ctarget::SetAngle(double degrees) {
  angle_ = degrees;
  RecomputeThickness();
}

void Ctarget::SetErrorAbsolute(bool on) {
  if (on) {
    SetFlag(kLayerAbsoluteError);
  } else {
    ClearFlag(kLayerAbsoluteError);
  }
}

void Ctarget::SetThicknessError(double value, int mode) {
  SetErrorAbsolute(mode == 1);
  errorValues_[static_cast<std::size_t>(GetErrorMode())] = value;
  UpdateThicknessErrors();
}

void Ctarget::UpdateThicknessErrors() {
  double percent = errorValues_[0];
  if (IsErrorAbsolute()) {
    const double absolute = errorValues_[1];
    const double micron = thickness_[kMicron];
    percent = std::fabs(micron) >= absolute && absolute >= 0.0 && micron > 1e-20
                  ? absolute / std::fabs(micron) * 100.0
                  : 0.1;
  }
  if (percent > 100.0 || percent < 0.0) percent = 1.0;
  // The values typed for both modes stay as they are; only the errors in use follow.
  for (std::size_t i = 0; i < thicknessError_.size(); ++i) {
    thicknessError_[i] = std::fabs(percent * thickness_[i] * 0.01);
  }
}

void Ctarget::SetValueAt(int index, double value) {
  if (index < 0 || index >= static_cast<int>(resolution_.size())) return;
  resolution_[static_cast<std::size_t>(index)] = value > 0.0 ? value : 0.0;
}

double Ctarget::GetValueAt(int index) const {
  if (index < 0 || index >= static_cast<int>(resolution_.size())) return 0.0;
  return resolution_[static_cast<std::size_t>(index)];
}

double Ctarget::GetEnergyResolution() const {
  return energyResolutionMode_ == 0 ? resolution_[kEnergyResolutionPercent]
                                    : resolution_[kEnergyResolutionMeV];
}

void Ctarget::SetTimeResolution(double ns) {
  if (ns >= 0.0) resolution_[kTimeResolution] = ns;
}

void Ctarget::SetXResolution(double mm) {
  if (mm >= 0.0) resolution_[kXResolution] = mm;
}

void Ctarget::SetYResolution(double mm) {
  if (mm >= 0.0) resolution_[kYResolution] = mm;
}

std::string Ctarget::GetUnitName(int form, int unit) const {
  if (unit < 0) unit = GetUnit();
  const int name = ((unit & kUnitArealBit) ? 1 : 0) + ((unit & kUnitThousandfoldBit) ? 2 : 0);
  static const char* const kPlotNames[] = {"\u00b5m", "mg/cm$2$", "mm", "g/cm$2$"};
  static const char* const kTextNames[] = {"micron", "mg/cm2", "mm", "g/cm2"};
  return form == 1 ? kPlotNames[name] : kTextNames[name];
}

std::string Ctarget::FormatThickness(int form, int unit) const {
  if (unit < 0) unit = GetUnit();
  const double value = GetThicknessInUnit(unit | kUnitAlongBeamBit);
  const char* format = value > 100000.0 ? "%.1g"
                       : value > 1000.0 ? "%.1f"
                       : value > 0.1    ? "%.2f"
                       : value > 0.0    ? "%.2e"
                                        : "%f";
  std::string text = FormatText(format, value);
  TrimNumberText(text);
  return text + " " + GetUnitName(form, unit);
}

double Ctarget::GetElementDensity(const Celement& element, int gas) {
  return ElementDensity(element.GetZ(), gas != 0);
}
