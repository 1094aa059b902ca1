// Convolution of distributions: by Fourier transform for any number of components,
// directly for two, and point-wise Gaussian smearing.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "distributions/FourierTransform.h"
#include "distributions/distribution.h"

namespace {

// The mean abscissa of the positive values; 0 when there are none.
double Centroid(const distribution& d) {
  double sumXV = 0;
  double sumV = 0;
  for (int i = 0; i <= d.GetLastIndex(); ++i) {
    const double v = std::max(d.GetValue(i), 0.0);
    sumXV += d.GetBinX(i) * v;
    sumV += v;
  }
  return sumV > 0 ? sumXV / sumV : 0.0;
}

// Moves the values of a component read at the points of a coarser grid so that their mean is
// the component's own: a peak narrower than the grid's step, read at a few points, would
// otherwise sit where those points happen to lie and move the whole convolution. The move
// interpolates linearly between neighbours, which keeps the area and moves the mean exactly; a
// component that the grid resolves moves by far less than a thousandth of a step and is left
// as read.
void KeepCentroid(distribution& read, double centroid) {
  const double shift = (centroid - Centroid(read)) / read.GetBinWidth();  // [points]
  if (!(std::fabs(shift) > 1e-3)) return;
  const int whole = static_cast<int>(std::floor(shift));
  const double part = shift - whole;
  const int n = read.GetLastIndex();
  std::vector<double> old(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) old[static_cast<std::size_t>(i)] = std::max(read.GetValue(i), 0.0);
  auto at = [&](int i) { return i >= 0 && i <= n ? old[static_cast<std::size_t>(i)] : 0.0; };
  for (int j = 0; j <= n; ++j) read.SetValue(j, (1 - part) * at(j - whole) + part * at(j - whole - 1));
}

// The components of a convolution, each made ascending and centred on zero for the duration
// of the convolution. A component that is the result itself, or that stands in the list more
// than once, is replaced by a copy, so that each member is centred exactly once.
class CentredComponents {
 public:
  CentredComponents(const distribution& result, int count, distribution* const* components) {
    // Copies are taken before anything is centred, so each starts from the caller's data.
    for (int k = 0; k < count; ++k) {
      distribution* component = components[k];
      if (!component) continue;
      const bool repeated = std::find(components, components + k, component) != components + k;
      if (component == &result || repeated) {
        copies_.push_back(std::make_unique<distribution>(*component));
        component = copies_.back().get();
      }
      members_.push_back(component);
    }
    for (distribution* component : members_) {
      component->MakeAscending();
      const double centre = (component->GetXMin() + component->GetXmax()) / 2;
      component->Shift(-centre);
      centres_.push_back(centre);
    }
  }
  ~CentredComponents() {
    for (std::size_t k = 0; k < members_.size(); ++k) members_[k]->Shift(centres_[k]);
  }
  CentredComponents(const CentredComponents&) = delete;
  CentredComponents& operator=(const CentredComponents&) = delete;

  const std::vector<distribution*>& Members() const { return members_; }
  double SumOfCentres() const {
    double sum = 0;
    for (double c : centres_) sum += c;
    return sum;
  }
  // The result's range: the sums of the centred members' lower and upper ends.
  std::pair<double, double> SumOfRanges() const {
    double low = 0;
    double high = 0;
    for (const distribution* d : members_) {
      low += d->GetXLow();
      high += d->GetXHigh();
    }
    return {low, high};
  }
  double LargestStep() const {
    double largest = 0;
    for (const distribution* d : members_) largest = std::max(largest, d->GetBinWidth());
    return largest;
  }
  // The members wider than threshold steps; narrower ones act as sharp peaks.
  std::vector<const distribution*> WiderThan(double threshold) const {
    std::vector<const distribution*> wide;
    for (const distribution* d : members_)
      if (std::fabs(d->GetBinWidth()) > threshold) wide.push_back(d);
    return wide;
  }
  // Where the sharp peaks of the members not wider than threshold steps lie, summed, relative
  // to their centres: their means (a narrow kernel centred on its mean, such as a Moyal
  // straggling shape, must not move the result by the asymmetry of its range).
  double NarrowPeakOffset(double threshold) const {
    double sum = 0;
    for (const distribution* d : members_)
      if (std::fabs(d->GetBinWidth()) <= threshold) sum += Centroid(*d);
    return sum;
  }

