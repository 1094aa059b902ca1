/*
 * Carries one ray through one block as a vector of six coordinates and tests it against the
 * block's limits. TransportThroughOptics builds the vector from the record, applies the
 * first-order matrix and then the higher-order terms, and writes position, path, time and
 * direction back into the record. The map helpers run in a fixed order, because the first-order
 * step assigns the output and the later ones add to it. The checks change nothing in the record
 * and report failure by a negative code, which the tracer turns into a loss; IsInsideBore answers
 * with a bool.
 */
#include "montecarlo/RayOptics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "montecarlo/MC_TransPlot.h"
#include "montecarlo/MonteCarloSettings.h"
#include "physics/Kinematics.h"
#include "separator/BlockElecDipole.h"
#include "separator/BlockOptic.h"
#include "separator/BlockShift.h"
#include "separator/BlockSolenoid.h"
#include "separator/BlockWien.h"
#include "separator/SlitOne.h"
#include "separator/TransferMap.h"

namespace {

using Phase = std::array<double, 6>;  // x [mm], x' [mrad], y [mm], y' [mrad], l [mm], dP/P [%]

// A map kept in centimetres takes and gives the lengths x, y and l in cm: the ray's lengths
// are scaled into the map's unit and the map's length outputs back to mm.
constexpr std::array<bool, 6> kIsLength = {true, false, true, false, true, false};

// Example: with a factor of 0.1 an x of 5 mm enters the map as 0.5, and an output of 0.5 is
// divided by 0.1 to give 5 mm again. Angles and dP/P pass unscaled.
double LengthUnitFactor(const MATRIX& map) { return map.GetUnits() == UnitsCentimetre ? 0.1 : 1.0; }

Phase InMapUnits(const Phase& in, double f) {
  Phase x = in;
  if (f != 1.0)
    for (std::size_t i = 0; i < x.size(); ++i)
      if (kIsLength[i]) x[i] *= f;
  return x;
}

double FromMapUnits(std::size_t i, double value, double f) {
  return kIsLength[i] && f != 1.0 ? value / f : value;
}

// Overwrites all six values of out, so it must run before the functions that add to them.
void ApplyFirstOrder(const OPTICAL_MATRIX& R, const Phase& in, Phase& out) {
  const double f = LengthUnitFactor(R);
  Phase scaled;
  // The scaled copy is made only for a centimetre map; it is declared outside the expression so
  // that the reference stays valid through the loop.
  const Phase& x = f == 1.0 ? in : (scaled = InMapUnits(in, f));
  for (int i = 0; i < 6; ++i) {
    const double* row = R[i];
    double sum = 0.0;
    for (int j = 0; j < 6; ++j) sum += row[j] * x[static_cast<std::size_t>(j)];
    out[static_cast<std::size_t>(i)] = FromMapUnits(static_cast<std::size_t>(i), sum, f);
  }
}

void AddSecondOrder(const SecondOrderMap& T, const Phase& in, Phase& out) {
  for (int i = 0; i < 6; ++i) {
    const OPTICAL_MATRIX& Ti = T[static_cast<std::size_t>(i)];
    // The unit is read for each of the six matrices, so they need not share one.
    const double f = LengthUnitFactor(Ti);
    const Phase x = InMapUnits(in, f);
    double sum = 0.0;
    for (int j = 0; j < 6; ++j) {
      const double* row = Ti[j];
      // Only the lower triangle is read, so each pair counts once: the x·x' term is row 1, column
      // 0, and its coefficient must hold the whole mixed contribution.
      for (int k = 0; k <= j; ++k)
        sum += row[k] * x[static_cast<std::size_t>(j)] * x[static_cast<std::size_t>(k)];
    }
    out[static_cast<std::size_t>(i)] += FromMapUnits(static_cast<std::size_t>(i), sum, f);
  }
}

// Takes the ray in mm, mrad and % without unit scaling, so the coefficients must be in those
// units. Output index and factors are used as indices into the six coordinates.
void AddHighOrder(const HighOrderList& terms, const Phase& in, Phase& out, int maxOrder) {
  for (const HighOrderElement& term : terms) {
    // Orders below 3 are left to the two matrix steps; adding them here would count them twice.
    if (term.order < 3 || term.order > maxOrder || term.index < 0) continue;
    double product = term.coefficient;
    for (int f = 0; f < term.order; ++f) product *= in[static_cast<std::size_t>(term.factors[static_cast<std::size_t>(f)])];
    out[static_cast<std::size_t>(term.index)] += product;
  }
}

// dP/P [%] of the ray for the block's map: for an electrostatic dipole half the relative
// deviation of the electric rigidity (at the section's charge) from the block's field value.
double MomentumDeviationPercent(MC_TransPlot& r, BLOCK* block) {
  if (block->GetType() == kBlockShift) return 0.0;
  if (block->GetType() == kBlockElecDipole) {
    auto* deflector = static_cast<BLOCK_ED*>(block);
    // A charge of at least 1 keeps the rigidity's division by charge finite.
    const int qs = std::max(r.nucleus.GetStageCharge(r.sectionIndex), 1);
    const double erho = ErhoFromEnergy(r.E, r.nucleus.GetIonMass(qs), qs);
    const double erho0 = std::max(deflector->UpdateField(), 1e-5);
    // Electric rigidity goes as momentum times velocity, so at low speed it changes by twice the
    // momentum's share: a rigidity 2 % too high gives 1 %.
    return (erho - erho0) / erho0 * 100.0 * 0.5;
  }
  const double p = r.Momentum();
  const double p0 = r.ReferenceMomentumAt(block);
  return (p - p0) / p0 * 100.0;
}

// The first-order matrix the ray goes through: a solenoid's for this ion (Z, N, q, E), computed
// by the solenoid's model without touching the block's own matrix; every other block's own.
const OPTICAL_MATRIX& MatrixForRay(const MC_TransPlot& r, BLOCK_Optic& optic) {
  if (optic.GetType() != kBlockSolenoid) return optic.OwnMatrix();
  auto& solenoid = static_cast<BLOCK_Sol&>(optic);
  const Cproj ion(r.nucleus.GetZ(), r.nucleus.GetN(), r.q, r.E, 1000.0, kIntensityEnA);
  solenoid.Model().TransferMatrix(ion, r.E, solenoid.Direction, solenoid.UseSoftCorrections != 0,
                                  nullptr, -1.0, false);
  // This matrix belongs to the solenoid's model, so it must be used before the model is run for
  // another ion.
  return solenoid.Model().GetMatrix();
}

}  // namespace

