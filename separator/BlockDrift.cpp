#include "separator/BlockDrift.h"

#include <algorithm>
#include <cmath>

#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"

namespace {

// Lower limits of the rigidities [T m] and [V] with which fields are rescaled.
constexpr double kMinimumBrho = 0.001;
constexpr double kMinimumErho = 0.01;

double AtLeastInMagnitude(double value, double limit) {
  return std::fabs(value) <= limit ? limit : value;
}

BLOCK_Drift* AsDrift(BLOCK* b) {
  return b != nullptr && b->GetType() == kBlockDrift ? dynamic_cast<BLOCK_Drift*>(b) : nullptr;
}

}  // namespace

BLOCK_Drift::BLOCK_Drift(const char* name, BLOCK* after) : BLOCK_Optic(kBlockDrift, name, after) {
  SetKind(kKindOptics);
  StoreSEMethod(1);
  SetCalculateAuto(1);
  SetRemotePermission(1);
  for (int plane = 0; plane < 2; ++plane) {
    BLOCK_Component& component = GetComponent(plane);
    component.slit.TurnOff();
    component.slit.SetShow(false);
    component.angularAcceptanceInUse = false;
  }
}

void BLOCK_Drift::SetSEMethod(int /*method*/) {}

void BLOCK_Drift::SetReferenceMomentum(double /*momentum*/) { ComputeMatrix(false); }

bool BLOCK_Drift::HasOwnMatrixSettings() const {
  return mode_ == kDriftBeamLine || mode_ == kDriftStandard;
}

void BLOCK_Drift::SetMode(int mode) {
  mode_ = mode;
  StoreSEMethod(mode == kDriftBeamLine ? 0 : 1);
  if (mode == kDriftStandard) SetRemotePermission(1);
  ComputeMatrix(false);
}

void BLOCK_Drift::SetShowLength(int show) { showLength_ = std::clamp(show, 0, kDriftLastShownQuantity); }

int BLOCK_Drift::UpdateSectionCharge() {
  const int Z = SettingFragment.GetZ();
  const auto* start = dynamic_cast<const BLOCK_Optic*>(FindSectionStart(this));
  SetZmQ(start != nullptr ? start->GetZmQ() : Z - SettingFragment.GetStageCharge(0));
  return Z - GetZmQ();
}

double BLOCK_Drift::GetBrho() {
  const double p = ReferenceMomentumAtBlock();
  return BrhoFromMomentum(p, UpdateSectionCharge());
}

double BLOCK_Drift::ElectricRigidity() {
  const double p = ReferenceMomentumAtBlock();
  const int q = UpdateSectionCharge();
  SettingFragment.SetQFromDouble(q);
  return ErhoFromMomentum(p, SettingFragment.GetIonMass(q), q);
}

bool BLOCK_Drift::ComputeMatrix(bool request) {
  if (GetCosyFile()) return false;  // the matrix stays as loaded
  const bool recompute = GetCalculateAuto() == 2 || (request && GetRemotePermission() == 1);
  switch (mode_) {
    case kDriftStandard: {
      ClearHighOrder();
      // Metres are mm/mrad in unit code 0.
      OwnMatrix().Allocate(OPTICAL_MATRIX::kSize, OPTICAL_MATRIX::kSize, UnitsMillimetre);
      UpdateEffectiveLength();
      OwnMatrix()[0][1] = OwnMatrix()[2][3] = lengthEffective_;
      return true;
    }
    case kDriftMagneticMultipole: {
      if (recompute) {
        correspondBrho_ = QuadSextMatrix();
        return true;
      }
      if (GetCalculateAuto() == 1) {
        // Keep the matrix: the fields follow the new rigidity.
        const double brho = AtLeastInMagnitude(GetBrho(), kMinimumBrho);
        correspondBrho_ = AtLeastInMagnitude(correspondBrho_, kMinimumBrho);
        magneticField_ *= brho / correspondBrho_;
        sextMagnField_ *= brho / correspondBrho_;
        correspondBrho_ = brho;
      }
      return false;
    }
    case kDriftElectricQuadrupole: {
      if (recompute) {
        correspondErho_ = EQuadMatrix();
        return true;
      }
      if (GetCalculateAuto() == 1) {
        const double erho = AtLeastInMagnitude(ElectricRigidity(), kMinimumErho);
        correspondErho_ = AtLeastInMagnitude(correspondErho_, kMinimumErho);
        voltage_ *= erho / correspondErho_;
        correspondErho_ = erho;
      }
      return false;
    }
    default:
      return false;  // a beam-line drift keeps the matrix its settings give
  }
}

int BLOCK_Drift::MultipoleKind() const {
  if (mode_ != kDriftMagneticMultipole) return -1;
  const bool quadrupole = lengthEffective_ > 0 && radius_ > 0 && magneticField_ != 0;
  const bool sextupole = lengthEffective_ > 0 && sextRad_ > 0 && sextMagnField_ != 0;
  if (quadrupole && sextupole) return 3;
  if (quadrupole) return 1;
  return sextupole ? 2 : 0;
}

double BLOCK_Drift::FringeRadius() const {
  if (mode_ != kDriftMagneticMultipole && mode_ != kDriftElectricQuadrupole) return 0.0;
  return MultipoleKind() == 2 ? sextRad_ : radius_;
}

bool BLOCK_Drift::UpdateEffectiveLength() {
  leffState_ = 0;
  const double length = GetLength(true);
  switch (mode_) {
    case kDriftBeamLine:
      lengthEffective_ = length;
      return false;
    case kDriftMagneticMultipole:
    case kDriftElectricQuadrupole:
      if (leffMode_ == kEffectiveLengthKeep) {
        if (lengthEffective_ == length) return false;
        lengthEffective_ = length;
        return true;
      }
      if (leffMode_ == kEffectiveLengthCalc) {
        // The fringe field reaches Leff_coef aperture radii [cm] beyond the block.
        const double g = length + leffCoef_ * FringeRadius() * 0.01;
        leffState_ = 1;
        if (g == lengthEffective_) return false;
        lengthEffective_ = g;
        return true;
      }
      return false;
    case kDriftStandard: {
      lengthEffective_ = length;
      if (BLOCK_Drift* before = AsDrift(PrevActiveBlock(this))) {
        const double e = before->EdgeShare();
        if (e != 0) {
          leffState_ = 2;
          lengthEffective_ -= e;
        }
      }
      if (BLOCK_Drift* after = AsDrift(NextActiveBlock(this))) {
        const double e = after->EdgeShare();
        if (e != 0) {
          leffState_ += 1;
          lengthEffective_ -= e;
        }
      }
      return false;
    }
    default:
      return false;
  }
}

double BLOCK_Drift::EdgeShare() {
  if (mode_ != kDriftMagneticMultipole && mode_ != kDriftElectricQuadrupole) return 0.0;
  if (leffMode_ != kEffectiveLengthCalc) return 0.0;
  UpdateEffectiveLength();
  return (lengthEffective_ - GetLength(true)) / 2.0;
}