 private:
  std::vector<distribution*> members_;
  std::vector<double> centres_;
  std::vector<std::unique_ptr<distribution>> copies_;
};

}  // namespace

void distribution::SetConvolutionRange(const std::pair<double, double>& range) {
  xmin_ = range.first;
  xmax_ = range.second;
  UpdateStep();
}

void distribution::Convolve(int count, distribution* const* components, int order, bool logMode,
                            int mode) {
  const CentredComponents centred(*this, count, components);
  SetConvolutionRange(centred.SumOfRanges());
  for (distribution* d : centred.Members()) {
    double lo;
    double hi;
    if (d->PositiveRange(lo, hi) == 0) d->ExtendTails();
  }
  const double threshold = centred.LargestStep() / (n_ * 0.5);
  const auto wide = centred.WiderThan(threshold);
  if (wide.size() >= 2) ConvolveByTransform(static_cast<int>(wide.size()), wide.data(), order, logMode, mode);
  else if (wide.size() == 1) Assign(*wide.front());
  Shift(centred.SumOfCentres() + centred.NarrowPeakOffset(threshold));
  TrimToSupport(order, logMode);
  ResetStatistics();
  GetMean();
}

void distribution::ConvolveByTransform(int count, const distribution* const* components, int order,
                                       bool logMode, int mode) {
  if (!IsPowerOfTwo(n_)) {
    // The radix-2 transform needs a power-of-two interval count: convolve on the next finer
    // such grid over the same range and resample the result onto this one.
    distribution fine(xmin_, xmax_, NextPowerOfTwo(std::max(n_, 2)), nullptr, nullptr);
    fine.ConvolveByTransform(count, components, order, logMode, mode);
    for (int i = 0; i <= n_; ++i) values_[i] = fine.ValueAtX(GetBinX(i), order, logMode);
    values_[n_] = 0;
    ResetStatistics();
    NormalizeToMax(mode != 0);
    return;
  }
  std::vector<Complex> product(n_, Complex(1, 0));
  std::vector<Complex> spectrum(n_);
  distribution onGrid(*this);  // each component in turn, read at this grid's points
  for (int k = 0; k < count; ++k) {
    if (!components[k]) continue;
    // The spline is made afresh from a copy's values, as a resampled copy always had it.
    std::optional<distribution> splineCopy;
    const distribution& source =
        order == 4 && !logMode ? splineCopy.emplace(*components[k]) : *components[k];
    for (int i = 0; i <= n_; ++i) onGrid.SetValue(i, source.ValueAtX(GetBinX(i), order, logMode));
    KeepCentroid(onGrid, Centroid(source));
    if (mode == 2) onGrid.ExtendTails();
    onGrid.ForwardTransform(spectrum);
    for (int j = 0; j < n_; ++j) product[j] = product[j] * spectrum[j];
  }
  InverseTransform(product, count);
  values_[n_] = 0;
  ResetStatistics();
  NormalizeToMax(mode != 0);
}

void distribution::ForwardTransform(std::vector<Complex>& spectrum) const {
  spectrum.assign(n_, Complex());
  if (!IsPowerOfTwo(n_)) return;  // the transform refuses it: the spectrum stays 0
  const FourierTables& tables = FourierTablesFor(n_);
  std::vector<double> x(values_.begin(), values_.begin() + n_);
  RealTransform(x.data(), spectrum.data(), tables.cosT.data(), tables.sinT.data(),
                tables.pow2.data(), n_);
}

