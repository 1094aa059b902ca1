#include "separator/LineTrace.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "physics/Kinematics.h"
#include "physics/matter/AngularStraggling.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/reactions/ReactionCrossSections.h"
#include "separator/BlockBuncher.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDistances.h"
#include "separator/BlockKicker.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWalk.h"
#include "separator/BlockWien.h"
#include "separator/FlightTimes.h"
#include "separator/LineAcceptance.h"
#include "separator/LineBeam.h"
#include "separator/PhysLine.h"
#include "separator/ProductionTargets.h"
#include "separator/TransportServices.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kFirstSecondaryKind = 9;
constexpr int kLastSecondaryKind = 11;

// Low and high energies [MeV/u] of the rays and their arrival times at a block: folded and
// unfolded [ns].
struct ArrivalTimes {
  double folded[2] = {kNoFlightTime, kNoFlightTime};
  double unfolded[2] = {kNoFlightTime, kNoFlightTime};
  bool IsValid() const { return folded[0] != kNoFlightTime && folded[1] != kNoFlightTime; }
};

// Mean and spread of a quantity sampled at the mean energy and time (v0), at the high energy
// early (vHigh) and at the low energy late (vLow).
struct SampledSpread {
  double mean;
  double spread;
};
SampledSpread SpreadOf(double v0, double vHigh, double vLow) {
  return {(2 * v0 + vHigh + vLow) / 4, std::hypot(v0 - vHigh, vLow - v0) / std::sqrt(2.0)};
}

double ResolutionOf(const Compound& material, double energyLoss) {
  if (material.GetEnergyResolutionMode() == 1) return material.GetValueAt(kEnergyResolutionMeV);
  return material.GetValueAt(kEnergyResolutionPercent) * energyLoss * 0.01;
}

double PositionResolutionOf(const BLOCK* b, int plane) {
  if (b->GetType() != kBlockMaterial) return 0.0;
  const auto* matter = dynamic_cast<const BLOCK_Compound*>(b);
  if (matter == nullptr) return 0.0;
  return plane == 0 ? matter->GetXResolution() : matter->GetYResolution();
}

class LineTracer {
 public:
  explicit LineTracer(LineTraceRequest& request)
      : request_(request), out_(request.results), blocks_(request.blocks) {}

  void Run() {
    out_ = TraceResults{};
    if (!StartValues()) return;
    BLOCK* stripper = LineStripper();
    line_.emplace(ion_, LineInitialBeam[0][0], LineInitialBeam[2][0], startEnergy_.energy,
                  startEnergy_.spread);
    line_->ShiftX(LineBeamOffsets[0][0]);
    line_->ShiftY(LineBeamOffsets[2][0]);
    if (LineTarget() != nullptr) line_->CutAtSlits(*LineTarget(), 0.0, 0.0);
    ion_.SetQFromDouble(ion_.GetStageCharge(0));
    section_ = 0;
    if (stripper != nullptr && blocks_.energyAtBlock == stripper) StoreStartAtStripper();
    for (BLOCK* b = NextActiveNonFitBlock(stripper); b != nullptr; b = NextActiveNonFitBlock(b)) {
      TraceBlock(b);
    }
  }

 private:
  // Step 1: the nuclide and its energy and spread behind the target.
  bool StartValues() {
    const Creglage& nuclide = *request_.nuclide;
    const int kind = request_.reactionKind;
    if (kind < kFirstSecondaryKind || kind > kLastSecondaryKind) {
      ion_.Assign(nuclide);
      if (request_.energy >= 0 && request_.energySpread >= 0) {
        startEnergy_ = {request_.energy, request_.energySpread};
        return true;
      }
      const std::optional<EnergyWithSpread> run = SettingFragmentRunEnergies(nuclide);
      if (!run) return false;
      startEnergy_ = *run;
      return true;
    }
    secondaryTarget_ = FindProductionTarget(kind - kFirstSecondaryKind);
    if (secondaryTarget_ == nullptr || !TransportServices.findSecondaryReaction) return false;
    secondary_ = TransportServices.findSecondaryReaction(kind - kFirstSecondaryKind, nuclide);
    if (!secondary_) return false;
    ion_.Assign(secondary_->primary);
    startEnergy_ = secondary_->primaryEnergy;
    return true;
  }

