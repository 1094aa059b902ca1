#include "transport/RangeDistribution.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "distributions/distribution.h"
#include "numerics/ScopedValue.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/LayerExit.h"
#include "separator/BlockCompound.h"
#include "separator/BlockWalk.h"
#include "settings/MechanismOptions.h"
#include "transport/MatterSteps.h"
#include "transport/Rates.h"
#include "transport/RunState.h"
#include "transport/TargetComponentSets.h"
#include "transport/TransportDriver.h"
#include "transport/TransportHooks.h"
#include "transport/TransportLoss.h"
#include "transport/distrFour.h"
#include "transport/records/CalcList.h"

int rangeStragglingMode = 1;

namespace {

// A point's ranges are drawn to this many of their widths on either side: the slowing down lets
// none reach further, and 3e-5 of them fall short of that below.
constexpr double kDrawnWidths = 4.0;
constexpr int kFewestIntervals = 2;

Ccalc& RecordAt(int index) {
  Ccalc* stored = CalcList.At(index);
  return stored != nullptr ? *stored : ScratchCalc;
}

// The fragment's points as the transport brings them to the block, right before it slows them
// down there, and how they cross the block.
class PointsAtBlock : public TransportPlotHook {
 public:
  explicit PointsAtBlock(const BLOCK_Compound& block) : block_(block) {}
  void AtBlock(BLOCK* block) override {
    if (block != &block_) return;
    points = TargetComponentSet(kFirstTargetSet);
    crossing = CrossingOfMatterBlock(block_);
    reached = true;
  }

  distrFour points;
  MatterCrossing crossing;
  bool reached = false;

 private:
  const BLOCK_Compound& block_;
};

// The ions of one point in the block: their weight, the thickness they cross [mg/cm2 along their
// path], the share of them that leaves the block (ShareOfRangesBeyond of their ranges with the
// straggling over that thickness, as IonsLeavingLayer has it) and their ranges as drawn, with
// the straggling of their whole range where the block is thinner than it.
struct PointStop {
  double weight = 0;
  double thickness = 0;
  double leaving = 0;
  PointRanges ranges;
  bool drawn = false;  // with an energy above 0
};

// The range straggling at the middle of the points' energies: the one width of method 0
// [mg/cm2].
double MiddleStraggling(const Ccalc& ion, const Compound& material, const distrFour& set) {
  double lowest = std::numeric_limits<double>::max();
  double highest = 0;
  for (int j = 0; j <= set.GetLastIndex(); ++j) {
    const double E = set.Component(kFourEnergy).GetValue(j);
    if (!(set.Component(kFourIntensity).GetValue(j) > 0) || !(E > 0)) continue;
    lowest = std::min(lowest, E);
    highest = std::max(highest, E);
  }
  return highest > 0 ? RangeStraggling(ion, (lowest + highest) / 2, material) : 0.0;
}

// Every point with ions: the thickness it crosses and its ranges, as the slowing down in the block
// takes them (SlowDownInMatterBlock); with method 0 every point's ranges with one straggling.
std::vector<PointStop> StopsOfPoints(const Ccalc& ion, const BLOCK_Compound& block, const PointsAtBlock& at,
                                     int stragglingMode) {
  const distrFour& set = at.points;
  const Compound& material = block.GetMaterial();
  const double D = at.crossing.thicknessSpread;
  const double middle = stragglingMode == 0 ? MiddleStraggling(ion, material, set) : 0.0;
  std::vector<PointStop> stops;
  for (int j = 0; j <= set.GetLastIndex(); ++j) {
    PointStop stop;
    stop.weight = set.Component(kFourIntensity).GetValue(j);
    if (!(stop.weight > 0)) continue;
    const EnergySpread entering = PointEnergySpread(set, j);
    stop.thickness = ThicknessCrossedAtPoint(block, at.crossing, set, j);
    stop.drawn = entering.energy > 0;
    if (stop.drawn) {
      stop.ranges = stragglingMode == 0 ? RangesOfIons(ion, material, entering, middle, D)
                                        : RangesInLayer(ion, material, entering, stop.thickness, D);
      stop.leaving = ShareOfRangesBeyond(stop.ranges, stop.thickness);
      if (stragglingMode != 0 && stop.thickness < stop.ranges.range)
        stop.ranges = WithStraggling(
            stop.ranges, RangeStragglingOverThickness(ion, entering.energy, material, stop.ranges.range), D);
    }
    stops.push_back(stop);
  }
  return stops;
}

// The share of the points' ions that stop in the block (0..1).
double StoppedShare(const std::vector<PointStop>& stops) {
  double weight = 0;
  double stopped = 0;
  for (const PointStop& s : stops) {
    weight += s.weight;
    stopped += s.weight * (1 - s.leaving);
  }
  return weight > 0 ? std::clamp(stopped / weight, 0.0, 1.0) : 0.0;
}

// The depth distribution [per unit of depth] of the points' ions on n intervals, depthPerRange
// the block's unit per mg/cm2 of path: each point's ranges (cut at the thickness it crosses, when
// onlyStopped), each value the content of its interval between the midpoints of its neighbours
// over that interval's width, from the share of the ions that would reach beyond a layer as
// thick as each border. Cleared when nothing is drawn.
void FillDepths(distribution& depth, const std::vector<PointStop>& stops, double depthPerRange, bool onlyStopped,
                int n) {
  double low = std::numeric_limits<double>::max();
  double high = std::numeric_limits<double>::lowest();
  for (const PointStop& s : stops) {
    if (!s.drawn) continue;
    const PointRanges& r = s.ranges;
    double last = r.range + kDrawnWidths * r.above;
    if (onlyStopped) last = std::min(last, s.thickness);
    const double first = r.range - kDrawnWidths * r.below;
    if (!(last > first)) continue;
    low = std::min(low, first);
    high = std::max(high, last);
  }
  if (onlyStopped) low = std::max(low, 0.0);
  if (!(high > low)) {
    depth.Clear();
    return;
  }
  n = std::max(n, kFewestIntervals);
  distribution grid(low * depthPerRange, high * depthPerRange, n);
  const double step = (high - low) / n;  // [mg/cm2 of path]
  // The borders of the intervals: the grid's ends and the midpoints between its points.
  std::vector<double> borders(static_cast<std::size_t>(n) + 2);
  borders.front() = low;
  borders.back() = high;
  for (int i = 1; i <= n; ++i) borders[static_cast<std::size_t>(i)] = low + (i - 0.5) * step;
  std::vector<double> content(static_cast<std::size_t>(n) + 1, 0.0);
  std::vector<double> beyond(borders.size());
  for (const PointStop& s : stops) {
    if (!s.drawn) continue;
    const double cut = onlyStopped ? s.thickness : std::numeric_limits<double>::max();
    for (std::size_t k = 0; k < borders.size(); ++k) beyond[k] = ShareOfRangesBeyond(s.ranges, std::min(borders[k], cut));
    for (std::size_t i = 0; i < content.size(); ++i) content[i] += s.weight * (beyond[i] - beyond[i + 1]);
  }
  for (int i = 0; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    grid.SetValue(i, content[k] / ((borders[k + 1] - borders[k]) * depthPerRange));
  }
  depth.Assign(grid);
}

}  // namespace

