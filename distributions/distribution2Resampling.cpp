// Moving the values of distribution2 onto other abscissae, and sums of distribution2.

#include <algorithm>
#include <cmath>
#include <optional>

#include "distributions/DistributionDefaults.h"
#include "distributions/distribution2.h"

namespace {

double ValueOf(const distribution2& source, double x, int order, bool logMode, bool nonNegative,
               bool extended) {
  return extended ? source.ValueAtXClamped(x, order, logMode, nonNegative)
                  : source.ValueAtX(x, order, logMode, nonNegative);
}

// The distribution the values are read from: a copy when the source is the distribution
// written, or when the spline would sort the source's points (order 4 without logarithm).
class ResamplingSource {
 public:
  ResamplingSource(const distribution2& source, const distribution2& written, int order,
                   bool logMode) {
    if (&source == &written || (order == 4 && !logMode)) copy_.emplace(source);
    from_ = copy_ ? &*copy_ : &source;
  }
  const distribution2& operator*() const { return *from_; }

 private:
  std::optional<distribution2> copy_;
  const distribution2* from_;
};

}  // namespace

void distribution2::ResampleFrom(const distribution2& source, int order, bool logMode,
                                 bool nonNegative, bool extended) {
  const ResamplingSource from(source, *this, order, logMode);
  for (int i = 0; i <= n_; ++i)
    AddToBinNonNegative(i, ValueOf(*from, x_[i], order, logMode, nonNegative, extended));
}

void distribution2::CopyResampled(const distribution2& source, int order, bool logMode,
                                  bool nonNegative, bool extended) {
  const ResamplingSource reader(source, *this, order, logMode);
  const distribution2& from = *reader;
  for (int i = 0; i <= n_; ++i) {
    const double v = ValueOf(from, x_[i], order, logMode, nonNegative, extended);
    values_[i] = nonNegative && v < 0 ? 0 : v;
  }
  unit_ = from.unit_;
  dim_ = from.dim_;
  UpdateRangeFromX();
  ResetStatistics();
}

void distribution2::RegridOnto(const distribution2& pattern, int order, bool logMode,
                               bool nonNegative, bool extended) {
  distribution2 regridded(pattern);
  regridded.CopyResampled(*this, order, logMode, nonNegative, extended);
  Assign(regridded);
  UpdateRangeFromX();
  ResetStatistics();
}

void distribution2::RegridOntoTogether(const std::vector<distribution2*>& members,
                                       const distribution2& pattern, int order,
                                       const distribution2* inLogarithm) {
  if (members.empty()) return;
  const distribution2& first = *members.front();
  const bool shared = (order == 2 || order == 3) && first.n_ >= 1 &&
                      std::all_of(members.begin(), members.end(), [&](const distribution2* m) {
                        return m != &pattern && m->x_ == first.x_;
                      });
  if (!shared) {
    for (distribution2* m : members) m->RegridOnto(pattern, order, m == inLogarithm, false, true);
    return;
  }
  // Every member's ValueAtXClamped at each new abscissa, from one search among the common
  // abscissae.
  const AbscissaShape& shape = first.Shape();
  const int usedOrder = order > 2 && first.n_ < 2 ? 2 : order;
  std::vector<std::vector<double>> values(members.size(), std::vector<double>(pattern.x_.size()));
  for (int i = 0; i <= pattern.n_; ++i) {
    const double x = pattern.x_[i];
    const bool below = x < shape.low;
    const bool outside = below || !(x <= shape.high);
    int point = -1;
    const int j = outside ? -1 : first.IntervalOrPoint(x, point);
    for (std::size_t k = 0; k < members.size(); ++k) {
      const distribution2& m = *members[k];
      double v = 0;
      if (outside) v = m.EndLineValue(x, below);
      else if (j >= 0)
        v = m.ValueInInterval(x, j, order, usedOrder, members[k] == inLogarithm, false);
      else if (point >= 0) v = m.values_[point];
      values[k][i] = v;
    }
  }
  // Each member takes the pattern's abscissae with its new values, as RegridOnto leaves it.
  for (std::size_t k = 0; k < members.size(); ++k) {
    distribution2& m = *members[k];
    distribution2 regridded(pattern);
    regridded.values_ = std::move(values[k]);
    regridded.unit_ = m.unit_;
    regridded.dim_ = m.dim_;
    regridded.UpdateRangeFromX();
    regridded.ResetStatistics();
    m.Assign(regridded);
    m.UpdateRangeFromX();
    m.ResetStatistics();
  }
}

void distribution2::RegridOntoGrid(const distribution& pattern, int order, bool logMode,
                                   bool nonNegative, bool extended) {
  distribution2 regridded(pattern);  // x on the pattern's grid
  regridded.CopyResampled(*this, order, logMode, nonNegative, extended);
  Assign(regridded);
  UpdateRangeFromX();
  ResetStatistics();
}

void distribution2::ChangeRange(double x1, double x2, int order, bool logMode, bool nonNegative,
                                bool extended) {
  distribution2 regridded(x1, x2, n_, nullptr, nullptr);
  regridded.CopyResampled(*this, order, logMode, nonNegative, extended);
  Assign(regridded);
  UpdateRangeFromX();
  ResetStatistics();
}

void distribution2::SumOf(int count, const distribution2* const* components, int order,
                          bool logMode, bool graded, const double* areas) {
  // Components with any content; this distribution, when the list holds it, as a copy.
  std::optional<distribution2> ownCopy;
  std::vector<const distribution2*> members;
  std::vector<double> memberAreas;
  double low = 1e50;
  double high = -1e50;
  for (int k = 0; k < count; ++k) {
    const distribution2* component = components[k];
    if (!component) continue;
    double sum = 0;
    for (int i = 0; i <= component->GetLastIndex(); ++i) sum += component->GetValue(i);
    if (sum == 0) continue;
    if (component == this) {
      if (!ownCopy) ownCopy.emplace(*this);
      component = &*ownCopy;
    }
    members.push_back(component);
    memberAreas.push_back(areas ? areas[k] : 0);
    low = std::min(low, component->GetXLow());
    high = std::max(high, component->GetXHigh());
  }
  std::fill(values_.begin(), values_.end(), 0.0);
  if (members.empty()) {
    ResetStatistics();
    return;
  }
  const auto& gradedGrid = GetDistributionDefaults().gradedGrid;
  if (graded && high - low >= 1 && gradedGrid) {
    gradedGrid(x_.data(), n_ + 1, low, 0.9999 * high);
    AbscissaeChanged();
    UpdateRangeFromX();
  } else {
    SetRange(low, high);
  }
  // Each member on this grid (every value of part is written anew for each).
  distribution2 part(*this);
  for (std::size_t k = 0; k < members.size(); ++k) {
    part.CopyResampled(*members[k], order, logMode, true, false);
    if (areas) part.NormalizeArea(memberAreas[k], true);
    for (int i = 0; i <= n_; ++i) AddToBinNonNegative(i, part.values_[i]);
  }
  ResetStatistics();
}
