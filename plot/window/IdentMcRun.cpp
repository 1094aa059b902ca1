#include "plot/window/IdentMcRun.h"

#include <algorithm>
#include <cmath>

#include "numerics/ScopedValue.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "plot/window/BeamSnapshot.h"
#include "plot/window/IdentMcWalk.h"
#include "separator/Block.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDistances.h"
#include "separator/BlockElecDipole.h"
#include "separator/BlockKicker.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockRotate.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "settings/DisplayOptions.h"
#include "settings/IdentPlotSettings.h"
#include "settings/MechanismOptions.h"
#include "transport/MonteCarloSamplersPlot.h"
#include "transport/Rates.h"
#include "transport/TransportDriver.h"
#include "transport/records/CalcList.h"
#include "transport/records/Ccalc.h"
#include "transport/records/ResultList.h"

namespace {

// The value of the result row from which the blocks' reference momenta are found.
constexpr int kReferenceColumn = 16;
// A bunch of RF time width w has this standard deviation over w.
constexpr double kBunchSigmaPerWidth = 0.42372881355932207;

const Compound* MaterialOf(const BLOCK* b) {
  const auto* matter = dynamic_cast<const BLOCK_Compound*>(b);
  return matter ? &matter->GetMaterial() : nullptr;
}

// The larger of the two momentum widths [MeV/c] of the block before b.
double MomentumStepBefore(const BLOCK* b) {
  BLOCK* previous = PrevActiveBlock(b);
  if (!previous) return 0;
  const DoublePair& widths = previous->MeanValues();
  return std::max(std::abs(widths.first), std::abs(widths.second));
}

// The energy resolution [MeV] of a detector's material at energy e [MeV]: absolute, or a
// percentage of e.
double EnergyResolution(const Compound* material, double e) {
  if (!material) return 0;
  return material->GetEnergyResolutionMode() != 0 ? material->GetValueAt(kEnergyResolutionMeV)
                                                   : material->GetValueAt(kEnergyResolutionPercent) * e * 0.01;
}

// The coordinates before an optical block from those after it: per plane with a positive
// reference momentum, through the block's first order for the momentum deviation of p.
std::function<void(double, double&, double&)> PositionBefore(BLOCK* b, const Ccalc& ion) {
  auto* optic = dynamic_cast<BLOCK_Optic*>(b);
  if (!optic) return {};
  const double E = ion.GetResult(kReferenceColumn);
  std::array<double, 2> reference{};
  if (auto* electric = dynamic_cast<BLOCK_ED*>(b)) {
    for (int plane = 0; plane < 2; ++plane)
      reference[static_cast<std::size_t>(plane)] = electric->ReferenceMomentumInPlane(ion, E, plane, false);
  } else {
    reference.fill(b->ReferenceMomentum2(ion, E, false));
  }
  auto* kicker = b->GetType() == kBlockRFSeparator ? dynamic_cast<BLOCK_Kicker*>(b) : nullptr;
  return [optic, kicker, reference, ion](double p, double& x, double& y) {
    for (int plane = 0; plane < 2; ++plane) {
      const double P = reference[static_cast<std::size_t>(plane)];
      if (!(P > 0)) continue;
      double& c = plane == 0 ? x : y;
      if (kicker && kicker->XYdirection == plane)
        c -= p * kicker->fragmentDeflection.slope + kicker->fragmentDeflection.offset;
      c = optic->TransferPosition(c, (p / P - 1) * 100, plane, ion);
    }
  };
}

// The detector region as the walk sees it, from the later block back to the earliest one (or
// to the block behind the stripper), with the block each entry stands for.
struct WalkLine {
  std::vector<IdentWalkBlock> blocks;
  std::vector<const BLOCK*> origin;
  bool reachesStripper = false;

