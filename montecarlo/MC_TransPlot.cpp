#include "montecarlo/MC_TransPlot.h"

#include <algorithm>
#include <cmath>

#include "montecarlo/MonteCarloSettings.h"
#include "montecarlo/OutsideRays.h"
#include "montecarlo/ParameterKinds.h"
#include "montecarlo/RayOptics.h"
#include "montecarlo/TraceParticle.h"
#include "physics/Globals.h"
#include "numerics/RandomNumbers.h"
#include "physics/Kinematics.h"
#include "physics/reactions/FusionCompound.h"
#include "distributions/distribution.h"
#include "distributions/distribution2P.h"
#include "models/CSfile.h"
#include "models/ProductionTarget.h"
#include "physics/reactions/ReactionKinematics.h"
#include "separator/LineBeam.h"
#include "transport/D2matrix.h"
#include "separator/Block.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "settings/MechanismOptions.h"

double RayVector::Length() const { return std::sqrt(x * x + y * y + z * z); }

namespace {

// Place of a block along the line (-1 for none).
int LinePlace(const BLOCK* block) {
  if (block == nullptr) return -1;
  int place = 0;
  for (const BLOCK* b = BlockLine.first; b != nullptr; b = b->GetNext(), ++place)
    if (b == block) return place;
  return -1;
}

BLOCK* Later(BLOCK* a, BLOCK* b) { return LinePlace(b) > LinePlace(a) ? b : a; }

// What a quantity adds to the blocks of interest: the block it needs the ion to pass, and
// for energy loss and range the block where the ion may stop.
struct Contribution {
  BLOCK* reached = nullptr;
  BLOCK* stoppingCandidate = nullptr;
};

Contribution ContributionOf(const TransPlot_component& c) {
  if (IsBetweenBlocksKind(c.kind)) return {Later(c.startBlock, c.stopBlock), nullptr};
  if (c.kind == kKindEnergyLoss || c.kind == kKindRange) {
    BLOCK* before = c.block != nullptr ? PrevActiveNonFitBlock(c.block) : nullptr;
    return {before != nullptr ? before : c.block, c.block};
  }
  return {c.block, nullptr};
}

}  // namespace

MC_TransPlot::MC_TransPlot(const Ccalc& isotope, int mechanism, const TransPlot_component& x,
                           const TransPlot_component& y, const s_RayFileData* rayFileData,
                           bool writeRays, bool readsOutside)
    : nucleus(isotope), X(x), Y(y), gates(MCGates), readsOutsideRays(readsOutside), mechanism(mechanism) {
  nucleus.SetReactionMechanism(mechanism);
  angleTable = std::make_unique<distribution2P>(NP);
  velocityRatioTable = std::make_unique<distribution2P>(NP);
  MakeCrossSectionFileAngleTable();
  if (rayFileData != nullptr && writeRays) {
    rayFile = *rayFileData;
    writesRays = true;
  }
  if (X.kind == kKindDepth) depositionBlock = X.block;
  else if (Y.kind == kKindDepth) depositionBlock = Y.block;
  depositionFlag = X.kind == kKindDepth || Y.kind == kKindDepth;
  if (depositionFlag)
    for (auto& profile : depthProfiles) profile = std::make_unique<distribution>(0.0, 1.0, 8 * NP);
  fissionOrTwoBody = mechanism >= 2 && mechanism <= 7;
  FindBlocksOfInterest();
  FindReadKinds();
}

MC_TransPlot::~MC_TransPlot() {
  if (outsideFile != nullptr) std::fclose(outsideFile);
}

void MC_TransPlot::FindReadKinds() {
  readKinds = 0;
  auto read = [this](int kind) {
    if (kind >= 0 && kind < kMCParameterKinds) readKinds |= 1u << kind;
  };
  read(X.kind);
  read(Y.kind);
  for (const o_gate& gate : gates)
    if (IsMCGateActive(gate)) read(gate.parameter.kind);
  if (writesRays) readKinds = ~0u;
}

