// Moving the values of distribution2 onto other abscissae, and sums of distribution2.

#include <algorithm>
#include <cmath>

#include "distributions/DistributionDefaults.h"
#include "distributions/distribution2.h"

namespace {

double ValueOf(const distribution2& source, double x, int order, bool logMode, bool nonNegative,
               bool extended) {
  return extended ? source.ValueAtXClamped(x, order, logMode, nonNegative)
                  : source.ValueAtX(x, order, logMode, nonNegative);
}

}  // namespace

void distribution2::ResampleFrom(const distribution2& source, int order, bool logMode,
                                 bool nonNegative, bool extended) {
  const distribution2 from(source);  // source may be this distribution
  for (int i = 0; i <= n_; ++i)
    AddToBinNonNegative(i, ValueOf(from, x_[i], order, logMode, nonNegative, extended));
}

void distribution2::CopyResampled(const distribution2& source, int order, bool logMode,
                                  bool nonNegative, bool extended) {
  const distribution2 from(source);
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
  // Components with any content; copied, since the list may hold this distribution.
  std::vector<distribution2> members;
  std::vector<double> memberAreas;
  double low = 1e50;
  double high = -1e50;
  for (int k = 0; k < count; ++k) {
    const distribution2* component = components[k];
    if (!component) continue;
    double sum = 0;
    for (int i = 0; i <= component->GetLastIndex(); ++i) sum += component->GetValue(i);
    if (sum == 0) continue;
    members.push_back(*component);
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
  for (std::size_t k = 0; k < members.size(); ++k) {
    distribution2 part(*this);
    part.CopyResampled(members[k], order, logMode, true, false);
    if (areas) part.NormalizeArea(memberAreas[k], true);
    for (int i = 0; i <= n_; ++i) AddToBinNonNegative(i, part.values_[i]);
  }
  ResetStatistics();
}
