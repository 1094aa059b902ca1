/*
 * Follows one momentum point of an ion from the most downstream block of the detector region back
 * upstream, then turns what was found into axis values and widths. Each block's state holds
 * energy, momentum, position and time on its entry side, and serves as the starting point for the
 * block before it. The states are overwritten by the next walk, so WalkIdentMomentumPoints calls
 * valuesOf straight after each one. IdentPointValue and IdentWidths only read such states together
 * with inputs gathered by the caller.
 */
#include "plot/window/IdentMcWalk.h"

#include <algorithm>
#include <cmath>

#include "physics/Kinematics.h"
#include "plot/window/IdentificationPlot.h"

namespace {

double Energy(const IdentWalkIon& ion, double p) { return EnergyFromMomentumMass(ion.mass, p, 0); }

// The energy loss [MeV] in a matter block entered with E [MeV/u] and left with `after`.
double EnergyLoss(const IdentWalkIon& ion, double E, double after) { return ion.bareMass * (E - after); }

}  // namespace

// blocks runs from downstream to upstream, and p, x and y belong to its first entry. If the point
// is lost, the walk stops there and blocks further upstream are not reset, so their states must
// not be taken as results of this point.
IdentWalkResult WalkIdentPointBack(std::vector<IdentWalkBlock>& blocks, const IdentWalkIon& ion,
                                   double p, double x, double y, bool wantMassOverCharge) {
  IdentWalkResult result;
  if (blocks.empty()) return result;
  IdentWalkBlock& later = blocks.front();
  IdentWalkState& L = later.state;
  L = IdentWalkState{};
  L.x = x, L.y = y, L.p = p;
  L.E = Energy(ion, p);
  // The primed energy belongs to a momentum shifted by dp. Comparing it with the unshifted one
  // later gives the spreads.
  L.Eprime = Energy(ion, p + later.dp);
  if (later.kind == IdentWalkBlock::kMatter && later.energyThrough) {
    // The point is known at the entrance of this block, so the loss is found by going forward,
    // direction 1.
    L.dE = EnergyLoss(ion, L.E, later.energyThrough(L.E, x, y, 1));
    L.dESpread = std::abs(EnergyLoss(ion, L.Eprime, later.energyThrough(L.Eprime, x, y, 1)) - L.dE);
  }
  // The floor keeps both velocities above zero, so the first block itself does not end the walk.
  L.beta = std::max(BetaFromEnergy(L.E), 1e-10);
  L.betaPrime = std::max(BetaFromEnergy(L.Eprime), 1e-10);
  // Acts only at the TOF stop and reads the block's momentum and both velocities, so it must be
  // called after these are set.
  const auto massOverCharge = [&](const IdentWalkBlock& b) {
    if (!wantMassOverCharge || !b.tofStop) return;
    result.aq = MassOverChargeAtStop(BrhoFromMomentum(b.state.p, b.charge), b.state.beta,
                                     b.state.betaPrime);
    result.hasMassOverCharge = true;
  };
  massOverCharge(later);

  for (std::size_t k = 1; k < blocks.size(); ++k) {
    const IdentWalkState& Y = blocks[k - 1].state;
    IdentWalkBlock& b = blocks[k];
    IdentWalkState& B = b.state;
    B = IdentWalkState{};
    B.t = Y.t, B.tSpread = Y.tSpread;
    B.x = Y.x, B.y = Y.y;
    if (b.kind == IdentWalkBlock::kMatter && b.energyThrough) {
      // Y.E is the energy on leaving this block. Direction -1 goes back through the thickness at
      // this position and gives the energy on entering it.
      B.E = b.energyThrough(Y.E, B.x, B.y, -1);
      B.dE = EnergyLoss(ion, B.E, Y.E);
      B.p = MomentumFromEnergyMass(ion.mass, B.E, 0);
      B.Eprime = Energy(ion, B.p + b.dp);
      // The shifted ion is sent forward from the entrance, and the difference between its loss and
      // the unshifted one is the spread.
      B.dESpread = std::abs(EnergyLoss(ion, B.Eprime, b.energyThrough(B.Eprime, B.x, B.y, 1)) - B.dE);
    } else {
      // Without an energy change the momentum is carried over, and only the coordinates are taken
      // back through a rotation or optical block.
      B.E = Y.E, B.Eprime = Y.Eprime, B.p = Y.p;
      if (b.kind == IdentWalkBlock::kRotation)
        CoordinatesBeforeRotation(b.angle, B.x, B.y);
      else if (b.positionBefore)
        b.positionBefore(B.p, B.x, B.y);
    }
    B.beta = BetaFromEnergy(B.E);
    B.betaPrime = BetaFromEnergy(B.Eprime);
    // Written as a negation so that a velocity that is not a number also counts as lost.
    if (!(B.beta > 0)) {
      result.lost = true;
      return result;
    }
    massOverCharge(b);
    // Matter blocks, and blocks that do not lie before the TOF stop, pass the time on unchanged.
    if (b.kind != IdentWalkBlock::kMatter && b.beforeTofStop) {
      B.t = TimeAfterFlight(Y.t, b.length, B.beta);
      const double tPrime = B.betaPrime > 0 ? TimeAfterFlight(Y.t, b.length, B.betaPrime) : B.t;
      // The block's own time difference adds in quadrature to the inherited spread: 0.3 and 0.4
      // give 0.5.
      B.tSpread = std::hypot(B.t - tPrime, Y.tSpread);
    }
  }
  return result;
}

