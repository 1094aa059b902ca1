#include "plot/pane/CurveLegend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "distributions/distribution2.h"
#include "plot/MarkedText.h"
#include "plot/PlotFlags.h"
#include "plot/pane/CurveStyles.h"
#include "plot/pane/DrawnArea.h"
#include "plot/pane/PaneButton.h"
#include "plot/pane/PlotPane.h"
#include "plot/pane/WindowSpace.h"

namespace {

constexpr double kNoValue = -777;

// A legend box may cover a third of the frame's width: the curves stay readable beside it.
constexpr double kLegendWidthShare = 1.0 / 3;

// A curve without a name (a blank), or without a value anywhere (a scan that found none), has
// nothing to show in the legend.
bool TakesALegendLine(const PaneCurve& c) {
  if (!c.shown || c.weight == kNoValue || c.name.find_first_not_of(' ') == std::string::npos) return false;
  const distribution2& d = *c.curve;
  for (int k = 0; k <= d.GetLastIndex(); ++k)
    if (d.GetValue(k) != kNoValue) return true;
  return false;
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

// Between the frame and a legend outside it [pen widths].
constexpr int kLegendGap = 4;

// How many characters a legend name's measured width overstates its visible length by: the
// '$' markup characters and a third of the blanks.
int MarkupCount(const std::string& text) {
  const auto count = [&](char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); };
  return count('$') + count(' ') / 3;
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
  if (!pane.NamesInLegendBox() || count <= rows * columnsThatFit()) {
    layout.columns = pane.NamesInLegendBox() ? (count + rows - 1) / rows : 1;
    layout.rows = (count + layout.columns - 1) / layout.columns;
    for (int i : entries) layout.named[static_cast<std::size_t>(i)] = true;
    layout.left = f.right - layout.columns * layout.width;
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
  layout.left = f.right - layout.columns * layout.width;
  return layout;
}

int TMyPlot::LongestLegendName(TDC& dc, int charWidth) const {
  const TFont saved = dc.SelectObject(smallFont);
  int longest = 0;
  for (const PaneCurve& c : curves)
    if (c.Drawable())
      longest = std::max(longest, dc.GetTextExtent(c.name).cx / std::max(1, charWidth) - MarkupCount(c.name));
  dc.SelectObject(saved);
  return longest;
}

CurveLegendLayout TMyPlot::PlaceLegend(TDC& dc, int charWidth, int lineHeight, const TRect& subtitleBox,
                                       const std::function<const DrawnArea&()>& dataArea) {
  const TRect f = frameLogical;  // as the subtitle leaves it
  const int nameChars = LongestLegendName(dc, charWidth);
  // Under the pane button, which stands inside the frame's top right corner.
  const TRect button = PaneButtonBox(dc);
  const int underButton = button.Width() > 0 ? std::min(f.top - 15, button.bottom) : f.top - 15;
  CurveLegendLayout layout = ArrangeCurveLegend(*this, nameChars, charWidth, lineHeight, underButton);
  if (layout.columns == 0 || !NamesInLegendBox()) return layout;

  // The corners of the frame, the top right one first: a box there covers no curve, nor the
  // subtitle, nor the fit box at the bottom right.
  const DrawnArea& data = dataArea();
  const int height = layout.top - layout.Box(lineHeight).bottom;
  const int leftEdge = f.left + 3 * penWidth, rightEdge = layout.left;
  const int bottomTop = f.bottom + 15 + height;
  const bool subtitleInside = subtitleBox.Width() > 0;
  const int underSubtitle = subtitleInside ? std::min(f.top - 15, subtitleBox.bottom - 5) : f.top - 15;
  const struct {
    int left, top;
    bool allowed;
  } corners[] = {{rightEdge, underButton, true},
                 {rightEdge, std::min(underButton, underSubtitle), subtitleInside},
                 {leftEdge, underSubtitle, true},
                 {rightEdge, bottomTop, fitBox.almostCount == 0},
                 {leftEdge, bottomTop, true}};
  for (const auto& corner : corners) {
    CurveLegendLayout placed = layout;
    placed.left = corner.left;
    placed.top = corner.top;
    const TRect box = placed.Box(lineHeight);
    if (corner.allowed && box.bottom >= f.bottom + 5 && box.top <= f.top && LogicalRectsApart(box, subtitleBox) &&
        !data.Covers(LogicalToDeviceRect(dc, box).Normalized()))
      return placed;
  }

  // None is free: the box stands outside the frame, right of it over its height (the frame
  // narrows) or above it at its right (the frame's top comes down), whichever leaves the frame
  // the larger share of its room. A long name makes a wide box of a few lines, best above; many
  // names a tall one, best beside.
  CurveLegendLayout outside = ArrangeCurveLegend(*this, nameChars, charWidth, lineHeight, f.top);
  outside.outside = true;
  const int gap = kLegendGap * penWidth;
  const TRect box = outside.Box(lineHeight);
  const double besideShare = static_cast<double>(box.Width() + 10 + gap) / std::max(1, f.Width());
  const double aboveShare = static_cast<double>(box.top - box.bottom + gap) / std::max(1, f.top - f.bottom);
  if (besideShare <= aboveShare) {
    frameLogical.right = f.right - (box.Width() + 10) - gap;
    outside.left = frameLogical.right + gap;
  } else {
    // A pane button above the frame comes under the box.
    const TRect button = PaneButtonBox(dc);
    frameLogical.top = box.bottom - gap - (paneButtonAboveFrame ? button.top - button.bottom : 0);
  }
  return outside;
}

void TMyPlot::DrawLegend(TDC& dc, const CurveLegendLayout& layout, int charWidth, int lineHeight,
                         TColor startText) {
  if (layout.columns == 0) return;  // no empty box over a pane that says why it has no curve
  const auto selectCurve = [&](int i, const PaneCurve& c) {
    dc.SelectObject(CurvePen(i, c));
    dc.SetTextColor(PrintingFlag           ? TColor::Black
                    : c.isSettingFragment ? kPlotLightRed
                    : useColours          ? CurveColour(i)
                                          : startText);
  };
  if (legendMode == 0 && !namesBoxed) {
    // The names over the curves' maxima, where the frame's placing put them.
    for (const PlacedCurveName& name : curveNames) {
      const PaneCurve& c = curves[static_cast<std::size_t>(name.curve)];
      selectCurve(name.curve, c);
      DrawMarkedText(dc, name.box.left, name.box.top, c.name, smallFont, kMarkedTextLeft, kClipWholeText,
                     &frameLogical);
      placedTexts.curveNames.emplace_back(name.curve, LogicalToDeviceRect(dc, name.box).Normalized());
    }
    return;
  }
  if (!NamesInLegendBox()) return;
  const TRect box = layout.Box(lineHeight);
  dc.SelectObject(TBrush{TColor::White});
  dc.SelectObject(TPen{kPlotLightBlue, 1, PS_SOLID});
  dc.Rectangle(box);
  placedTexts.legend = LogicalToDeviceRect(dc, box).Normalized();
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
    selectCurve(i, c);
    const TPoint at = lineStart(k);
    dc.MoveTo(at.x, at.y - lineHeight / 2);
    dc.LineTo(at.x + 3 * charWidth, at.y - lineHeight / 2);
    DrawMarkedText(dc, at.x + 3 * charWidth + charWidth / 2, at.y, fitted(k, c.name), smallFont,
                   kMarkedTextLeft, kClipWholeText, &box);
    ++k;
  }
  if (layout.leftOut > 0) {
    const TPoint at = lineStart(k);
    dc.SelectObject(WeakerCurvePen());
    dc.MoveTo(at.x, at.y - lineHeight / 2);
    dc.LineTo(at.x + 3 * charWidth, at.y - lineHeight / 2);
    dc.SetTextColor(PrintingFlag ? TColor::Black : startText);
    DrawMarkedText(dc, at.x + 3 * charWidth + charWidth / 2, at.y, LeftOutCurvesText(layout.leftOut),
                   smallFont, kMarkedTextLeft, kClipWholeText, &box);
  }
}
