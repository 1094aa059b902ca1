#include "montecarlo/TraceParticle.h"
#include "numerics/NoValue.h"

#include <algorithm>
#include <cmath>

#include "distributions/distribution2P.h"
#include "montecarlo/MC_TransPlot.h"
#include "montecarlo/MatterTransport.h"
#include "montecarlo/MeasuredValues.h"
#include "montecarlo/MonteCarloSettings.h"
#include "montecarlo/OutsideRays.h"
#include "montecarlo/ParameterKinds.h"
#include "montecarlo/RayOptics.h"
#include "numerics/RandomNumbers.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/matter/AngularStraggling.h"
#include "physics/matter/StragglingSamplers.h"
#include "separator/BlockBuncher.h"
#include "separator/BlockCible.h"
#include "separator/BlockCompound.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockKicker.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "separator/LineBeam.h"
#include "separator/ProductionTargets.h"
#include "transport/D2matrix.h"
#include "settings/DisplayOptions.h"
#include "settings/MechanismOptions.h"

namespace {

int Lose(BLOCK* block, int reason, int code) {
  if (block != nullptr) block->GetLossCounters().Lose(reason);
  return code;
}

// The reason of a failed passage through matter: 5 reacted, 6 stopped, 7 wrong charge; 0 when
// the ion came through.
int MatterReason(const MC_TransPlot& r, double result) {
  if (result == kMatterReacted) return 5;
  if (result < 0.0) return 6;
  if (r.q < 0) return 7;
  return 0;
}

// A thickness [mg/cm2] varied by its error when "defect" is on (never below 0).
double DrawnThickness(double t, double error) {
  if (MonteCarloOptions.thicknessDefect == 0 || !(t > 0.0)) return t;
  const double drawn = GaussRandom(t, error);
  return drawn > 0.0 ? drawn : 0.0;
}

double DrawnThickness(const BLOCK_Compound& layer) {
  return DrawnThickness(layer.GetThickness(), layer.GetThicknessErrorMgCm2());
}

// One coordinate of the beam by its one-dimensional shape. A Gaussian momentum is drawn to its
// far tails: the distribution calculation carries the beam's momentum spread to the tails of the
// fragments' momentum distributions, on which a separator may be set (the profiles of the other
// coordinates it cuts at 3 sigma).
double DrawOne(int shape, double centre, double width, bool momentum) {
  switch (shape) {
    case 0: return momentum ? NormalRandom(centre, width) : GaussRandom(centre, width);
    case 1: return TruncatedGaussRandom(centre, width, width);
    case 2: return centre + width * (2.0 * UniformRandom() - 1.0);
    default: return RandomBetween(centre - width, centre + width);
  }
}

// Two linked coordinates by their two-dimensional shape (0 inside the ellipse, 1 inside the
// rectangle, 2 on the ellipse, 3 on the rectangle).
void DrawPair(int shape, double ca, double wa, double cb, double wb, double& a, double& b) {
  double u = 0.0;
  double v = 0.0;
  switch (shape) {
    case 0: RandomPointInDisk(1, 1.0, u, v, 0.0); break;
    case 1: RandomPointOnRectangle(1, -1.0, 1.0, -1.0, 1.0, u, v, 0.0, 0.0); break;
    case 2: RandomPointInDisk(0, 1.0, u, v, 0.0); break;
    default: RandomPointOnRectangle(0, -1.0, 1.0, -1.0, 1.0, u, v, 0.0, 0.0); break;
  }
  a = ca + wa * u;
  b = cb + wb * v;
}

// The six coordinates of a primary-beam ion: x [mm], x' [mrad], y [mm], y' [mrad], l [m] and
// the momentum [MeV/c], in the order X, T, Y, P, L, D; a partner drawn with an earlier
// coordinate is skipped.
std::array<double, 6> DrawBeamCoordinates(double p0) {
  std::array<double, 6> centre{};
  std::array<double, 6> width{};
  for (int i = 0; i < 6; ++i) {
    centre[static_cast<std::size_t>(i)] = LineBeamOffsets[i][0];
    width[static_cast<std::size_t>(i)] = LineInitialBeam[i][0];
  }
  width[4] *= 0.001;  // l [mm] to [m]
  centre[BEAM::kMomentumDeviation] = p0;
  width[BEAM::kMomentumDeviation] = LineInitialBeam[BEAM::kMomentumDeviation][0] * 0.01 * p0;
  std::array<double, 6> value{};
  std::array<bool, 6> drawn{};
  for (int i = 0; i < 6; ++i) {
    if (drawn[static_cast<std::size_t>(i)]) continue;
    const BeamParamShape& shape = LineInitialBeam.Shape(i);
    const int partner = shape.GetLinkedCoordinate();
    const auto si = static_cast<std::size_t>(i);
    if (shape.Is2DOff() || partner <= i || partner > 5) {
      value[si] = DrawOne(shape.Get1DShape(), centre[si], width[si],
                          i == BEAM::kMomentumDeviation);
    } else {
      const auto sp = static_cast<std::size_t>(partner);
      DrawPair(shape.Get2DShape(), centre[si], width[si], centre[sp], width[sp], value[si], value[sp]);
      drawn[sp] = true;
    }
    drawn[si] = true;
  }
  return value;
}

void EnterHead() {
  LineTarget()->GetLossCounters().Enter();
  LineStripper()->GetLossCounters().Enter();
}

// Birth from the outside rays file at the stripper: 1 or a negative code.
int OutsideRayBirth(MC_TransPlot& r) {
  ResetBlocksMCValues();
  EnterHead();
  r.currentBlock = LineStripper();
  OutsideRay ray;
  InitOutsideRay(ray);
  const int read = ReadOutsideRay(r.outsideFile, ray, MonteCarloOptions.rayFileRecycle != 0);
  if (read < 0) return read;
  r.nucleus.SetNuclide(ray.Z, ray.N);
  r.nucleus.SetAllCharges(ray.q);
  r.q = ray.q;
  const bool sigmas = MonteCarloOptions.rayFileSigmas != 0;
  auto draw = [sigmas](double value, double sigma) { return sigmas ? GaussRandom(value, sigma) : value; };
  r.E = draw(ray.E, ray.dE);
  const double x = draw(ray.X, ray.dX);
  const double y = draw(ray.Y, ray.dY);
  const double xAngle = draw(ray.XAngle, ray.dXAngle);
  const double yAngle = draw(ray.YAngle, ray.dYAngle);
  const double t = draw(ray.t, ray.dt);
  if (r.E <= 0.0) return Lose(LineTarget(), 6, kTraceNoEnergyAtBirth);
  r.referenceEnergy = r.E;
  r.timeOfFlight = t;
  r.bunchOffset = 0.0;
  r.blockEnergyLoss = 0.0;
  r.StartRay(x, xAngle, y, yAngle);
  return 1;
}

// The primary-beam ion in front of the target: its drawn coordinates, its speed there, and the
// drawn thicknesses [mg/cm2] of target and stripper.
struct PrimaryIon {
  std::array<double, 6> c{};
  double speed = 0.0;
  double target = 0.0;
  double stripper = 0.0;
};

PrimaryIon DrawPrimaryIon(MC_TransPlot& r) {
  PrimaryIon ion;
  const double p0 = MomentumFromEnergy(GlobalProjectile, GlobalProjectile.GetEnergy(), 0.0);
  ion.c = DrawBeamCoordinates(p0);
  r.E = EnergyFromMomentum(GlobalProjectile, ion.c[5], 0.0);
  r.StartRay(ion.c[0], ion.c[1], ion.c[2], ion.c[3]);
  ion.speed = r.velocity.Length();
  r.bunchOffset = (UniformRandom() - 0.5) * GlobalProjectile.GetBunchLength();
  ResetBlocksMCValues();
  EnterHead();
  r.currentBlock = LineStripper();
  r.blockEnergyLoss = 0.0;
  ion.target = DrawnThickness(*BlockLine.target);
  ion.stripper = DrawnThickness(*BlockLine.stripper);
  return ion;
}

// One passage of a birth through t mg/cm2 of a layer: 0 when the ion came through (its energy
// loss added to the ray's), else the loss code, booked at the layer.
int Passage(MC_TransPlot& r, const Celement& ion, BLOCK_Compound& layer, double t, int chargeMode,
            bool beamFlag, int code) {
  const double dE = TransportThroughMaterial(r, ion, layer.GetMaterial(), t, chargeMode, beamFlag);
  if (const int reason = MatterReason(r, dE)) return Lose(&layer, reason, code);
  r.blockEnergyLoss += dE;
  return 0;
}

// The projectile through target and stripper without a reaction, with its charge and the beam
// flag.
int BeamThroughHead(MC_TransPlot& r, const PrimaryIon& ion) {
  r.q = GlobalProjectile.GetQ();
  BLOCK_Cible& target = *BlockLine.target;
  BLOCK_Stripper& stripper = *BlockLine.stripper;
  if (int lost = Passage(r, r.nucleus, target, ion.target, ChargeStateModeForLayer(r, &target), true,
                         kTraceBeamInTarget))
    return lost;
  return Passage(r, r.nucleus, stripper, ion.stripper, ChargeStateModeForLayer(r, &stripper), true,
                 kTraceBeamInStripper);
}

// The beam to the drawn reaction depth, the reaction, and the fragment through the rest of
// target and stripper. The beam carries no charge state before the reaction.
int ReactionInHead(MC_TransPlot& r, const PrimaryIon& ion) {
  BLOCK_Cible& target = *BlockLine.target;
  BLOCK_Stripper& stripper = *BlockLine.stripper;
  const double nominalTarget = target.GetThickness();
  const double nominalStripper = stripper.GetThickness();
  const bool defect = MonteCarloOptions.thicknessDefect != 0;
  double d = r.depthTable->Sample();
  if (nominalTarget > 0.0 && d <= nominalTarget) {
    if (defect) d *= ion.target / nominalTarget;
    if (int lost = Passage(r, GlobalProjectile, target, d, 0, false, kTraceBeamBeforeReaction)) return lost;
    ReactInTarget(r, false);
    if (!(r.E > 0.0)) return Lose(&target, 6, kTraceNoEnergyAfterReaction);
    if (int lost = Passage(r, r.nucleus, target, ion.target - d, ChargeStateModeForLayer(r, &target),
                           false, kTraceFragmentInTarget))
      return lost;
    return Passage(r, r.nucleus, stripper, ion.stripper, ChargeStateModeForLayer(r, &stripper), false,
                   kTraceFragmentInStripper);
  }
  double part = std::max(d - nominalTarget, 0.0);
  if (defect && nominalStripper > 0.0) part *= ion.stripper / nominalStripper;
  if (int lost = Passage(r, GlobalProjectile, target, ion.target, 0, false, kTraceBeamThroughTarget))
    return lost;
  if (int lost = Passage(r, GlobalProjectile, stripper, part, 0, false, kTraceBeamInStripperBeforeReaction))
    return lost;
  ReactInTarget(r, false);
  if (!(r.E > 0.0)) return Lose(&stripper, 6, kTraceNoEnergyAfterStripperReaction);
  return Passage(r, r.nucleus, stripper, std::max(ion.stripper - part, 0.0),
                 ChargeStateModeForLayer(r, &stripper), false, kTraceFragmentAfterStripperReaction);
}

// Birth from the primary beam in front of the target, with a reaction in target or stripper
// when the record has a depth table, else the beam itself: 1 or a negative code.
int PrimaryBirth(MC_TransPlot& r) {
  const PrimaryIon ion = DrawPrimaryIon(r);
  const int passed = r.depthTable ? ReactionInHead(r, ion) : BeamThroughHead(r, ion);
  if (passed != 0) return passed;
  BLOCK_Cible& target = *BlockLine.target;
  if (r.E <= 0.0) return Lose(&target, 6, kTraceNoEnergyAtBirth);
  if (CheckAperture(r, &target) < 0) return Lose(&target, 4, kTraceTargetSlits);
  r.pathLength -= ion.c[4];
  if (ion.speed > 0.0) r.timeOfFlight -= ion.c[4] / ion.speed;
  return 1;
}

// Birth from the secondary-reaction map in the production target of number mechanism - 9,
// which becomes the start block: 1 or a negative code.
int SecondaryBirth(MC_TransPlot& r, BLOCK*& start) {
  ResetBlocksMCValues();
  BLOCK* production = FindProductionTarget(r.mechanism - 9);
  if (!r.secondaryTable || production == nullptr) return Lose(LineTarget(), 6, kTraceNoSecondaryTable);
  double xAngle = 0.0;
  double yAngle = 0.0;
  double x = 0.0;
  double y = 0.0;
  double E = 0.0;
  r.secondaryTable->Sample(xAngle, yAngle, x, y, E);
  if (E <= 0.0) return Lose(LineTarget(), 6, kTraceNoEnergyAfterBlock);
  r.E = r.referenceEnergy = E;
  r.bunchOffset = 0.0;
  r.blockEnergyLoss = 0.0;
  r.StartRay(x, xAngle, y, yAngle);
  start = production;
  r.currentBlock = production;
  return 1;
}

void WriteExitRay(const MC_TransPlot& r, BLOCK* block) {
  const auto& v = block->GetMCValues().values;
  block->GetExitRay() = {v[kKindX], v[kKindXAngle], v[kKindY], v[kKindYAngle]};
}

// Stores the ray at a block and applies the gates measured there (not at the last block), when
// the event has active gates.
int StoreAndGate(MC_TransPlot& r, BLOCK* block, bool gated) {
  StoreRayAtBlock(r, block);
  WriteExitRay(r, block);
  if (!gated || block == r.lastBlockOfInterest) return 1;
  return ApplyGatesAtBlock(r, block);
}

// Where a ray is and how far and long it has gone.
struct RayPlace {
  RayVector position;
  double pathLength = 0.0;
  double timeOfFlight = 0.0;
};

RayPlace PlaceOf(const MC_TransPlot& r) { return {r.position, r.pathLength, r.timeOfFlight}; }

void ReturnTo(MC_TransPlot& r, const RayPlace& place) {
  r.position = place.position;
  r.pathLength = place.pathLength;
  r.timeOfFlight = place.timeOfFlight;
}

// The widths [mm] of the lateral offsets the gas gives the ion in x and y: the statistics of its
// charge exchange (always) and, with "strag_lat", the lateral straggling over the gas.
std::array<double, 2> GasLateralWidths(MC_TransPlot& r, BLOCK* block, const Compound& gas, double entranceEnergy) {
  std::array<double, 2> widths = r.GasExchangeSpreadAt(block);
  if (MonteCarloOptions.lateralStraggling != 0) {
    const double lateral = LateralStraggling(r.nucleus, entranceEnergy, gas, gas.GetBeamThicknessMgCm2(), -1);
    for (double& w : widths) w = std::hypot(w, lateral);
  }
  return widths;
}

// The gas fills the dipole along its whole length: the ion loses its energy, scatters, may react
// and changes its charge in it, but the ray moves through the block by its optics alone (a path
// through the gas ahead of the optics would count the block's length twice). The gas's lateral
// offsets widen the image before the slits, as in the transmission engine.
int GasFilledBlock(MC_TransPlot& r, BLOCK* block) {
  if (CheckAngularAcceptance(r, block) < 0) return Lose(block, 2, kTraceGasAcceptance);
  r.currentBlock = block;
  auto* gfs = dynamic_cast<BLOCK_GFS*>(block);
  Compound* gas = gfs != nullptr ? gfs->GetGasCompound(false) : nullptr;
  const double entranceEnergy = r.E;
  if (gas != nullptr && block == r.depositionBlock) {
    TrackMaterialSlices(r, block, *gas, gas->GetBeamThicknessMgCm2());
    if (r.q < 0) return Lose(block, 6, kTraceMatter);
  } else if (gas != nullptr) {
    const RayPlace entrance = PlaceOf(r);
    const int mode = ChargeStateModeForLayer(r, block);
    const double dE = TransportThroughMaterial(r, r.nucleus, *gas, gas->GetBeamThicknessMgCm2(), mode, r.beamFlag);
    if (const int reason = MatterReason(r, dE)) return Lose(block, reason, kTraceGas);
    ReturnTo(r, entrance);
    r.blockEnergyLoss = dE;
    r.range = RangeInMaterial(r, r.nucleus, *gas);
  }
  if (TransportThroughOptics(r, block) < 0) return Lose(block, 3, kTraceGasOptics);
  if (gas != nullptr) {
    const std::array<double, 2> widths = GasLateralWidths(r, block, *gas, entranceEnergy);
    if (widths[0] > 0.0) r.position.x += GaussRandom(0.0, widths[0]);
    if (widths[1] > 0.0) r.position.y += GaussRandom(0.0, widths[1]);
  }
  if (CheckAperture(r, block) < 0) return Lose(block, 4, kTraceGasSlits);
  return 1;
}

// The RF blocks act on the ion by its arrival time [ns] in the RF frame (time of flight at the
// entrance, its place in the bunch and the time-of-flight delay): the kicker displaces it in its
// deflection plane, the buncher sets its energy and its time at the exit.
void ApplyRFKick(MC_TransPlot& r, BLOCK* block, double entranceTime) {
  const int type = block->GetType();
  if (type != kBlockRFSeparator && type != kBlockBuncher) return;
  const double shift = r.bunchOffset + DisplayOptions.rfTimeOffset;
  const double arrival = entranceTime + shift;
  if (type == kBlockRFSeparator) {
    auto* kicker = static_cast<BLOCK_Kicker*>(block);
    const double kick = kicker->DeflectionAtExit(r.nucleus, r.E, arrival, 0.0);
    (kicker->XYdirection == 1 ? r.position.y : r.position.x) += kick;
    return;
  }
  auto* buncher = static_cast<BLOCK_Buncher*>(block);
  r.E = std::max(buncher->EnergyAfterGap(r.nucleus, r.E, arrival), 0.0);
  r.timeOfFlight = buncher->GetTime() - shift;
  if (r.E > 0.0) r.SetSpeedFromEnergy();
}

int OpticalBlock(MC_TransPlot& r, BLOCK* block, double entranceTime) {
  if (block->IsOpticKind()) {
    r.sectionIndex = block->GetSectionIndex();
    const int sectionCharge = r.nucleus.GetStageCharge(r.sectionIndex);
    if (sectionCharge != r.q) {
      if (r.chargeWithoutDrawing && HasChargeChangerBefore(block)) r.q = sectionCharge;
      else return Lose(block, 7, kTraceChargeAtSection);
    }
  }
  if (CheckAngularAcceptance(r, block) < 0) return Lose(block, 2, kTraceAcceptance);
  r.currentBlock = block;
  if (TransportThroughOptics(r, block) < 0) return Lose(block, 3, kTraceOptics);
  ApplyRFKick(r, block, entranceTime);
  if (CheckAperture(r, block) < 0) return Lose(block, 4, kTraceSlits);
  return 1;
}

int MatterBlock(MC_TransPlot& r, BLOCK* block) {
  if (CheckAperture(r, block) < 0) return Lose(block, 4, kTraceSlitsWithoutOptics);
  r.currentBlock = block;
  auto* layer = dynamic_cast<BLOCK_Compound*>(block);
  if (layer == nullptr) return 1;
  double t = layer->GetThicknessAt(r.position.x, r.position.y);
  if (block == r.depositionBlock) {
    TrackMaterialSlices(r, block, layer->GetMaterial(), t);
    return r.q < 0 ? Lose(block, 6, kTraceMatter) : 1;
  }
  t = DrawnThickness(t, layer->GetThicknessErrorMgCm2());
  r.range = RangeInMaterial(r, r.nucleus, layer->GetMaterial());
  const int mode = ChargeStateModeForLayer(r, block);
  const double Ebefore = r.E;
  const double dE = TransportThroughMaterial(r, r.nucleus, layer->GetMaterial(), t, mode, r.beamFlag);
  if (dE == kMatterReacted) return Lose(block, 5, kTraceMatter);
  if (dE < 0.0) {
    // Only the block of an energy-loss or range quantity may stop the ion: it leaves there its
    // whole kinetic energy.
    if (block != r.stoppingBlock) return Lose(block, 6, kTraceMatter);
    r.blockEnergyLoss = Ebefore * r.nucleus.GetBareIonMass();
    r.E = 0.0;
    return 1;
  }
  if (r.q < 0) return Lose(block, 7, kTraceMatter);
  r.blockEnergyLoss = dE;
  return 1;
}

int WalkBlocks(MC_TransPlot& r, BLOCK* start, bool gated) {
  if (r.lastBlockOfInterest == start || r.lastBlockOfInterest == nullptr) return 1;
  for (BLOCK* block = NextActiveNonFitBlock(start); block != nullptr; block = NextActiveNonFitBlock(block)) {
    block->GetLossCounters().Enter();
    r.blockEnergyLoss = 0.0;
    r.range = 0.0;
    const double entranceTime = r.timeOfFlight;
    int result = 1;
    if (block->GetType() == kBlockGasFilled) result = GasFilledBlock(r, block);
    else if (block->HasOptics()) result = OpticalBlock(r, block, entranceTime);
    else result = MatterBlock(r, block);
    if (result < 0) return result;
    result = StoreAndGate(r, block, gated);
    if (result < 0) return result;
    if (block->HasOptics() && MonteCarloOptions.useBore == 1 && CheckBounds(r, block) < 0)
      return Lose(block, 8, kTraceBounds);
    if (!(r.E > 0.0) && block != r.depositionBlock && block != r.stoppingBlock)
      return Lose(block, 6, kTraceNoEnergyAfterBlock);
    if (block == r.lastBlockOfInterest) break;
  }
  return 1;
}

bool SameQuantity(const TransPlot_component& a, const TransPlot_component& b) {
  if (a.kind != b.kind) return false;
  if (IsBetweenBlocksKind(a.kind))
    return a.startBlock == b.startBlock && a.stopBlock == b.stopBlock && a.rfFlag == b.rfFlag;
  return a.block == b.block;
}

LossCounters* GateCounters(int gate) {
  return BlockLine.target != nullptr ? &BlockLine.target->GetGateCounters(gate) : nullptr;
}

void ClearExitRays() {
  for (BLOCK* b = BlockLine.first; b != nullptr; b = b->GetNext()) b->GetExitRay() = ExitRay{};
}

}  // namespace