  // A walk that reaches the stripper gives the stripper and the target the time of the block
  // behind them.
  const IdentWalkState& StateOf(const BLOCK* b) const {
    static const IdentWalkState none;
    const auto at = std::find(origin.begin(), origin.end(), b);
    if (at != origin.end()) return blocks[static_cast<std::size_t>(at - origin.begin())].state;
    if (reachesStripper && b && (b == LineStripper() || b == LineTarget())) return blocks.back().state;
    return none;
  }
};

WalkLine BuildWalkLine(const DetectorSet& set, const Ccalc& ion, int charge) {
  WalkLine line;
  int q = charge;
  for (BLOCK* b = set.later; b && b != LineStripper(); b = PrevActiveNonFitBlock(b)) {
    IdentWalkBlock w;
    if (!b->IsMatter()) q = ion.GetStageCharge(b->GetSectionIndex());
    w.charge = q;
    w.tofStop = b == set.tofStop;
    w.beforeTofStop = IsEarlierBlock(b, set.tofStop);
    w.length = b->GetLength(false);
    w.dp = MomentumStepBefore(b);
    if (auto* matter = b->IsMatter() ? dynamic_cast<BLOCK_Compound*>(b) : nullptr) {
      w.kind = IdentWalkBlock::kMatter;
      w.energyThrough = [matter, ion](double E, double x, double y, int direction) {
        return EnergyAfterThickness(ion, E, matter->GetMaterial(), direction * matter->GetThicknessAt(x, y));
      };
    } else if (auto* rotation = b->GetType() == kBlockRotate ? dynamic_cast<BLOCK_Rotate*>(b) : nullptr) {
      w.kind = IdentWalkBlock::kRotation;
      w.angle = rotation->GetAngle();
    } else {
      w.positionBefore = PositionBefore(b, ion);
    }
    line.blocks.push_back(std::move(w));
    line.origin.push_back(b);
    if (b == set.earliest) return line;
  }
  line.reachesStripper = !line.blocks.empty();
  return line;
}

// The line may change between two steps (the window stays usable): every block of the set must
// still be an available block of it.
bool DetectorsInLine(const DetectorSet& set) {
  for (const BLOCK* b : {set.energyLoss, set.energyLoss2, set.tke, set.x, set.x2, set.y, set.tofStart,
                         set.tofStop, set.later, set.earliest, set.xBlock, set.yBlock})
    if (b && !IsBlockInLine(b, false)) return false;
  return true;
}

double ValueAtMaximum(const distribution2& values) {
  return values.GetLastIndex() < 0 ? 0 : values.GetXAtMax();
}

// One record in the detector region: its charge, the reference values at the detectors, the
// region to walk, and what the last point walked left for the widths.
struct RecordWalk {
  RecordWalk(Ccalc& ion, const DetectorSet& set) : ion(ion) {
    // The ion's charge behind the detector region.
    const BLOCK* section = FindNextSectionStart(set.later, false);
    const int stage = section ? section->GetSectionIndex() : ion.GetChargeStateCount() - 1;
    Q = ion.GetStageCharge(stage);
    ion.SetQFromDouble(Q);
    walkIon = {ion.GetIonMassAtQ(), ion.GetBareIonMass()};
    wantMassOverCharge = set.ShowsQuantity(kIdentAOverQ) || set.ShowsQuantity(kIdentAMinus2Q) ||
                         set.ShowsQuantity(kIdentAMinus3Q);
    // Velocity at the TOF stop and the Z factor of the dE detector at the line's reference
    // momenta for the ion.
    if (wantMassOverCharge || set.ShowsQuantity(kIdentZ) || set.ShowsQuantity(kIdentTimeOfFlight)) {
      const double E16 = ion.GetResult(kReferenceColumn);
      if (set.tofStop)
        betaStop = BetaFromEnergy(EnergyFromMomentum(ion, set.tofStop->ReferenceMomentum2(ion, E16, false), 0));
      if (const Compound* dE = MaterialOf(set.energyLoss)) {
        const double E = EnergyFromMomentum(ion, set.energyLoss->ReferenceMomentum2(ion, E16, false), 0);
        energyLoss0 = walkIon.bareMass * (E - EnergyAfterOwnThickness(ion, E, *dE));
      }
      zFactor = EnergyLossZFactor(ion, betaStop, energyLoss0);
    }
    line = BuildWalkLine(set, ion, Q);
  }

