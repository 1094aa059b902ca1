#include "separator/BlockElecDipole.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "platform/win/MessageBox.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/DeflectorMatrix.h"
#include "separator/ElementMatrix.h"

namespace {

constexpr int kSize = OPTICAL_MATRIX::kSize;
constexpr double kSmallestGap = 0.0001;     // [m]
constexpr double kSmallestRadius = 0.0001;  // [m]

// The map of the deflector seen in the mirror x -> -x: elements with an odd number of
// horizontal coordinates among output and inputs change sign.
void Mirror(OPTICAL_MATRIX& R, SecondOrderMap& T) {
  auto parity = [](int index) { return index <= 1 ? -1.0 : 1.0; };
  for (int i = 0; i < kSize; ++i) {
    for (int j = 0; j < kSize; ++j) {
      R[i][j] *= parity(i) * parity(j);
      for (int k = 0; k <= j; ++k) T[i][j][k] *= parity(i) * parity(j) * parity(k);
    }
  }
}

// The map with the two transverse planes exchanged (x, x') <-> (y, y').
void SwapPlanes(OPTICAL_MATRIX& R, SecondOrderMap& T) {
  constexpr int kSwap[kSize] = {2, 3, 0, 1, 4, 5};
  const OPTICAL_MATRIX r(R);
  const SecondOrderMap t(T);
  for (int i = 0; i < kSize; ++i) {
    T[i].Zero();
    for (int j = 0; j < kSize; ++j) R[kSwap[i]][kSwap[j]] = r[i][j];
  }
  for (int i = 0; i < kSize; ++i) {
    for (int j = 0; j < kSize; ++j) {
      for (int k = 0; k <= j; ++k) {
        const int a = std::max(kSwap[j], kSwap[k]);
        const int b = std::min(kSwap[j], kSwap[k]);
        T[kSwap[i]][a][b] = t[i][j][k];
      }
    }
  }
}

// The bending angle brought into (-180, 180] degrees by whole turns (exactly, in one step
// whatever the angle).
double PrincipalAngle(double degrees) {
  const double principal = std::remainder(degrees, 360.0);
  return principal <= -180.0 ? principal + 360.0 : principal;
}

}  // namespace

BLOCK_ED::BLOCK_ED(const char* name, BLOCK* after) : BLOCK_D(kBlockElecDipole, name, after) {
  SetQuadrupolesDrawn(0, 0);
  SetCalculateAuto(0);
  SetCalculate2Order(0);
}

int BLOCK_ED::SettingCharge() const { return SettingFragment.GetZ() - GetZmQ(); }

double BLOCK_ED::UpdateField() {
  erho_ = E_F * GetRadius() * 1000.0;
  return erho_;
}

double BLOCK_ED::UpdateVoltage() {
  Voltage = std::max(gap, kSmallestGap) * E_F;
  return Voltage;
}

double BLOCK_ED::SetFieldFromVoltage() {
  E_F = Voltage / std::max(gap, kSmallestGap);
  return E_F;
}

double BLOCK_ED::SelectedBeta(const Creglage& ion) {
  const int q = ion.GetStageCharge(GetSectionIndex());
  if (q < 1) return 0.0;
  return BetaFromErho(UpdateField(), ion.GetIonMass(q), q);
}

double BLOCK_ED::RigidityFactor() {
  const double beta = SelectedBeta(SettingFragment);
  return 2.0 - beta * beta;
}

double BLOCK_ED::ReferenceMomentumInPlane(const Creglage& ion, double E, int plane,
                                          bool searchForward) {
  if (plane == Direction) {
    const int q = ion.GetStageCharge(GetSectionIndex());
    if (q < 1) return kNeutralIon;
    return MomentumFromErho(UpdateField(), ion.GetIonMass(q), q);
  }
  BLOCK* previous = PrevActiveBlock(this);
  return previous != nullptr ? previous->ReferenceMomentum(ion, E, searchForward) : 0.0;
}

double BLOCK_ED::ReferenceMomentum(const Creglage& nuclide, double E, bool searchForward) {
  return ReferenceMomentumInPlane(nuclide, E, Direction, searchForward);
}

double BLOCK_ED::ReferenceMomentum2(const Creglage& nuclide, double E, bool searchForward) {
  return ReferenceMomentumInPlane(nuclide, E, Direction, searchForward);
}

