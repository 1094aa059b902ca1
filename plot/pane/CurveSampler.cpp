#include "plot/pane/CurveSampler.h"

#include <algorithm>
#include <cmath>

#include "distributions/distribution2.h"

namespace {

// The points first .. last of a curve as a curve of their own, the values as they are or their
// decimal logarithms; the whole curve keeps its uniform grid.
std::unique_ptr<distribution2> PieceOf(const distribution2& curve, int first, int last, bool logValues) {
  const bool whole = first == 0 && last == curve.GetLastIndex();
  auto piece = whole ? std::make_unique<distribution2>(curve)
                     : std::make_unique<distribution2>(curve.GetX(first), curve.GetX(last), last - first);
  std::vector<double> x;
  for (int k = first; k <= last; ++k) {
    const double value = curve.GetValue(k);
    piece->SetBinValue(k - first, logValues ? std::log10(value) : value);
    x.push_back(curve.GetX(k));
  }
  if (!whole) piece->SetAllX(x.data());
  return piece;
}

}  // namespace

CurveSampler::CurveSampler(const distribution2& curve, bool uniformGrid, const CurveGaps& gaps)
    : curve_(curve), uniformGrid_(uniformGrid), logY_(gaps.logY) {
  std::vector<std::pair<int, int>> spans;  // first and last point of each run
  for (int k = 0; k <= curve.GetLastIndex(); ++k) {
    if (gaps.IsGap(curve.GetX(k), curve.GetValue(k))) continue;
    if (spans.empty() || spans.back().second != k - 1)
      spans.emplace_back(k, k);
    else
      spans.back().second = k;
  }
  whole_ = spans.size() == 1 && spans[0].first == 0 && spans[0].second == curve.GetLastIndex();
  for (const auto& [first, last] : spans) {
    Run run{curve.GetX(first), curve.GetX(first), last - first + 1};
    for (int k = first; k <= last; ++k) {
      run.low = std::min(run.low, curve.GetX(k));
      run.high = std::max(run.high, curve.GetX(k));
    }
    runs_.push_back(run);
    if (!whole_ || logY_) pieces_.push_back(run.points > 1 ? PieceOf(curve, first, last, logY_) : nullptr);
  }
}

CurveSampler::~CurveSampler() = default;

double CurveSampler::ValueAt(double x, int order) const {
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    const Run& run = runs_[r];
    if (run.points < 2 || x < run.low || x > run.high) continue;
    const distribution2& piece = pieces_.empty() ? curve_ : *pieces_[r];
    // A whole curve of a uniform grid is interpolated over that grid (its spline among them).
    const bool grid = uniformGrid_ && whole_;
    const double value = grid ? piece.distribution::ValueAtX(x, order, false) : piece.ValueAtX(x, order, false);
    return logY_ ? std::pow(10.0, value) : value;
  }
  return kNoValue;
}