  // The time of flight and the two axis values of the point just walked.
  void TakeValues(const IdentWalkResult& result, const DetectorSet& set, const IdentMcOptions& options,
                  int bunch, double rangeFactor, double& tof, double& x, double& y) {
    IdentValueInputs in;
    in.bareMass = walkIon.bareMass;
    in.aq = result.aq;
    const IdentWalkState& atStop = line.StateOf(set.tofStop);
    in.tof = line.StateOf(set.tofStart).t - atStop.t;
    in.rf = options.rf;
    in.rfOffset = options.rfOffset;
    in.rfFrequency = options.rfFrequency;
    in.bunch = bunch;
    // Z of the point from its own velocity at the TOF stop, which the walk gives it: the
    // reference velocity would carry the momentum spread into Z a second time, through the
    // energy loss. A TOF stop outside the walked region keeps the reference velocity.
    const double walkedBeta = atStop.beta;
    in.betaStop = walkedBeta > 0 ? walkedBeta : betaStop;
    in.energyLoss = line.StateOf(set.energyLoss).dE;
    in.zFactor = zFactor;
    if (const Compound* range = MaterialOf(set.tke))
      in.range = [&](double E) { return RangeFromEnergy(ion, E, *range) * rangeFactor; };
    tof = in.tof;
    x = IdentPointValue(set.xCode, line.StateOf(set.xBlock), in);
    y = IdentPointValue(set.yCode, line.StateOf(set.yBlock), in);
    lastValue = {x, y};
    lastAq = result.aq;
  }

  // The resolution and spread widths of an axis (code, block, index) whose values are given;
  // tm: the largest time of flight of the record's points [ns].
  IdentAxisWidths Widths(int code, const BLOCK* block, std::size_t axis, const DetectorSet& set,
                         const IdentMcOptions& options, const distribution2& values, double tm,
                         double rangeFactor) const {
    const IdentWalkState& A = line.StateOf(block);
    const Compound* material = MaterialOf(block);
    const Compound* stopMaterial = MaterialOf(set.tofStop);
    const Compound* startMaterial = MaterialOf(set.tofStart);
    const Compound* tkeMaterial = MaterialOf(set.tke);
    IdentWidthInputs w;
    w.stopResolution = stopMaterial ? stopMaterial->GetTimeResolution() : 0;
    w.startResolution = options.rf ? kBunchSigmaPerWidth * options.bunchWidth
                                   : (startMaterial ? startMaterial->GetTimeResolution() : 0);
    w.startTimeSpread = line.StateOf(set.tofStart).tSpread;
    w.velocity = VelocityUncertainty(w.stopResolution, w.startResolution, betaStop, tm, A.beta, A.betaPrime);
    w.betaStop = betaStop;
    w.massAtQ = ion.GetIonMassAtQ();
    w.charge = std::max(Q, 1);
    w.aq = lastAq;
    w.valueMax = ValueAtMaximum(values);
    w.value = lastValue[axis];
    w.tkeResolution = [tkeMaterial](double e) { return EnergyResolution(tkeMaterial, e); };
    w.axisResolution = [material](double e) { return EnergyResolution(material, e); };
    if (block && (code == kIdentX || code == kIdentX2 || code == kIdentY)) {
      const BLOCK_Component& c = code == kIdentY ? block->GetComponentY() : block->GetComponentX();
      w.positionSpread = c.spread[0];
      w.positionWindow = (std::abs(c.slit.GetLeft()) + std::abs(c.slit.GetRight())) / 2;
      const Compound* detector = MaterialOf(code == kIdentX ? set.x : code == kIdentX2 ? set.x2 : set.y);
      w.positionResolution = !detector ? 0 : code == kIdentY ? detector->GetYResolution() : detector->GetXResolution();
    }
    if (code == kIdentRange && tkeMaterial) {
      w.rangeAtE = RangeFromEnergy(ion, A.E, *tkeMaterial) * rangeFactor;
      w.rangeAtEprime = RangeFromEnergy(ion, A.Eprime, *tkeMaterial) * rangeFactor;
      w.rangeStraggling = RangeStraggling(ion, A.E, *tkeMaterial) * rangeFactor;
    }
    if (material && (code == kIdentEnergyLoss || code == kIdentEnergyLoss2 || code == kIdentZ))
      w.lossStraggling = walkIon.bareMass * EnergyStragglingAfterThickness(ion, A.E, *material,
                                                                          material->GetBeamThicknessMgCm2(), -1, -1);
    w.energyLoss0 = energyLoss0;
    w.zFactor = zFactor;
    w.atomicNumber = ion.GetZ();
    return IdentWidths(code, A, w);
  }

