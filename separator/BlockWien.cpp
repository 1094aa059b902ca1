#include "separator/BlockWien.h"

#include <algorithm>
#include <cmath>

#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/Sections.h"

namespace {

// beta from E/B: 1 kV/m over 1 G is 1e7 m/s; c = 29.9792458 in those units.
constexpr double kBetaPerEOverB = 0.0333564095198152;
constexpr double kLightSpeed = 29.9792458;  // [1e7 m/s]
constexpr int kDelta = 5;

int PositionRow(int plane) { return plane == 0 ? 0 : 2; }

}  // namespace

BLOCK_Wien::BLOCK_Wien(const char* name, BLOCK* after) : BLOCK_Optic(kBlockWien, name, after) {
  SetLength(10.0, true);
  SetQuadrupolesDrawn(2, 2);
  SetLengthJustFilter(0.6);
  SetRemotePermission(0);
}

int BLOCK_Wien::SettingCharge() const { return SettingFragment.GetZ() - GetZmQ(); }

double BLOCK_Wien::SettingMass() const { return SettingFragment.GetIonMass(SettingCharge()); }

double BLOCK_Wien::SelectedBeta() {
  beta0_ = std::fabs(B_F) >= 1e-5 ? E_F * EB_LenEff / B_F * kBetaPerEOverB : 0.0;
  if (beta0_ > 1.0) beta0_ = 1.0;
  return beta0_;
}

double BLOCK_Wien::ReferenceMomentum(const Creglage& nuclide, double E, bool searchForward) {
  const double beta = SelectedBeta();
  if (beta > 0) return MomentumFromBeta(nuclide, beta, 0.0);
  BLOCK* previous = PrevActiveBlock(this);
  return previous != nullptr ? previous->ReferenceMomentum(nuclide, E, searchForward) : 0.0;
}

double BLOCK_Wien::GetBrho() {
  const double beta = SelectedBeta();
  if (beta == 1.0) return -777.0;
  if (!(beta > 0)) return 0.0;
  return BrhoFromBeta(beta, SettingMass(), SettingCharge());
}

void BLOCK_Wien::SetReferenceMomentum(double momentum) {
  SetSelectedVelocity(BetaFromMomentum(SettingFragment, momentum, 0.0));
}

void BLOCK_Wien::SaveTuning() {
  BLOCK_Optic::SaveTuning();
  SetSavedTuning({GetSavedBrho(), {E_F, B_F}});
}

void BLOCK_Wien::RestoreTuning() {
  E_F = GetSavedTuning().fields[0];
  B_F = GetSavedTuning().fields[1];
}

void BLOCK_Wien::SetSelectedVelocity(double beta) {
  switch (KeepB) {
    case 0:
      if (E_F < 0.01) E_F = 0.01;
      B_F = beta * E_F > 0 ? E_F * EB_LenEff / (beta * kLightSpeed) : 1e-5;
      break;
    case 1:
      if (B_F < 0.01) B_F = 0.01;
      E_F = beta * B_F * EB_LenEff > 0 ? beta * kLightSpeed * B_F / EB_LenEff : 0.0001;
      break;
    case 2: {
      // Without a velocity (a failed momentum) the fields below would be infinite.
      if (!(beta > 0)) break;
      const double brho = BrhoFromBeta(beta, SettingMass(), SettingCharge());
      if (DiC >= 1e-20) {
        // The dispersion DiC E / (beta0 Brho) is kept for the new velocity.
        const double D = UpdateDispersion();
        E_F = std::max(D / DiC * brho * beta, 0.001);
        B_F = E_F * EB_LenEff / (beta * kLightSpeed);
      } else {
        E_F = B_F = 0.0;
      }
      break;
    }
    default:
      break;
  }
}

double BLOCK_Wien::UpdateInverseRigidity() {
  double brho = GetBrho();
  if (brho == -777.0) brho = 0.0;
  const double a = beta0_ * brho;
  inverseRigidity_ = a > 0 ? 1.0 / a : 0.0;
  return inverseRigidity_;
}

void BLOCK_Wien::WriteDispersion(double D) {
  const int other = SelectionPla == 0 ? 1 : 0;
  OwnMatrix()[PositionRow(SelectionPla)][kDelta] = D;
  OwnMatrix()[PositionRow(other)][kDelta] = 0.0;
  cachedDispersion_ = D;
  cachedPlane_ = SelectionPla;
}

double BLOCK_Wien::Dispersion() { return UpdateInverseRigidity() * DiC * E_F; }

double BLOCK_Wien::UpdateDispersion() {
  const double D = Dispersion();
  if (D != cachedDispersion_ || SelectionPla != cachedPlane_) {
    WriteDispersion(D);
    RefreshSectionStartDiagonals(this);
  }
  return D;
}

double BLOCK_Wien::DispersionForIon(double m, double q, bool write) {
  const double beta = SelectedBeta();
  const double g = beta * BrhoFromBeta(beta, m, q);
  if (g < 1e-10) return 0.0;
  const double D = DiC * E_F / g;
  if (write) WriteDispersion(D);
  return D;
}

BLOCK_Wien::IonDispersion::IonDispersion(BLOCK_Wien& wien, double m, double q)
    : wien_(wien),
      elements_{wien.OwnMatrix()[PositionRow(0)][kDelta], wien.OwnMatrix()[PositionRow(1)][kDelta]},
      cachedDispersion_(wien.cachedDispersion_),
      cachedPlane_(wien.cachedPlane_) {
  wien.DispersionForIon(m, q, true);
}