int TraceParticle(MC_TransPlot& r, double& x, double& y) {
  if (!r.ready) {
    x = y = 0.0;
    return kTraceNotReady;
  }
  bool gated = false;
  for (int i = 0; i < kMCGateCount; ++i)
    if (LossCounters* counters = GateCounters(i); counters != nullptr && IsMCGateActive(r.gates[static_cast<std::size_t>(i)])) {
      counters->SetFlag(1);
      gated = true;
    }
  r.timeOfFlight = r.pathLength = r.depositedPerMm = r.range = 0.0;
  r.q = r.nucleus.GetZ();
  r.sectionIndex = 0;
  ClearExitRays();
  BLOCK* start = LineStripper();
  int born = 1;
  if (r.readsOutsideRays) born = OutsideRayBirth(r);
  else if (r.mechanism >= 9 && r.mechanism <= 11) born = SecondaryBirth(r, start);
  else born = PrimaryBirth(r);
  if (born < 0) return born;
  if (const int stored = StoreAndGate(r, start, gated); stored < 0) return stored;
  if (r.chargeWithoutDrawing) r.q = r.nucleus.GetStageCharge(0);
  if (const int walked = WalkBlocks(r, start, gated); walked < 0) return walked;

  EvaluatePlotParameters(r, x, y, true);
  if (SameQuantity(r.X, r.Y)) y = x;
  for (int i = 0; i < kMCGateCount; ++i) {
    const o_gate& g = r.gates[static_cast<std::size_t>(i)];
    LossCounters* counters = GateCounters(i);
    if (!IsMCGateActive(g) || counters == nullptr || counters->GetFlag() == 0) continue;
    double value = kNoValue;
    if (SameQuantity(g.parameter, r.X)) value = x;
    else if (SameQuantity(g.parameter, r.Y)) value = y;
    else EvaluateGateParameter(r, value, i);
    counters->Enter();
    if (value == kNoValue) continue;
    const bool inside = g.min <= value && value <= g.max;
    if ((g.mode == kGateAnd && !inside) || (g.mode == kGateNot && inside)) {
      counters->Lose(2);
      r.currentBlock = nullptr;
      return (g.mode == kGateAnd ? -120 : -130) - i;
    }
  }
  return kTracePassed;
}
