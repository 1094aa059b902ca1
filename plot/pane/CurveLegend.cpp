#include "plot/pane/CurveLegend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "distributions/distribution2.h"
#include "plot/MarkedText.h"
#include "plot/PlotFlags.h"
#include "plot/pane/CurveStyles.h"
#include "plot/pane/PaneButton.h"
#include "plot/pane/PlotPane.h"

namespace {

constexpr double kNoValue = -777;

// A legend box may cover a third of the frame's width: the curves stay readable beside it.
constexpr double kLegendWidthShare = 1.0 / 3;

// A curve without a name (a blank) has nothing to show in the legend.
bool TakesALegendLine(const PaneCurve& c) {
  return c.shown && c.weight != kNoValue && c.name.find_first_not_of(' ') != std::string::npos;
}

// What a curve carries within the shown x range: the area under value x weight between its
// points there.
double CarriedInView(const PaneCurve& c, double low, double high) {
  const distribution2& d = *c.curve;
  double area = 0;
  for (int k = 1; k <= d.GetLastIndex(); ++k) {
    const double v0 = d.GetValue(k - 1), v1 = d.GetValue(k);
    if (v0 == kNoValue || v1 == kNoValue) continue;
    const double x0 = std::clamp(std::min(d.GetX(k - 1), d.GetX(k)), low, high);
    const double x1 = std::clamp(std::max(d.GetX(k - 1), d.GetX(k)), low, high);
    area += (x1 - x0) * (std::abs(v0) + std::abs(v1)) / 2;
  }
  return area * std::abs(c.weight);
}

// The last line of a box that leaves curves unnamed.
std::string LeftOutCurvesText(int count) { return "+" + std::to_string(count) + " weaker, zoom in"; }

}  // namespace

CurveLegendLayout ArrangeCurveLegend(const TMyPlot& pane, int nameChars, int charWidth, int lineHeight, int top) {
  const TRect& f = pane.frameLogical;
  CurveLegendLayout layout;
  layout.top = top;
  layout.named.assign(pane.curves.size(), false);
  std::vector<int> entries;
  for (int i = 0; i < pane.itemCount; ++i)
    if (TakesALegendLine(pane.curves[static_cast<std::size_t>(i)])) entries.push_back(i);
  const int count = static_cast<int>(entries.size());
  if (count == 0) return layout;
  const auto columnWidth = [&](double chars) {
    const int width = static_cast<int>(chars * charWidth);
    return f.Width() < width + 4 ? f.Width() - 4 : width;
  };
  layout.width = columnWidth(nameChars + 3 + 5.2);
  // The box keeps one line and a half more than its names, and stays inside the frame.
  const int rows = std::max(1, (top - f.bottom - 30 - lineHeight / 2) / std::max(1, lineHeight) - 1);
  const auto columnsThatFit = [&] {
    return std::max(1, static_cast<int>(kLegendWidthShare * f.Width()) / std::max(1, layout.width));
  };
  if (pane.legendMode != 1 || count <= rows * columnsThatFit()) {
    layout.columns = pane.legendMode == 1 ? (count + rows - 1) / rows : 1;
    layout.rows = (count + layout.columns - 1) / layout.columns;
    for (int i : entries) layout.named[static_cast<std::size_t>(i)] = true;
    return layout;
  }

  // Too many: the curves within the shown x range that carry the most there are named; the
  // last line counts the others in view, drawn grey.
  const double low = pane.scale.ShownXLow(), high = pane.scale.ShownXHigh();
  std::erase_if(entries, [&](int i) {
    const distribution2& d = *pane.curves[static_cast<std::size_t>(i)].curve;
    return d.GetXHigh() < low || d.GetXLow() > high;
  });
  const int inView = static_cast<int>(entries.size());
  layout.greyUnnamed = true;
  if (inView == 0) return layout;
  layout.width =
      std::max(layout.width, columnWidth(static_cast<double>(LeftOutCurvesText(inView).size()) + 3 + 5.2));
  layout.columns = std::min(columnsThatFit(), (inView + rows - 1) / rows);
  layout.rows = std::min(rows, (inView + layout.columns - 1) / layout.columns);
  const int named = inView <= layout.rows * layout.columns ? inView : layout.rows * layout.columns - 1;
  std::vector<double> carried(pane.curves.size(), 0.0);
  for (int i : entries)
    carried[static_cast<std::size_t>(i)] = CarriedInView(pane.curves[static_cast<std::size_t>(i)], low, high);
  std::stable_sort(entries.begin(), entries.end(), [&](int a, int b) {
    const PaneCurve& ca = pane.curves[static_cast<std::size_t>(a)];
    const PaneCurve& cb = pane.curves[static_cast<std::size_t>(b)];
    if (ca.isSettingFragment != cb.isSettingFragment) return ca.isSettingFragment;
    return carried[static_cast<std::size_t>(a)] > carried[static_cast<std::size_t>(b)];
  });
  for (int k = 0; k < named; ++k) layout.named[static_cast<std::size_t>(entries[static_cast<std::size_t>(k)])] = true;
  layout.leftOut = inView - named;
  return layout;
}

