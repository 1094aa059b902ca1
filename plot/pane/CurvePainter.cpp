// The painter of one-dimensional panes: each curve with the pen of its place in the list by
// the pane's drawing method, with symbols and error bars, then the legend (CurveLegend.cpp)
// and the fit box.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "distributions/distribution2.h"
#include "plot/MarkedText.h"
#include "plot/PlotFlags.h"
#include "plot/pane/CurveLegend.h"
#include "plot/pane/CurveSampler.h"
#include "plot/pane/CurveStyles.h"
#include "plot/pane/PlotPane.h"

namespace {

bool StrictlyInside(const TRect& f, int x, int y) {
  return x > f.left && x < f.right && y > f.bottom && y < f.top;
}

// The end of the segment from a point strictly inside the frame to another point: that point
// itself when it lies within the frame, else where the segment leaves the frame.
TPoint ClippedSegmentEnd(const TRect& f, TPoint from, TPoint to) {
  double t = 1;
  const auto limit = [&t](int start, int end, int edge) {
    if (end != start) t = std::min(t, static_cast<double>(edge - start) / (end - start));
  };
  if (to.x > f.right) limit(from.x, to.x, f.right);
  if (to.x < f.left) limit(from.x, to.x, f.left);
  if (to.y > f.top) limit(from.y, to.y, f.top);
  if (to.y < f.bottom) limit(from.y, to.y, f.bottom);
  return TPoint{from.x + static_cast<int>(std::lround(t * (to.x - from.x))),
                from.y + static_cast<int>(std::lround(t * (to.y - from.y)))};
}

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

int TMyPlot::CurvePenWidth() const {
  int baseWidth = penWidth / 4 + 1;
  if (PrintingFlag) baseWidth = static_cast<int>(baseWidth * 1.2);
  return baseWidth * lineThickness;
}

TPen TMyPlot::WeakerCurvePen() const { return TPen{kWeakerCurveColour, CurvePenWidth(), PS_SOLID}; }

TPen TMyPlot::CurvePen(int i, const PaneCurve& c) const {
  const int baseWidth = CurvePenWidth();
  if (c.isSettingFragment) return TPen{kPlotLightRed, 2 * baseWidth, PS_SOLID};
  if (useColours) return TPen{CurveColour(i), static_cast<int>(1.2 * baseWidth), CurvePenStyle(i)};
  return TPen{kPlainCurveColour, baseWidth, PS_SOLID};
}

void TMyPlot::DrawCurves(TDC& dc) {
  const TColor startText = dc.SetTextColor(TColor::Black);
  dc.SetTextColor(startText);

  const int savedBkMode = dc.SetBkMode(TRANSPARENT);
  const TPen savedPen = dc.GetPen();
  const TBrush savedBrush = dc.GetBrush();
  const TFont savedFont = dc.SelectObject(smallFont);
  const TSize tenX = dc.GetTextExtent("XXXXXXXXXX");
  const int charWidth = std::max(1, tenX.cx / 10);
  const int lineHeight = tenX.cy;

  const CurveLegendLayout& legend = legendLayout;  // placed with the frame (PaneTextPlaces.cpp)
  // The curves the legend cannot name lie under the named ones, in the weaker curves' grey.
  for (int i = 0; i < itemCount; ++i) {
    const PaneCurve& c = curves[static_cast<std::size_t>(i)];
    if (c.Drawable() && !legend.Coloured(i)) DrawCurve(dc, c, WeakerCurvePen(), kWeakerCurveColour);
  }
  for (int i = 0; i < itemCount; ++i) {
    const PaneCurve& c = curves[static_cast<std::size_t>(i)];
    if (c.Drawable() && legend.Coloured(i)) DrawCurve(dc, c, CurvePen(i, c), CurveColour(i));
  }

  DrawLegend(dc, legend, charWidth, lineHeight, startText);
  if (fitBox.almostCount != 0) DrawFitBox(dc, charWidth, lineHeight);

  dc.SetTextColor(startText);
  dc.SetBkMode(savedBkMode);
  dc.SelectObject(savedPen);
  dc.SelectObject(savedBrush);
  dc.SelectObject(savedFont);
}

namespace {

// Lines as a device context draws them from its moves and line segments: a move starts a new
// line unless the pen already stands there.
class LineRecorder {
 public:
  void MoveTo(TPoint p) {
    if (!lines_.empty() && lines_.back().back() == p) return;
    Close();
    lines_.push_back({p});
  }
  void LineTo(TPoint p) {
    if (lines_.empty()) lines_.push_back({p});
    lines_.back().push_back(p);
  }
  std::vector<std::vector<TPoint>> Take() {
    Close();
    return std::move(lines_);
  }