int TransportThroughOptics(MC_TransPlot& r, BLOCK* block) {
  BLOCK_Optic* optic = r.OpticOf(block);
  const double speed = r.Speed();
  // The length coordinate starts at 0, so out[4] is only the difference in path gained in this
  // block.
  const Phase in = {r.position.x, r.AngleOf(0), r.position.y, r.AngleOf(1),
                    0.0, MomentumDeviationPercent(r, block)};
  Phase out;
  if (optic != nullptr) {
    {
      // A Wien filter disperses the product by its own mass and charge (at least 1) while the
      // ray crosses it; the filter is left as it was.
      std::optional<BLOCK_Wien::IonDispersion> dispersion;
      if (optic->GetType() == kBlockWien) {
        const int q = std::max(r.q, 1);
        dispersion.emplace(static_cast<BLOCK_Wien&>(*optic), r.nucleus.GetIonMass(q), q);
      }
      ApplyFirstOrder(MatrixForRay(r, *optic), in, out);
    }
    // Order 2 adds the second-order matrices alone; order 4, for example, adds them and the listed
    // terms of orders 3 and 4.
    const int order = MonteCarloOptions.highOrder;
    if (order >= 2) AddSecondOrder(optic->OwnSecondOrder(), in, out);
    if (order >= 3) AddHighOrder(optic->GetHighOrderList(), in, out, order);
  } else {
    out = in;  // a block without a map keeps the ray
  }
  if (block->GetType() == kBlockShift) {
    const auto* shift = static_cast<const BLOCK_Shift*>(block);
    // The first four coordinates are re-expressed in the shifted frame, hence the minus: a shift
    // of 2 mm turns x = 5 into 3.
    for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] -= shift->Shift()[i][0];
  }
  // The length is in m and out[4] in mm; a positive l shortens the path, so 2 m with l = 5 mm
  // gives 1.995 m.
  const double path = block->GetLength(false) - 0.001 * out[4];
  r.position.x = out[0];
  r.position.y = out[2];
  r.position.z += path;
  // Guards the division below. The position has already moved by then, but time, path length and
  // direction have not.
  if (speed < 1e-10) return -60;
  r.timeOfFlight += path / speed;
  r.pathLength += path;
  // The limit stays below 90 degrees (about 1571 mrad), so the ray still points forward however
  // large the map's output is.
  const double xAngle = std::clamp(out[1], -kLargestRayAngle_mrad, kLargestRayAngle_mrad);
  const double yAngle = std::clamp(out[3], -kLargestRayAngle_mrad, kLargestRayAngle_mrad);
  r.SetDirection(xAngle, yAngle, speed);
  return 1;
}