  const Ccalc& ion;
  int Q = 1;
  IdentWalkIon walkIon;
  bool wantMassOverCharge = false;
  double betaStop = 0, energyLoss0 = 0, zFactor = 0;
  WalkLine line;
  std::array<double, 2> lastValue{};
  IdentMassOverCharge lastAq;
};

}  // namespace

IdentMcOptions IdentMcOptionsFromSettings(const DetectorSet& set, int chargeModeText,
                                          int reactionModeText) {
  IdentMcOptions o;
  o.rf = set.ShowsQuantity(kIdentTimeOfFlight) && IdentPlotSettings.acquisitionStart == 1;
  o.multiplicity = o.rf ? std::max(1, IdentPlotSettings.hfDivider) : 1;
  o.checkCharges = chargeModeText == 0;
  o.checkMechanism = reactionModeText == 0;
  o.acceptAnyNuclide = IdentPlotSettings.plotSettingFragment != 0;
  o.rfOffset = DisplayOptions.rfTimeOffset;
  o.rfFrequency = GlobalProjectile.GetRFFrequency();
  o.bunchWidth = GlobalProjectile.GetBunchLength();
  return o;
}

IdentMcRun::IdentMcRun(const DetectorSet& set, int recordCount,
                       std::vector<std::array<double, 3>> peakColumns, const IdentMcOptions& options)
    : set_(set), options_(options) {
  const int records = std::min(recordCount, CalcList.Last() + 1);
  const bool anyPeak = !peakColumns.empty();
  selection_ = SelectIdentMcRecords(
      records, records - 1, options.multiplicity,
      [&](int record) {
        return anyPeak && MatchesSelectionAt(record, options.checkCharges, options.checkMechanism, 1,
                                             options.acceptAnyNuclide);
      },
      [&](int record) { return RateUpToBlock(set.later, record, false); },
      [&](int u, double columns[3]) {
        if (u >= static_cast<int>(peakColumns.size())) return;
        std::copy_n(peakColumns[static_cast<std::size_t>(u)].begin(), 3, columns);
      });
  const int m = selection_.Count();
  // The three weightings of the events: rate, and the rates scaled to the peaks' second and
  // third value columns (one entry when nothing is selected).
  std::vector<double> rate = selection_.rate, second = selection_.second, third = selection_.third;
  for (auto* v : {&rate, &second, &third})
    if (v->empty()) v->push_back(0);
  plot_ = std::make_unique<MonteCarloPlot>(std::max(m, 1), true,
                                           std::array<const double*, 3>{rate.data(), second.data(), third.data()});
  peaks_.resize(static_cast<std::size_t>(m));
  for (int u = 0; u < m; ++u) peaks_[static_cast<std::size_t>(u)].withoutRate = !(selection_.rate[static_cast<std::size_t>(u)] > 0);
  if (set.ShowsQuantity(kIdentRange))
    if (auto* range = dynamic_cast<BLOCK_Compound*>(set.tke)) rangeFactor_ = RangeUnitFactor(range->GetMaterial());
}

IdentMcRun::~IdentMcRun() = default;

int IdentMcRun::Percent() const {
  return selection_.indexCount > 0 && !Done() ? next_ * 100 / selection_.indexCount : 100;
}

