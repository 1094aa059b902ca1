#include "transport/RangeDistribution.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "numerics/ScopedValue.h"
#include "physics/matter/AxisConverters.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockCompound.h"
#include "separator/BlockWalk.h"
#include "settings/MechanismOptions.h"
#include "transport/MatterSteps.h"
#include "transport/Rates.h"
#include "transport/RunState.h"
#include "transport/TransportDriver.h"
#include "transport/TransportLoss.h"
#include "transport/records/CalcList.h"

int rangeStragglingMode = 1;

namespace {

constexpr double kGaussianExtent = 3.0;  // the straggling Gaussian is cut at +- 3 widths

Ccalc& RecordAt(int index) {
  Ccalc* stored = CalcList.At(index);
  return stored != nullptr ? *stored : ScratchCalc;
}

// y at x on the ascending abscissae xs (linear, clamped at the ends).
double Interpolate(const std::vector<double>& xs, const std::vector<double>& ys, double x) {
  if (x <= xs.front()) return ys.front();
  if (x >= xs.back()) return ys.back();
  const auto upper = std::upper_bound(xs.begin(), xs.end(), x);
  const auto i = static_cast<std::size_t>(upper - xs.begin());
  const double t = (x - xs[i - 1]) / (xs[i] - xs[i - 1]);
  return ys[i - 1] + t * (ys[i] - ys[i - 1]);
}

// Folds the depth distribution with the range straggling: one width (method 0) or the width of
// each depth (method 1); the range is widened first so that the tails stay inside.
void FoldStraggling(distribution& depth, const std::vector<double>& depths, const std::vector<double>& widths,
                    double middleWidth, int method) {
  const int last = depth.GetLastIndex();
  std::vector<double> sigma(static_cast<std::size_t>(last + 1), middleWidth);
  const double widest = method == 0 ? middleWidth : *std::max_element(widths.begin(), widths.end());
  if (!(widest > 0)) return;
  depth.ChangeRange(depth.GetXLow() - kGaussianExtent * widest, depth.GetXHigh() + kGaussianExtent * widest, 2);
  if (method != 0)
    for (int i = 0; i <= last; ++i) sigma[static_cast<std::size_t>(i)] = Interpolate(depths, widths, depth.GetBinX(i));
  const double area = depth.Integral();
  depth.Smear(sigma.data(), nullptr, false);
  if (area > 0) depth.NormalizeArea(area);
}

}  // namespace

void TransportRecordThroughLine(int index, bool computeChargeFactors) {
  Ccalc& record = RecordAt(index);
  const bool scratch = &record == &ScratchCalc;
  const ScopedValue<int> mechanism(MechanismOptions.reaction, record.GetReactionMechanism());
  // Stored, so that the row keeps the block transmissions; a scratch transport is never cut by
  // the display threshold nor recorded at the secondary targets.
  const ScopedValue<bool> wholeRate(SkipMinimalRateCut, SkipMinimalRateCut || scratch);
  const ScopedValue<TransportLoss> lastLoss(LastTransportLoss);
  TransportNucleus(record, nullptr, nullptr, scratch, computeChargeFactors);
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
  TransportRecordThroughLine(index, transportFlag);
  rateAtEntrance = RateUpToBlock(block, index, false);
  MomentumToEnergyDistribution(record, *previous->GetExitMomentum(), depth);
  const double thicknessMg = matter->GetBeamThicknessMgCm2();
  const double thickness = matter->GetBeamPathThickness();
  if (!(rateAtEntrance > 0) || !(thicknessMg > 0)) return 0;
  // The ions stop where the slowing down in the block ends them: a range along their mean path,
  // whose straggling the layer's thickness error widens as it does the residual ranges of the
  // ions that leave it, is a depth 1 / pathFactor of it, in the block's unit.
  const MatterCrossing crossing = CrossingOfMatterBlock(*matter);
  const double depthPerRange = thickness / thicknessMg / crossing.pathFactor;

  // Every energy becomes its depth (ascending with energy).
  const int last = depth.GetLastIndex();
  std::vector<double> depths(static_cast<std::size_t>(last + 1)), widths(depths.size());
  for (int i = 0; i <= last; ++i) {
    const double energy = depth.GetBinX(i);
    const double straggling = RangeStraggling(record, energy, *matter);
    depths[static_cast<std::size_t>(i)] = SignedRange(record, energy, *matter) * depthPerRange;
    widths[static_cast<std::size_t>(i)] = std::hypot(straggling, crossing.thicknessSpread) * depthPerRange;
  }
  distribution2 work(depth);
  std::vector<double> newX = depths;
  work.TransformVariable(newX.data(), 1, nullptr, false);
  distribution onDepths(work.GetXLow(), work.GetXHigh(), work.GetLastIndex());  // work's grid is even
  onDepths.SetValues(work.GetBins());
  depth.Assign(onDepths);
  // Method 0: the width at the middle point of the distribution used (whatever its point count).
  const double middleWidth = widths[static_cast<std::size_t>(last / 2)];
  if (depths.front() > depths.back()) {
    std::reverse(depths.begin(), depths.end());
    std::reverse(widths.begin(), widths.end());
  }
  FoldStraggling(depth, depths, widths, middleWidth, stragglingMode);

  const double low = std::max(depth.GetXLow(), 0.0);
  if (low > thickness) return 0;
  if (depth.GetXHigh() <= thickness && depth.GetXLow() >= 0) return 1;
  const double total = depth.Integral();
  const double share = total > 0 ? std::clamp(depth.IntegralBetween(depth.GetXLow(), thickness, false) / total, 0.0, 1.0)
                                 : 0.0;
  if (!keepWhole) depth.ChangeRange(low, thickness, 2);
  return share;
}
