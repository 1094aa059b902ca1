// Where a pane writes its texts beside the data: the subtitle, the legend box and the names over
// the curves' maxima go where they cover no drawn data, found on the data drawn over the frame
// before the axes are.

#include <algorithm>
#include <functional>
#include <optional>

#include "distributions/distribution2.h"
#include "plot/MarkedText.h"
#include "plot/pane/CurveStyles.h"
#include "plot/pane/DrawnArea.h"
#include "plot/pane/PaneButton.h"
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

TRect TMyPlot::PaneButtonBox(TDC& dc) const {
  if (!paneButton) return {};
  const TRect& f = frameLogical;
  const int left = f.right - LogicalUnitsAcross(dc, kPaneButtonBottom + 2);
  const int height = LogicalUnitsDown(dc, kPaneButtonBottom + 2);
  return paneButtonAboveFrame ? TRect{left, f.top + height, f.right, f.top} : TRect{left, f.top, f.right, f.top - height};
}

TRect TMyPlot::PaneButtonPlace() const {
  const TRect& r = plotAreaDevice;
  const int top = paneButtonAboveFrame ? r.top - kPaneButtonBottom : r.top + kPaneButtonInset;
  return {TPoint{r.right - kPaneButtonBottom, top}, TSize{kPaneButtonSize, kPaneButtonSize}};
}

DrawnArea TMyPlot::AreaOfData(TDC& dc) {
  DrawnArea area(LogicalToDeviceRect(dc, frameLogical).Normalized());
  area.Draw(dc, [this](TDC& on) {
    if (DrawsCells(kind)) {
      const TBrush black{TColor::Black};
      const auto fill = [&](double x, double halfWidth, double y, double halfHeight) {
        on.FillRect(TRect(XToLogical(x - halfWidth), YToLogical(y + halfHeight), XToLogical(x + halfWidth),
                          YToLogical(y - halfHeight)),
                    black);
      };
      for (const PaneCell& cell : cells) fill(cell.x, cell.halfWidth, cell.y, cell.halfHeight);
      // The chart behind the map is drawn over the axes' texts as the cells are.
      if (hasBackground)
        for (const PaneCell& cell : backgroundCells)
          fill(cell.x, std::max(cell.halfWidth, kWholeCellHalf), cell.y, std::max(cell.halfHeight, kWholeCellHalf));
    } else if (DrawsCurves(kind)) {
      for (int i = 0; i < itemCount; ++i) {
        const PaneCurve& c = curves[static_cast<std::size_t>(i)];
        if (c.Drawable()) DrawCurve(on, c, CurvePen(i, c), CurveColour(i));
      }
    }
    DrawWindowMarks(on);
  });
  return area;
}

void TMyPlot::PlaceTextsBesideData(TDC& dc) {
  const TRect frame = frameLogical;
  // A legend beside the frame narrows it and can bring the button of the corner onto the data:
  // everything is placed anew with the button above the frame.
  if (!PlaceTextsAround(dc, false)) return;
  frameLogical = frame;
  PlaceTextsAround(dc, true);
}