CurveLegendLayout TMyPlot::PlaceLegend(TDC& dc, int nameChars, int charWidth, int lineHeight) const {
  const TRect& f = frameLogical;
  // Logical units of a number of device pixels down the pane.
  const auto down = [&dc](int pixels) {
    const double perUnit = std::abs(dc.LogicalToDevice(0, 0).y() - dc.LogicalToDevice(0, 1000).y()) / 1000;
    return perUnit > 0 ? static_cast<int>(std::ceil(pixels / perUnit)) : 0;
  };
  // Under the pane button, which stands inside the frame's top right corner.
  int top = f.top - std::max(15, paneButton ? down(kPaneButtonBottom + 2) : 0);
  CurveLegendLayout layout = ArrangeCurveLegend(*this, nameChars, charWidth, lineHeight, top);
  if (layout.columns == 0 || legendMode != 1 || subtitle.empty()) return layout;
  // A box that would cover the subtitle goes under it.
  const TFont saved = dc.SelectObject(titleFont);
  const int subtitleHeight = dc.GetTextExtent("Xg").cy;
  dc.SelectObject(saved);
  const int subtitleRight = f.left + 3 * penWidth + MarkedTextWidth(dc, subtitle, titleFont);
  const int subtitleBottom = static_cast<int>(f.top - 1.5 * penWidth) - subtitleHeight;
  if (f.right - layout.columns * layout.width >= subtitleRight || top <= subtitleBottom - 5) return layout;
  return ArrangeCurveLegend(*this, nameChars, charWidth, lineHeight, subtitleBottom - 5);
}

void TMyPlot::DrawLegend(TDC& dc, const CurveLegendLayout& layout, int charWidth, int lineHeight,
                         TColor startText) {
  if (layout.columns == 0) return;  // no empty box over a pane that says why it has no curve
  const TRect& f = frameLogical;
  // One line more than the names take, and half a line below them: the last name hanging
  // below its line stays inside however its small font's pixels round (on a scaled screen too).
  const TRect box(f.right - layout.columns * layout.width, layout.top, f.right - 10,
                  layout.top - (layout.rows + 1) * lineHeight - lineHeight / 2 - 25);
  if (legendMode == 1) {
    dc.SelectObject(TBrush{TColor::White});
    dc.SelectObject(TPen{kPlotLightBlue, 1, PS_SOLID});
    dc.Rectangle(box);
  }
  // The place of the k-th line of the box (from 0), column by column.
  const auto lineStart = [&](int k) {
    return TPoint{box.left + k / layout.rows * layout.width + charWidth / 2,
                  box.top - (k % layout.rows + 1) * lineHeight - 30};
  };
  // A name longer than its column is cut to it: the box never grows beyond a share of the frame,
  // and a name drawn only when whole would be missing.
  const auto fitted = [&](int k, const std::string& name) {
    const int textStart = lineStart(k).x + 3 * charWidth + charWidth / 2;
    const int columnEnd = std::min(box.left + (k / layout.rows + 1) * layout.width, box.right) - charWidth / 2;
    return FittedMarkedText(dc, name, smallFont, columnEnd - textStart);
  };
  int k = 0;
  for (int i = 0; i < itemCount; ++i) {
    const PaneCurve& c = curves[static_cast<std::size_t>(i)];
    if (!layout.named[static_cast<std::size_t>(i)]) continue;
    dc.SelectObject(CurvePen(i, c));
    dc.SetTextColor(PrintingFlag           ? TColor::Black
                    : c.isSettingFragment ? kPlotLightRed
                    : useColours          ? CurveColour(i)
                                          : startText);
    if (legendMode == 1) {
      const TPoint at = lineStart(k);
      dc.MoveTo(at.x, at.y - lineHeight / 2);
      dc.LineTo(at.x + 3 * charWidth, at.y - lineHeight / 2);
      DrawMarkedText(dc, at.x + 3 * charWidth + charWidth / 2, at.y, fitted(k, c.name), smallFont,
                     kMarkedTextLeft, kClipWholeText, &f);
      ++k;
    } else if (legendMode == 0) {
      const distribution2& d = *c.curve;
      const double largest = d.GetMaxValue();
      const int peakY = YToLogical(largest * c.weight);
      if (peakY <= f.bottom + 2) continue;
      const int y = peakY + std::abs(smallFont.height) + 2;
      if (y < f.top)
        DrawMarkedText(dc, XToLogical(d.GetXAtMax()), y, c.name, smallFont, kMarkedTextCentre,
                       kClipWholeText, &f);
    }
  }
  if (layout.leftOut > 0 && legendMode == 1) {
    const TPoint at = lineStart(k);
    dc.SelectObject(WeakerCurvePen());
    dc.MoveTo(at.x, at.y - lineHeight / 2);
    dc.LineTo(at.x + 3 * charWidth, at.y - lineHeight / 2);
    dc.SetTextColor(PrintingFlag ? TColor::Black : startText);
    DrawMarkedText(dc, at.x + 3 * charWidth + charWidth / 2, at.y, LeftOutCurvesText(layout.leftOut),
                   smallFont, kMarkedTextLeft, kClipWholeText, &f);
  }
}
