#pragma once
// PlotScale: the x and y ranges a pane shows, each axis linear or logarithmic. Every painter
// of a pane maps its values through it as fractions 0..1 of the axes.
//
// A linear x axis keeps its bounds in the order given (x1 > x2 is a reversed axis); a
// logarithmic one keeps them sorted as base-10 logarithms, with a tenth of the decade span of
// headroom above the maximum. The y bounds are always sorted (y1 <= y2), likewise logarithms
// on a logarithmic y axis. Equal bounds (one value) are widened around the value.

#include <vector>

class PlotScale {
 public:
  // Default: x 0 to 10, y 10 to 100, both linear.
  PlotScale() { Set(0, 10, 10, 100, false, false); }

  void Set(double x1, double x2, double y1, double y2, bool xLog, bool yLog);

  // Position of a value as a fraction of the axis (clamped to the axis; mirrored on a
  // reversed x axis). On a logarithmic axis the value is linear, not its logarithm.
  double FractionX(double x) const;
  double FractionY(double y) const;
  // Inverses: on a logarithmic axis they give the base-10 logarithm of the value.
  double ValueAtFractionX(double f) const;
  double ValueAtFractionY(double f) const;
  double ValueAtFractionXUnclamped(double f) const;
  double ValueAtFractionYUnclamped(double f) const;

  // Switches an axis between linear and logarithmic; toggling twice restores the range.
  void ToggleYLog();
  void ToggleXLog();
  // Reverses a linear x axis.
  void InvertX();
  // True when the point lies within the stored bounds (x1 <= x <= x2, y1 <= y <= y2).
  bool Contains(double x, double y) const;
  // True when the axes show the point (values, also on logarithmic axes): its x and y lie on
  // their ranges, the ends included.
  bool Shows(double x, double y) const;
  // Values from the ceiling up lie beyond the y axis (a pane's placeholders): a logarithmic
  // axis whose maximum lies below the ceiling ends its headroom short of it, at most halfway (in
  // the logarithm) from the maximum to the ceiling. 0: none.
  void SetYCeiling(double ceiling);

  // The shown x range in values (on a logarithmic axis the powers of ten of the bounds).
  double ShownXLow() const;
  double ShownXHigh() const;
  // The upper end of the y axis in values.
  double ShownYHigh() const;
  // steps + 1 abscissae from low to high (values) evenly spaced as the x axis shows them: in
  // equal ratios on a logarithmic axis, where a curve resampled in equal differences would be
  // drawn as one straight line over its lowest decades. Empty when low > high.
  std::vector<double> XSamples(double low, double high, int steps) const;
  double XMin() const { return x1_ < x2_ ? x1_ : x2_; }
  double XMax() const { return x1_ < x2_ ? x2_ : x1_; }
  double X1() const { return x1_; }
  double X2() const { return x2_; }
  double Y1() const { return y1_; }
  double Y2() const { return y2_; }
  double XSpan() const;
  double YSpan() const;
  bool IsXLog() const { return xLog_ != 0; }
  bool IsYLog() const { return yLog_ != 0; }
  bool IsXReversed() const { return x2_ < x1_; }
  double LinearX1() const { return linearX1_; }
  double LinearX2() const { return linearX2_; }
  double LinearY1() const { return linearY1_; }
  double LinearY2() const { return linearY2_; }

 private:
  void SetX(double x1, double x2, bool log);
  void SetY(double y1, double y2, bool log);

  double x1_ = 0, x2_ = 10;
  double y1_ = 10, y2_ = 100;
  double linearY1_ = 10, linearY2_ = 100;
  double linearX1_ = 0, linearX2_ = 10;
  int yLog_ = 0;
  int xLog_ = 0;
  double yCeiling_ = 0;
};