  void StoreStartAtStripper() {
    const double E = startEnergy_.energy;
    const int q = ion_.GetQ();
    out_.energy = E;
    out_.energySpread = startEnergy_.spread;
    out_.brho = BrhoFromEnergy(E, ion_.GetIonMass(q), q);
    out_.betaAtEnergyBlock = BetaFromEnergy(E);
    out_.cumulativeEnergyStraggling = out_.cumulativeAngularStraggling = 0.0;
    out_.lastEnergyStraggling = out_.lastAngularStraggling = 0.0;
    out_.cumulativeSurvival = 1.0;
    out_.lastSurvival = 0.0;
  }

  // Step 5: one block.
  void TraceBlock(BLOCK* b) {
    const double p0 = b->ReferenceMomentum2(ion_, startEnergy_.energy, false);
    if (b->IsMatter()) material_ = dynamic_cast<BLOCK_Compound*>(b);
    if (b->HasOptics()) ApplyOptics(b, p0);
    if (b->GetType() == kBlockRFSeparator) {
      if (auto* kicker = dynamic_cast<BLOCK_Kicker*>(b)) ApplyRFSeparator(*kicker);
    }
    if (b->GetType() == kBlockBuncher) {
      if (auto* buncher = dynamic_cast<BLOCK_Buncher*>(b)) ApplyBuncher(*buncher);
    }
    CutAtSlits(b);
    if (b == blocks_.timeStopBlock && blocks_.timeStartBlock != nullptr &&
        line_->MeanEnergy() > 0) {
      StoreTimeOfFlight(b);
    }
    if (b == blocks_.energyBlock && material_ != nullptr) StoreTotalEnergyAndRange();
    if (b == blocks_.xBlock1) StorePosition(b, 0, out_.meanX1, out_.xSize1);
    if (b == blocks_.xBlock2) StorePosition(b, 0, out_.meanX2, out_.xSize2);
    if (b == blocks_.yBlock) StorePosition(b, 1, out_.meanY, out_.ySize);
    if (secondary_ && !switched_ && b == secondaryTarget_) {
      primaryEnergyAtSecondaryTarget_ = line_->MeanEnergy();
    }
    if (b->IsMatter()) {
      if (auto* matter = dynamic_cast<BLOCK_Compound*>(b)) PassMatter(b, *matter);
    }
    if (b == blocks_.energyAtBlock) StoreEnergyAtBlock();
    if (b->IsOpticKind()) NextSection();
    if (secondary_ && !switched_ && b == secondaryTarget_) SwitchToProduct();
  }

  // The slits of b cut with the dispersions of the cumulative matrix of the nearest optical
  // block at or before b (none: no dispersion).
  void CutAtSlits(const BLOCK* b) {
    OPTICAL_MATRIX cumulative;
    GetCumulativeMatrixAt(b, &cumulative);
    cumulative.SetUnits(UnitsMillimetre, FirstOrder, 0);
    line_->CutAtSlits(*b, cumulative[0][5], cumulative[2][5]);
  }

  void ApplyOptics(BLOCK* b, double p0) {
    auto* optic = dynamic_cast<BLOCK_Optic*>(b);
    if (optic == nullptr) return;
    // A Wien filter disperses the ion by its own mass and charge.
    std::optional<BLOCK_Wien::IonDispersion> ionDispersion;
    if (auto* wien = b->GetType() == kBlockWien ? dynamic_cast<BLOCK_Wien*>(b) : nullptr) {
      const int q = ion_.GetStageCharge(b->GetSectionIndex());
      ionDispersion.emplace(*wien, ion_.GetIonMass(q), q);
    }
    OPTICAL_MATRIX R(optic->OwnMatrix());
    R.SetUnits(UnitsMillimetre, FirstOrder, 0);
    line_->ApplyMatrix(R, p0);
  }

