/*
 * Gathers what the wedge dialog needs from the line around one wedge. Construction saves the
 * wedge's angle settings, then sets the charge of the shared SettingFragment, because both
 * energies are taken from that fragment. ComputeAngleLimits works later, on the wedge's present
 * plane: it narrows an open interval by the neighbouring slits and turns the result into two slope
 * limits.
 */
#include "separator/WedgeEditCompanion.h"

#include <algorithm>
#include <cmath>

#include "numerics/NoValue.h"
#include "physics/Globals.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/LineAcceptance.h"

namespace {

constexpr double kOpenBound = 1000.0;  // [mm]

// Narrows the bounds by a slit in use.
void ApplySlit(const s_slit_one& slit, double& lower, double& upper) {
  if (!slit.GetUse()) return;
  lower = std::max(lower, slit.GetLeft());
  upper = std::min(upper, slit.GetRight());
}

}  // namespace

BLOCK_Wedge_Dlg::BLOCK_Wedge_Dlg(BLOCK_Wedge* wedge)
    : desiredProfile(wedge->GetDesiredProfile()),
      slopeAngle(wedge->GetSlopeAngle()),
      direction(wedge->GetDirection()),
      wedge_(wedge) {
  sectionStartBefore_ = FindSectionStart(wedge);
  nextSectionStart_ = FindNextSectionStart(wedge, false);
  opticalBlock_ = FindOpticalBlockBack(wedge);
  const int section = sectionStartBefore_ != nullptr ? sectionStartBefore_->GetSectionIndex() : 0;
  // Without a section start before the wedge, the charge of section 0 is used.
  SettingFragment.SetQFromDouble(SettingFragment.GetStageCharge(section));
  BLOCK* before = PrevActiveBlock(wedge);
  energyBefore_ = before != nullptr ? before->ReferenceEnergy(SettingFragment, -1.0, false) : 0.0;
  UpdateEnergyAfter();
}

BLOCK_Wedge_Dlg::~BLOCK_Wedge_Dlg() = default;

void BLOCK_Wedge_Dlg::UpdateEnergyAfter() {
  energyAfter_ = wedge_->ReferenceEnergy(SettingFragment, -1.0, false);
}

double BLOCK_Wedge_Dlg::ThicknessAt(double x, double angle) const {
  // The sentinel must be replaced before the zero test below, or -777 would be taken as a real
  // angle.
  if (angle == kNoValue) angle = wedge_->GetShapeParameter();
  if (!(wedge_->GetThickness() > 0)) return 0.0;
  if (sectionStartBefore_ != nullptr && angle != 0) return wedge_->SlopeThicknessAt(x, angle);
  return wedge_->GetThickness();
}

void BLOCK_Wedge_Dlg::ComputeAngleLimits() {
  lowerBound_ = -kOpenBound;
  upperBound_ = kOpenBound;
  // The plane the wedge has now: the dialogs change it before they ask for the limits.
  const int plane = wedge_->GetDirection();
  dispersion_ = GetDispersionBefore(wedge_, plane);
  const BLOCK* stripper = LineStripper();
  // Upstream, the first block with length still contributes its slit before the walk stops;
  // downstream, such a block ends the walk before its slit is read.
  for (const BLOCK* b = PrevActiveBlock(wedge_); b != nullptr; b = PrevActiveBlock(b)) {
    ApplySlit(b->GetComponent(plane).slit, lowerBound_, upperBound_);
    if (b == stripper || b->GetLength(false) > 0) break;
  }
  for (const BLOCK* b = NextActiveBlock(wedge_); b != nullptr; b = NextActiveBlock(b)) {
    if (b->GetLength(false) > 0) break;
    ApplySlit(b->GetComponent(plane).slit, lowerBound_, upperBound_);
  }
  // 90 % of the wedge's thickness over the distance from the axis to the opposite bound.
  const double t = wedge_->GetThicknessInUnit(kMicronAlongBeam) * 0.001;  // [mm]
  // The 0.01 mm floor keeps the quotient finite when a bound lies on the axis. A 1 mm wedge with
  // the upper bound at 50 mm gives -1000 * atan(0.9 / 50), about -18 mrad.
  negativeLimit_ = -1000.0 * std::atan(0.9 * t / std::max(std::fabs(upperBound_), 0.01));
  positiveLimit_ = 1000.0 * std::atan(0.9 * t / std::max(std::fabs(lowerBound_), 0.01));
  UpdateEnergyAfter();
}