// xValues and yValues arrive holding positions at the downstream block and leave holding axis
// values, so each bin is read before it is replaced and the call cannot be repeated on the same
// distributions. An empty distribution skips the loop.
void WalkIdentMomentumPoints(
    distribution& weights, distribution2& xValues, distribution2& yValues, distribution2& tofs,
    std::vector<IdentWalkBlock>& line, const IdentWalkIon& ion, bool wantMassOverCharge,
    const std::function<void(const IdentWalkResult&, double&, double&, double&)>& valuesOf) {
  for (int M = 0; M <= weights.GetLastIndex(); ++M) {
    const IdentWalkResult r =
        WalkIdentPointBack(line, ion, weights.GetBinX(M), xValues.GetX(M), yValues.GetX(M), wantMassOverCharge);
    if (r.lost) {
      // A lost point keeps its bin with zero content, so the indices of the distributions stay
      // aligned.
      for (distribution* d : {&weights, static_cast<distribution*>(&xValues), static_cast<distribution*>(&yValues)})
        d->SetValue(M, 0);
      continue;
    }
    double tof = 0, x = 0, y = 0;
    valuesOf(r, tof, x, y);
    tofs.SetX(M, tof);
    xValues.SetX(M, x);
    yValues.SetX(M, y);
  }
}

double IdentPointValue(int code, const IdentWalkState& a, const IdentValueInputs& in) {
  // When in.aq.g is not positive, q is 0 and both difference axes give 0. With q = 20 and a ratio
  // of 2.5 they give 50 - 40 = 10 and 50 - 60 = -10.
  const double q = in.aq.g > 0 ? in.bareMass * a.E * in.aq.g : 0;
  switch (code) {
    case kIdentTKE: return in.bareMass * a.E;
    case kIdentTimeOfFlight:
      return in.rf ? RfTimeOfFlight(in.tof, in.rfOffset, in.rfFrequency, in.bunch) : in.tof;
    case kIdentX:
    case kIdentX2: return a.x;
    case kIdentY: return a.y;
    case kIdentZ: return ZFromEnergyLoss(in.betaStop, in.energyLoss, in.zFactor);
    case kIdentAOverQ: return in.aq.aq;
    case kIdentAMinus2Q: return q * in.aq.aq - 2 * q;
    case kIdentAMinus3Q: return q * in.aq.aq - 3 * q;
    case kIdentRange: return in.range ? in.range(a.E) : 0;
    default: return a.dE;
  }
}