  // Arrival times of the low and high energies at block `to` from block `from`.
  ArrivalTimes ArrivalsAt(const BLOCK* from, const BLOCK* to) {
    ArrivalTimes a;
    const double energies[2] = {line_->LowEnergy(), line_->HighEnergy()};
    const int k = request_.rfPeriodNumber;
    const bool viaSecondary = switched_ && IsEarlierBlock(from, secondaryTarget_);
    for (int i = 0; i < 2; ++i) {
      if (viaSecondary) {
        double times[3];
        a.folded[i] = TimeOfFlightViaSecondaryTarget(secondary_->primary, ion_, k, times,
                                                     primaryEnergyAtSecondaryTarget_, energies[i],
                                                     from, secondaryTarget_, to, false);
        a.unfolded[i] = times[2];
      } else {
        a.folded[i] = TimeOfFlightToBlock(ion_, k, a.unfolded[i], energies[i], from, to, false);
      }
    }
    return a;
  }

  // The RF separator displaces the rays by the mean deflection and widens the beam by its
  // spread over the arrival times and energies.
  void ApplyRFSeparator(BLOCK_Kicker& kicker) {
    const ArrivalTimes a = ArrivalsAt(LineTarget(), &kicker);
    if (!a.IsValid()) return;
    const double T = std::fabs(a.folded[0] + a.folded[1]) / 2;
    const double h = std::max(std::fabs(a.unfolded[1] - a.unfolded[0]) / 2, T * 1e-8);
    const SampledSpread d =
        SpreadOf(kicker.DeflectionAtExit(ion_, line_->MeanEnergy(), T, 0.0),
                 kicker.DeflectionAtExit(ion_, line_->HighEnergy(), std::max(T - h, 0.0), 0.0),
                 kicker.DeflectionAtExit(ion_, line_->LowEnergy(), T + h, 0.0));
    TraceRay& size = line_->Ray(4);
    if (kicker.XYdirection != 0) {
      size.y = std::hypot(size.y, d.spread);
      line_->ShiftY(d.mean);
    } else {
      size.x = std::hypot(size.x, d.spread);
      line_->ShiftX(d.mean);
    }
  }

  // The buncher changes the energies: their mean and spread over arrival times and energies.
  void ApplyBuncher(BLOCK_Buncher& buncher) {
    const ArrivalTimes a = ArrivalsAt(LineTarget(), &buncher);
    if (!a.IsValid()) return;
    const double T = std::fabs(a.folded[0] + a.folded[1]) / 2;
    const double h = std::max(std::fabs(a.unfolded[1] - a.unfolded[0]) / 2, T * 1e-8);
    const double e0 = buncher.EnergyAfterGap(ion_, line_->MeanEnergy(), T);
    const double eHigh = buncher.EnergyAfterGap(ion_, line_->HighEnergy(), std::max(T - h, 0.0));
    const double eLow = buncher.EnergyAfterGap(ion_, line_->LowEnergy(), T + h);
    // An ion too slow for the gap or stopped in it leaves no energy.
    if (e0 <= BLOCK_Buncher::kTooSlow || eHigh <= BLOCK_Buncher::kTooSlow ||
        eLow <= BLOCK_Buncher::kTooSlow) {
      line_->SetEnergies(0.0, 0.0);
      return;
    }
    const SampledSpread e = SpreadOf(e0, eHigh, eLow);
    line_->SetEnergies(e.mean, e.spread);
  }

  void StoreTimeOfFlight(const BLOCK* stop) {
    const BLOCK* start = blocks_.timeStartBlock;
    const ArrivalTimes a = ArrivalsAt(start, stop);
    if (!a.IsValid()) return;
    const FlightTimeFigures f =
        FlightTimeFiguresOf(a.unfolded[0], a.unfolded[1], request_.rfPeriodNumber, start, stop);
    out_.timeOfFlight = f.shown;
    out_.meanTime = f.meanTime;
    out_.halfTimeSpread = f.halfSpread;
    out_.timeResolution = f.resolution;
    out_.timeWidth = f.width;

    const int q = ion_.GetQ();
    const double mass = ion_.GetIonMass(q);
    out_.massOverCharge = mass / q;
    out_.massMinus2Q = mass - 2 * q;
    out_.massMinus3Q = mass - 3 * q;
    const double beta = BetaFromEnergy(line_->MeanEnergy());
    out_.beta = beta;
    out_.betaSpread = f.meanTime > 0 ? beta * f.halfSpread / f.meanTime : 0.0;
    out_.betaResolution = f.meanTime > 0 ? beta * f.resolution / f.meanTime : 0.0;
    out_.massOverChargeResolution =
        beta > 0 && beta < 1 ? out_.massOverCharge * out_.betaResolution / beta / (1 - beta * beta)
                             : 0.0;
  }