void BLOCK_ED::SetBrho(double brho) {
  const int q = SettingCharge();
  if (q < 1) {
    win::MessageBox(nullptr,
                    "The reference ion of the electrostatic dipole \"" + GetName() +
                        "\" has no charge (Z - Q = Z):\nan electric field does not bend it.\n"
                        "The dipole keeps its field.",
                    "Error!", win::MB_OK | win::MB_ICONERROR);
    return;
  }
  BLOCK_D::SetBrho(brho);
  erho_ = ErhoFromBrho(brho, SettingFragment.GetIonMass(q), q);
  E_F = erho_ / std::max(GetRadius(), kSmallestRadius) * 0.001;
  UpdateVoltage();
  if (GetCalculateAuto() == 1) {
    const double m = std::fabs(erho_) > 1e-5 ? erho_ : 1e-5;
    if (std::fabs(correspondErho_ / m - 1.0) >= 1e-5) ComputeMatrix(false);
  } else {
    UpdateRigidityMatrix();
  }
}

double BLOCK_ED::GetBrho() {
  const int q = SettingCharge();
  if (q < 1) return BLOCK_D::GetBrho();
  BLOCK_D::SetBrho(BrhoFromErho(UpdateField(), SettingFragment.GetIonMass(q), q));
  return BLOCK_D::GetBrho();
}

bool BLOCK_ED::ComputeMatrix(bool onlyIfComputed) {
  if (onlyIfComputed && !IsMatrixComputed()) return false;
  if (SettingFragment.GetStageCharge(GetSectionIndex()) < 1) return false;
  ComputeDeflectorMatrix();
  correspondErho_ = erho_;
  OwnMatrix().SetUnits(UnitsMillimetre, FirstOrder, 0);
  rigidityMatrix_.SetUnits(UnitsMillimetre, FirstOrder, 0);
  if (GetCalculate2Order() != 0) {
    for (int i = 0; i < kSize; ++i) OwnSecondOrder()[i].SetUnits(UnitsMillimetre, SecondOrder, i);
  }
  return true;
}

IdealElement BLOCK_ED::DeflectorElement() {
  // A shape the program does not know (a damaged set-up file) is taken as cylindrical.
  const bool knownShape = BendType == kElectrodesSpherical || BendType == kElectrodesToroidal;
  IdealElement element = IdealDeflector(GetRadius(), PrincipalAngle(GetAngle()), SelectedBeta(SettingFragment), TorRad,
                                        knownShape ? BendType : kElectrodesCylindrical);
  element.secondOrder = GetCalculate2Order();
  element.plane = Direction;
  return element;
}

void BLOCK_ED::ComputeDeflectorMatrix() {
  const int order = GetCalculate2Order();
  const double degrees = PrincipalAngle(GetAngle());
  const double w = RigidityFactor();
  const IdealElement element = DeflectorElement();
  OPTICAL_MATRIX& R = OwnMatrix();
  SecondOrderMap& T = OwnSecondOrder();
  // Built bending to positive x; a negative angle is its mirror image, a deflection in y the
  // same map with the planes exchanged.
  DeflectorMapSI(element, w, order, R, T);
  if (degrees < 0) Mirror(R, T);
  if (Direction == 1) SwapPlanes(R, T);
  ConvertToLineUnits(R, T);
  SetSecondOrder(order != 0);
  UpdateRigidityMatrix();
}

void BLOCK_ED::UpdateRigidityMatrix() {
  const double w = RigidityFactor();
  rigidityMatrix_.Assign(OwnMatrix());
  const int p = Direction == 1 ? 2 : 0;  // position row of the deflection plane
  rigidityMatrix_[p][5] /= w;
  rigidityMatrix_[p + 1][5] /= w;
  rigidityMatrix_[4][p] /= w;
  rigidityMatrix_[4][p + 1] /= w;
  rigidityMatrix_[4][5] /= w * w;
}

void BLOCK_ED::SetExtraMatrixUnits(int unit) { rigidityMatrix_.SetUnits(unit, FirstOrder, 0); }

void BLOCK_ED::RestoreOwnOptics(const OwnOptics& optics) {
  BLOCK_D::RestoreOwnOptics(optics);
  UpdateRigidityMatrix();
}
