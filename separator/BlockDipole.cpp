#include "separator/BlockDipole.h"

#include <cmath>

#include "physics/Angles.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "settings/MechanismOptions.h"

BLOCK_D::BLOCK_D(int type, const char* name, BLOCK* after) : BLOCK_Optic(type, name, after) {
  SetQuadrupolesDrawn(2, 2);
  SetQuadsHidden(false, false);
  SetLength(12.0, true);
}

bool BLOCK_D::BendsNothing() const {
  constexpr double kNoBend = 0.001;  // angle [deg] and matrix elements
  const OPTICAL_MATRIX& m = OwnMatrix();
  const double elements[] = {m[0][1], m[2][3], m[0][5], m[2][5], m[1][5], m[3][5]};
  bool small = std::fabs(GetAngle()) < kNoBend;
  for (double element : elements) small = small && std::fabs(element) < kNoBend;
  return small;
}

int BLOCK_D::IonCharge(const Creglage& ion) const {
  if (MechanismOptions.chargeStateOption == 0) return ion.GetZ();
  return ion.GetStageCharge(GetSectionIndex());
}

double BLOCK_D::ReferenceMomentum(const Creglage& nuclide, double /*E*/, bool /*searchForward*/) {
  return MomentumFromBrho(brho_, IonCharge(nuclide));
}

double BLOCK_D::ReferenceMomentum2(const Creglage& nuclide, double E, bool searchForward) {
  return ReferenceMomentum(nuclide, E, searchForward);
}

double BLOCK_D::SelectedBeta(const Creglage& ion) {
  const int q = IonCharge(ion);
  return BetaFromBrho(brho_, ion.GetIonMass(q), q);
}

double BLOCK_D::SelectedGamma(const Creglage& ion) { return GammaFromBeta(SelectedBeta(ion)); }

void BLOCK_D::SetReferenceMomentum(double momentum) {
  // Always the section's charge state of the setting fragment, whatever the option.
  SetBrho(BrhoFromMomentum(momentum, SettingFragment.GetStageCharge(GetSectionIndex())));
}

void BLOCK_D::SetBrho(double brho) {
  brho_ = brho;
  UpdateField();
}

double BLOCK_D::UpdateField() {
  if (!(radius_ > 0)) radius_ = 2.0;
  field_ = brho_ / radius_;
  return field_;
}

double BLOCK_D::ArcLength() {
  const double arc = std::fabs(DegToRad(std::fabs(angle_)) * radius_);
  if (GetSEMethod() == 1) SetLength(arc, true);
  return arc;
}

void BLOCK_D::SetSEMethod(int method) {
  BLOCK_Optic::SetSEMethod(method);
  if (method == 1) ArcLength();
}

bool BLOCK_D::ComputeMatrix(bool onlyIfComputed) {
  if (onlyIfComputed && !IsMatrixComputed()) return false;
  ComputeDipoleMatrix(calculate2Order_);
  return true;
}

double BLOCK_D::SlitMomentumAcceptanceX() const {
  const double a = GetDispersion(0, true);
  if (a == 0) return 100.0;
  const double r = std::fabs(GetComponent(0).slit.GetWidth() / a);
  return r > 100.0 ? 100.0 : r;
}

double BLOCK_D::SlitMomentumAcceptanceY() const {
  const double a = GetDispersion(1, true);
  if (a == 0) return 100.0;
  const double r = std::fabs(GetComponent(1).slit.GetWidth() / a);
  return r > 100.0 ? 100.0 : r;
}
