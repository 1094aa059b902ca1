#include "transport/MatterSteps.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "physics/Kinematics.h"
#include "physics/matter/AngularStraggling.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/LayerExit.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/reactions/ReactionCrossSections.h"
#include "separator/BlockCible.h"
#include "separator/BlockCompound.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "separator/LineBeam.h"
#include "settings/MechanismOptions.h"
#include "transport/BlockMomentum.h"
#include "transport/MatrixKinem.h"
#include "transport/PositionAndSlits.h"
#include "transport/RunState.h"
#include "transport/SpotCouplings.h"
#include "transport/TargetComponentSets.h"
#include "transport/TransportDistributionTools.h"
#include "transport/distrFour.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr int kIsolMechanism = 8;
constexpr double kLargestAngularStraggling = 15.0;   // [mrad]
constexpr double kLowestStragglingEnergy = 0.5;      // [MeV/u]
constexpr double kLowestReactionEnergy = 0.01;       // [MeV/u]
constexpr double kSmallestCrossSection = 1e-5;       // [mb], matter blocks
constexpr double kSmallestSourceKick = 1e-4;         // [mm] of a kick carried to the target
constexpr double kSmallestSpot = 0.1;                // [mm] over which a wedge's slope is taken
// Loss factors of a gas-filled dipole: reactions, charge state, stopping.
constexpr int kGasUnreacted = 0;
constexpr int kGasUnstopped = 2;

int PointCount() { return TargetComponentSet(kFirstTargetSet).GetLastIndex(); }

// How one layer acts on the points.
struct Layer {
  const Compound* material = nullptr;
  double thickness = 0.0;   // along the beam [mg/cm2] (gas)
  const BLOCK_Compound* block = nullptr;  // a matter block: the thickness at each point's position
  MatterCrossing crossing;  // of a matter block
  bool gas = false;
};

// The position component with the larger spread (max - min over the points) becomes the
// abscissa, so that a wedge's profile is followed along its dispersive plane. Points that all
// sit at one position keep their abscissa: equal abscissae would lose the points' order.
void SelectWiderPositionAsAbscissa(distrFour& set) {
  auto spread = [&set](int k) {
    const distribution2& c = set.Component(k);
    return c.GetMaxValue() - c.GetMinValue();
  };
  const double x = spread(kFourX);
  const double y = spread(kFourY);
  if (!(x > 0) && !(y > 0)) return;
  set.SelectComponent(x > y ? kFourX : kFourY, false);
}

// A point's energy and widths behind a layer of gas (the gas-filled dipole): the energy loss of
// the point and of its widths, the straggling added to them (twice on the lower side for the
// Moyal shape). An ion that stops keeps a negative energy.
EnergySpread PointBehindGas(const Ccalc& nucleus, const Compound& gas, const EnergySpread& in,
                           double t, bool twiceLow) {
  const double l = std::max(in.low, 0.0);
  const double u = std::max(in.high, 0.0);
  const double after = SignedEnergyAfterThickness(nucleus, in.energy, gas, t);
  const double afterLow = SignedEnergyAfterThickness(nucleus, in.energy - l, gas, t);
  const double afterHigh = SignedEnergyAfterThickness(nucleus, in.energy + u, gas, t);
  const double s = EnergyStragglingAfterThickness(nucleus, in.energy, gas, t, -1, -1);
  const double sLow = twiceLow ? 2 * s : s;
  return {after, std::hypot(after - afterLow, sLow), std::hypot(afterHigh - after, s)};
}