int CheckAperture(const MC_TransPlot& r, const BLOCK* block) {
  const s_slit_one& sx = block->GetComponentX().slit;
  const s_slit_one& sy = block->GetComponentY().slit;
  const double x = r.position.x;
  const double y = r.position.y;
  if (block->GetSlits().SlitsShape == kShapeEllipse) {
    // With just one of the two slits in use no ellipse is defined, and the straight-edge tests
    // below decide on that axis.
    if (!sx.GetUse() && !sy.GetUse()) return 1;
    if (sx.GetUse() && sy.GetUse()) {
      const double hx = sx.GetHalfWidth();
      const double hy = sy.GetHalfWidth();
      if (hx < 1e-5 || hy < 1e-5) return -105;
      const double u = (x - sx.GetCentre()) / hx;
      const double v = (y - sy.GetCentre()) / hy;
      // With both half-widths 5 mm, a ray 4 mm off centre in x and y gives 0.64 + 0.64 = 1.28 and
      // is lost, though a rectangle would pass it.
      return u * u + v * v > 1.0 ? -3 : 1;
    }
  }
  if (sx.GetUse() && (x < sx.GetLeft() || x > sx.GetRight())) return -1;
  if (sy.GetUse() && (y < sy.GetLeft() || y > sy.GetRight())) return -2;
  return 1;
}

int CheckAngularAcceptance(const MC_TransPlot& r, const BLOCK* block) {
  const BLOCK_Component& cx = block->GetComponentX();
  const BLOCK_Component& cy = block->GetComponentY();
  if ((!cx.angularAcceptanceInUse && !cy.angularAcceptanceInUse) ||
      MonteCarloOptions.angularAcceptance == 0)
    return 1;
  const double xAngle = r.AngleOf(0);
  const double yAngle = r.AngleOf(1);
  // An axis without acceptance keeps this huge half-width, so its term in the ellipse sum
  // practically vanishes.
  double ax = 1e10;
  double ay = 1e10;
  if (cx.angularAcceptanceInUse) {
    if (std::fabs(xAngle) > cx.angularAcceptance) return -1;
    ax = cx.angularAcceptance;
  }
  if (cy.angularAcceptanceInUse) {
    if (std::fabs(yAngle) > cy.angularAcceptance) return -2;
    ay = cy.angularAcceptance;
  }
  const auto* optic = dynamic_cast<const BLOCK_Optic*>(block);
  if (optic == nullptr || optic->GetAngAcceptanceShape() != kShapeEllipse) return 1;
  // An acceptance of 0 lets an angle of exactly 0 past the tests above; this stops the division by
  // zero.
  if (ax < 1e-20 || ay < 1e-20) return -3;
  const double u = xAngle / ax;
  const double v = yAngle / ay;
  return u * u + v * v > 1.0 ? -4 : 2;
}

bool IsInsideBore(const BLOCK* block, double x, double y) {
  if (!block->HasOptics()) return true;
  const s_slit_one& sx = block->GetComponentX().slit;
  const s_slit_one& sy = block->GetComponentY().slit;
  if (block->GetSlits().ApertureShape == kShapeEllipse && sx.GetUseAperture() && sy.GetUseAperture()) {
    // The bore may lie off axis: limits of -10 and 30 give a half-width of 20 around a centre of
    // 10.
    const double hx = (sx.GetRightLimit() - sx.GetLeftLimit()) / 2.0;
    const double hy = (sy.GetRightLimit() - sy.GetLeftLimit()) / 2.0;
    if (hx < 1e-5 || hy < 1e-5) return false;
    const double u = (x - (sx.GetRightLimit() + sx.GetLeftLimit()) / 2.0) / hx;
    const double v = (y - (sy.GetRightLimit() + sy.GetLeftLimit()) / 2.0) / hy;
    if (u * u + v * v > 1.0) return false;
  }
  if (sx.GetUseAperture() && (x < sx.GetLeftLimit() || x > sx.GetRightLimit())) return false;
  if (sy.GetUseAperture() && (y < sy.GetLeftLimit() || y > sy.GetRightLimit())) return false;
  return true;
}

int CheckBounds(const MC_TransPlot& r, BLOCK* block) {
  if (!block->GetComponentX().slit.GetUseAperture() && !block->GetComponentY().slit.GetUseAperture())
    return 2;
  const double length = block->GetLength(false);
  // Written as a negated comparison so that a NaN length also lands here instead of in the loop.
  if (!(length > 0.0)) return IsInsideBore(block, r.position.x, r.position.y) ? 4 : -301;
  for (int i = 0; i <= 10; ++i) {
    const double s = i * 0.1 * length;
    const double x = block->TrajectoryPositionAt(s, 0);
    const double y = block->TrajectoryPositionAt(s, 1);
    // Points are a tenth of the length apart, both ends included: for a 5 m block, i = 3 tests s =
    // 1.5 m and a failure returns -4.
    if (!IsInsideBore(block, x, y)) return -(i + 1);
  }
  return 3;
}
