// The cursor read-out of a pane: the values under the mouse (or the peak or cell there) in a
// small box beside or under the plot, painted over in the background colour when the mouse
// has left the plot rectangle.

#include <cmath>
#include <cstdio>
#include <string>

#include "physics/Celement.h"
#include "physics/NuclideAxes.h"
#include "physics/NumberText.h"
#include "platform/owl/DeviceMetrics.h"
#include "plot/MarkedText.h"
#include "plot/pane/PlotColours.h"
#include "plot/pane/PlotPane.h"
#include "separator/Calibration.h"

namespace {

constexpr int kReadoutGap = 2;          // between text lines [pane logical units]
constexpr int kReadoutLeft = 10000;     // boxes right of the plot: left edge
constexpr int kReadoutRight = 11060;    //   right edge
constexpr int kReadoutCentre = 10530;   //   centred texts
constexpr int kReadoutTextLeft = 10050; //   texts starting at the left

template <typename... Args>
std::string Format(const char* format, Args... args) {
  char text[256];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

std::string Trimmed(std::string text) {
  TrimNumberText(text);
  return text;
}

// Whether the logical point lies in the box of the two corners, normalized (left and top
// inclusive in the normalized form, y growing downward as on the device).
bool BoxContains(int x1, int y1, int x2, int y2, const TPoint& p) {
  const TRect box = TRect(x1, y1, x2, y2).Normalized();
  return box.left <= p.x && p.x < box.right && box.top <= p.y && p.y < box.bottom;
}

}  // namespace

void TMyPlot::DrawReadout(TDC& dc) {
  const bool cursor = readoutPoint.x != 0;
  const bool itemKind = kind == kPaneSpectrum2D || kind == kPanePeakFile ||
                        kind == kPaneIdentification || kind == kPaneCellMap ||
                        kind == kPaneNamedColourCells;
  const bool peakKind = kind == kPanePeakFile || kind == kPaneIdentification;
  const bool cellKind = kind == kPaneCellMap || kind == kPaneNamedColourCells;

  // 1. Colours and font: without a cursor the boxes are painted over in the background.
  const TColor savedText = dc.SetTextColor(TColor::Black);
  const TColor background = dc.GetBkColor();
  const TFont& font = cursor && !itemKind ? smallFont : labelFont;
  const TFont savedFont = dc.SelectObject(font);
  const unsigned savedAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
  const TColor penColour = !cursor ? background : itemKind ? TColor::Black : kPlotLightYellow;
  const TPen savedPen = dc.SelectObject(TPen{penColour, 1, PS_SOLID});
  const TBrush savedBrush = dc.SelectObject(TBrush{cursor ? kPlotLightYellow : background});
  const int a = GetTextMetrics(dc).tmHeight, g = kReadoutGap;
  const int line = a + g;
  const int top = frameLogical.top;

  // 2. The box by kind.
  if (peakKind) {
    if (mcState == 1 || mcState == -1) {
      dc.Rectangle(TRect(kReadoutLeft, top, kReadoutRight, top - 5 * a - 6 * g));
      if (kind == kPaneIdentification) {
        dc.SelectObject(TBrush{cursor ? TColor::White : background});
        dc.Rectangle(TRect(kReadoutLeft, top - 5 * a - 7 * g, kReadoutRight, top - 8 * a - 11 * g));
      }
    }
  } else if (cellKind) {
    dc.Rectangle(TRect(kReadoutLeft, top, kReadoutRight, top - 2 * a - 3 * g));
  } else {
    const int w = dc.GetTextExtent("+9.0000e+0").cx;
    dc.Rectangle(TRect(frameLogical.right - w, 2 * a - 1, frameLogical.right, 0));
  }
  // 3. Pen and brush as they were.
  dc.SelectObject(savedPen);
  dc.SelectObject(savedBrush);

  // 4. The texts.
  if (cursor) {
    const TPoint p = DPtoLP(dc, readoutPoint);
    double x = LogicalToX(p.x), y = LogicalToY(p.y);
    if (scale.IsYLog()) y = std::pow(10.0, y);
    if (scale.IsXLog()) x = std::pow(10.0, x);
    const auto text = [&](const std::string& s, int atX, int atY, int alignment, TColor colour) {
      dc.SetTextColor(colour);
      DrawMarkedText(dc, atX, atY, s, font, alignment);
    };
    const int first = top - 2;
    cursorPeak = -1;
    if (peakKind) {
      int found = -1;
      for (int i = 0; i < static_cast<int>(peaks.size()) && found < 0; ++i) {
        const PanePeak& peak = peaks[static_cast<std::size_t>(i)];
        if (!peak.good || peak.value < GetScaleFloor()) continue;
        const double dx = sigmaCount * peak.sigmaX, dy = sigmaCount * peak.sigmaY;
        if (BoxContains(XToLogical(peak.xMean + dx), YToLogical(peak.yMean + dy),
                        XToLogical(peak.xMean - dx), YToLogical(peak.yMean - dy), p))
          found = i;
      }
      const int line4 = first - 3 * line;
      if (found < 0) {
        text(Format("X=%.4g", x), kReadoutTextLeft, line4, kMarkedTextLeft, TColor::Black);
        text(Format("Y=%.4g", y), kReadoutTextLeft, line4 - line, kMarkedTextLeft, TColor::Black);
      }
      if (kind == kPaneIdentification) {
        int channelLine = line4 - 2 * line - 2 * g;
        text("Channels:", kReadoutCentre, channelLine, kMarkedTextCentre, kPlotLightBlue);
        if (xCalibration) {
          channelLine -= line;
          text(Trimmed(Format("X=%.4g", xCalibration->ValueToChannel(x))), kReadoutTextLeft,
               channelLine, kMarkedTextLeft, TColor::Black);
        }
        if (yCalibration) {
          channelLine -= line;
          text(Trimmed(Format("Y=%.4g", yCalibration->ValueToChannel(y))), kReadoutTextLeft,
               channelLine, kMarkedTextLeft, TColor::Black);
        }
      }
      if (found >= 0 && peaks[static_cast<std::size_t>(found)].value != -777) {
        const PanePeak& peak = peaks[static_cast<std::size_t>(found)];
        text(Format("%s", peak.label.c_str()), kReadoutCentre, first, kMarkedTextCentre, kPlotLightRed);
        text("Events:", kReadoutCentre, first - line, kMarkedTextCentre, kPlotLightBlue);
        text(Format("%.3e", peak.value), kReadoutCentre, first - 2 * line, kMarkedTextCentre,
             kPlotLightBlue);
        text(Format("X=%.4g", peak.xMean), kReadoutTextLeft, line4, kMarkedTextLeft, TColor::Black);
        text(Format("Y=%.4g", peak.yMean), kReadoutTextLeft, line4 - line, kMarkedTextLeft,
             TColor::Black);
        cursorPeak = found;
      }
    } else if (cellKind) {
      const PaneCell* found = nullptr;
      for (const PaneCell& cell : cells) {
        if (cell.value < GetScaleFloor()) continue;
        if (BoxContains(XToLogical(cell.x + cell.halfWidth), YToLogical(cell.y + cell.halfHeight),
                        XToLogical(cell.x - cell.halfWidth), YToLogical(cell.y - cell.halfHeight), p)) {
          found = &cell;
          break;
        }
      }
      if (!found) {
        text(Trimmed(Format("%.3s=%.1f", xTitle.c_str(), x)), kReadoutCentre, first,
             kMarkedTextCentre, TColor::Black);
        text(Trimmed(Format("%.3s=%.1f", yTitle.c_str(), y)), kReadoutCentre, first - line,
             kMarkedTextCentre, TColor::Black);
      } else {
        if (chartAxisKindX >= 0 && chartAxisKindY >= 0) {
          const int code = AxisToNuclideCode(chartAxisKindX, chartAxisKindY,
                                             static_cast<int>(found->x), static_cast<int>(found->y));
          Celement nuclide;
          nuclide.SetFromCode(code);
          text(Format("%s", nuclide.GetName(10).c_str()), kReadoutCentre, first, kMarkedTextCentre,
               kPlotLightRed);
        }
        const double v = found->value;
        const char* format = logColourScale || v > 1e5 ? "%.1e %s" : v > 10 ? "%.1f %s" : "%.3f %s";
        text(Format(format, v, valueUnit.c_str()), kReadoutCentre, first - line, kMarkedTextCentre,
             TColor::Black);
      }
    } else {
      const int right = frameLogical.right;
      text(Format("%.4e", x), right, 2 * a - 3, kMarkedTextRight, TColor::Black);
      text(Format("%.4e", y), right, 2 * a - 3 - a, kMarkedTextRight, TColor::Black);
    }
  }

  // 5. Text colour, font and alignment as they were.
  dc.SetTextColor(savedText);
  dc.SelectObject(savedFont);
  dc.SetTextAlign(savedAlign);

  // 6. The erased box may have covered the contour statistics of a one-pane window.
  if (contour && !cursor && !paneButton) DrawContourStatistics(dc);
}
