// The painter of cell maps (kinds 25 and 35), the chart-of-nuclides display: background of the
// known nuclides, the cells coloured by the scale or the category palette, their two labels
// (nuclide name and value), the chart marks and the window mark lines.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "models/NuclideCodeTables.h"
#include "physics/Celement.h"
#include "physics/HalfLifeInUnits.h"
#include "physics/NuclideAxes.h"
#include "physics/NumberText.h"
#include "platform/owl/DeviceMetrics.h"
#include "plot/FilledShapes.h"
#include "plot/MarkedText.h"
#include "plot/pane/CellLabels.h"
#include "plot/pane/PlotColours.h"
#include "plot/pane/PlotPane.h"
#include "settings/ProgramSettings.h"

namespace {

// Font size factors of the label steps -3 .. +6 (heights and widths alike).
constexpr std::array<double, 10> kLabelStepFactors{0.07, 0.12, 0.18, 0.24, 0.3,
                                                   0.36, 0.42, 0.5,  0.6,  0.75};

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

constexpr double kNoHalfLife = -777;        // what the unit conversion gives for no value
constexpr double kHalfLifeTooShort = -776;  // and for a time below 1e-21 s

TColor Inverse(TColor c) { return TColor(255 - c.Red(), 255 - c.Green(), 255 - c.Blue()); }

TColor HalfwayToWhite(TColor c) { return TColor((c.Red() + 255) / 2, (c.Green() + 255) / 2, (c.Blue() + 255) / 2); }

// The first of the texts, the longest first, that fits the width [logical units] in the font;
// none when none does: a number cut short, or running into the next cell, would be read as
// another.
std::string FirstThatFits(TDC& dc, const TFont& font, int width, std::initializer_list<std::string> texts) {
  const TFont saved = dc.SelectObject(font);
  std::string fitting;
  for (const std::string& text : texts)
    if (dc.GetTextExtent(text).cx <= width) {
      fitting = text;
      break;
    }
  dc.SelectObject(saved);
  return fitting;
}

}  // namespace

double CellLabelStepFactor(int step) {
  return kLabelStepFactors[static_cast<std::size_t>(std::clamp(step + 3, 0, 9))];
}

TFont CellLabelFont(const CellLabelStyle& style, int maxCellWidth, int maxCellHeight,
                    int widthDivisor) {
  TFont font;
  font.faceName = "Arial";
  font.weight = style.bold ? FW_BOLD : FW_NORMAL;
  font.italic = style.italic != 0;
  font.underline = style.underline != 0;
  font.height = std::max(1, static_cast<int>(maxCellHeight * CellLabelStepFactor(style.height)));
  font.width = std::max(1, std::min(maxCellWidth / widthDivisor,
                                    static_cast<int>(font.height * CellLabelStepFactor(style.width))));
  return font;
}

std::string CellExtraText(double extra) {
  if (extra >= 99.995) return Format("%.0f%%", extra);
  if (extra > 1) return Format("%.1f%%", extra);
  if (extra > 0.1) return Format("%.2f%%", extra);
  if (extra > 0.01) return Format("%.3f%%", extra);
  return Format("%.1e%%", extra);
}

std::string TMyPlot::CellValueText(const PaneCell& cell, bool withUnit) const {
  std::string text;
  if (labelOptions.halfLifeUnits && cellExtras) {
    // The value is a half-life [s], written in the largest unit that fits.
    double inUnit = 0;
    const std::string unit = HalfLifeInUnits(cell.value, inUnit);
    if (inUnit == kNoHalfLife) {
      text = " ";
    } else if (inUnit == kHalfLifeTooShort) {
      text = "< 1";
    } else {
      text = Format("%.2f", inUnit);
      TrimNumberText(text);
    }
    if (withUnit && labelOptions.showDimension && !unit.empty()) text += " " + unit;
  } else {
    if (logColourScale || cell.value > 1e5)
      text = Format("%.1e", cell.value);
    else
      text = Format(cell.value > 10 ? "%.1f" : "%.3f", cell.value);
    if (withUnit && labelOptions.showDimension && !valueUnit.empty()) text += " " + valueUnit;
  }
  if (cellExtras) {
    if (!cell.name.empty())
      text = cell.name;
    else if (cell.extra > 0)
      text = CellExtraText(cell.extra);
    else if (labelOptions.secondAsS && text.size() >= 3 && text.ends_with("sec"))
      text.replace(text.size() - 3, 3, "s");
  }
  return text;
}