// Slows every point of the set down in the layer. In a matter block each point keeps the share
// of its ions that leave it (the widths take the straggling and the thickness spread, and the
// ions' ranges decide which of them stop); in gas the points keep their intensities and the
// widths take the straggling. Returns the share of the set's intensity that leaves the layer, 0
// when every ion stops. newMomenta receives the points' momenta.
double SlowDownPoints(distrFour& set, const Ccalc& nucleus, const Layer& layer,
                      std::vector<double>& newMomenta) {
  distribution2& intensity = set.Component(kFourIntensity);
  distribution2& energy = set.Component(kFourEnergy);
  distribution2& low = set.Component(kFourEnergyLow);
  distribution2& high = set.Component(kFourEnergyHigh);
  const bool twiceLow = MechanismOptions.energyStragglingShape == 1;
  const Compound& m = *layer.material;
  const int n = set.GetLastIndex();
  newMomenta.assign(static_cast<std::size_t>(n) + 1, 0.0);
  double largest = -1e300;
  double entering = 0;
  double leaving = 0;
  for (int j = 0; j <= n; ++j) {
    const double t = layer.block != nullptr ? ThicknessCrossedAtPoint(*layer.block, layer.crossing, set, j)
                                            : layer.thickness;
    const EnergySpread in = PointEnergySpread(set, j);
    const double w = intensity.GetValue(j);
    EnergySpread out;
    double share = 1;
    if (layer.gas) {
      out = PointBehindGas(nucleus, m, in, t, twiceLow);
    } else {
      const LayerExit exit =
          IonsLeavingLayer(nucleus, m, in, t, layer.crossing.thicknessSpread, twiceLow ? 2.0 : 1.0);
      out = exit.leaving;
      share = exit.share;
      intensity.SetBinValue(j, w * share);
    }
    entering += w;
    leaving += w * share;
    energy.SetBinValue(j, out.energy);
    low.SetBinValue(j, out.low);
    high.SetBinValue(j, out.high);
    const double P = MomentumFromEnergy(nucleus, out.energy, 0);
    const double PLow = MomentumFromEnergy(nucleus, out.energy - out.low, 0);
    const double PHigh = MomentumFromEnergy(nucleus, out.energy + out.high, 0);
    newMomenta[static_cast<std::size_t>(j)] = P;
    set.Component(kFourMomentumLow).SetBinValue(j, layer.gas ? P - PLow : std::fabs(P - PLow));
    set.Component(kFourMomentumHigh).SetBinValue(j, layer.gas ? PHigh - P : std::fabs(PHigh - P));
    if (share > 0) largest = std::max(largest, out.energy + out.high);
  }
  if (!(largest > 0)) return 0.0;
  return entering > 0 ? leaving / entering : 1.0;
}

// The change of the momentum behind a layer of varying thickness per millimetre of the position
// in the plane [% per mm]: each point's momentum behind the layer at the thickness s [mm] to
// either side of its position (s the r.m.s. width of the spot there), the secant weighted by
// the points' intensities, relative to their mean momentum there. 0 where the thickness does
// not vary with the plane's position.
double SpotMomentumChange(const distrFour& set, const Ccalc& nucleus, const BLOCK_Compound& layer,
                          double pathFactor, int plane, double s) {
  const Compound& m = layer.GetMaterial();
  double weight = 0;
  double slope = 0;
  double momentum = 0;
  for (int j = 0; j <= set.GetLastIndex(); ++j) {
    const double x = set.Component(kFourX).GetValue(j);
    const double y = set.Component(kFourY).GetValue(j);
    const double dx = plane == kPlaneX ? s : 0.0;
    const double dy = plane == kPlaneY ? s : 0.0;
    const double thin = pathFactor * layer.GetThicknessAt(x - dx, y - dy);
    const double thick = pathFactor * layer.GetThicknessAt(x + dx, y + dy);
    const double E = set.Component(kFourEnergy).GetValue(j);
    const double w = set.Component(kFourIntensity).GetValue(j);
    if (thin == thick || !(w > 0)) continue;
    const double below = SignedEnergyAfterThickness(nucleus, E, m, thin);
    const double above = SignedEnergyAfterThickness(nucleus, E, m, thick);
    if (!(below > 0 && above > 0)) continue;
    const double pBelow = MomentumFromEnergy(nucleus, below, 0);
    const double pAbove = MomentumFromEnergy(nucleus, above, 0);
    weight += w;
    slope += w * (pAbove - pBelow) / (2 * s);
    momentum += w * (pAbove + pBelow) / 2;
  }
  return weight > 0 && momentum > 0 ? 100 * slope / momentum : 0.0;
}

// Every ion stopped in the block: nothing leaves it.
void ClearStoppedFragment(BLOCK* block, distrFour& set) {
  for (int plane = 0; plane < 2; ++plane) {
    BLOCK_Component& c = block->GetComponent(plane);
    c.ou_S->Clear();
    c.oc_S->Clear();
    c.o_A->Clear();
  }
  block->GetExitMomentum()->SetRange(-1.0, 0.0);
  block->GetExitMomentum()->Clear();
  set.Component(kFourIntensity).Clear();
}