void distribution::InverseTransform(const std::vector<Complex>& spectrum, int componentCount) {
  if (!IsPowerOfTwo(n_) || static_cast<int>(spectrum.size()) < n_) return;
  std::vector<Complex> data(spectrum.begin(), spectrum.begin() + n_);
  for (int i = 1; i < n_ / 2; ++i) data[n_ - i] = Conjugate(data[i]);
  ComplexTransform(data.data(), FourierTablesFor(n_).wConj.data(), n_);
  // Each centred component peaks at the middle point; an even number of them adds up to a
  // peak at point 0, which the exchange of the two halves puts back in the middle.
  const int half = n_ / 2;
  for (int i = 0; i < n_; ++i) {
    const double value = data[i].re / n_;
    if (componentCount % 2 == 0) values_[(i + half) % n_] = value;
    else values_[i] = value;
  }
  ResetStatistics();
}

void distribution::ConvolveTwo(distribution* const pair[2], int order, bool logMode, bool keepSmall) {
  const CentredComponents centred(*this, 2, pair);
  SetConvolutionRange(centred.SumOfRanges());
  const double threshold = centred.LargestStep() / (n_ * 0.5 - 1);
  const auto wide = centred.WiderThan(threshold);
  if (wide.size() == 2) ConvolveDirect(wide.data(), order, logMode, keepSmall);
  else if (wide.size() == 1) Assign(*wide.front());
  Shift(centred.SumOfCentres() + centred.NarrowPeakOffset(threshold));
  ResetStatistics();
  GetMean();
}

void distribution::ConvolveDirect(const distribution* const pair[2], int order, bool logMode,
                                  bool keepSmall) {
  // Every positive point of the first adds the second, shifted to it, weighted by its value.
  const distribution first(*pair[0]);
  const distribution second(*pair[1]);
  Clear();
  for (int i = 0; i <= first.n_; ++i) {
    const double weight = first.values_[i];
    if (!(weight > 0)) continue;
    const double shift = first.GetBinX(i);
    for (int j = 0; j <= n_; ++j)
      AddToBinNonNegative(j, weight * second.ValueAtX(GetBinX(j) - shift, order, logMode));
  }
  NormalizeToMax(keepSmall);
}

void distribution::Smear(const double* sigmaLow, const double* sigmaHigh, bool oneSided,
                         bool aboutMeans) {
  double largest = 0;
  for (int i = 0; i <= n_; ++i) {
    largest = std::max(largest, std::fabs(sigmaLow[i]));
    if (sigmaHigh) largest = std::max(largest, std::fabs(sigmaHigh[i]));
  }
  const double step = std::fabs(step_);
  if (largest < step) return;
  const double extentLow = oneSided ? 3 : 4;
  const double extentHigh = oneSided ? 1 : 4;
  // A Gaussian per point, holding the point's value as the sum of its values.
  std::vector<distribution> gaussians;
  gaussians.reserve(n_ + 1);
  std::vector<double> weights(n_ + 1);
  for (int i = 0; i <= n_; ++i) {
    const double low = std::max(std::fabs(sigmaLow[i]), step / 2);
    const double high = sigmaHigh ? std::max(std::fabs(sigmaHigh[i]), step / 2) : low;
    gaussians.emplace_back(0, 1, n_, nullptr, nullptr);
    if (sigmaHigh)
      gaussians.back().SetAsymmetricGaussian(-extentLow * low, extentHigh * high, GetBinX(i), low,
                                             high, true);
    else
      gaussians.back().SetGaussian(-extentLow * low, extentHigh * high, GetBinX(i), low);
    if (aboutMeans && values_[i] > 0) {
      distribution& g = gaussians.back();
      g.Shift(GetBinX(i) - g.GetMeanFresh());
    }
    weights[i] = values_[i];
  }
  std::vector<const distribution*> list;
  for (const distribution& g : gaussians) list.push_back(&g);
  SumOf(n_ + 1, list.data(), 2, false, weights.data(), 0);
}
