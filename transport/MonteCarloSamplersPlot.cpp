#include "transport/MonteCarloSamplersPlot.h"

#include <algorithm>

#include "numerics/RandomNumbers.h"

namespace {

constexpr double kLimitWidths = 5;  // smearing widths added on each side of a grid
constexpr double kMedian = 0.5;     // cumulative probability

}  // namespace

MonteCarloPlot::MonteCarloPlot(int count, bool sharedDraw,
                               const std::array<const double*, kWeightTables>& weights)
    : count_(std::max(count, 0)),
      sharedDraw_(sharedDraw),
      xSamplers_(static_cast<std::size_t>(count_)),
      ySamplers_(static_cast<std::size_t>(count_)) {
  for (std::size_t k = 0; k < tables_.size(); ++k) {
    tables_[k] = std::make_unique<distributionRint>(count_);
    if (weights[k] != nullptr)
      for (int i = 0; i < count_; ++i) tables_[k]->SetWeight(i, weights[k][i]);
    ready_[k] = tables_[k]->Prepare();
  }
}

void MonteCarloPlot::SetEntry(int i, const distribution& xWeights, const distribution& yWeights,
                              const distribution2& xGrid, const distribution2& yGrid,
                              double widthAx, double widthAy, double widthBx, double widthBy,
                              double& xMedian, double& yMedian) {
  if (i < 0 || i >= count_ || !(tables_[current_]->GetWeight(i) > 0)) return;
  auto& x = xSamplers_[static_cast<std::size_t>(i)];
  auto& y = ySamplers_[static_cast<std::size_t>(i)];
  x = std::make_unique<distributionR>(xWeights, xGrid, widthAx, widthBx);
  y = std::make_unique<distributionR>(yWeights, yGrid, widthAy, widthBy);
  xMedian = x->TableValue(kMedian);
  yMedian = y->TableValue(kMedian);
  xLow_ = std::min(xLow_, xGrid.GetXLow() - kLimitWidths * x->GetWidth());
  xHigh_ = std::max(xHigh_, xGrid.GetXHigh() + kLimitWidths * x->GetWidth());
  yLow_ = std::min(yLow_, yGrid.GetXLow() - kLimitWidths * y->GetWidth());
  yHigh_ = std::max(yHigh_, yGrid.GetXHigh() + kLimitWidths * y->GetWidth());
}

int MonteCarloPlot::Sample(double& x, double& y) {
  x = y = 0;
  if (!ready_[current_]) return -1;
  const int i = tables_[current_]->Choose();
  const distributionR* xSampler = xSamplers_[static_cast<std::size_t>(i)].get();
  const distributionR* ySampler = ySamplers_[static_cast<std::size_t>(i)].get();
  if (xSampler == nullptr || ySampler == nullptr) return -1;
  const double u = UniformRandom();
  x = std::clamp(xSampler->Sample(u), xLow_, xHigh_);
  y = std::clamp(ySampler->Sample(sharedDraw_ ? u : UniformRandom()), yLow_, yHigh_);
  return i;
}

int MonteCarloPlot::SelectTable(int k) {
  if (IsReady(k)) current_ = k;
  return current_;
}

void MonteCarloPlot::RaiseMinimaToZero(bool x, bool y) {
  if (x && xLow_ < 0) xLow_ = 0;
  if (y && yLow_ < 0) yLow_ = 0;
}