// The new momenta, kept monotonic over the points, become the set's momentum values.
void StoreRemappedMomenta(distrFour& set, const std::vector<double>& momenta) {
  std::vector<double> remapped(momenta.size());
  RemapAbscissae(set.Component(kFourIntensity), momenta.data(), remapped.data(), false);
  distribution2& p = set.Component(kFourMomentum);
  for (int j = 0; j <= set.GetLastIndex(); ++j) p.SetBinValue(j, remapped[static_cast<std::size_t>(j)]);
}

// The intensity-weighted mean energy of the points above zero energy [MeV/u] (0 when none).
double MeanPositiveEnergy(const distrFour& set) {
  double sum = 0;
  double weight = 0;
  for (int j = 0; j <= set.GetLastIndex(); ++j) {
    const double E = set.Component(kFourEnergy).GetValue(j);
    if (!(E > 0)) continue;
    const double w = set.Component(kFourIntensity).GetValue(j);
    sum += w * E;
    weight += w;
  }
  return weight > 0 ? sum / weight : 0.0;
}

// The share of the fragment that makes no nuclear reaction over the layer, from entrance
// energy E [MeV/u], in NP slices of equal thickness; floor [mb] bounds the cross section below.
// A layer crossed backwards (of negative thickness, in a reversed line) gives back the energy it
// takes, but no ions: none is lost in it, and none gained (1).
double SurvivalOverLayer(const Ccalc& nucleus, const Compound& material, double E, double floor,
                         bool matterBlock) {
  const double T = material.GetBeamThicknessMgCm2();
  if (!(T > 0)) return 1.0;
  const int slices = std::max(PointCount(), 1);
  const double atomsPerSlice = material.GetAtomsPerMillibarn() / slices;
  double survival = 1.0;
  MaterialReactionCrossSection reaction(nucleus, material, E);
  for (int i = 0; i < slices; ++i) {
    const double at = matterBlock ? std::max(E, kLowestReactionEnergy) : E;
    const double sigma = std::max(reaction.At(at), floor);
    survival *= std::exp(-atomsPerSlice * sigma);
    E = EnergyAfterThickness(nucleus, E, material, T / slices);
  }
  return survival;
}

// Both planes' position spreads grow by the lateral straggling r [mm]; the source positions
// follow.
void AddLateralStraggling(BLOCK* block, double r) {
  for (int plane = 0; plane < 2; ++plane) {
    double& spread = block->GetComponent(plane).spread[0];
    spread = std::hypot(spread, r);
  }
  FoldStragglingIntoSourcePositions(block, r);
  UpdateBlockWidthMeans(block);
}

void DumpSet(const distrFour& set, const char* label) {
  set.Component(kFourIntensity).WriteDebugLog(label);
}

// Reverses the points of a distribution that runs downwards (or back).
void ReversePoints(distribution& d) {
  std::vector<double> values(d.GetBins(), d.GetBins() + d.GetLastIndex() + 1);
  std::reverse(values.begin(), values.end());
  const double a = d.GetXMin();
  const double b = d.GetXmax();
  d.SetRange(b, a);
  d.SetValues(values.data());
}

// d folded with the Gaussian G (a distribution running downwards is folded ascending and
// turned back).
void FoldWith(distribution& d, const distribution& G, int trimMode) {
  const bool downwards = d.Direction() == -1;
  if (downwards) d.MakeAscending();
  distribution copy(d);
  distribution kernel(G);
  distribution* parts[2] = {&copy, &kernel};
  d.Convolve(2, parts, 2, false, trimMode);
  if (downwards) ReversePoints(d);
}

