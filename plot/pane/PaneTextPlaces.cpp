// Where a pane writes its texts beside the data: the subtitle and the legend box go where they
// cover no drawn data, found on the data drawn over the frame before the axes are.

#include <algorithm>

#include "plot/MarkedText.h"
#include "plot/pane/DrawnArea.h"
#include "plot/pane/PlotPane.h"
#include "plot/pane/WindowSpace.h"

namespace {

bool DrawsCurves(int kind) {
  return kind == kPaneEmpty || kind == kPaneBlockCurves || kind == kPaneDistributionCurves ||
         kind == kPaneDistribution2Curves || kind == kPaneSpectrum1D;
}

bool DrawsCells(int kind) { return kind == kPaneCellMap || kind == kPaneNamedColourCells; }

}  // namespace

TRect TMyPlot::SubtitleBox(TDC& dc) const {
  if (subtitle.empty()) return {};
  const TFont saved = dc.SelectObject(titleFont);
  const int height = dc.GetTextExtent("Xg").cy;
  dc.SelectObject(saved);
  const int left = frameLogical.left + 3 * penWidth;
  const int top = subtitleAboveFrame ? kLogicalSize - penWidth : static_cast<int>(frameLogical.top - 1.5 * penWidth);
  return {left, top, left + MarkedTextWidth(dc, subtitle, titleFont), top - height};
}

DrawnArea TMyPlot::AreaOfData(TDC& dc) {
  DrawnArea area(LogicalToDeviceRect(dc, frameLogical).Normalized());
  area.Draw(dc, [this](TDC& on) {
    if (DrawsCells(kind)) {
      const TBrush black{TColor::Black};
      for (const PaneCell& cell : cells)
        on.FillRect(TRect(XToLogical(cell.x - cell.halfWidth), YToLogical(cell.y + cell.halfHeight),
                          XToLogical(cell.x + cell.halfWidth), YToLogical(cell.y - cell.halfHeight)),
                    black);
    } else if (DrawsCurves(kind)) {
      for (int i = 0; i < itemCount; ++i) {
        const PaneCurve& c = curves[static_cast<std::size_t>(i)];
        if (c.shown && c.weight != 0 && c.weight != -777) DrawCurve(on, c, CurvePen(i, c), CurveColour(i));
      }
    }
  });
  return area;
}

void TMyPlot::PlaceTextsBesideData(TDC& dc) {
  subtitleAboveFrame = false;
  legendLayout = {};
  if (!DrawsCurves(kind) && !DrawsCells(kind)) return;
  const TRect frame = frameLogical;  // as the margins leave it
  const auto subtitleCoversData = [&] {
    return !subtitle.empty() && !subtitleAboveFrame &&
           AreaOfData(dc).Covers(LogicalToDeviceRect(dc, SubtitleBox(dc)).Normalized());
  };
  const auto subtitleAbove = [&] {
    subtitleAboveFrame = true;
    frameLogical.top = SubtitleBox(dc).bottom - 2 * penWidth;
  };
  if (subtitleCoversData()) subtitleAbove();
  if (!DrawsCurves(kind)) return;
  const TFont saved = dc.SelectObject(smallFont);
  const TSize tenX = dc.GetTextExtent("XXXXXXXXXX");
  dc.SelectObject(saved);
  const int charWidth = std::max(1, tenX.cx / 10), lineHeight = tenX.cy;
  legendLayout = PlaceLegend(dc, charWidth, lineHeight, subtitleAboveFrame ? TRect{} : SubtitleBox(dc));
  // The frame narrowed for a legend beside it may bring data under the subtitle: the subtitle
  // then goes above the frame, and the legend is placed anew under it.
  if (!legendLayout.beside || !subtitleCoversData()) return;
  frameLogical = frame;
  subtitleAbove();
  legendLayout = PlaceLegend(dc, charWidth, lineHeight, TRect{});
}