double IdentMcRun::RateScale(double intensity) const {
  return intensity / std::max(selection_.totalRate, 1e-50);
}

std::unique_ptr<MonteCarloPlot> IdentMcRun::TakePlot() { return std::move(plot_); }

void IdentMcRun::Step() {
  if (Done()) return;
  if (!DetectorsInLine(set_)) {
    // The records prepared so far make the picture.
    next_ = selection_.Count();
    return;
  }
  const int D = next_++;
  const std::size_t d = static_cast<std::size_t>(D);
  const Ccalc* listed = CalcList.At(selection_.records[d]);
  if (!listed || !plot_) return;
  Ccalc ion = *listed;
  const int bunch = selection_.bunches[d];

  // The nuclide's beam at the later block, transported with its own mechanism. Each record has
  // a snapshot of its own: one that never reaches the block keeps no beam of another record.
  ObmenStruct snapshot(set_.later);
  {
    const int mechanism = ion.GetReactionMechanism();
    const ScopedValue<int> ownMechanism(MechanismOptions.reaction,
                                        mechanism >= 0 ? mechanism : MechanismOptions.reaction);
    TransportNucleus(ion, &snapshot, nullptr, false, false);
  }
  if (!(snapshot.momentumDistribution->GetMaxValue() > 0)) return;
  distribution weights(*snapshot.momentumDistribution);
  distribution2 xValues(*snapshot.xByMomentum), yValues(*snapshot.yByMomentum);
  distribution2 tofs(weights);

  RecordWalk r(ion, set_);
  const auto valuesOf = [&](const IdentWalkResult& result, double& tof, double& x, double& y) {
    r.TakeValues(result, set_, options_, bunch, rangeFactor_, tof, x, y);
  };
  WalkIdentMomentumPoints(weights, xValues, yValues, tofs, r.line.blocks, r.walkIon,
                          r.wantMassOverCharge, valuesOf);
  // The widths are read with the region walked at the most probable momentum (the last point
  // walked lies at the edge of the distribution).
  if (weights.GetLastIndex() >= 0 && weights.GetMaxValue() > 0) {
    const int M = weights.IndexOfMax();
    const IdentWalkResult result =
        WalkIdentPointBack(r.line.blocks, r.walkIon, weights.GetBinX(M), snapshot.xByMomentum->GetX(M),
                           snapshot.yByMomentum->GetX(M), r.wantMassOverCharge);
    double tof = 0, x = 0, y = 0;
    if (!result.lost) valuesOf(result, tof, x, y);
  }
  const std::array<const distribution2*, 2> values{&xValues, &yValues};
  std::array<IdentAxisWidths, 2> widths;
  for (std::size_t a = 0; a < 2; ++a) {
    const int code = a == 0 ? set_.xCode : set_.yCode;
    widths[a] = r.Widths(code, a == 0 ? set_.xBlock : set_.yBlock, a, set_, options_, *values[a],
                         tofs.GetXHigh(), rangeFactor_);
    lowerBound_[a] = IdentAxisHasLowerBound(code);
  }

  double xCentre = 0, yCentre = 0;
  plot_->SetEntry(D, weights, weights, xValues, yValues, widths[0].spread, widths[1].spread,
                  widths[0].resolution, widths[1].resolution, xCentre, yCentre);
  if (!peaks_[d].withoutRate) peaks_[d] = {true, false, xCentre, yCentre};
}

void IdentMcRun::LetGoOfLine() {
  set_.ForgetBlocks();
  next_ = selection_.Count();
}

IdentMcFrame IdentMcRun::Finish() {
  IdentMcFrame f;
  if (!plot_) return f;
  plot_->RaiseMinimaToZero(lowerBound_[0], lowerBound_[1]);
  f.xMin = plot_->GetXLow();
  f.xMax = plot_->GetXHigh();
  f.yMin = plot_->GetYLow();
  f.yMax = plot_->GetYHigh();
  return f;
}