// The points slowed down in the layer, their new momenta kept monotonic; the share of the
// intensity that leaves the layer (SlowDownPoints), 0 when every ion stops (the fragment is then
// cleared at the block).
double SlowDownInLayer(BLOCK* block, Ccalc& nucleus, const Layer& layer) {
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  SelectWiderPositionAsAbscissa(set);
  DumpSet(set, "X-axis, I-values 01");
  const distribution2& p = set.Component(kFourMomentum);
  const std::vector<double> entrance(p.GetBins(), p.GetBins() + set.GetLastIndex() + 1);
  std::vector<double> momenta;
  const double leaving = SlowDownPoints(set, nucleus, layer, momenta);
  if (!(leaving > 0)) {
    ClearStoppedFragment(block, set);
    return 0.0;
  }
  StoreRemappedMomenta(set, momenta);
  if (KinematicMode(nucleus)) {
    const std::vector<double> exit(p.GetBins(), p.GetBins() + set.GetLastIndex() + 1);
    TargetKinematicsRecord().MapEnergies(nucleus, entrance, exit);
  }
  set.Component(kFourMomentum).WriteDebugLog("X-axis, P-new values");
  return leaving;
}

// What a kick of the angle at a block amounts to at the target: the target's source
// position [mm] and angle [mrad] per mrad of kick, through the inverse of the plane's
// first-order map from the target to the block (the cumulative matrix of the nearest optics
// before it; none: the kick is an angle at the target). The sources are followed as
// independent distributions, so this is exact where that map focuses point to point, as
// between the dipoles of a separator; elsewhere the kick's correlation of position and angle
// is lost. Without the inverse, a kick folded into the source angles as it stands comes out
// behind the next optics scaled by (a|a) of the cumulative map instead of the optics' own
// (a|a): 0.27 instead of 2.4 vertically behind the second dipole of the shipped example.
struct KickAtTarget {
  double position = 0.0;  // [mm/mrad]
  double angle = 1.0;     // [mrad/mrad]
};

KickAtTarget AngleKickAtTarget(const BLOCK* block, int plane) {
  const auto* optics = dynamic_cast<const BLOCK_Optic*>(FindOpticalBlockBack(block));
  if (optics == nullptr) return {};
  const OPTICAL_MATRIX m = SourceMap(*optics);
  const int x = PositionIndex(plane);
  const int a = AngleIndex(plane);
  const double det = m[x][x] * m[a][a] - m[x][a] * m[a][x];
  constexpr double kSingularMap = 1e-6;
  if (!(std::fabs(det) > kSingularMap)) return {};
  return {std::fabs(m[x][a] / det), std::fabs(m[x][x] / det)};
}

// The Gaussian of sigma s [its axis' unit] over -2 s .. 2 s.
distribution KickGaussian(double s) {
  distribution G(-2 * s, 2 * s, -1);
  G.SetGaussian(-2 * s, 2 * s, 0.0, s);
  return G;
}

}  // namespace

// Crossing at the angles (ax, ay) [mrad] of the block before, an ion travels 1 / cos a = 1 + (ax^2
// + ay^2) / 2 of the block's thickness (behind the example's first dipole, whose angles reach 22
// mrad r.m.s., 2.4e-4 more: the image at the second dipole moves 0.13 mm with the momenta behind
// the wedge).
MatterCrossing CrossingOfMatterBlock(const BLOCK_Compound& block) {
  MatterCrossing crossing;
  crossing.thicknessSpread = block.GetThickness() > 0 ? block.GetMaterial().GetThicknessErrorMgCm2() : 0.0;
  const BLOCK* previous = PrevActiveBlock(&block);
  if (previous == nullptr) return crossing;
  double excess = 0;  // [mrad^2]
  for (const int plane : {kPlaneX, kPlaneY}) {
    const distribution& angles = *previous->GetComponent(plane).o_A;
    if (!(angles.GetMaxValue() > 0)) continue;
    const double mean = angles.GetMeanFresh();
    const double sigma = angles.GetSigmaFresh();
    excess += (mean * mean + sigma * sigma) / 2;
  }
  crossing.pathFactor = 1 + 1e-6 * excess;
  return crossing;
}

double ThicknessCrossedAtPoint(const BLOCK_Compound& block, const MatterCrossing& crossing, const distrFour& set, int j) {
  return crossing.pathFactor *
         block.GetThicknessAt(set.Component(kFourX).GetValue(j), set.Component(kFourY).GetValue(j));
}

EnergySpread PointEnergySpread(const distrFour& set, int j) {
  return {set.Component(kFourEnergy).GetValue(j), set.Component(kFourEnergyLow).GetValue(j),
          set.Component(kFourEnergyHigh).GetValue(j)};
}