void MC_TransPlot::FindBlocksOfInterest() {
  BLOCK* quantities = nullptr;
  BLOCK* stopping = nullptr;
  auto add = [&](const Contribution& c) {
    quantities = Later(quantities, c.reached);
    if (c.stoppingCandidate != nullptr) stopping = Later(stopping, c.stoppingCandidate);
  };
  add(ContributionOf(X));
  add(ContributionOf(Y));
  for (const o_gate& gate : gates)
    if (IsMCGateActive(gate)) add(ContributionOf(gate.parameter));
  if (rayFile) {
    bool lossOrRange = false;
    for (int f = 0; f < rayFile->fieldCount && f < kRayFieldCount; ++f) {
      const int column = rayFile->fieldOrder[static_cast<std::size_t>(f)];
      lossOrRange = lossOrRange || column == 14 || column == 15;
    }
    for (int l = 0; l < rayFile->locationCount && l < kRayLocationCount; ++l) {
      TransPlot_component location;
      location.kind = lossOrRange ? kKindEnergyLoss : kKindX;
      location.block = rayFile->locationBlocks[static_cast<std::size_t>(l)];
      if (location.block != nullptr) add(ContributionOf(location));
    }
  }
  lastQuantityBlock = quantities;
  stoppingBlock = stopping;
  lastBlockOfInterest = Later(quantities, stopping);
  if (!depositionFlag && lastBlockOfInterest == lastQuantityBlock) stoppingBlock = nullptr;
}

void MC_TransPlot::SetSpeedFromEnergy() {
  const double speed = BetaFromEnergy(E) * kSpeedOfLightMPerNs;
  const double length = velocity.Length();
  if (length > 0.0) {
    const double scale = speed / length;
    velocity = {velocity.x * scale, velocity.y * scale, velocity.z * scale};
  } else {
    velocity = {0.0, 0.0, speed};
  }
}

void MC_TransPlot::StartRay(double x, double xAngle, double y, double yAngle) {
  position = {x, y, 0.0};
  velocity = {std::tan(0.001 * xAngle), std::tan(0.001 * yAngle), 1.0};
  SetSpeedFromEnergy();
}

double MC_TransPlot::AngleOf(int plane) const {
  const auto k = static_cast<std::size_t>(plane);
  const double across = plane == 0 ? velocity.x : velocity.y;
  // The same velocity components as at the last slope: the same slope, without the division.
  if (across == knownAcross_[k] && velocity.z == knownAlong_[k]) return knownAngle_[k];
  const double slope = across / std::max(velocity.z, 1e-10);
  knownAcross_[k] = across;
  knownAlong_[k] = velocity.z;
  if (slope != knownSlope_[k]) {
    knownSlope_[k] = slope;
    knownAngle_[k] = 1000.0 * std::atan(slope);
  }
  return knownAngle_[k];
}

void MC_TransPlot::SetDirection(double xAngle, double yAngle, double speed) {
  if (lastDirection_ != std::array<double, 3>{xAngle, yAngle, speed}) {
    RayVector v{std::tan(0.001 * xAngle), std::tan(0.001 * yAngle), 1.0};
    const double scale = speed / v.Length();
    lastDirectionVelocity_ = {v.x * scale, v.y * scale, v.z * scale};
    const double vz = std::max(lastDirectionVelocity_.z, 1e-10);
    lastDirectionSlopes_ = {lastDirectionVelocity_.x / vz, lastDirectionVelocity_.y / vz};
    lastDirection_ = {xAngle, yAngle, speed};
  }
  velocity = lastDirectionVelocity_;
  knownSlope_ = lastDirectionSlopes_;
  knownAngle_ = {xAngle, yAngle};
  knownAcross_ = {velocity.x, velocity.y};
  knownAlong_ = {velocity.z, velocity.z};
}

void MC_TransPlot::SetCrossSections(double target, double stripper) {
  crossSectionTarget = target;
  crossSectionStripper = stripper;
}

MC_TransPlot::BlockOfRun& MC_TransPlot::FindBlockOfRun(BLOCK* block) {
  const std::size_t n = blocksOfRun_.size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = (lastBlockOfRun_ + k) % n;
    if (blocksOfRun_[i].block == block) {
      lastBlockOfRun_ = i;
      return blocksOfRun_[i];
    }
  }
  blocksOfRun_.push_back({block, dynamic_cast<BLOCK_Optic*>(block), std::nan(""), {0.0, 0.0}});
  lastBlockOfRun_ = n;
  return blocksOfRun_.back();
}

namespace {

// The charge-exchange widths of the gas-filled block for the ion whose reference momentum it
// gave last (its mean charge in the gas is the block's cache).
std::array<double, 2> ExchangeSpreadOfLastIon(const BLOCK* block) {
  const auto* gas = dynamic_cast<const BLOCK_GFS*>(block);
  if (gas == nullptr) return {0.0, 0.0};
  return {gas->ChargeExchangeSpread(0), gas->ChargeExchangeSpread(1)};
}

}  // namespace

