#include "montecarlo/MeasuredValues.h"

#include <algorithm>
#include <cmath>

#include "montecarlo/MC_TransPlot.h"
#include "montecarlo/MonteCarloSettings.h"
#include "montecarlo/ParameterKinds.h"
#include "numerics/RandomNumbers.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "separator/BlockCible.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "settings/DisplayOptions.h"
#include "settings/IdentPlotSettings.h"

namespace {

constexpr double kNotReached = -777.0;

// The block whose reference momentum gives the ray's dP/P: for the stripper the next block
// (unless a Faraday cup), and behind a matter block the one after it (unless a Faraday cup).
BLOCK* MomentumReferenceBlock(BLOCK* block) {
  if (block != LineStripper()) return block;
  BLOCK* next = NextActiveNonFitBlock(block);
  if (next == nullptr || next->IsFaradayCup()) return nullptr;
  if (next->IsMatter()) {
    BLOCK* after = NextActiveNonFitBlock(next);
    if (after != nullptr && !after->IsFaradayCup()) return after;
  }
  return next;
}

const Ctarget* Detector(const BLOCK* block) {
  if (block == nullptr || block->GetType() != kBlockMaterial) return nullptr;
  return dynamic_cast<const BLOCK_Compound*>(block);
}

double EnergyResolutionSigma(const Ctarget& detector, double value) {
  return detector.GetEnergyResolutionMode() == 1 ? detector.GetValueAt(kEnergyResolutionMeV)
                                                 : detector.GetValueAt(kEnergyResolutionPercent) * value * 0.01;
}

// Sigma of the detector resolutions for a quantity (0 when none applies).
double ResolutionSigma(const TransPlot_component& c, double value) {
  const MonteCarloOptionsRecord& o = MonteCarloOptions;
  double sigma = 0.0;
  if (o.detectorResolution != 0) {
    if (c.kind == kKindEnergyLoss) {
      if (const Ctarget* d = Detector(c.block)) sigma = EnergyResolutionSigma(*d, value);
    } else if (c.kind == kKindTotalKineticEnergy && c.block != nullptr) {
      for (const BLOCK* b = NextActiveNonFitBlock(c.block); b != nullptr; b = NextActiveNonFitBlock(b))
        if (const Ctarget* d = Detector(b)) {
          sigma = EnergyResolutionSigma(*d, value);
          break;
        }
    } else if (c.kind == kKindTimeOfFlight) {
      double variance = 0.0;
      if (const Ctarget* d = Detector(c.startBlock)) variance += std::pow(d->GetValueAt(kTimeResolution), 2);
      if (const Ctarget* d = Detector(c.stopBlock)) variance += std::pow(d->GetValueAt(kTimeResolution), 2);
      sigma = std::sqrt(variance);
    }
  }
  if (o.spatialResolution != 0) {
    if (const Ctarget* d = Detector(c.block)) {
      if (c.kind == kKindX) sigma = d->GetValueAt(kXResolution);
      if (c.kind == kKindY) sigma = d->GetValueAt(kYResolution);
    }
  }
  return sigma;
}

double SectionCharge(const MC_TransPlot& r) {
  const int q = r.nucleus.GetStageCharge(r.sectionIndex);
  return q >= 1 ? q : 1;
}

}  // namespace

double StoredValue(const TransPlot_component& c) {
  if (IsBetweenBlocksKind(c.kind)) {
    if (c.startBlock == nullptr || c.stopBlock == nullptr) return kNotReached;
    const MCLocationValues& start = c.startBlock->GetMCValues();
    const MCLocationValues& stop = c.stopBlock->GetMCValues();
    if (!start.Reached() || !stop.Reached()) return kNotReached;
    return std::fabs(stop.values[static_cast<std::size_t>(c.kind)] - start.values[static_cast<std::size_t>(c.kind)]);
  }
  if (c.block == nullptr || !c.block->GetMCValues().Reached()) return kNotReached;
  return c.block->GetMCValues().values[static_cast<std::size_t>(c.kind)];
}