IdentAxisWidths IdentWidths(int code, const IdentWalkState& a, const IdentWidthInputs& in) {
  const auto resolution = [](const std::function<double(double)>& of, double e) { return of ? of(e) : 0; };
  // The floor of 0.01 keeps the divisions by e0 below finite.
  const double e0 = std::max(code == kIdentTKE ? in.valueMax : in.massAtQ * a.E, 0.01);
  const double se = in.massAtQ * (a.Eprime - a.E);
  const double bs = in.betaStop;
  // Turns the velocity uncertainty into a spread of the mass-to-charge ratio: massAtQ 100, charge
  // 40, db 0.0015 and bs 0.5 give 2.5 * 0.003 / 0.75 = 0.01. Outside 0 to 1 the factor has no
  // meaning and the spread is 0.
  const double sq = bs > 0 && bs < 1 ? in.massAtQ / in.charge * in.velocity.db / bs / (1 - bs * bs) : 0;
  IdentAxisWidths w;
  switch (code) {
    case kIdentTKE: w = {resolution(in.tkeResolution, e0), se}; break;
    case kIdentTimeOfFlight:
      w = {std::hypot(in.stopResolution, in.startResolution), in.startTimeSpread};
      break;
    case kIdentX:
    case kIdentX2:
    case kIdentY: w = {in.positionResolution, std::hypot(in.positionSpread, in.positionWindow)}; break;
    case kIdentAOverQ: w = {in.aq.width, sq}; break;
    case kIdentAMinus2Q:
    case kIdentAMinus3Q: {
      const int n = code == kIdentAMinus2Q ? 2 : 3;
      // The widths grow with the root of the value, but not below 1: a value of 16 gives 4, and
      // 0.3 gives 1.
      const double f = std::sqrt(std::max(std::abs(in.value), 1.0));
      const double aq = in.aq.aq > 0 ? in.aq.aq : 1;
      w.spread = f * std::hypot(se / e0, n * sq / aq);
      w.resolution = f * std::hypot(resolution(in.tkeResolution, e0) / e0, n * in.aq.width / aq);
      break;
    }
    case kIdentRange:
      w = {in.rangeStraggling, std::abs(in.rangeAtEprime - in.rangeAtE)};
      break;
    default: {
      const double e1 = code == kIdentZ ? in.energyLoss0 : std::max(in.valueMax, 0.01);
      w = {resolution(in.axisResolution, e1), std::hypot(in.lossStraggling, a.dESpread)};
      if (code != kIdentZ) break;
      // The energy-loss widths become Z widths, and the velocity uncertainty gives the spread.
      const double sd = std::hypot(w.spread, w.resolution), Z = in.atomicNumber;
      const auto z = [&](double beta, double e) { return std::abs(ZFromEnergyLoss(beta, e, in.zFactor) - Z); };
      const double dbt = in.velocity.total;
      // Z does not follow the loss linearly, so the shifts up and down are averaged: deviations of
      // 0.3 and 0.5 give 0.4.
      w.resolution = (z(bs, in.energyLoss0 + sd) + z(bs, in.energyLoss0 - sd)) / 2;
      w.spread = (z(bs * (1 + dbt), in.energyLoss0) + z(bs * (1 - dbt), in.energyLoss0)) / 2;
    }
  }
  return w;
}

// True for axes whose negative minimum is raised to 0 at the end of the run. Positions and the two
// difference axes can be negative and must keep their range.
bool IdentAxisHasLowerBound(int code) {
  switch (code) {
    case kIdentTKE:
    case kIdentEnergyLoss:
    case kIdentEnergyLoss2:
    case kIdentTimeOfFlight:
    case kIdentZ:
    case kIdentAOverQ:
    case kIdentRange: return true;
    default: return false;
  }
}