double MC_TransPlot::ReferenceMomentumAt(BLOCK* block) {
  if (readsOutsideRays) return std::max(block->ReferenceMomentum(nucleus, referenceEnergy, true), 1e-5);
  BlockOfRun& entry = OfRun(block);
  if (std::isnan(entry.referenceMomentum)) {
    entry.referenceMomentum = std::max(block->ReferenceMomentum(nucleus, referenceEnergy, true), 1e-5);
    entry.exchangeSpread = ExchangeSpreadOfLastIon(block);
  }
  return entry.referenceMomentum;
}

std::array<double, 2> MC_TransPlot::GasExchangeSpreadAt(BLOCK* block) {
  if (block->GetType() != kBlockGasFilled) return {0.0, 0.0};
  ReferenceMomentumAt(block);  // the isotope's mean charge in the gas
  return readsOutsideRays ? ExchangeSpreadOfLastIon(block) : OfRun(block).exchangeSpread;
}

double MC_TransPlot::Momentum() {
  const IonKey key{E, nucleus.GetZ(), nucleus.GetN(), nucleus.GetQ()};
  if (!(key == momentumKey_)) {
    momentumKey_ = key;
    momentum_ = MomentumFromEnergy(nucleus, E, 0.0);
  }
  return momentum_;
}

double MC_TransPlot::Speed() const {
  if (velocity.x != speedOf_.x || velocity.y != speedOf_.y || velocity.z != speedOf_.z) {
    speedOf_ = velocity;
    speed_ = velocity.Length();
  }
  return speed_;
}

double MC_TransPlot::IonMass(int q) {
  const IonKey key{0.0, nucleus.GetZ(), nucleus.GetN(), q};
  if (!(key == massKey_)) {
    massKey_ = key;
    mass_ = nucleus.GetIonMass(q);
  }
  return mass_;
}

void MC_TransPlot::MakeCrossSectionFileAngleTable() {
  const int row = UserCrossSectionList.IndexOf(nucleus, mechanism);
  if (row < 0 || UserCrossSectionList.GetDiffCSState(row) != 2) return;
  DifCcross* entry = UserCrossSectionList.GetDifCross(row);
  const distribution* angles = entry != nullptr ? entry->GetThetaDistribution() : nullptr;
  if (angles == nullptr) return;
  cmAngleTable = std::make_unique<distribution2P>(NP);
  cmAngleTable->FillFromRange(angles->GetXMin(), angles->GetXmax(), 3, false, *angles);
}

int MC_TransPlot::InitIsotope() {
  if (nucleus.GetZ() <= 0) return kInitNoNucleus;
  if (!angleTable) return kInitNoAngleTable;
  if (!velocityRatioTable) return kInitNoVelocityTable;
  secondaryTable.reset();
  blocksOfRun_.clear();
  momentumKey_ = massKey_ = IonKey{};  // the mass table may have changed since the last run
  matterTables.Clear();
  momentumNodes.clear();
  if (kinematics) {
    double Em = BeamEnergyAtMidTarget();
    const C_fusion_compound* compound = mechanism == 2 ? LineFusionCompound() : nullptr;
    compoundSpeedFactor = compound != nullptr ? CompoundSpeedFactor(*compound) : 1.0;
    Em *= compoundSpeedFactor * compoundSpeedFactor;
    kinematics->SetBeamEnergy(Em);
    productExcitations = {static_cast<double>(kinematics->GetFragment().GetExcitation()),
                          static_cast<double>(kinematics->GetResidue().GetExcitation())};
  }
  for (int i = 0; i < 4; ++i) LineInitialBeam[i][0] = std::max(LineInitialBeam[i][0], 1e-7);
  crossSectionTarget = crossSectionStripper = 1.0;
  ready = true;
  const MechanismOptionsRecord& m = MechanismOptions;
  chargeDrawing = m.chargeStateOption != 0 && MonteCarloOptions.chargeStates != 0;
  chargeWithoutDrawing = m.chargeStateOption != 0 && MonteCarloOptions.chargeStates == 0;
  equilibriumCharge = chargeDrawing && (m.chargeStateFormula == 3 || m.chargeStateFormula == 4) &&
                      m.equilibriumMode != 0;
  if (readsOutsideRays) {
    if (outsideFile != nullptr) std::fclose(outsideFile);
    outsideFile = OpenOutsideRayFile(outsideRaysPath);
    if (outsideFile == nullptr) {
      ready = false;
      return kInitOutsideRaysFailed;
    }
    return kInitOutsideRaysOpened;
  }
  referenceEnergy = LineStripper()->ReferenceEnergy(nucleus, -1.0, true);
  if (!(referenceEnergy > 0.0)) referenceEnergy = GlobalProjectile.GetEnergy();
  if (nucleus.GetZ() == GlobalProjectile.GetZ() && nucleus.GetN() == GlobalProjectile.GetN()) {
    beamFlag = true;
    return kInitBeamItself;
  }
  beamFlag = false;
  if (mechanism == 0 || mechanism == 1 || fissionOrTwoBody) {
    if (!BuildDepthTable()) ready = false;
    if (!fissionOrTwoBody) BuildVelocityRatioTable();
  } else if (mechanism >= 9 && mechanism <= 11) {
    BuildSecondaryTable();
  } else {
    ready = false;
  }
  return kInitReady;
}

