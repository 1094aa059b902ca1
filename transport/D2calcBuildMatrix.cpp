// D2calc::BuildMatrix: the summary of a product from its parents.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "numerics/PolynomialFit.h"
#include "transport/D2calc.h"
#include "transport/P2calc.h"
#include "transport/TransportSettings.h"
#include "transport/distrFour.h"

namespace {

// Fits a straight line to the values against the abscissae and replaces the values by it.
// A slope that would make the line flatter than 1e-6 of its level is raised to that ratio,
// so that a fitted quantity keeps a direction. residuals (when given) receive value - line.
void FitStraightLine(distribution2& d, std::vector<double>* residuals) {
  const int count = d.GetLastIndex() + 1;
  if (count < 2) return;
  std::vector<double> y(d.GetBins(), d.GetBins() + count);
  double coef[2] = {0.0, 0.0};
  double relativeError = 0.0;
  double rms = 0.0;
  if (PolynomialFit(d.GetXArray(), y.data(), nullptr, coef, count, 1, kFitLinear, relativeError,
                    rms) != 1) {
    return;
  }
  if (std::fabs(coef[0]) > 1e-15 && coef[1] != 0 && std::fabs(coef[1] / coef[0]) < 1e-6) {
    coef[1] *= 1e-6 / std::fabs(coef[1] / coef[0]);
  }
  if (residuals) residuals->assign(static_cast<std::size_t>(count), 0.0);
  for (int i = 0; i < count; ++i) {
    const double line = coef[0] + coef[1] * d.GetX(i);
    if (residuals) (*residuals)[static_cast<std::size_t>(i)] = y[static_cast<std::size_t>(i)] - line;
    d.SetBinValue(i, line);
  }
}

// Width of a contribution at a point, kept away from 0 so that its Gaussian stays finite.
double UsableWidth(double w, double mean) { return std::max(w, 1e-6 * std::max(mean, 1.0)); }

// One parent's component set, with its intensity scaled to an area equal to its rate.
struct Contribution {
  distrFour set;
  double rate;
};

// At one point of the main axis: the density of a contribution and its energy mean, widths
// and other-plane position there.
struct PointValues {
  double density = 0.0;
  double mean = 0.0;
  double low = 0.0;
  double high = 0.0;
  double further = 0.0;
};

PointValues ValuesAt(const distrFour& set, int further, double x) {
  PointValues v;
  v.density = set.Component(kFourIntensity).ValueAtX(x, 2, false, true);
  v.mean = set.Component(kFourEnergy).ValueAtX(x, 2);
  v.low = std::max(0.0, set.Component(kFourEnergyLow).ValueAtX(x, 2));
  v.high = std::max(0.0, set.Component(kFourEnergyHigh).ValueAtX(x, 2));
  v.further = set.Component(further).ValueAtX(x, 2);
  return v;
}

}  // namespace

double D2calc::BuildMatrix(bool dropOldMatrix) {
  if (dropOldMatrix) matrix_.reset();
  mainParent_ = nullptr;
  RefreshSums();
  if (SecTarget.method == 2) BuildFromComponentSets(dropOldMatrix || !matrix_);

  for (const auto& p : parents_) {
    if (mainParent_ == nullptr || p->rate > mainParent_->rate) mainParent_ = p.get();
  }
  CombineParentCells();
  if (SecTarget.method == 0) SumParentSlots();
  if (mainParent_ != nullptr && mainParent_->parent != nullptr) {
    widthX = mainParent_->parent->widthX;
    widthY = mainParent_->parent->widthY;
  }
  energy_ = distributions_->Cell(kSlotEnergy).mean;
  energySpread_ = distributions_->Cell(kSlotEnergy).sigma;
  return rate_;
}

void D2calc::CombineParentCells() {
  const bool addSpread = SecTarget.method != 0;
  for (int k = 0; k < kTrans2blockSlots; ++k) {
    double weight = 0.0;
    double mean = 0.0;
    double variance = 0.0;
    double low = 1e50;
    double high = -1e50;
    for (const auto& p : parents_) {
      if (!(p->rate > 0)) continue;
      const DistributionSummary& c = p->Distributions().Cell(k);
      weight += p->rate;
      mean += p->rate * c.mean;
      variance += p->rate * c.sigma * c.sigma;
      low = std::min(low, c.low);
      high = std::max(high, c.high);
    }
    if (!(weight > 0)) continue;
    mean /= weight;
    double sigma = std::sqrt(variance / weight);
    if (addSpread) {
      double spread = 0.0;
      for (const auto& p : parents_) {
        if (p->rate > 0) spread += p->rate * std::pow(p->Distributions().Cell(k).mean - mean, 2);
      }
      sigma = std::hypot(sigma, std::sqrt(spread / weight));
    }
    distributions_->Cell(k) = {mean, sigma, low, high};
  }
}

bool D2calc::SumParentSlot(int k) {
  distribution* slot = distributions_->Slot(k);
  if (slot == nullptr) return false;
  std::vector<const distribution*> members;
  std::vector<double> rates;
  for (const auto& p : parents_) {
    if (const distribution* s = p->Distributions().Slot(k); s != nullptr && p->rate > 0) {
      members.push_back(s);
      rates.push_back(p->rate);
    }
  }
  if (members.empty()) return false;
  // Each parent's slot with an area equal to its rate.
  slot->SumOf(static_cast<int>(members.size()), members.data(), 2, false, rates.data(), 2);
  return true;
}

void D2calc::SumParentSlots() {
  for (int k = 0; k < kTrans2blockSlots; ++k) {
    if (!SumParentSlot(k)) continue;
    const distribution* slot = distributions_->Slot(k);
    double summary[4];
    slot->GetSummary(summary);
    distributions_->Cell(k) = {summary[0], summary[1], summary[2], summary[3]};
  }
}