BLOCK_Wien::IonDispersion::~IonDispersion() {
  wien_.OwnMatrix()[PositionRow(0)][kDelta] = elements_[0];
  wien_.OwnMatrix()[PositionRow(1)][kDelta] = elements_[1];
  wien_.cachedDispersion_ = cachedDispersion_;
  wien_.cachedPlane_ = cachedPlane_;
}

double BLOCK_Wien::OwnDispersionForIon(int plane, const Creglage& ion) {
  if (plane != SelectionPla) return BLOCK_Optic::OwnDispersionForIon(plane, ion);
  const int q = ion.GetStageCharge(GetSectionIndex());
  return DispersionForIon(ion.GetIonMass(q), q, false);
}

void BLOCK_Wien::SetSEMethod(int method) {
  BLOCK_Optic::SetSEMethod(method);
  if (method == 1) SetLengthJustFilter(1.0);
}

bool BLOCK_Wien::ComputeMatrix(bool request) {
  const double beta = SelectedBeta();
  if (std::fabs(B_F) < 1e-5 || !request || beta < 1e-5) return false;
  OPTICAL_MATRIX& R = OwnMatrix();
  R.SetUnits(UnitsCentimetre, FirstOrder, 0);
  DiC = WriteFilterElements(R, 0);
  return true;
}

std::optional<BLOCK_Wien::Transport> BLOCK_Wien::TransportMatrix() {
  const double beta = SelectedBeta();
  if (std::fabs(B_F) < 1e-5 || beta < 1e-5) return std::nullopt;
  Transport transport;
  transport.matrix.SetUnitCode(UnitsCentimetre);
  transport.coefficient = WriteFilterElements(transport.matrix, Bending);
  transport.matrix.SetUnits(UnitsMillimetre, FirstOrder, 0);
  return transport;
}

double BLOCK_Wien::WriteFilterElements(OPTICAL_MATRIX& R, int direction) {
  const double beta = beta0_;
  // Radius of the ion in the magnetic field alone, stretched by gamma.
  const double E = EnergyFromBeta(beta);
  SettingFragment.SetQFromDouble(SettingCharge());
  const double rigidity = RigidityFromEnergy(SettingFragment, E, 0.0);  // [GeV/c per charge]
  const double rho = 33.356 * rigidity / (B_F * 0.001);                 // [m], B in kG
  const double gamma = GammaFromBeta(beta);
  const double stretched = gamma * rho > 1e-5 ? gamma * rho : 1e-5;
  const double h = 1.0 / stretched;
  const double Leff = GetLength(false) * GetLengthJustFilter();
  const double th = h * Leff;
  const double C = std::cos(th), S = std::sin(th);
  const double sign = direction == 1 ? -1.0 : 1.0;
  const int p = PositionRow(SelectionPla);
  const int o = PositionRow(SelectionPla == 0 ? 1 : 0);
  // Lengths in cm, angles in mrad, delta in %.
  R[p][p] = C;
  R[p][p + 1] = S / h * 0.1;
  R[p][kDelta] = -sign * (1.0 - C) / (h * gamma);
  R[p + 1][p] = -h * S * 10.0;
  R[p + 1][p + 1] = C;
  R[p + 1][kDelta] = -sign * S / gamma * 10.0;
  R[o][o + 1] = 0.1 * Leff;
  return R[p][kDelta] / (beta * kLightSpeed * B_F / EB_LenEff) * GetBrho() * beta * 10.0;
}

bool BLOCK_Wien::DispersionCoefficientFromMatrix() {
  const double beta = SelectedBeta();
  if (std::fabs(B_F) < 1e-5 || beta < 1e-5) return false;
  OwnMatrix().SetUnits(UnitsCentimetre, FirstOrder, 0);
  const double R16 = OwnMatrix()[PositionRow(SelectionPla)][kDelta];
  DiC = R16 / (beta * kLightSpeed * B_F / EB_LenEff) * beta * GetBrho() * 10.0;
  cachedDispersion_ = R16;
  cachedPlane_ = SelectionPla;
  return true;
}

double BLOCK_Wien::EstimateDispersionCoefficient() {
  const double beta = SelectedBeta();
  if (beta < 1e-5) return 0.0;
  const double t = GetLengthJustFilter() * GetLength(false) / beta;  // [m over c]
  const int q = SettingCharge();
  const double m = SettingMass();
  // Transverse force per mass on an ion 1 % faster than beta0 (the magnetic force grows, the
  // electric one stays).
  const double F =
      (beta * kLightSpeed * 1.01 * B_F - E_F * EB_LenEff) * (-q) * 1.60217733e-19 * 1000.0 / m;
  const double b = beta * BrhoFromBeta(beta, m, q);
  const double r = t * 3.335640951981521;  // [ns]
  const double X = r * r * (F * 6.02214129011674e20 * 1e-9) * 0.5;
  const double u = b > 0 ? E_F / b : 0.0;
  const double v = X / std::max(u, 1e-10);
  return Bending == 1 ? -v : v;
}

double BLOCK_Wien::PositionOffset(double beta) {
  if (E_F * B_F * EB_LenEff == 0) return 0.0;
  SelectedBeta();
  const double d = beta0_ > 0 ? (beta - beta0_) / beta0_ * 100.0 : 0.0;
  return UpdateDispersion() * d;
}
