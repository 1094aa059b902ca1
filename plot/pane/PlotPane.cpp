#include "plot/pane/PlotPane.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "distributions/distribution.h"
#include "distributions/distribution2P.h"
#include "montecarlo/MonteCarloTracker.h"
#include "platform/owl/DeviceMetrics.h"
#include "platform/win/Progress.h"
#include "plot/PlotFlags.h"
#include "plot/pane/PaneButton.h"
#include "plot/pane/LegendMode29.h"
#include "plot/pane/RayFile.h"
#include "plot/pane/WindowSpace.h"
#include "settings/IdentPlotSettings.h"
#include "settings/MechanismOptions.h"

namespace {

// The pane fonts: "Arial" of cell height 10, only the heights change at every Draw.
TFont PaneFont(int weight) {
  TFont font;
  font.faceName = "Arial";
  font.height = 10;
  font.weight = weight;
  return font;
}

// A rectangle value of SetFrameAndRanges: its absolute value; out-of-range values replaced.
int FrameLow(double value) {
  value = std::abs(value);
  return value >= TMyPlot::kLogicalSize ? 0 : static_cast<int>(value);
}
int FrameHigh(double value) {
  value = std::abs(value);
  return value > TMyPlot::kLogicalSize || value == 0 ? TMyPlot::kLogicalSize
                                                     : static_cast<int>(value);
}

}  // namespace

TMyPlot::TMyPlot(TWindow* owner)
    : owner(owner),
      titleFont(PaneFont(FW_BOLD)),
      axisFont(PaneFont(FW_NORMAL)),
      labelFont(PaneFont(FW_NORMAL)),
      smallFont(PaneFont(FW_NORMAL)),
      labelOptions(DefaultCellLabelOptions),
      chargeStateMode(MechanismOptions.chargeStateOption) {}

TMyPlot::~TMyPlot() {
  ClearPaneData();
  delete paneButton;
}

void TMyPlot::SetFrameAndRanges(double left, double top, double right, double bottom,
                                int scaleMode, double x1, double x2, double y1, double y2,
                                bool logY, bool autoMargin, bool logX) {
  frameRect = TRect(FrameLow(left), FrameHigh(top), FrameHigh(right), FrameLow(bottom));
  yScaleMode = scaleMode;
  if (autoMargin) {
    if (scaleMode == 0) {
      y2 = y2 > 0 ? y2 * 1.15 : y2 + std::abs(y2 - y1) * 0.01;
      y1 = std::min(y1, 0.01 * y2);
    } else if (scaleMode == 1) {
      y2 = y2 != 0 ? y2 * 1.05 : y2 + std::abs(y2 - y1) * 0.01;
    }
  }
  if (!zoomed) {
    xMin = x1;
    xMax = x2;
    yMin = y1;
    yMax = y2;
  }
  xLog = logX;
  yLog = logY;
  scale.Set(x1, x2, y1, y2, logX, logY);
}

void TMyPlot::SwapAxes() {
  const auto swapPlaces = [](auto& item, auto xPos, auto yPos, auto xWidth, auto yWidth) {
    std::swap(item.*xPos, item.*yPos);
    std::swap(item.*xWidth, item.*yWidth);
  };
  if (kind == kPanePeakFile || kind == kPaneIdentification) {
    for (PanePeak& peak : peaks)
      swapPlaces(peak, &PanePeak::xMean, &PanePeak::yMean, &PanePeak::sigmaX, &PanePeak::sigmaY);
  } else if (kind == kPaneCellMap || kind == kPaneNamedColourCells) {
    for (PaneCell& cell : cells)
      swapPlaces(cell, &PaneCell::x, &PaneCell::y, &PaneCell::halfWidth, &PaneCell::halfHeight);
    if (hasBackground && backgroundCount > 0)
      for (PaneCell& cell : backgroundCells)
        swapPlaces(cell, &PaneCell::x, &PaneCell::y, &PaneCell::halfWidth, &PaneCell::halfHeight);
    for (PaneCell& cell : cellsNotCalculated)
      swapPlaces(cell, &PaneCell::x, &PaneCell::y, &PaneCell::halfWidth, &PaneCell::halfHeight);
  }
  SetFrameAndRanges(frameRect.left, frameRect.top, frameRect.right, frameRect.bottom, yScaleMode,
                    yMin, yMax, xMin, xMax, yLog, false, xLog);
  rangesChanged = true;
  if (mcState >= 0) axesSwapped = !axesSwapped;
  std::swap(xTitle, yTitle);
  std::swap(xCalibration, yCalibration);
  std::swap(xWindowCentre, yWindowCentre);
  std::swap(xWindowHalfWidth, yWindowHalfWidth);
  std::swap(chartAxisKindX, chartAxisKindY);
}

