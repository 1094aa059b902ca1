// The reference momentum of the setting fragment at an optical block, and the dispersion
// operations through which the transport engine and the plots use the block's matrices.
#include "separator/BlockOptic.h"

#include <cmath>

#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "separator/BlockTypes.h"

namespace {

// Row of the position coordinate of a plane (0 x, 1 y) and the momentum column (0-based).
int PositionRow(int plane) { return plane == 0 ? 0 : 2; }
constexpr int kDelta = 5;

double AtLeastTiny(double value) { return std::fabs(value) < 1e-10 ? 1e-10 : value; }

}  // namespace

double BLOCK_Optic::ReferenceMomentumAtBlock() {
  switch (GetType()) {
    case kBlockDrift:
    case kBlockSolenoid:
    case kBlockRotate:
    case kBlockBuncher:
      // These take the momentum of the line at their place, not an override of their own.
      return BLOCK::ReferenceMomentum(SettingFragment, -1.0, false);
    default:
      SettingFragment.SetQFromDouble(SettingFragment.GetStageCharge(GetSectionIndex()));
      return ReferenceMomentum(SettingFragment, -1.0, false);
  }
}

void BLOCK_Optic::RemoveSlitsAndAcceptances() {
  for (int plane = 0; plane < 2; ++plane) {
    BLOCK_Component& component = GetComponent(plane);
    component.slit.TurnOff();
    component.slit.SetUseAperture(false);
    component.slit.SetShow(false);
    component.angularAcceptanceInUse = false;
  }
}

double BLOCK_Optic::SettingFragmentBrho() {
  const double p = ReferenceMomentumAtBlock();
  const int q = SettingFragment.GetZ() - GetZmQ();
  SettingFragment.SetQFromDouble(q);
  return BrhoFromMomentum(p, q);
}

double BLOCK_Optic::GetDispersion(int plane, bool cumulative) const {
  const OPTICAL_MATRIX& m = cumulative ? cumulativeMatrix_ : ownMatrix_;
  return m[PositionRow(plane)][kDelta];
}

void BLOCK_Optic::SetDispersion(int plane, bool cumulative, double value) {
  OPTICAL_MATRIX& m = cumulative ? cumulativeMatrix_ : ownMatrix_;
  m[PositionRow(plane)][kDelta] = value;
}

void BLOCK_Optic::EnsureDispersion(int plane, bool cumulative) {
  SetDispersion(plane, cumulative, AtLeastTiny(GetDispersion(plane, cumulative)));
}

double BLOCK_Optic::GetBrhoNonZero() { return AtLeastTiny(GetBrho()); }

double BLOCK_Optic::BrhoPerDispersion(int plane, bool cumulative) {
  EnsureDispersion(plane, cumulative);
  return GetBrho() / GetDispersion(plane, cumulative) * 0.01;
}

double BLOCK_Optic::ReferenceMomentumFor(const Creglage& ion, double p) {
  return p > 0 ? p : ReferenceMomentum(ion, -1.0, false);
}

double BLOCK_Optic::MomentumPerDispersion(int plane, bool cumulative, const Creglage& ion,
                                          double p) {
  EnsureDispersion(plane, cumulative);
  return ReferenceMomentumFor(ion, p) / GetDispersion(plane, cumulative) * 0.01;
}

double BLOCK_Optic::DispersionPerMomentum(int plane, bool cumulative, const Creglage& ion,
                                          double p) {
  const double D = GetDispersion(plane, cumulative);
  const double P = ReferenceMomentumFor(ion, p);
  if (std::fabs(D) < 1.1e-10 || std::fabs(P) < 1.1e-10) return 0.0;
  return D * 100.0 / P;
}

double BLOCK_Optic::OwnDispersionForIon(int plane, const Creglage& /*ion*/) {
  return stored_.ownDispersion[plane];
}

double BLOCK_Optic::PerMomentum(double dispersion, const Creglage& ion, double p) {
  const double D = AtLeastTiny(dispersion);
  const double P = ReferenceMomentumFor(ion, p);
  return std::fabs(P) > 0.1 ? D * 100.0 / P : 0.0;
}

double BLOCK_Optic::OwnDispersionPerMomentum(int plane, const Creglage& ion, double p) {
  return PerMomentum(OwnDispersionForIon(plane, ion), ion, p);
}

double BLOCK_Optic::OwnAngularDispersionPerMomentum(int plane, const Creglage& ion, double p) {
  return PerMomentum(stored_.ownAngularDispersion[plane], ion, p);
}

double BLOCK_Optic::TransferPosition(double position, double delta, int plane,
                                     const Creglage& ion) {
  const double D = OwnDispersionForIon(plane, ion);
  const double M = stored_.ownMagnification[plane];
  if (std::fabs(M) > 1e-10) return (position - delta * D) / M;
  const int i = PositionRow(plane);
  const BLOCK_Optic* previous = PreviousOpticalBlock();
  if (previous == nullptr || std::fabs(previous->cumulativeMatrix_[i][i]) <= 1e-10) return 0.0;
  const double x0 = (position - delta * previous->cumulativeMatrix_[i][kDelta]) /
                    previous->cumulativeMatrix_[i][i];
  return cumulativeMatrix_[i][i] * x0 + delta * cumulativeMatrix_[i][kDelta];
}