double SlowDownInMatterBlock(BLOCK* block, Ccalc& nucleus) {
  auto* matter = dynamic_cast<BLOCK_Compound*>(block);
  if (!TransportAlive || matter == nullptr || matter->GetThickness() == 0) {
    block->GetExitMomentum()->Assign(*block->GetEntranceMomentum());
    return 1.0;
  }
  const Compound& material = matter->GetMaterial();
  const double T = material.GetBeamThicknessMgCm2();
  const double pRef = block->ReferenceMomentum2(
      nucleus, nucleus.GetResult(kColumnEnergyAfterTarget), false);
  const double ERef = EnergyFromMomentum(nucleus, pRef, 0);

  Layer layer;
  layer.material = &material;
  layer.block = matter;
  layer.crossing = CrossingOfMatterBlock(*matter);
  // A wedge's change of thickness across the beam spot moves the momenta behind it with the
  // spot's sources; the thickness spread of every point is the material's thickness error.
  if (block->GetType() == kBlockWedge) {
    const distrFour& entering = TargetComponentSet(kFirstTargetSet);
    for (const int plane : {kPlaneX, kPlaneY}) {
      const double spot = std::max(block->GetComponent(plane).spread[0], kSmallestSpot);
      SetSpotCoupling(block, plane,
                      SpotMomentumChange(entering, nucleus, *matter, layer.crossing.pathFactor, plane, spot));
    }
  }

  const double leaving = SlowDownInLayer(block, nucleus, layer);
  if (leaving == 0) {
    matter->SetUnstoppedFactor(0.0);
    return 0.0;
  }
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  // The points stand for the ions that leave: their ranges decided which stop.
  matter->SetUnstoppedFactor(leaving);
  BuildBlockMomentumDistribution(block, nucleus, kLeavingMomentum);
  block->GetExitMomentum()->WriteDebugLog("P-axis, I-values B");
  set.MomentumToEnergy(false);

  const double Ein = SignedEnergyAfterThickness(nucleus, MeanPositiveEnergy(set), material, -T);
  matter->SetUnreactedFactor(matter->GetUnreactedFactor() *
                             SurvivalOverLayer(nucleus, material, Ein, kSmallestCrossSection, true));
  AddLateralStraggling(block, LateralStraggling(nucleus, ERef, material, T, -1));
  DumpSet(set, "P-axis, I-values ");
  return 1.0;
}

double SlowDownInGasFilledDipole(BLOCK* block, Ccalc& nucleus) {
  auto* gfs = dynamic_cast<BLOCK_GFS*>(block);
  Compound* gas = gfs != nullptr ? gfs->GetGasCompound(false) : nullptr;
  if (gas == nullptr) return 2.0;
  const double T = gas->GetBeamThicknessMgCm2();
  if (!(T > 0)) return 3.0;
  if (!TransportAlive) {
    block->GetExitMomentum()->Assign(*block->GetEntranceMomentum());
    return 1.0;
  }
  const double Ein = EnergyFromMomentum(nucleus, block->GetEntranceMomentum()->GetMean(), 0);
  Layer layer;
  layer.material = gas;
  layer.thickness = T;
  layer.gas = true;
  if (SlowDownInLayer(block, nucleus, layer) == 0) {
    gfs->SetLossFactor(kGasUnstopped, 0.0);
    return 0.0;
  }
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  set.MomentumToEnergy(false);
  BuildBlockMomentumDistribution(block, nucleus, kEntranceMomentum);
  gfs->SetLossFactor(kGasUnreacted, gfs->GetLossFactor(kGasUnreacted) *
                                        SurvivalOverLayer(nucleus, *gas, Ein, 0.0, false));
  AddLateralStraggling(block, LateralStraggling(nucleus, Ein, *gas, T, -1));
  set.SelectComponent(kFourMomentum, false);
  return 1.0;
}