void TMyPlot::SetAxisTitles(const char* x, const char* y) {
  if (x) xTitle = x;
  if (y) yTitle = y;
}

void TMyPlot::SetXWindowMarks(double halfWidth, double centre) {
  xWindowHalfWidth = halfWidth;
  xWindowCentre = centre;
}

void TMyPlot::SetYWindowMarks(double halfWidth, double centre) {
  yWindowHalfWidth = halfWidth;
  yWindowCentre = centre;
}

void TMyPlot::SetPlaceholder(double value) {
  placeholderValue = value > 0 ? value : 0;
  scale.SetYCeiling(placeholderValue);
}

void TMyPlot::ClearPaneData() {
  peaks.clear();
  cells.clear();
  backgroundCells.clear();
  cellsNotCalculated.clear();
  backgroundCount = 0;
  curves.clear();
  SetPlaceholder(0);
  if (scaleTablesReady) {
    colourScale = {};
    scaleTablesReady = false;
  }
  kind = kPaneEmpty;
  itemCount = 0;
}

void TMyPlot::SetBlockPositions(int count, const BlockPlotPosition* const* marks) {
  if (count <= 0) return;
  blockPositions.clear();
  for (int i = 0; i < count; ++i) blockPositions.push_back(*marks[i]);
}

void TMyPlot::BuildLegendSubtitle() {
  subtitle = legend29 ? legend29->AxisText() : std::string();
}

// Mapping ---------------------------------------------------------------------------------------

int TMyPlot::XToLogical(double x) const {
  return static_cast<int>(frameLogical.left + frameLogical.Width() * scale.FractionX(x));
}

int TMyPlot::YToLogical(double y) const {
  const int height = std::abs(frameLogical.top - frameLogical.bottom);
  return static_cast<int>(height * scale.FractionY(y) + frameLogical.bottom);
}

double TMyPlot::LogicalToX(int px) const {
  return scale.ValueAtFractionX(static_cast<double>(px - frameLogical.left) / frameLogical.Width());
}

double TMyPlot::LogicalToY(int py) const {
  const int height = std::abs(frameLogical.top - frameLogical.bottom);
  return scale.ValueAtFractionY(static_cast<double>(py - frameLogical.bottom) / height);
}

double TMyPlot::LogicalToXUnclamped(int px) const {
  return scale.ValueAtFractionXUnclamped(static_cast<double>(px - frameLogical.left) /
                                         frameLogical.Width());
}

double TMyPlot::LogicalToYUnclamped(int py) const {
  const int height = std::abs(frameLogical.top - frameLogical.bottom);
  return scale.ValueAtFractionYUnclamped(static_cast<double>(py - frameLogical.bottom) / height);
}

// Drawing ---------------------------------------------------------------------------------------

