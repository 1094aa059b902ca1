#include "separator/BlockWedge.h"

#include <algorithm>
#include <cmath>

#include "distributions/distribution.h"
#include "numerics/NoValue.h"

namespace {

constexpr double kRelativeThicknessError = 0.1;  // [%]

std::string FirstLine(const char* text) {
  if (text == nullptr) return {};
  const std::string full(text);
  return full.substr(0, full.find('\n'));
}

// The thickness along the beam [mg/cm2] of a copy of the material set to `micronAlongBeam`.
double AlongBeamMgCm2(const Compound& material, double micronAlongBeam) {
  Compound copy(material);
  copy.SetThicknessInUnit(micronAlongBeam, kMicronAlongBeam);
  return copy.GetThicknessInUnit(kMgCm2AlongBeam);
}

}  // namespace

BLOCK_Wedge::BLOCK_Wedge(const char* name, int Z, BLOCK* after)
    : BLOCK_Compound_CS(kBlockWedge, name, Z, after), ClassCalculateForBlock(this) {
  SetThicknessError(kRelativeThicknessError, 0);
}

BLOCK_Wedge::~BLOCK_Wedge() = default;

CurvedProfileBase* BLOCK_Wedge::ActiveProfile() const {
  if (profileMode_ == kWedgeCurved && HasCurvedProfileData()) return curved_.get();
  if (profileMode_ == kWedgeCustom && HasCustomShapeData()) return custom_.get();
  return nullptr;
}

double BLOCK_Wedge::GetThicknessAt(double x, double y) const {
  const double plain = GetThickness();
  if (GetReverseMode() == 1 && profileMode_ != kWedgeSlope) x = -x;
  const double position = (y != kNoValue && direction_ == 1) ? y : x;
  switch (profileMode_) {
    case kWedgeSlope:
      return SlopeThicknessAt(position, kNoValue);
    case kWedgeCurved:
    case kWedgeCustom: {
      const CurvedProfileBase* profile = ActiveProfile();
      if (profile == nullptr) return plain;
      // Outside the profile the thickness of its nearer end.
      const distribution& thickness = *profile->GetThicknessDistribution();
      const double inside = std::clamp(position, thickness.GetXLow(), thickness.GetXHigh());
      const double micron = thickness.ValueAtX(inside, 3);
      return micron != 0 ? AlongBeamMgCm2(GetMaterial(), micron) : 0.0;
    }
    default:
      return plain;
  }
}

double BLOCK_Wedge::SlopeThicknessAt(double x, double angle) const {
  if (angle == kNoValue) angle = GetShapeParameter();
  const double plain = GetThickness();
  if (plain == 0) return 0.0;
  // x millimetres of material along the beam, as mg/cm2.
  return plain + std::tan(angle / 1000.0) * AlongBeamMgCm2(GetMaterial(), 1000.0 * x);
}

double BLOCK_Wedge::GetShapeParameter() const {
  if (profileMode_ == kWedgeSlope) return slopeAngle_;
  const CurvedProfileBase* profile = ActiveProfile();
  return profile != nullptr ? profile->GetSlopeAngle() : 0.0;
}

void BLOCK_Wedge::SetThicknessInUnit(double value, int unit) {
  BLOCK_Compound_CS::SetThicknessInUnit(value, unit);
  if (CurvedProfileBase* profile = ActiveProfile()) {
    profile->SetThickness(GetThicknessInUnit(kMicronAlongBeam));
  }
}

const char* BLOCK_Wedge::GetProfileModeName() const {
  switch (profileMode_) {
    case kWedgeSlope:
      return "Wedge degrader";
    case kWedgeHomogeneous:
      return "Homogeneous";
    case kWedgeCurved:
      return "Curved profile";
    case kWedgeCustom:
      return "Custom shape";
    default:
      return "";
  }
}

void BLOCK_Wedge::SetCurvedFileName(const char* text) { profileFileName_ = FirstLine(text); }

void BLOCK_Wedge::SetCustomFileName(const char* text) { customFileName_ = FirstLine(text); }