void AddAngularStragglingInMatter(BLOCK* block, Ccalc& nucleus) {
  if (!TransportAlive) return;
  const Compound* material = nullptr;
  if (auto* gfs = dynamic_cast<BLOCK_GFS*>(block)) {
    material = gfs->GetGasCompound(true);
  } else if (auto* matter = dynamic_cast<BLOCK_Compound*>(block)) {
    material = &matter->GetMaterial();
  }
  double t = material != nullptr ? material->GetBeamThicknessMgCm2() : 0.0;
  if (MechanismOptions.reaction == kIsolMechanism && block->GetType() == kBlockStripper) t = 0;
  const bool kinematic = KinematicMode(nucleus);
  BLOCK* previous = PrevActiveBlock(block);
  auto* target = dynamic_cast<BLOCK_Cible*>(LineTarget());
  distribution& exit = *block->GetExitMomentum();
  for (int plane = 0; plane < 2; ++plane) {
    distribution& angles = *block->GetComponent(plane).o_A;
    if (previous != nullptr) angles.Assign(*previous->GetComponent(plane).o_A);
    const std::string suffix = block->GetName() + " " + std::to_string(plane);
    angles.WriteDebugLog(("A-Mater " + suffix + " bcp->o_dis_A").c_str());
    if (t == 0 || !(exit.GetMaxValue() > 0) || target == nullptr) continue;
    // AngularStraggling follows the ion's slowing down through the layer: it starts from the
    // energy at the entrance, found back from the mean energy at the exit.
    const double Eexit = std::max(EnergyFromMomentum(nucleus, exit.GetMean(), 0), 0.0);
    const double Ein = std::max(EnergyAfterThickness(nucleus, Eexit, *material, -t),
                                kLowestStragglingEnergy);
    const double a =
        std::min(AngularStraggling(nucleus, Ein, *material, t, -1), kLargestAngularStraggling);
    const distribution G = KickGaussian(a);
    G.WriteDebugLog(("A-Mater " + suffix + " straggling").c_str());
    BLOCK_Cible_Component& source = target->GetTargetComponent(plane);
    const KickAtTarget kick = AngleKickAtTarget(block, plane);
    FoldWith(*source.distributions[kSourceAngle], KickGaussian(a * kick.angle), 2);
    if (kick.position * a > kSmallestSourceKick)
      FoldWith(*source.distributions[kSourcePosition], KickGaussian(a * kick.position), 2);
    // The gates of the next angular acceptance: each holds the angles (at the last optics)
    // of every term but its own source. The straggling is now a part of the source angles
    // themselves, so it widens the gates of the other sources, not that of the source angles
    // (there it counted twice, and the acceptance behind the block cut them too softly).
    for (const TargetSourceDistribution which : {kGateAi, kGateAX, kGateAXi, kGateAP}) {
      distribution& gate = *source.distributions[which];
      if (std::fabs(gate.GetXmax() - gate.GetXMin()) > 0.01) FoldWith(gate, G, 3);
    }
    FoldWith(angles, G, kinematic ? 2 : 3);
    if (std::fabs(angles.GetBinWidth()) > 1e10) angles.SetGaussian(-1000.0, 1000.0, 0.0, 300.0);
    if (kinematic) {
      if (distribution* beam = TargetKinematicsRecord().GetBeamProfile(plane)) FoldWith(*beam, G, 2);
    }
    angles.WriteDebugLog(("A-Mater " + suffix + " bc->o_disA").c_str());
  }
}

void FoldStragglingIntoSourcePositions(BLOCK* block, double r) {
  const double beamWidths = LineInitialBeam[0][0] + LineInitialBeam[2][0];
  if (r < 0.005 * beamWidths || !(r > 0)) return;
  auto* target = dynamic_cast<BLOCK_Cible*>(LineTarget());
  if (target == nullptr) return;
  const auto* optics = dynamic_cast<const BLOCK_Optic*>(FindOpticalBlockBack(block));
  distribution G(-3 * r, 3 * r, -1);
  G.SetGaussian(-3 * r, 3 * r, 0.0, r);
  for (int plane = 0; plane < 2; ++plane) {
    const int diagonal = 2 * plane;  // (x|x) or (y|y)
    const double m = optics != nullptr ? SourceMap(*optics)[diagonal][diagonal] : 1.0;
    const double h = std::max(std::fabs(m), 0.01);
    distribution& positions = *target->GetTargetComponent(plane).distributions[kSourcePosition];
    distribution scaled(positions);
    scaled.ScaleRange(h, true);
    distribution kernel(G);
    distribution* parts[2] = {&scaled, &kernel};
    positions.Convolve(2, parts, 2, false, 4);
    positions.ScaleRange(1 / h, true);
  }
}