void TransportRecordThroughLine(int index, bool computeChargeFactors, TransportPlotHook* hook) {
  Ccalc& record = RecordAt(index);
  const bool scratch = &record == &ScratchCalc;
  const ScopedValue<int> mechanism(MechanismOptions.reaction, record.GetReactionMechanism());
  // Stored, so that the row keeps the block transmissions; a scratch transport is never cut by
  // the display threshold nor recorded at the secondary targets.
  const ScopedValue<bool> wholeRate(SkipMinimalRateCut, SkipMinimalRateCut || scratch);
  const ScopedValue<TransportLoss> lastLoss(LastTransportLoss);
  TransportNucleus(record, hook, nullptr, scratch, computeChargeFactors);
}

double RangeDistributionInBlock(BLOCK* block, int index, distribution& depth, double& rateAtEntrance,
                                bool keepWhole, bool transportFlag, int stragglingMode) {
  rateAtEntrance = 0;
  Ccalc& record = RecordAt(index);
  auto* matter = dynamic_cast<BLOCK_Compound*>(block);
  BLOCK* previous = block != nullptr ? PrevActiveBlock(block) : nullptr;
  if (matter == nullptr || previous == nullptr || previous->GetExitMomentum() == nullptr) {
    depth.Clear();
    return 0;
  }
  previous->GetExitMomentum()->Clear();
  PointsAtBlock at(*matter);
  TransportRecordThroughLine(index, transportFlag, &at);
  rateAtEntrance = RateUpToBlock(block, index, false);
  const double thicknessMg = matter->GetBeamThicknessMgCm2();
  const double thickness = matter->GetBeamPathThickness();
  if (!(rateAtEntrance > 0) || !(thicknessMg > 0) || !at.reached) {
    depth.Clear();
    return 0;
  }
  // The ions stop where the slowing down in the block ends them: each point's ranges along the
  // ions' mean path against the thickness the point crosses there (a wedge's slope or profile
  // at its position), at a depth 1 / pathFactor of the range, in the block's unit.
  const std::vector<PointStop> stops = StopsOfPoints(record, *matter, at, stragglingMode);
  const double stopped = StoppedShare(stops);
  const double depthPerRange = thickness / thicknessMg / at.crossing.pathFactor;
  FillDepths(depth, stops, depthPerRange, !keepWhole && stopped > 0, depth.GetLastIndex());
  return stopped;
}