  // Total energy [MeV] in the energy block's material and the range there.
  void StoreTotalEnergyAndRange() {
    const Compound& material = material_->GetMaterial();
    const double M = ion_.GetBareIonMass();
    const double low = line_->LowEnergy() * M;
    const double high = line_->HighEnergy() * M;
    const double total = (low + high) / 2;
    const double halfDifference = (high - low) / 2;
    out_.totalEnergy = total;
    out_.totalEnergyWidth = std::hypot(halfDifference, ResolutionOf(material, total));

    // Range in the material's own thickness unit (a material without thickness counts as 1 of
    // that unit for the conversion).
    Compound probe(material);
    if (probe.GetThickness() < 1e-8) probe.SetThickness(1.0);
    const double c = probe.GetBeamPathThickness() / probe.GetBeamThicknessMgCm2();
    const double e = total / M;
    const double w = halfDifference / M;
    auto range = [&](double E) { return RangeFromEnergy(ion_, E, material); };
    out_.range = range(e) * c;
    out_.rangeWidth = std::hypot(std::fabs(range(e + w) - range(std::max(e - w, 0.0))) * c / 2,
                                 RangeStraggling(ion_, e, material) * c);
  }

  void StorePosition(const BLOCK* b, int plane, double& mean, double& size) {
    const double traced = plane == 0 ? line_->TotalXSize() : line_->TotalYSize();
    const double optics = BeamParameterBefore(b, plane == 0 ? 0 : 2);
    mean = plane == 0 ? line_->MeanX() : line_->MeanY();
    size = std::hypot(std::max(traced, optics), PositionResolutionOf(b, plane));
  }

  // Energy loss, straggling and survival in a matter block.
  void PassMatter(const BLOCK* b, const BLOCK_Compound& matter) {
    const double t = matter.GetThickness();
    if (!(t > 0)) {
      PassEmptyMatter(b);
      return;
    }
    const Compound& material = matter.GetMaterial();
    const double E = line_->MeanEnergy();
    const double s4 = line_->Ray(4).energy;
    const double M = ion_.GetBareIonMass();
    auto after = [&](double energy, double thickness) {
      return EnergyAfterThickness(ion_, energy, material, thickness);
    };

    const double a = AngularStraggling(ion_, E, material, t, -1);
    const double g = EnergyStragglingAfterThickness(ion_, E, material, t, -1, -1);
    angularSum_ += a * a;
    energySum_ += g * g;
    lastAngular_ = a;
    lastEnergy_ = g;

    const double exitEnergy = after(E, t);
    const double loss = M * (E - exitEnergy);  // [MeV]
    double rayLoss[2] = {0.0, 0.0};            // [MeV/u]
    for (int i = 0; i < 4; ++i) {
      TraceRay& ray = line_->Ray(i);
      const double exit = after(ray.energy, matter.GetThicknessAt(ray.x, ray.y));
      if (i < 2) rayLoss[i] = ray.energy - exit;
      ray.energy = std::max(exit, 0.0);
    }
    const double wR = M * std::fabs(rayLoss[0] - rayLoss[1]) / 2;
    // Thickness uncertainty: the wedge's slope over the beam size and the material's error.
    const double d = b->GetType() == kBlockWedge
                         ? std::fabs(t - matter.GetThicknessAt(line_->Ray(4).x, line_->Ray(4).y))
                         : 0.0;
    const double u = std::hypot(d, material.GetThicknessErrorMgCm2());
    const double eT = std::fabs(after(E, t - u) - after(E, t + u)) / 2;
    const double wT = M * eT;
    const double wS = M * g;
    const double ePlus = E + s4;
    const double eMinus = std::max(E - s4, 0.0);
    const double exitPlus = after(ePlus, t);
    const double exitMinus = after(eMinus, t);
    const double eA = std::fabs(exitPlus - exitMinus) / 2;
    const double wE = M * std::fabs((ePlus - exitPlus) - (eMinus - exitMinus)) / 2;
    const double r = ResolutionOf(material, loss);
    line_->Ray(4).energy = std::sqrt(eT * eT + g * g + eA * eA);
    const double widthWithoutRays = std::sqrt(wT * wT + wS * wS + wE * wE + r * r);
    const double width = std::hypot(wR, widthWithoutRays);

    const double survival =
        E > 0 ? std::exp(-material.GetAtomsPerMillibarn() *
                         ReactionCrossSectionInMaterial(ion_, material, (E + exitEnergy) / 2))
              : 0.0;
    cumulativeSurvival_ *= survival;
    lastSurvival_ = survival;
    if (b == blocks_.energyLossBlock1) {
      out_.energyLoss1 = loss;
      out_.energyLossWidth1 = width;
      out_.energyLossWidthWithoutRays1 = widthWithoutRays;
    }
    if (b == blocks_.energyLossBlock2) {
      out_.energyLoss2 = loss;
      out_.energyLossWidth2 = width;
    }
  }

