#pragma once
// The values of a pane curve between its points, as the pane draws and saves them: a curve's
// points without a value (-777) split it into runs of points that have one, each run
// interpolated on its own and nothing between runs or beyond them. A missing point is a gap in
// every drawing method, never a value far below the frame that a line rises from. On a
// logarithmic y axis the runs are interpolated in the logarithm of the value, in every order:
// the line never falls to 0 or below between two points the axis shows.

#include <memory>
#include <vector>

class distribution2;

// The points of a curve a pane leaves out: those without a value (-777 as value or x), and on a
// logarithmic axis those it cannot show there (at or below 1e-90; values after the weight). An
// interpolated line also leaves out the placeholders its pane names (1e20 s for a stable
// nucleus) where they lie beyond the y axis: no line leads to a value that stands for none.
struct CurveGaps {
  static constexpr double kNoValue = -777;
  static constexpr double kLogFloor = 1e-90;

  bool logX = false, logY = false;
  double weight = 1;
  double placeholder = 0;  // values from this up are gaps (before the weight); 0: none

  bool XIsGap(double x) const { return x == kNoValue || (logX && x < kLogFloor); }
  bool ValueIsGap(double value) const {
    return value == kNoValue || (logY && value * weight < kLogFloor) || (placeholder > 0 && value >= placeholder);
  }
  bool IsGap(double x, double value) const { return XIsGap(x) || ValueIsGap(value); }
};

class CurveSampler {
 public:
  static constexpr double kNoValue = CurveGaps::kNoValue;

  // The x range of a run of points that are no gaps; a run of one point draws no line.
  struct Run {
    double low = 0, high = 0;  // x of its lowest and highest point
    int points = 0;
  };

  // uniformGrid: the curve's values stand on the uniform grid of its base distribution (kind 1
  // panes), which a curve without gaps is interpolated over; runs are interpolated over their
  // own points. gaps.logY: interpolated in the logarithm of the value.
  CurveSampler(const distribution2& curve, bool uniformGrid, const CurveGaps& gaps = {});
  ~CurveSampler();
  CurveSampler(const CurveSampler&) = delete;
  CurveSampler& operator=(const CurveSampler&) = delete;

  const std::vector<Run>& Runs() const { return runs_; }
  // The interpolated value at x (order 2 to 4) of the run that holds x, before the weight;
  // kNoValue outside every run of two or more points.
  double ValueAt(double x, int order) const;

 private:
  const distribution2& curve_;
  bool uniformGrid_;
  bool logY_;
  bool whole_ = false;  // a single run of every point
  std::vector<Run> runs_;
  // Without gaps and on a linear axis the curve itself is interpolated; otherwise one copy per
  // run of its points (a single one for a curve without gaps), holding the decimal logarithms
  // of the values on a logarithmic axis.
  std::vector<std::unique_ptr<distribution2>> pieces_;
};