void D2calc::BuildFromComponentSets(bool makeMatrix) {
  distrFour* out = distributions_->ComponentSet();
  if (out == nullptr) return;
  const int np = out->GetLastIndex();

  // The parents' sets against the position their arrival chose (the first parent's).
  std::vector<Contribution> contributions;
  int axis = -1;
  double lo = 1e50;
  double hi = -1e50;
  double total = 0.0;
  for (const auto& p : parents_) {
    const distrFour* set = p->Distributions().ComponentSet();
    if (set == nullptr || !(p->rate > 0) || !set->HasIntensity()) continue;
    Contribution c{*set, p->rate};
    if (axis < 0) axis = c.set.GetComponentIndex();
    c.set.SelectComponent(axis, false);
    distribution2& intensity = c.set.Component(kFourIntensity);
    lo = std::min(lo, intensity.LowestNonZeroX());
    hi = std::max(hi, intensity.HighestNonZeroX());
    intensity.NormalizeArea(p->rate);
    total += p->rate;
    contributions.push_back(std::move(c));
  }
  // The angle slots: rate-weighted sums.
  for (int k = kSlotAngleX; k <= kSlotAngleY; ++k) SumParentSlot(k);
  if (!(total > 0) || !(hi > lo) || np < 1) return;

  // The grid of the main axis, narrowed by 1 % of a step at each end.
  const double step = (hi - lo) / np;
  lo += 0.01 * step;
  hi -= 0.01 * step;
  const int further = axis == kFourX ? kFourY : kFourX;

  out->SetComponentIndex(axis);
  out->Component(axis).SetRange(lo, hi);
  out->ShareAbscissa();
  out->SetNuclide(*this);

  std::vector<distribution> columns;  // the energy distribution at every grid point
  columns.reserve(static_cast<std::size_t>(np + 1));
  double energyLow = 1e50;
  double energyHigh = -1e50;
  for (int i = 0; i <= np; ++i) {
    const double x = out->Component(axis).GetX(i);
    std::vector<PointValues> here;
    double lower = 1e50;
    double upper = -1e50;
    for (const Contribution& c : contributions) {
      const PointValues v = ValuesAt(c.set, further, x);
      if (!(v.density > 0)) continue;
      here.push_back(v);
      lower = std::min(lower, std::max(0.0, v.mean - 2 * v.low));
      upper = std::max(upper, v.mean + 2 * v.high);
    }
    if (here.empty() || !(upper > lower)) {
      columns.emplace_back(0.0, 1.0, np);
      for (int k = 0; k < out->GetCount(); ++k) {
        if (k != axis) out->Component(k).SetBinValue(i, 0.0);
      }
      continue;
    }
    distribution column(lower, upper, np);
    double density = 0.0;
    double furtherSum = 0.0;
    for (const PointValues& v : here) {
      density += v.density;
      furtherSum += v.density * v.further;
      if (!(v.mean > 0)) continue;
      // An asymmetric Gaussian of area v.density over mean - 3 low .. mean + 3 high, the lower
      // side not below 0.
      const double sl = UsableWidth(v.low, v.mean);
      const double sh = UsableWidth(v.high, v.mean);
      const double amplitude = v.density * 2.0 / ((sl + sh) * std::sqrt(2.0 * std::numbers::pi));
      const double from = std::max(0.0, v.mean - 3 * sl);
      const double to = v.mean + 3 * sh;
      for (int j = 0; j <= np; ++j) {
        const double e = column.GetBinX(j);
        if (e < from || e > to) continue;
        const double s = e < v.mean ? sl : sh;
        column.AddToBin(j, amplitude * std::exp(-0.5 * (e - v.mean) * (e - v.mean) / (s * s)));
      }
    }
    out->Component(kFourIntensity).SetBinValue(i, density);
    out->Component(kFourEnergy).SetBinValue(i, column.GetMean());
    out->Component(kFourEnergyLow).SetBinValue(i, column.GetSigma());
    out->Component(kFourEnergyHigh).SetBinValue(i, column.GetSigma());
    out->Component(further).SetBinValue(i, furtherSum / density);
    energyLow = std::min(energyLow, lower);
    energyHigh = std::max(energyHigh, upper);
    columns.push_back(std::move(column));
  }

  if (makeMatrix && energyHigh > energyLow) {
    matrix_ = std::make_unique<D2matrix>(np, lo, hi, energyLow, energyHigh);
    const int n = matrix_->GetN();
    for (int i = 0; i <= n && i <= np; ++i) {
      const distribution& column = columns[static_cast<std::size_t>(i)];
      for (int j = 0; j <= n; ++j) {
        const double e = matrix_->AxisY().GetBinX(j);
        if (e < column.GetXLow() || e > column.GetXHigh()) continue;
        const double v = column.ValueAtX(e, 2);
        if (v > 0) matrix_->SetCell(matrix_->CellIndex(i, j), v);
      }
    }
    matrix_->NormalizeTo(total);
  }

  // Straight lines through the other-plane position, the energy and its widths; the energy's
  // residuals widen the widths on their side.
  FitStraightLine(out->Component(further), nullptr);
  std::vector<double> residuals;
  FitStraightLine(out->Component(kFourEnergy), &residuals);
  for (int i = 0; i < static_cast<int>(residuals.size()); ++i) {
    const double r = residuals[static_cast<std::size_t>(i)];
    distribution2& side = out->Component(r > 0 ? kFourEnergyHigh : kFourEnergyLow);
    side.SetValue(i, side.GetValue(i) + std::fabs(r));
  }
  FitStraightLine(out->Component(kFourEnergyLow), nullptr);
  FitStraightLine(out->Component(kFourEnergyHigh), nullptr);
  out->EnergyToMomentum(true);
}