  // A layer without thickness is passed without loss, straggling or reactions.
  void PassEmptyMatter(const BLOCK* b) {
    lastAngular_ = lastEnergy_ = 0.0;
    lastSurvival_ = 1.0;
    if (b == blocks_.energyLossBlock1) {
      out_.energyLoss1 = out_.energyLossWidth1 = out_.energyLossWidthWithoutRays1 = 0.0;
    }
    if (b == blocks_.energyLossBlock2) out_.energyLoss2 = out_.energyLossWidth2 = 0.0;
  }

  void StoreEnergyAtBlock() {
    const double E = line_->MeanEnergy();
    const int q = ion_.GetQ();
    out_.energy = E;
    out_.energySpread = std::max(line_->TotalEnergySpread(), 1e-6 * E);
    out_.brho = BrhoFromEnergy(E, ion_.GetIonMass(q), q);
    out_.betaAtEnergyBlock = BetaFromEnergy(E);
    out_.cumulativeEnergyStraggling = std::sqrt(energySum_);
    out_.cumulativeAngularStraggling = std::sqrt(angularSum_);
    out_.lastEnergyStraggling = lastEnergy_;
    out_.lastAngularStraggling = lastAngular_;
    out_.cumulativeSurvival = cumulativeSurvival_;
    out_.lastSurvival = lastSurvival_;
  }

  // Behind a section start the ions take the charge state of the next section (the last one
  // stays beyond the end of the settings' array).
  void NextSection() {
    const int last = std::max(MechanismOptions.GetSectionCount() - 1, 0);
    section_ = std::min(section_ + 1, last);
    ion_.SetQFromDouble(ion_.GetStageCharge(section_));
  }

  // In the secondary production target the rays become the nuclide made there.
  void SwitchToProduct() {
    ion_.Assign(*request_.nuclide);
    ion_.SetQFromDouble(ion_.GetStageCharge(section_));
    line_->SetNuclide(ion_, secondary_->productEnergy.energy, secondary_->productEnergy.spread);
    startEnergy_ = secondary_->productEnergy;
    switched_ = true;
  }

  LineTraceRequest& request_;
  TraceResults& out_;
  const TraceRecordPart& blocks_;
  Creglage ion_ = Creglage(1, 0);
  EnergyWithSpread startEnergy_;
  std::optional<PhysLine> line_;
  const BLOCK_Compound* material_ = nullptr;
  int section_ = 0;
  double energySum_ = 0.0;
  double angularSum_ = 0.0;
  double lastEnergy_ = 0.0;
  double lastAngular_ = 0.0;
  double cumulativeSurvival_ = 1.0;
  double lastSurvival_ = 0.0;
  // Secondary mode: the record, its production target, and whether the rays have switched
  // to the product.
  std::optional<SecondaryReactionEnergies> secondary_;
  const BLOCK* secondaryTarget_ = nullptr;
  bool switched_ = false;
  double primaryEnergyAtSecondaryTarget_ = 0.0;
};

}  // namespace

void TraceAlongLine(LineTraceRequest& request) { LineTracer(request).Run(); }
