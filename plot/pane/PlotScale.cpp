#include "plot/pane/PlotScale.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The logarithmic form of a sorted range: a maximum of 0 or less becomes 1, a minimum of 0 or
// less a thousandth of the maximum; the top gets a tenth of the decade span as headroom.
void ToLogarithms(double& low, double& high) {
  if (high <= 0) high = 1;
  if (low <= 0) low = 0.001 * high;
  low = std::log10(low);
  high = 1.1 * std::log10(high) - 0.1 * low;
}

// A range of one value (a single point, or points all equal) is widened around the value, which
// then stands inside the frame, not on its edge: by half a decade each way on a logarithmic axis,
// else by 0.5 or a twentieth of the value, whichever is more (a widening by a fixed step would
// vanish in the rounding of a large value).
void WidenAroundOneValue(double& low, double& high, bool log) {
  if (low != high) return;
  if (log && low > 0) {
    low /= std::sqrt(10.0);
    high *= std::sqrt(10.0);
    return;
  }
  const double half = std::max(0.5, 0.05 * std::abs(low));
  low -= half;
  high += half;
}

}  // namespace

void PlotScale::SetX(double x1, double x2, bool log) {
  if (log && x1 > x2) std::swap(x1, x2);
  WidenAroundOneValue(x1, x2, log);
  if (log) {
    linearX1_ = std::min(x1, x2);
    linearX2_ = std::max(x1, x2);
    ToLogarithms(x1, x2);
  }
  x1_ = x1;
  x2_ = x2;
  xLog_ = log ? 1 : 0;
}

void PlotScale::SetY(double y1, double y2, bool log) {
  if (y1 > y2) std::swap(y1, y2);
  WidenAroundOneValue(y1, y2, log);
  if (log) {
    linearY1_ = y1;
    linearY2_ = y2;
    ToLogarithms(y1, y2);
    if (yCeiling_ > 0 && linearY2_ > 0 && linearY2_ < yCeiling_)
      y2 = std::min(y2, 0.5 * (std::log10(linearY2_) + std::log10(yCeiling_)));
  }
  y1_ = y1;
  y2_ = y2;
  yLog_ = log ? 1 : 0;
}

void PlotScale::Set(double x1, double x2, double y1, double y2, bool xLog, bool yLog) {
  SetX(x1, x2, xLog);
  SetY(y1, y2, yLog);
}

void PlotScale::SetYCeiling(double ceiling) {
  yCeiling_ = ceiling > 0 ? ceiling : 0;
  if (yLog_) SetY(linearY1_, linearY2_, true);
}

bool PlotScale::Shows(double x, double y) const {
  // A value a logarithmic axis cannot show lies below it.
  const auto onAxis = [](double value, bool log) {
    return !log ? value : value > 0 ? std::log10(value) : -std::numeric_limits<double>::infinity();
  };
  const double u = onAxis(x, xLog_ != 0), v = onAxis(y, yLog_ != 0);
  return XMin() <= u && u <= XMax() && y1_ <= v && v <= y2_;
}

double PlotScale::XSpan() const { return std::abs(x2_ - x1_); }
double PlotScale::YSpan() const { return std::abs(y2_ - y1_); }

double PlotScale::FractionX(double x) const {
  if (xLog_) x = std::log10(std::max(x, std::pow(10.0, x1_)));
  x = std::clamp(x, XMin(), XMax());
  const double f = (x - XMin()) / XSpan();
  return IsXReversed() ? 1 - f : f;
}

double PlotScale::FractionY(double y) const {
  if (yLog_) y = std::log10(std::max(y, std::pow(10.0, y1_)));
  y = std::clamp(y, y1_, y2_);
  return (y - y1_) / YSpan();
}

double PlotScale::ValueAtFractionXUnclamped(double f) const {
  return XMin() + XSpan() * (IsXReversed() ? 1 - f : f);
}

double PlotScale::ValueAtFractionYUnclamped(double f) const { return y1_ + YSpan() * f; }

double PlotScale::ValueAtFractionX(double f) const {
  return ValueAtFractionXUnclamped(std::clamp(f, 0.0, 1.0));
}

double PlotScale::ValueAtFractionY(double f) const {
  return ValueAtFractionYUnclamped(std::clamp(f, 0.0, 1.0));
}

void PlotScale::ToggleYLog() {
  if (yLog_)
    SetY(linearY1_, linearY2_, false);
  else
    SetY(y1_, y2_, true);
}

void PlotScale::ToggleXLog() {
  if (xLog_)
    SetX(linearX1_, linearX2_, false);
  else
    SetX(x1_, x2_, true);
}

void PlotScale::InvertX() { std::swap(x1_, x2_); }

bool PlotScale::Contains(double x, double y) const {
  return x1_ <= x && x <= x2_ && y1_ <= y && y <= y2_;
}

double PlotScale::ShownXLow() const { return IsXLog() ? std::pow(10.0, XMin()) : XMin(); }

double PlotScale::ShownXHigh() const { return IsXLog() ? std::pow(10.0, XMax()) : XMax(); }

double PlotScale::ShownYHigh() const { return IsYLog() ? std::pow(10.0, Y2()) : Y2(); }

std::vector<double> PlotScale::XSamples(double low, double high, int steps) const {
  if (low > high) return {};
  if (steps < 1 || low == high) return {low};
  const bool ratios = IsXLog() && low > 0;
  std::vector<double> samples;
  samples.reserve(static_cast<std::size_t>(steps) + 1);
  for (int k = 0; k < steps; ++k) {
    const double f = static_cast<double>(k) / steps;
    samples.push_back(ratios ? low * std::pow(high / low, f) : low + f * (high - low));
  }
  samples.push_back(high);
  return samples;
}