 private:
  // A line of one point draws nothing.
  void Close() {
    if (!lines_.empty() && lines_.back().size() < 2) lines_.pop_back();
  }
  std::vector<std::vector<TPoint>> lines_;
};

// Points joined in their order into lines cut at the frame's edges: a segment that leaves or
// enters the frame ends on its edge, never drawn over the axes (a curve rising from 0 below the
// frame starts on the edge, as one falling to 0 ends there); a gap breaks the line.
class FramedPolyline {
 public:
  FramedPolyline(const TRect& frame, LineRecorder& lines) : f_(frame), lines_(lines) {}
  void Add(TPoint point) {
    const bool inside = StrictlyInside(f_, point.x, point.y);
    if (!gap_) {
      if (previousInside_) {
        lines_.LineTo(ClippedSegmentEnd(f_, previous_, point));
      } else if (inside) {
        lines_.MoveTo(ClippedSegmentEnd(f_, point, previous_));
        lines_.LineTo(point);
      }
    }
    lines_.MoveTo(point);
    gap_ = false;
    previousInside_ = inside;
    previous_ = point;
  }
  void Break() { gap_ = true; }

 private:
  const TRect& f_;
  LineRecorder& lines_;
  bool gap_ = true, previousInside_ = false;
  TPoint previous_;
};

// A line resampled by interpolation, in even steps along the axis as it is shown and through
// the abscissae of the saved table, each run of points that are no gaps on its own.
void AddInterpolatedLines(const TMyPlot& pane, const PaneCurve& c, LineRecorder& lines) {
  const distribution2& d = *c.curve;
  const CurveGaps gaps = pane.GapsOf(c, true);
  const CurveSampler sampler(d, pane.kind != kPaneDistribution2Curves, gaps);
  const int order = pane.drawMethod + 1;
  const double x1 = std::max(d.GetXLow(), pane.scale.ShownXLow());
  const double x2 = std::min(d.GetXHigh(), pane.scale.ShownXHigh());
  std::vector<double> samples = pane.scale.XSamples(x1, x2, std::max(100, 2 * d.GetLastIndex()));
  const std::vector<double> saved = pane.SavedTableAbscissae();
  samples.insert(samples.end(), saved.begin(), saved.end());
  std::sort(samples.begin(), samples.end());
  for (const CurveSampler::Run& run : sampler.Runs()) {
    const double low = std::max(run.low, x1), high = std::min(run.high, x2);
    if (run.points < 2 || low > high) continue;
    std::vector<double> xs{low};
    for (const double x : samples)
      if (x > xs.back() && x < high) xs.push_back(x);
    if (high > low) xs.push_back(high);
    FramedPolyline line(pane.frameLogical, lines);
    for (const double x : xs) {
      const double value = sampler.ValueAt(x, order);
      if (gaps.IsGap(x, value))
        line.Break();
      else
        line.Add({pane.XToLogical(x), pane.YToLogical(value * c.weight)});
    }
  }
}

// Straight segments between the data points; a gap breaks the line.
void AddSimpleLines(const TMyPlot& pane, const PaneCurve& c, LineRecorder& lines) {
  const distribution2& d = *c.curve;
  const CurveGaps gaps = pane.GapsOf(c, false);
  FramedPolyline line(pane.frameLogical, lines);
  for (int k = 0; k <= d.GetLastIndex(); ++k) {
    const double x = d.GetX(k), value = d.GetValue(k);
    if (gaps.IsGap(x, value))
      line.Break();
    else
      line.Add({pane.XToLogical(x), pane.YToLogical(value * c.weight)});
  }
}

// Steps around the data points: a horizontal histogram's flat bar around each x, joined to the
// previous bar by a riser; a vertical one exchanges x and value. A gap draws no bar and no riser
// joins it; its neighbours take their half-widths from their other side.
void AddHistogramLines(const TMyPlot& pane, const PaneCurve& c, bool vertical, LineRecorder& lines) {
  const TRect& f = pane.frameLogical;
  const distribution2& d = *c.curve;
  const int last = d.GetLastIndex();
  const CurveGaps gaps = pane.GapsOf(c, false);
  // Along the step axis a, the bars at the values b.
  const auto a = [&](int k) { return vertical ? d.GetValue(k) * c.weight : d.GetX(k); };
  const auto b = [&](int k) { return vertical ? d.GetX(k) : d.GetValue(k) * c.weight; };
  const auto gap = [&](int k) { return gaps.IsGap(d.GetX(k), d.GetValue(k)); };
  // A neighbour gives a half-width when its place along the step axis is known and shown, with
  // or without a bar of its own.
  const auto placed = [&](int k) {
    return k >= 0 && k <= last && !(vertical ? gaps.ValueIsGap(d.GetValue(k)) : gaps.XIsGap(d.GetX(k)));
  };
  const auto toA = [&](double value) { return vertical ? pane.YToLogical(value) : pane.XToLogical(value); };
  const auto toB = [&](double value) { return vertical ? pane.XToLogical(value) : pane.YToLogical(value); };
  const auto point = [vertical](int along, int at) { return vertical ? TPoint{at, along} : TPoint{along, at}; };
  const int aLow = vertical ? f.bottom : f.left, aHigh = vertical ? f.top : f.right;
  const int bLow = vertical ? f.left : f.bottom, bHigh = vertical ? f.right : f.top;

  for (int k = 0; k <= last; ++k) {
    if (gap(k)) continue;
    const double below = placed(k - 1) ? (a(k) - a(k - 1)) / 2 : placed(k + 1) ? (a(k + 1) - a(k)) / 2 : 0;
    const double above = placed(k + 1) ? (a(k + 1) - a(k)) / 2 : below;
    const int edge = toA(a(k) - below);
    const int height = toB(b(k));
    // The riser from the previous bar to this one.
    if (k > 0 && !gap(k - 1) && edge >= aLow && edge <= aHigh) {
      const int from = std::clamp(toB(b(k - 1)), bLow, bHigh), to = std::clamp(height, bLow, bHigh);
      if (from != to) {
        lines.MoveTo(point(edge, from));
        lines.LineTo(point(edge, to));
      }
    }
    // The bar.
    const int start = std::clamp(edge, aLow, aHigh), end = std::clamp(toA(a(k) + above), aLow, aHigh);
    if (height >= bLow && height <= bHigh && start != end) {
      lines.MoveTo(point(start, height));
      lines.LineTo(point(end, height));
    }
  }
}

}  // namespace

CurveGaps TMyPlot::GapsOf(const PaneCurve& c, bool interpolated) const {
  CurveGaps gaps{scale.IsXLog(), scale.IsYLog(), c.weight};
  if (interpolated && placeholderValue > 0 && scale.ShownYHigh() < placeholderValue) gaps.placeholder = placeholderValue;
  return gaps;
}

std::vector<double> TMyPlot::SavedTableAbscissae() const {
  const double low = std::min(scale.ShownXLow(), scale.ShownXHigh());
  const double high = std::max(scale.ShownXLow(), scale.ShownXHigh());
  const int intervals = !curves.empty() && curves[0].curve ? curves[0].curve->GetLastIndex() : 0;
  return scale.XSamples(low, high, 2 * intervals);
}

std::vector<std::vector<TPoint>> TMyPlot::CurveLines(const PaneCurve& c) const {
  LineRecorder lines;
  if (drawMethod == kCurveSimpleLine)
    AddSimpleLines(*this, c, lines);
  else if (drawMethod <= kCurveCubicSpline)
    AddInterpolatedLines(*this, c, lines);
  else if (drawMethod == kCurveHorizontalHistogram || drawMethod == kCurveVerticalHistogram)
    AddHistogramLines(*this, c, drawMethod == kCurveVerticalHistogram, lines);
  return lines.Take();
}

void TMyPlot::DrawCurve(TDC& dc, const PaneCurve& c, const TPen& pen, TColor symbolColour) {
  const distribution2& d = *c.curve;
  const CurveGaps gaps = GapsOf(c, false);
  const bool errorBars = c.errors && drawErrors;
  const bool errorBars2 = c.errors2 && drawErrors;
  dc.SelectObject(pen);
  for (const std::vector<TPoint>& line : CurveLines(c)) {
    dc.MoveTo(line.front().x, line.front().y);
    for (std::size_t k = 1; k < line.size(); ++k) dc.LineTo(line[k].x, line[k].y);
  }

  // Symbols and error bars at the data points the axes show, those on the frame's edge too
  // (horizontal error bars alone draw none).
  if (drawSymbols || errorBars) {
    for (int k = 0; k <= d.GetLastIndex(); ++k) {
      const double x = d.GetX(k), value = d.GetValue(k);
      if (gaps.IsGap(x, value)) continue;
      const double v = value * c.weight;
      if (!scale.Shows(x, v)) continue;
      const int px = XToLogical(x), py = YToLogical(v);
      if (drawSymbols) {
        const int h = (errorBars ? 3 : 2) * penWidth;
        dc.SelectObject(TBrush{errorBars ? TColor::White : symbolColour});
        dc.Rectangle(TRect(px - h, py + h, px + h, py - h));
      }
      const double e2 = errorBars2 ? c.errors2->GetValue(k) : 0;
      if (e2 > 0) {
        const int left = XToLogical(x - e2), right = XToLogical(x + e2);
        for (int tickX : {left, right}) {
          dc.MoveTo(tickX, py - 3);
          dc.LineTo(tickX, py + 3);
        }
        dc.MoveTo(left, py);
        dc.LineTo(right, py);
      }
      const double e = errorBars ? c.errors->GetValue(k) : 0;
      if (e > 0) {
        const int top = YToLogical(v + e), bottom = YToLogical(v - e);
        for (int tickY : {top, bottom}) {
          dc.MoveTo(px - 3, tickY);
          dc.LineTo(px + 3, tickY);
        }
        dc.MoveTo(px, bottom);
        dc.LineTo(px, top);
      }
    }
  }
  DrawPlaceholderMarks(dc, c, symbolColour);
}

void TMyPlot::DrawPlaceholderMarks(TDC& dc, const PaneCurve& c, TColor colour) {
  if (!(placeholderValue > 0 && scale.ShownYHigh() < placeholderValue)) return;
  const TRect& f = frameLogical;
  const distribution2& d = *c.curve;
  // Clear of the frame's line, as high as the margin above the frame holds; under a subtitle
  // standing above the frame, below its text.
  const int base = f.top + penWidth, apex = f.top + 4 * penWidth, lowApex = f.top + 2 * penWidth;
  const int half = 2 * penWidth;
  const TRect subtitleBox = subtitleAboveFrame ? SubtitleBox(dc) : TRect{};
  dc.SelectObject(TPen{colour, 1, PS_SOLID});
  dc.SelectObject(TBrush{colour});
  for (int k = 0; k <= d.GetLastIndex(); ++k) {
    const double x = d.GetX(k), value = d.GetValue(k);
    if (x == CurveGaps::kNoValue || value == CurveGaps::kNoValue || value < placeholderValue) continue;
    if (x < scale.ShownXLow() || x > scale.ShownXHigh()) continue;
    const int px = XToLogical(x);
    const bool underSubtitle = px + half >= subtitleBox.left && px - half <= subtitleBox.right;
    const int top = subtitleAboveFrame && underSubtitle ? lowApex : apex;
    const int w = (top - base) * half / (apex - base);
    const std::array<TPoint, 3> triangle{TPoint{px - w, base}, TPoint{px + w, base}, TPoint{px, top}};
    dc.Polygon(triangle.data(), 3);
  }
}

double TMyPlot::ValueAtLogicalX(int px) const {
  const double x = LogicalToXUnclamped(px);
  return scale.IsXLog() ? std::pow(10.0, x) : x;
}

double TMyPlot::ValueAtLogicalY(int py) const {
  const double y = LogicalToYUnclamped(py);
  return scale.IsYLog() ? std::pow(10.0, y) : y;
}

void TMyPlot::DrawFitBox(TDC& dc, int charWidth, int lineHeight) {
  const TRect& f = frameLogical;
  const int t = 30 * charWidth + 8;
  const int u = (2 * f.right - t - 1) / 2;
  const int leftMiddle = (f.right + u - t) / 2, rightMiddle = (u + f.right - 1) / 2;
  const int b = f.bottom;
  dc.SelectObject(TPen{TColor::Black, 1, PS_SOLID});
  dc.SelectObject(TBrush::Hollow());
  dc.Rectangle(TRect(f.right - t, b + 5 * lineHeight + 2, f.right - 1, b + 2));
  dc.Rectangle(TRect(f.right - t, b + 4 * lineHeight + 2, f.right - 1, b + 3 * lineHeight + 2));
  dc.MoveTo(u, b + 2);
  dc.LineTo(u, b + 4 * lineHeight + 2);

  const auto text = [&](int x, int y, const std::string& s, int alignment) {
    DrawMarkedText(dc, x, y, s, smallFont, alignment);
  };
  dc.SetTextColor(TColor::Black);
  text(u, b + 5 * lineHeight + 2, fitBox.text ? *fitBox.text : " ", kMarkedTextCentre);
  dc.SetTextColor(kPlotLightBlue);
  text(leftMiddle, b + 4 * lineHeight + 2, "this plot", kMarkedTextCentre);
  const int x1 = f.right - t + 3;
  text(x1, b + 3 * lineHeight + 2, "N = " + std::to_string(fitBox.thisCount), kMarkedTextLeft);
  text(x1, b + 2 * lineHeight + 1, Format("Chi2 = %7.2e", fitBox.thisChi2), kMarkedTextLeft);
  text(x1, b + lineHeight + 4, Format("LoD = %8.3e", fitBox.thisLod), kMarkedTextLeft);
  dc.SetTextColor(kPlotLightRed);
  text(rightMiddle, b + 4 * lineHeight + 2, "almost", kMarkedTextCentre);
  const int x2 = u + 3;
  text(x2, b + 3 * lineHeight + 3, "N = " + std::to_string(fitBox.almostCount), kMarkedTextLeft);
  text(x2, b + 2 * lineHeight + 2, Format("Chi2 = %7.2e", fitBox.almostChi2), kMarkedTextLeft);
  text(x2, b + lineHeight + 4, Format("LoD = %8.3e", fitBox.almostLod), kMarkedTextLeft);
}