double RFTime(const MC_TransPlot& r, double t) {
  const double period = 1000.0 / std::max(GlobalProjectile.GetRFFrequency(), 1e-6);
  return std::fmod(t + r.bunchOffset + DisplayOptions.rfTimeOffset, period) +
         std::floor(UniformRandom() * IdentPlotSettings.hfDivider) * period;
}

void StoreRayAtBlock(MC_TransPlot& r, BLOCK* block) {
  std::array<double, 32>& v = block->GetMCValues().values;
  auto reads = [&r](int kind) { return (r.readKinds >> kind & 1u) != 0; };
  const bool signs = MonteCarloOptions.radialSign != 0;
  const RayVector& u = r.velocity;
  const double vz = std::max(u.z, 1e-10);
  const bool transverseRead = reads(kKindAngle) || reads(kKindVelocityXY);
  const double transverse = transverseRead ? std::sqrt(u.x * u.x + u.y * u.y) : kNotReached;
  // Position and angles always: they make the block's exit ray and the trajectory inside it.
  v[kKindX] = r.position.x;
  v[kKindXAngle] = r.AngleOf(0);
  v[kKindY] = r.position.y;
  v[kKindYAngle] = r.AngleOf(1);
  v[kKindRadial] = kNotReached;
  if (reads(kKindRadial)) {
    const double radial = std::hypot(r.position.x, r.position.y);
    v[kKindRadial] = signs && r.position.x < 0.0 ? -radial : radial;
  }
  v[kKindAngle] = kNotReached;
  if (reads(kKindAngle)) {
    const double angle = 1000.0 * std::atan(transverse / vz);
    v[kKindAngle] = signs && u.x < 0.0 ? -angle : angle;
  }

  const double qs = SectionCharge(r);
  r.nucleus.SetQFromDouble(qs);
  const double M = r.IonMass(static_cast<int>(qs));
  const bool momentum = reads(kKindMomentumDeviation) || reads(kKindMomentum);
  const double p = momentum ? MomentumFromEnergyMass(M, r.E, 0.0) : kNotReached;
  v[kKindMomentumDeviation] = kNotReached;
  if (reads(kKindMomentumDeviation)) {
    BLOCK* reference = MomentumReferenceBlock(block);
    const double p0 = reference != nullptr ? r.ReferenceMomentumAt(reference) : 1e10;
    v[kKindMomentumDeviation] = (p - p0) / p0 * 100.0;
  }
  v[kKindEnergy] = r.E;
  v[kKindTotalKineticEnergy] = r.E * M;
  v[kKindMomentum] = p;
  v[kKindBrho] = reads(kKindBrho) ? BrhoFromEnergy(r.E, M, qs) : kNotReached;
  v[kKindErho] = reads(kKindErho) ? ErhoFromEnergy(r.E, M, qs) * 1e-6 : kNotReached;
  v[kKindEnergyLoss] = r.blockEnergyLoss;
  v[kKindRange] = r.range;
  v[kKindLength] = 0.0;
  v[kKindDepth] = r.depositedPerMm;
  v[kKindTimeOfFlight] = r.timeOfFlight;
  v[kKindPathLength] = r.pathLength;
  v[kKindVelocity] = reads(kKindVelocity) ? BetaFromEnergy(r.E) * 29.9792458 : kNotReached;
  v[kKindVelocityZ] = u.z * 100.0;
  v[kKindVelocityX] = u.x * 100.0;
  v[kKindVelocityY] = u.y * 100.0;
  v[kKindVelocityXY] = reads(kKindVelocityXY) ? transverse * 100.0 : kNotReached;
  const double A = r.nucleus.GetAReal();
  v[kKindIonMass] = M;
  v[kKindA] = A;
  v[kKindZ] = r.nucleus.GetZ();
  v[kKindN] = r.nucleus.GetN();
  v[kKindCharge] = qs;
  v[kKindZMinusQ] = r.nucleus.GetZ() - qs;
  v[kKindAOverQ] = A / qs;
  v[kKindAMinus2Q] = A - 2.0 * qs;
  v[kKindAMinus3Q] = A - 3.0 * qs;

  if (!r.writesRays) return;
  std::array<double, 33>& c = block->GetMCValues().rayColumns;
  const double unit = r.rayFile->unit != 0 ? 0.1 : 1.0;
  c[0] = v[kKindX] * unit;
  c[1] = v[kKindXAngle];
  c[2] = v[kKindY] * unit;
  c[3] = v[kKindYAngle];
  c[4] = v[kKindMomentumDeviation];
  c[5] = v[kKindRadial] * unit;
  c[6] = v[kKindAngle];
  c[7] = v[kKindEnergy];
  c[8] = v[kKindTotalKineticEnergy];
  c[9] = p * 0.001;
  c[10] = v[kKindBrho];
  c[11] = v[kKindErho];
  c[12] = r.pathLength;
  c[13] = r.timeOfFlight;
  c[14] = r.blockEnergyLoss;
  c[15] = r.range * unit;
  c[16] = r.nucleus.GetReactionMechanism();
  c[17] = r.crossSectionTarget;
  for (int k = 18; k <= 31; ++k) c[static_cast<std::size_t>(k)] = v[static_cast<std::size_t>(k)];
  c[32] = 0.0;
  if (r.rayFile->mode == 2) {
    c[0] = -c[0];
    c[3] = -c[3];
  } else if (r.rayFile->mode == 3) {
    c[1] = -c[1];
    c[3] = -c[3];
  }
}

