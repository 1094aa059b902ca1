#include "plot/pane/CurveSampler.h"

#include <algorithm>

#include "distributions/distribution2.h"

namespace {

// The points first .. last of a curve as a curve of their own.
std::unique_ptr<distribution2> PieceOf(const distribution2& curve, int first, int last) {
  auto piece = std::make_unique<distribution2>(curve.GetX(first), curve.GetX(last), last - first);
  std::vector<double> x;
  for (int k = first; k <= last; ++k) {
    piece->SetBinValue(k - first, curve.GetValue(k));
    x.push_back(curve.GetX(k));
  }
  piece->SetAllX(x.data());
  return piece;
}

}  // namespace

CurveSampler::CurveSampler(const distribution2& curve, bool uniformGrid, const CurveGaps& gaps)
    : curve_(curve), uniformGrid_(uniformGrid) {
  std::vector<std::pair<int, int>> spans;  // first and last point of each run
  for (int k = 0; k <= curve.GetLastIndex(); ++k) {
    if (gaps.IsGap(curve.GetX(k), curve.GetValue(k))) continue;
    if (spans.empty() || spans.back().second != k - 1)
      spans.emplace_back(k, k);
    else
      spans.back().second = k;
  }
  const bool whole = spans.size() == 1 && spans[0].first == 0 && spans[0].second == curve.GetLastIndex();
  for (const auto& [first, last] : spans) {
    Run run{curve.GetX(first), curve.GetX(first), last - first + 1};
    for (int k = first; k <= last; ++k) {
      run.low = std::min(run.low, curve.GetX(k));
      run.high = std::max(run.high, curve.GetX(k));
    }
    runs_.push_back(run);
    if (!whole) pieces_.push_back(run.points > 1 ? PieceOf(curve, first, last) : nullptr);
  }
}

CurveSampler::~CurveSampler() = default;

double CurveSampler::ValueAt(double x, int order, bool logMode) const {
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    const Run& run = runs_[r];
    if (run.points < 2 || x < run.low || x > run.high) continue;
    if (pieces_.empty())
      return uniformGrid_ ? curve_.distribution::ValueAtX(x, order, logMode) : curve_.ValueAtX(x, order, logMode);
    return pieces_[r]->ValueAtX(x, order, logMode);
  }
  return kNoValue;
}