void TMyPlot::DrawCellLabel(TDC& dc, const std::string& text, const TFont& font,
                            const CellLabelStyle& style, int x, int y, int shadowX, int shadowY,
                            TColor cellColour) {
  const auto write = [&](double atX, double atY, TColor colour) {
    dc.SetTextColor(colour);
    DrawMarkedText(dc, static_cast<int>(atX), static_cast<int>(atY), text, font,
                   kMarkedTextCentre, kClipCharacters, &frameLogical);
  };
  const int mode = style.colourMode;
  if (mode == 2 || mode == 3)
    for (double k : {0.33, 0.66, 1.0})
      write(x + k * shadowX, y - k * shadowY, mode == 2 ? TColor::White : TColor::Black);
  if (mode == 5) {
    const double sx = 0.4 * shadowX, sy = 0.4 * shadowY;
    write(x - sx, y + sy, TColor::White);
    write(x - sx, y, TColor::White);
    write(x, y + sy, TColor::White);
    write(x + sx, y - sy, TColor::Black);
    write(x + sx, y, TColor::Black);
    write(x, y - sy, TColor::Black);
  }
  const TColor colour = mode == 1 || mode == 3   ? TColor::White
                        : mode == 4 || mode == 5 ? Inverse(cellColour)
                                                 : TColor::Black;
  write(x, y, colour);
}

void TMyPlot::DrawCellMap(TDC& dc) {
  // A map none of whose cells reaches the scale's floor (none at all, or only zeros on a
  // logarithmic scale) draws no cell and has no values for a scale (its pane says why it is empty).
  const auto reachesScale = [scaleFloor = GetScaleFloor()](const PaneCell& c) { return c.value >= scaleFloor; };
  const bool valueless = kind == kPaneCellMap && std::none_of(cells.begin(), cells.end(), reachesScale);
  if ((scaleTablesReady && !valueless) || kind == kPaneNamedColourCells) DrawColourScale(dc);
  const CellLabelStyle& identStyle = labelOptions.identification;
  const CellLabelStyle& valueStyle = labelOptions.values;

  const auto rectOf = [&](const PaneCell& c) {
    return TRect(XToLogical(c.x - c.halfWidth), YToLogical(c.y + c.halfHeight),
                 XToLogical(c.x + c.halfWidth), YToLogical(c.y - c.halfHeight));
  };
  int maxW = 0, maxH = 0;
  for (const PaneCell& c : cells) {
    const TRect r = rectOf(c);
    maxW = std::max(maxW, r.right - r.left);
    maxH = std::max(maxH, r.top - r.bottom);
  }

  if (hasBackground && backgroundCount > 0) {
    const TColor background(ProgramSettings.chartBackground);
    // An unknown nucleus is a smaller square (AddNuclideChartBackground) on a cell of a lighter
    // tone: the background runs on to the frame without white holes, which look like parts of
    // the plot painted over.
    const TColor unknownCell = HalfwayToWhite(background);
    for (const PaneCell& c : backgroundCells) {
      if (c.halfWidth < kWholeCellHalf || c.halfHeight < kWholeCellHalf) {
        const TRect whole = rectOf(PaneCell{c.x, kWholeCellHalf, c.y, kWholeCellHalf, 0, 0, {}});
        if (whole.right > whole.left && whole.top > whole.bottom) FillRectRecordColor(dc, whole, unknownCell);
      }
      const TRect r = rectOf(c);
      if (r.right > r.left && r.top > r.bottom) FillRectRecordColor(dc, r, background);
    }
  }

  const TFont identFont = CellLabelFont(identStyle, maxW, maxH, 8);
  const TFont valueFont = CellLabelFont(valueStyle, maxW, maxH, 10);

  const TPoint p1 = DPtoLP(dc, TPoint{100, 100}), p2 = DPtoLP(dc, TPoint{200, 200});
  const double pixelX = std::abs(p2.x - p1.x) * 0.01, pixelY = std::abs(p2.y - p1.y) * 0.01;
  const int shadowX1 = static_cast<int>(std::max(identFont.width / 7 + 1.0, pixelX));
  const int shadowY1 = static_cast<int>(std::max(identFont.height / 12 + 1.0, pixelY));
  const int shadowX2 = static_cast<int>(std::max(valueFont.width / 7 + 1.0, pixelX));
  const int shadowY2 = static_cast<int>(std::max(valueFont.height / 12 + 1.0, pixelY));

  const auto largeEnough = [&](const TFont& font) {
    const TFont saved = dc.SelectObject(font);
    const TSize w = dc.GetTextExtent("W");
    dc.SelectObject(saved);
    return pixelX > 0 && pixelY > 0 && w.cx >= 4 * pixelX && w.cy >= 5 * pixelY;
  };
  const auto shows = [&](const CellLabelStyle& style, const TFont& font) {
    return style.showMode == 0 || (style.showMode == 1 && largeEnough(font));
  };
  const bool showIdent = shows(identStyle, identFont);
  const bool showValue = shows(valueStyle, valueFont);

  const TColor savedText = dc.SetTextColor(TColor::Black);
  const int savedBkMode = dc.SetBkMode(TRANSPARENT);
  const int levels = kind == kPaneCellMap ? kColourLevels : paletteCount;
  const double levelStep = levels > 0 ? 1.0 / levels : 1.0;
  const double floor = logColourScale ? logFloor : linMin;
  const int table = useColours ? kValueColours : kValueGreys;

  for (const PaneCell& c : cells) {
    int nuclide = -777;
    if (kind == kPaneNamedColourCells || showIdent)
      nuclide = AxisToNuclideCode(chartAxisKindX, chartAxisKindY, static_cast<int>(c.x),
                                  static_cast<int>(c.y));
    int level = -1;
    TColor colour;
    if (kind == kPaneCellMap) {
      for (int j = 0; j < kColourLevels; ++j)
        if (colourScale[table][j].threshold <= c.value) level = j;
      if (level < 0 || c.value < floor) continue;
      colour = sizedCells && !useColours ? ScaleGreys.back() : colourScale[table][level].colour;
    } else {
      if (nuclide < 0) continue;
      level = GetIsoFileTableCodeZN(nuclide / 1000, nuclide % 1000) - 1;
      if (level < 0 || level >= paletteCount) continue;
      colour = palette[static_cast<std::size_t>(level)].colour;
    }

    TRect r = rectOf(c);
    const bool drawn = r.right > r.left && r.top > r.bottom;
    const int cellWidth = r.right - r.left;  // the labels' room, sized cells or not
    if (sizedCells) {
      const double f = (level + 1) * levelStep;
      r = rectOf(PaneCell{c.x, c.halfWidth * f, c.y, c.halfHeight * f, 0, 0, {}});
    }
    if (r.right > r.left && r.top > r.bottom) {
      if (labelOptions.drawCellBorders)
        DrawFilledRect(dc, r, colour, TColor(labelOptions.borderColour));
      else
        FillRectRecordColor(dc, r, colour);
    }

    if (!(showIdent || showValue) || !drawn || !scale.Contains(c.x, c.y)) continue;
    const int cx = XToLogical(c.x), cy = YToLogical(c.y);
    if (showIdent && nuclide > 0) {
      const int y = cy + (showValue ? maxH / 4 : identFont.height / 2) +
                    identStyle.verticalShift * maxH / 20;
      const std::string name = Celement(nuclide / 1000, nuclide % 1000).GetName(10, 0, -1);
      DrawCellLabel(dc, name, identFont, identStyle, cx, y, shadowX1, shadowY1, colour);
    }
    if (showValue) {
      const int y = cy + (showIdent ? -maxH / 6 : valueFont.height / 2) +
                    valueStyle.verticalShift * maxH / 20;
      const std::string text = FirstThatFits(dc, valueFont, cellWidth, {CellValueText(c), CellValueText(c, false)});
      if (!text.empty()) DrawCellLabel(dc, text, valueFont, valueStyle, cx, y, shadowX2, shadowY2, colour);
    }
  }

  DrawChartMarks(dc);
  DrawWindowMarkLines(dc);
  dc.SetTextColor(savedText);
  dc.SetBkMode(savedBkMode);
}