void TMyPlot::Draw(TDC& dc, int fontScale, int penScale, bool skipContent, bool compact) {
  if (!visible) return;
  if (PrintingFlag) skipContent = false;

  // The pane's 0..10000 space over its rectangle, y upward as in the window.
  const TSize savedExtent = dc.GetWindowExt();
  const TPoint savedOrigin = dc.GetViewportOrg();
  const int width = std::max(1, std::abs(frameRect.Width()));
  const int height = std::max(1, std::abs(frameRect.bottom - frameRect.top));
  dc.SetViewportOrg(LogicalToDevicePoint(dc, frameRect.left, frameRect.bottom));
  dc.SetWindowExt(TSize{static_cast<int>(savedExtent.cx * static_cast<double>(kLogicalSize) / width),
                        static_cast<int>(savedExtent.cy * static_cast<double>(kLogicalSize) / height)});

  const int xRatio = kLogicalSize / width;
  const int yRatio = kLogicalSize / height;
  penWidth = static_cast<int>(penScale * xRatio * (compact ? 0.6 : 1.0));
  fontSize = fontScale * yRatio;
  axisFont.height = (compact ? 5 : 8) * fontSize / 10;
  titleFont.height = (compact ? 6 : 9) * fontSize / 10;
  labelFont.height = (compact ? 5 : 7) * fontSize / 10;
  smallFont.height = (compact ? 4 : 6) * fontSize / 10;

  const TFont savedFont = dc.SelectObject(axisFont);
  const int avgChar = GetTextMetrics(dc).tmAveCharWidth;
  dc.SelectObject(savedFont);
  // The left margin holds five digits of tick numbers and the turned y title, the bottom one
  // the tick numbers and the x title.
  frameLogical = TRect(
      static_cast<int>(5.0 * avgChar * xRatio / std::max(1, yRatio)) + 3 * penWidth +
          titleFont.height,
      kLogicalSize - 4 * penWidth, kLogicalSize - 3 * penWidth,
      6 * penWidth + titleFont.height + axisFont.height);

  // The frame as the last full drawing placed its texts beside the data: a zoom's rubber band
  // and the read-out refer to it.
  const TRect marginFrame = frameLogical;
  if (marginFrame == textsPlacedOn) frameLogical = frameOfPlacedTexts;
  if (mcState != 0 && mcState != 2 && zoomPending) ZoomToRectangle(dc);
  if (!skipContent) {
    frameLogical = marginFrame;
    PlaceTextsBesideData(dc);
    if (!PrintingFlag) {  // a printed page leaves the screen's frame to the read-out
      textsPlacedOn = marginFrame;
      frameOfPlacedTexts = frameLogical;
    }
  }
  if (!IdentPlotSettings.ident) DrawReadout(dc);

  if (!skipContent) {
    placedTexts = {};
    plotAreaDevice = LogicalToDeviceRect(dc, frameLogical).Normalized();
    if (paneButton) placedTexts.paneButton = PaneButtonPlace();
    DrawAxes(dc);
    DrawContent(dc);
    DrawContour(dc);
    const TPen savedPen = dc.SelectObject(TPen{TColor::Black, penWidth, PS_SOLID});
    dc.MoveTo(frameLogical.left, frameLogical.bottom);
    dc.LineTo(frameLogical.right, frameLogical.bottom);
    dc.LineTo(frameLogical.right, frameLogical.top);
    dc.LineTo(frameLogical.left, frameLogical.top);
    dc.LineTo(frameLogical.left, frameLogical.bottom);
    dc.SelectObject(savedPen);
  }

  dc.SetWindowExt(savedExtent);
  dc.SetViewportOrg(savedOrigin);
}

void TMyPlot::DrawContent(TDC& dc) {
  switch (kind) {
    case kPaneCellMap:
    case kPaneNamedColourCells:
      DrawCellMap(dc);
      break;
    case kPaneEmpty:
    case kPaneBlockCurves:
    case kPaneDistributionCurves:
    case kPaneDistribution2Curves:
    case kPaneSpectrum1D:
      DrawCurves(dc);
      break;
    case kPaneSpectrum2D:
      DrawSpectrum2D(dc);
      break;
    case kPanePeakFile:
      DrawPeaks(dc);
      break;
    case kPaneIdentification:
    case kPaneFissionMonteCarlo:
    case kPaneIsolMonteCarlo:
    case kPaneTransmissionMonteCarlo:
      if (mcState < 0)
        DrawPeaks(dc);
      else
        DrawLiveEvents(dc);
      break;
    case kPaneEnergyDeposition:
      if (scaleTablesReady) DrawColourScale(dc);
      if (mcState >= 0) DrawLiveEvents(dc);
      break;
    case kPaneEnvelope:
      if (mcState >= 0) DrawLiveEvents(dc);
      break;
    default:
      break;
  }
}

// Pane button ---------------------------------------------------------------------------------

void TMyPlot::CreatePaneButton(int commandId) {
  delete paneButton;
  paneButton = new TPaneButton(owner, commandId);
  paneButton->MoveWindow(TRect(0, 0, kPaneButtonSize, kPaneButtonSize));
  if (owner && owner->IsCreated()) paneButton->Create();
  PlacePaneButton();
}

void TMyPlot::PlacePaneButton() {
  if (!paneButton) return;
  // At the top right corner of the plot rectangle, without redrawing. The window places it at
  // each of its paints: only a button moved or hidden is shown anew, since painting it again
  // paints the window under it again, without end.
  const TRect place = PaneButtonPlace();
  if (place == paneButtonPlace && paneButton->IsWindowVisible()) return;
  paneButtonPlace = place;
  paneButton->MoveWindow(place, false);
  paneButton->Show(true);
  paneButton->Invalidate(true);
}

void TMyPlot::HidePaneButton() {
  if (paneButton) paneButton->Show(false);
}

void TMyPlot::DropPaneButtonFocus() {
  if (paneButton) paneButton->DropFocus();
}