void EvaluatePlotParameters(MC_TransPlot& r, double& x, double& y, bool resolutions) {
  const TransPlot_component* axes[2] = {&r.X, &r.Y};
  double* values[2] = {&x, &y};
  const double azqSigma[2] = {MonteCarloOptions.integerPlotSigmaX, MonteCarloOptions.integerPlotSigmaY};
  for (int a = 0; a < 2; ++a) {
    const TransPlot_component& c = *axes[a];
    double value = StoredValue(c);
    if (c.kind == kKindTimeOfFlight && c.rfFlag != 0) value = RFTime(r, value);
    double sigma = resolutions ? ResolutionSigma(c, value) : 0.0;
    if (c.kind >= kKindIonMass) {
      sigma = azqSigma[a];
      const double qs = SectionCharge(r);
      if (c.kind == kKindAOverQ && qs >= 1.0) sigma /= qs;
    }
    *values[a] = sigma > 0.0 ? GaussRandom(value, sigma) : value;
  }
}

void EvaluateGateParameter(MC_TransPlot& r, double& value, int gate) {
  const o_gate& g = r.gates[static_cast<std::size_t>(gate)];
  value = kNotReached;
  if (g.mode == kGateOff) return;
  value = StoredValue(g.parameter);
  if (value == kNotReached) return;
  if (g.parameter.kind == kKindTimeOfFlight && g.parameter.rfFlag != 0) value = RFTime(r, value);
  const double sigma = ResolutionSigma(g.parameter, value);
  if (sigma > 0.0) value = GaussRandom(value, sigma);
}

namespace {

LossCounters* GateCounters(int gate) {
  return BlockLine.target != nullptr ? &BlockLine.target->GetGateCounters(gate) : nullptr;
}

}  // namespace

int ApplyGatesAtBlock(MC_TransPlot& r, const BLOCK* block) {
  for (int i = 0; i < kMCGateCount; ++i) {
    const o_gate& g = r.gates[static_cast<std::size_t>(i)];
    LossCounters* counters = GateCounters(i);
    if (!IsMCGateActive(g) || counters == nullptr || counters->GetFlag() == 0) continue;
    if (IsBetweenBlocksKind(g.parameter.kind) || g.parameter.block != block) continue;
    double value = kNotReached;
    EvaluateGateParameter(r, value, i);
    counters->Enter();
    if (value == kNotReached) continue;
    const bool inside = g.min <= value && value <= g.max;
    if ((g.mode == kGateAnd && !inside) || (g.mode == kGateNot && inside)) {
      counters->Lose(2);
      r.currentBlock = nullptr;
      return (g.mode == kGateAnd ? -120 : -130) - i;
    }
  }
  return 1;
}