bool TMyPlot::PlaceTextsAround(TDC& dc, bool buttonAboveFrame) {
  subtitleAboveFrame = false;
  paneButtonAboveFrame = false;
  legendLayout = {};
  curveNames.clear();
  blockNameBoxes.clear();
  namesBoxed = false;
  if (kind == kPaneEnergyDeposition && subtitle.empty()) BuildLegendSubtitle();
  const int buttonHeight = LogicalUnitsDown(dc, kPaneButtonBottom + 2);
  // The subtitle above the frame; a pane button that stands there too comes under it (a legend
  // beside the frame may yet narrow the frame and bring the button under the subtitle's end).
  const auto subtitleAbove = [&] {
    subtitleAboveFrame = true;
    const int underSubtitle = SubtitleBox(dc).bottom - 2 * penWidth - (paneButtonAboveFrame ? buttonHeight : 0);
    frameLogical.top = std::min(frameLogical.top, underSubtitle);
  };
  if (!DrawsCurves(kind) && !DrawsCells(kind)) {
    // A spectrum, peaks or events fill their frame: the subtitle stands above it.
    if (!subtitle.empty()) subtitleAbove();
    return false;
  }
  // The data drawn over the frame as it stands, drawn anew only when the frame has moved.
  DrawnArea area;
  std::optional<TRect> areaFrame;
  const std::function<const DrawnArea&()> dataArea = [&]() -> const DrawnArea& {
    if (areaFrame != frameLogical) {
      area = AreaOfData(dc);
      areaFrame = frameLogical;
    }
    return area;
  };
  // The pane button stands inside the frame's top right corner, or above it where the data reach
  // that corner: the frame's top comes down.
  if (paneButton && (buttonAboveFrame || dataArea().Covers(LogicalToDeviceRect(dc, PaneButtonBox(dc)).Normalized()))) {
    frameLogical.top -= buttonHeight;
    paneButtonAboveFrame = true;
  }
  const TRect frame = frameLogical;  // as the margins and the pane button leave it
  // In the frame's top left corner the subtitle covers no data and ends before the pane button.
  const auto subtitleFits = [&] {
    if (subtitle.empty() || subtitleAboveFrame) return true;
    const TRect box = SubtitleBox(dc), button = PaneButtonBox(dc);
    const int end = button.Width() > 0 ? button.left : frameLogical.right - 3 * penWidth;
    return box.right <= end && !dataArea().Covers(LogicalToDeviceRect(dc, box).Normalized());
  };
  // Whether the button in the frame's corner covers data of the frame as it ends.
  const auto buttonCovers = [&] {
    return paneButton && !paneButtonAboveFrame &&
           dataArea().Covers(LogicalToDeviceRect(dc, PaneButtonBox(dc)).Normalized());
  };
  if (!subtitleFits()) subtitleAbove();
  if (!DrawsCurves(kind)) return buttonCovers();
  const TFont saved = dc.SelectObject(smallFont);
  const TSize tenX = dc.GetTextExtent("XXXXXXXXXX");
  dc.SelectObject(saved);
  const int charWidth = std::max(1, tenX.cx / 10), lineHeight = tenX.cy;
  const auto placeLegend = [&] {
    legendLayout = PlaceLegend(dc, charWidth, lineHeight, subtitleAboveFrame ? TRect{} : SubtitleBox(dc), dataArea);
    // The frame narrowed or lowered for a legend outside it may bring data under the subtitle or
    // leave it too short for the subtitle: the subtitle then goes above the frame, and the
    // legend is placed anew under it.
    if (legendLayout.outside && !subtitleFits()) {
      frameLogical = frame;
      subtitleAbove();
      legendLayout = PlaceLegend(dc, charWidth, lineHeight, TRect{}, dataArea);
    }
  };
  placeLegend();
  if (legendMode == 0 && !PlaceCurveNames(dc, dataArea())) {
    curveNames.clear();
    namesBoxed = true;
    placeLegend();
  }
  // The names of the block marks, clear of the texts placed before.
  std::vector<TRect> taken{PaneButtonBox(dc)};
  if (!subtitleAboveFrame) taken.push_back(SubtitleBox(dc));
  if (legendLayout.columns > 0 && NamesInLegendBox()) taken.push_back(legendLayout.Box(lineHeight));
  for (const PlacedCurveName& name : curveNames) taken.push_back(name.box);
  PlaceBlockNames(dc, dataArea(), taken);
  return buttonCovers();
}

bool TMyPlot::PlaceCurveNames(TDC& dc, const DrawnArea& data) {
  const TRect& f = frameLogical;
  const TFont saved = dc.SelectObject(smallFont);
  const int height = dc.GetTextExtent("Xg").cy, space = dc.GetTextExtent("X").cx;
  dc.SelectObject(saved);
  const int gap = LogicalUnitsDown(dc, 3);  // between a name and the line under it, over its pen
  const TRect button = PaneButtonBox(dc);
  const TRect subtitleBox = subtitleAboveFrame ? TRect{} : SubtitleBox(dc);
  // Inside the frame, clear of the pane button, the subtitle, the names placed before and of
  // everything drawn: the curves, their own included, and the mark lines.
  const auto freePlace = [&](const TRect& r) {
    return r.left >= f.left + penWidth && r.right <= f.right - penWidth && r.top <= f.top - penWidth &&
           r.bottom >= f.bottom + penWidth && LogicalRectsApart(r, button) && LogicalRectsApart(r, subtitleBox) &&
           std::all_of(curveNames.begin(), curveNames.end(),
                       [&](const PlacedCurveName& name) { return LogicalRectsApart(r, name.box); }) &&
           !data.Covers(LogicalToDeviceRect(dc, r).Normalized());
  };
  for (int i = 0; i < itemCount; ++i) {
    const PaneCurve& c = curves[static_cast<std::size_t>(i)];
    if (!c.Drawable() || c.name.empty()) continue;
    const distribution2& d = *c.curve;
    const int peakY = YToLogical(d.GetMaxValue() * c.weight);
    if (peakY <= f.bottom + 2) continue;  // a curve along the bottom edge has no maximum to name
    const int peakX = XToLogical(d.GetXAtMax());
    const int width = MarkedTextWidth(dc, c.name, smallFont);
    // Over the maximum: centred, starting at it or ending at it, on the first line above it or
    // up to six lines higher; else beside the maximum, right or left of it.
    std::vector<TRect> places;
    for (int raise = 0; raise <= 6; ++raise) {
      const int bottom = peakY + gap + raise * height;
      for (const int left : {peakX - width / 2, peakX + space / 2, peakX - width - space / 2})
        places.emplace_back(left, bottom + height, left + width, bottom);
    }
    for (const int left : {peakX + space, peakX - width - space})
      places.emplace_back(left, peakY + height / 2, left + width, peakY + height / 2 - height);
    const auto place = std::find_if(places.begin(), places.end(), freePlace);
    if (place == places.end()) return false;
    curveNames.push_back({i, *place});
  }
  return true;
}