int MC_TransPlot::TraceParticle(double& x, double& y) { return ::TraceParticle(*this, x, y); }

const distribution* MC_TransPlot::DepthProfile(int which) const {
  return which == 0 || which == 1 ? depthProfiles[static_cast<std::size_t>(which)].get() : nullptr;
}

bool MC_TransPlot::IsGateActive(int gate) const {
  return gate >= 0 && gate < kMCGateCount && IsMCGateActive(gates[static_cast<std::size_t>(gate)]);
}

double MC_TransPlot::ValueAtBlock(const BLOCK& block, int code) const {
  const MCLocationValues& v = block.GetMCValues();
  if (!v.Reached() || code < 0 || code >= kMCParameterKinds) return kMonteCarloNoValue;
  return v.values[static_cast<std::size_t>(code)];
}

double MC_TransPlot::TrajectoryAt(const BLOCK& block, double inside, TrajectoryCoordinate coordinate) const {
  const double length = block.GetLength(false);
  const BLOCK* before = PrevActiveNonFitBlock(&block);
  if (before == nullptr || !block.GetMCValues().Reached() || !before->GetMCValues().Reached() ||
      inside < 0.0 || inside > length)
    return kMonteCarloNoValue;
  const auto k = static_cast<std::size_t>(coordinate);
  const double entry = before->GetMCValues().values[k];
  const double exit = block.GetMCValues().values[k];
  return length > 0.0 ? entry + (exit - entry) * inside / length : exit;
}

bool MC_TransPlot::PassesAperture(const BLOCK& block, double x, double y) const {
  return IsInsideBore(&block, x, y);
}

const BLOCK* MC_TransPlot::RayLocationBlock(int location) const {
  if (!rayFile || location < 0 || location >= kRayLocationCount) return nullptr;
  return rayFile->locationBlocks[static_cast<std::size_t>(location)];
}

std::span<double> MC_TransPlot::RayLocationValues(int location) {
  if (!rayFile || location < 0 || location >= kRayLocationCount) return {};
  BLOCK* block = rayFile->locationBlocks[static_cast<std::size_t>(location)];
  if (block == nullptr) return {};
  return block->GetMCValues().rayColumns;
}

void MC_TransPlot::RewindOutsideRays() {
  if (outsideFile != nullptr) std::rewind(outsideFile);
}

double DeflectRay(MC_TransPlot& record, double theta) {
  RayVector& v = record.velocity;
  const double speed = v.Length();
  if (speed <= 0.0) return speed;
  const RayVector e3{v.x / speed, v.y / speed, v.z / speed};
  // e1 = unit(y axis x e3), or the x axis when e3 lies along y.
  RayVector e1{e3.z, 0.0, -e3.x};
  double l1 = e1.Length();
  if (l1 < 1e-10) {
    e1 = {1.0, 0.0, 0.0};
    l1 = 1.0;
  }
  e1 = {e1.x / l1, e1.y / l1, e1.z / l1};
  RayVector e2{e3.y * e1.z - e3.z * e1.y, e3.z * e1.x - e3.x * e1.z, e3.x * e1.y - e3.y * e1.x};
  const double l2 = e2.Length();
  e2 = {e2.x / l2, e2.y / l2, e2.z / l2};
  const double phi = RandomAzimuth();
  const double s = std::sin(theta);
  const double a = s * std::cos(phi);
  const double b = s * std::sin(phi);
  const double c = std::cos(theta);
  v = {speed * (a * e1.x + b * e2.x + c * e3.x), speed * (a * e1.y + b * e2.y + c * e3.y),
       speed * (a * e1.z + b * e2.z + c * e3.z)};
  return speed;
}

double GetNuclideBareIonMass(const C_fusion_compound& compound) {
  return compound.GetProjectile().GetBareIonMass();
}