void TMyPlot::DrawChartMarks(TDC& dc) {
  const TPen savedPen = dc.SelectObject(TPen{TColor(128, 128, 128), 1, PS_SOLID});
  const TBrush savedBrush = dc.SelectObject(TBrush{TColor(235, 235, 235)});
  for (int i = 0; i < chartMarkCount; ++i) {
    const ChartMark& m = chartMarks[static_cast<std::size_t>(i)];
    const int left = XToLogical(m.x - m.size), right = XToLogical(m.x + m.size);
    const int bottom = YToLogical(m.y - m.size), top = YToLogical(m.y + m.size);
    dc.Ellipse(left, top, right, bottom);
    dc.MoveTo(left, bottom);
    dc.LineTo(right, top);
    dc.MoveTo(left, top);
    dc.LineTo(right, bottom);
  }
  dc.SelectObject(savedBrush);
  dc.SelectObject(savedPen);
}

void TMyPlot::DrawWindowMarkLines(TDC& dc) {
  if (labelOptions.drawProjectileLines != 2 || !drawSlits) return;
  const TRect& f = frameLogical;
  const TPen savedPen = dc.SelectObject(TPen{kPlotLightGreen, penWidth, PS_DASH});
  if (xWindowHalfWidth > 0)
    for (double x : {xWindowCentre - xWindowHalfWidth, xWindowCentre + xWindowHalfWidth}) {
      dc.MoveTo(XToLogical(x), f.bottom + penWidth);
      dc.LineTo(XToLogical(x), f.top - penWidth);
    }
  if (yWindowHalfWidth > 0)
    for (double y : {yWindowCentre - yWindowHalfWidth, yWindowCentre + yWindowHalfWidth}) {
      dc.MoveTo(f.left + penWidth, YToLogical(y));
      dc.LineTo(f.right - penWidth, YToLogical(y));
    }
  dc.SelectObject(savedPen);
}
