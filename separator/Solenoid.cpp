#include "separator/Solenoid.h"

#include <algorithm>
#include <cmath>

#include "physics/Kinematics.h"
#include "separator/Matrix.h"

namespace {

constexpr int kSize = OPTICAL_MATRIX::kSize;

// The pieces of the solenoid's matrix (coordinates x, x', y, y' in mm and mrad).
OPTICAL_MATRIX Drift(double L) {
  OPTICAL_MATRIX m;
  m[0][1] = m[2][3] = L;
  return m;
}

// The thin lens of a soft edge.
OPTICAL_MATRIX SoftEdgeLens(double k, double R) {
  OPTICAL_MATRIX m;
  m[1][0] = m[3][2] = k * k * R / 8.0;
  return m;
}

// The kick of the radial field at an edge (entrance sign +1, exit -1).
OPTICAL_MATRIX EdgeKick(double k, double edge) {
  OPTICAL_MATRIX m;
  m[1][2] = edge * k;
  m[3][0] = -edge * k;
  return m;
}

// The body: the momentum rotates by 2 k L about the axis.
OPTICAL_MATRIX Body(double k, double L) {
  if (k == 0) return Drift(L);
  const double C = std::cos(k * L), S = std::sin(k * L);
  OPTICAL_MATRIX m;
  m[0][1] = S * C / k;
  m[0][3] = S * S / k;
  m[1][1] = 2 * C * C - 1;
  m[1][3] = 2 * S * C;
  m[2][1] = -S * S / k;
  m[2][3] = S * C / k;
  m[3][1] = -2 * S * C;
  m[3][3] = 2 * C * C - 1;
  return m;
}

}  // namespace

double SolenoidElectrode::RadialField(double r, double z) const {
  if (z < startZ || z > endZ) return kOutsideLength;
  const double inner = std::max(innerRadius, 1e-10);
  const double outer = std::max(outerRadius, inner + 1e-10);
  if (!(r > inner && r < outer)) return kOutsideRadii;
  return (innerVoltage - outerVoltage) / std::log(outer / inner) / (r + 1e-10);
}

o_solenoid::o_solenoid() { UpdateGeometry(); }

void o_solenoid::Assign(const o_solenoid& other) {
  *this = other;
  UpdateGeometry();
}

double o_solenoid::GetCoilStart(bool absolute) const {
  return GetPosition(absolute) + std::max(FirstHalf - CoilLength / 2, 0.0);
}

// The coil keeps its length from its start, as its field does (AddField), also when the start
// is clipped to the entrance or the end lies past the exit.
double o_solenoid::GetCoilEnd(bool absolute) const { return GetCoilStart(absolute) + CoilLength; }

double o_solenoid::GetCoilEntranceBefore(bool absolute) const {
  return GetPosition(absolute) + std::max(FirstHalf - CoilLength / 2 - 0.001, 0.0);
}

double o_solenoid::GetCoilEntranceAfter(bool absolute) const {
  return GetPosition(absolute) + std::max(FirstHalf - CoilLength / 2 + 0.001, 0.0);
}

void o_solenoid::UpdateGeometry() {
  coilStart_ = GetCoilStart(true);
  if (!(electrode.length > 0)) electrode.length = 0.1;
  const double centre = FirstHalf + electrode.centreOffset;
  const double half = electrode.length / 2;
  electrode.startZ = position + std::max(centre - half, 0.0);
  electrode.endZ = position + std::min(centre + half, GetLength());
  CoilLength = std::max(CoilLength, 0.001);
  MAconstant = std::max(MAconstant, 1e-10);
  // Field at the centre of a current sheet over the sheet field: L / sqrt(R^2 + L^2 / 4).
  const double u = CoilLength / std::sqrt(EffRadius * EffRadius + CoilLength * CoilLength / 4);
  if (Sstate == 1) {
    sheetField_ = MAconstant * Current;
    BfieldMax = u * sheetField_;
  } else {
    sheetField_ = BfieldMax / u;
    Current = sheetField_ / MAconstant;
  }
}

// The field of a current sheet of radius R from z1 to z2 on the axis, expanded to third order
// in r: Bz = Bz0 - r^2 Bz0'' / 4, Br = -r Bz0' / 2 + r^3 Bz0''' / 16, with
// Bz0 = B0 (z1 / sqrt(R^2 + z1^2) - z2 / sqrt(R^2 + z2^2)) (distances from the coil ends).
void o_solenoid::AddField(double z, double r, double& Bz, double& Br, double sign) const {
  const double R = EffRadius;
  r = std::clamp(r, -R, R);
  const double z1 = z - coilStart_;
  const double z2 = z1 - CoilLength;
  const double v = R * R + z1 * z1;
  const double w = R * R + z2 * z2;
  const double g = sheetField_ * R * R;
  const double s = r / 2;
  Bz += sign * (sheetField_ * (z1 / std::sqrt(v) - z2 / std::sqrt(w)) -
                3 * g * s * s * (z2 / std::pow(w, 2.5) - z1 / std::pow(v, 2.5)));
  Br += sign *
        (-g * s * (1 / std::pow(v, 1.5) - 1 / std::pow(w, 1.5)) +
         1.5 * g * s * s * s *
             ((4 * z1 * z1 - R * R) / std::pow(v, 3.5) - (4 * z2 * z2 - R * R) / std::pow(w, 3.5)));
}

double o_solenoid::TransferMatrix(const Celement& ion, double E, int sign, bool soft,
                                  const MATRIX* initial, double length, bool update) {
  if (update) UpdateGeometry();
  const double total = GetLength();
  const double used = length >= 0 && length < total ? length : total;
  // The body covers the whole coil from its start, as the field of the coil does (AddField):
  // a coil longer than twice its first half starts at the entrance and keeps its length. Past
  // the exit of a solenoid shorter than that the body ends at the exit, never with a drift back.
  const double start = GetCoilStart(false);
  const double end = GetCoilEnd(false);
  const int q = ion.GetQ();
  const double brho = std::max(BrhoFromEnergy(std::max(E, 0.1), ion.GetIonMass(q), q), 1e-10);
  const double k = sign * std::max(BfieldMax, 1e-10) / (2 * brho);  // [1/m]

  if (initial != nullptr) {
    matrix_.Assign(*initial);
  } else {
    matrix_.Allocate(kSize, kSize, UnitsMillimetre);
  }
  auto then = [&](const OPTICAL_MATRIX& piece) {
    matrix_.Assign(MATRIX::Multiply(piece, matrix_));
  };
  auto entrance = [&] {
    if (soft) then(SoftEdgeLens(k, EffRadius));
    then(EdgeKick(k, +1.0));
  };
  if (used <= start) {
    then(Drift(used));
  } else if (used < end) {
    then(Drift(start));
    entrance();
    then(Body(k, used - start));
  } else {
    then(Drift(start));
    entrance();
    then(Body(k, end - start));
    then(EdgeKick(k, -1.0));
    if (soft) then(SoftEdgeLens(k, EffRadius));
    then(Drift(used - end));
  }
  return used;
}
