// The contour gate of a pane: the polygon the user draws or loads, and the statistics of the
// contents inside it in the contour box to the right of the plot.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/owl/DeviceMetrics.h"
#include "plot/MarkedText.h"
#include "plot/pane/PlotColours.h"
#include "plot/pane/PlotPane.h"
#include "plot/pane/WindowSpace.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kContourBoxRight = 11060;  // the box right of the plot, from 10000 [logical units]

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A line of the contour box: its label and value with the value's format.
struct StatisticLine {
  const char* label;
  const char* format;
  double value;
};

// The line in its format when the box has room for it, else with fewer significant digits
// (down to four): on a scaled screen a long value stays inside the box.
std::string FittedStatistic(TDC& dc, const StatisticLine& line, const TFont& font, int room) {
  std::string text;
  for (const char* format : {line.format, "%.5g", "%.4g"}) {
    text = line.label + Format(format, line.value);
    if (MarkedTextWidth(dc, text, font) <= room) break;
  }
  return text;
}

bool IsLiveGridKind(int kind) {
  return kind == kPaneIdentification || kind == kPaneFissionMonteCarlo ||
         kind == kPaneIsolMonteCarlo || kind == kPaneTransmissionMonteCarlo ||
         kind == kPaneEnergyDeposition || kind == kPaneEnvelope;
}

}  // namespace

void TMyPlot::AddContourPoint(const TPoint& point) {
  if (contour) contour->AddPoint(point.x, point.y, false);
}

void TMyPlot::DrawContour(TDC& dc) {
  if (!contour || contour->GetCount() <= 0) return;
  const TPen savedPen = dc.SelectObject(TPen{kPlotLightRed, 1, PS_SOLID});
  const int count = contour->GetCount();
  for (int i = 0; i < count; ++i) {
    if (contour->IsPointInPlotUnits(i)) continue;
    const TPoint device{static_cast<int>(contour->GetX(i)), static_cast<int>(contour->GetY(i))};
    const TPoint logical = DPtoLP(dc, device);
    contour->SetPoint(i, LogicalToX(logical.x), LogicalToY(logical.y), true);
  }
  if (statisticsPending) {
    statisticsPending = false;
    ComputeContourStatistics();
  }
  dc.MoveTo(XToLogical(contour->GetX(0)), YToLogical(contour->GetY(0)));
  for (int i = 1; i < count; ++i) dc.LineTo(XToLogical(contour->GetX(i)), YToLogical(contour->GetY(i)));
  if (contour->closed) dc.LineTo(XToLogical(contour->GetX(0)), YToLogical(contour->GetY(0)));
  dc.SelectObject(savedPen);
  if (contour->closed && !paneButton) DrawContourStatistics(dc);
}

void TMyPlot::ComputeContourStatistics() {
  if (!contour || !contour->closed) return;
  contour->ClearStatistics();
  if ((kind == kPaneSpectrum2D || IsLiveGridKind(kind)) && channelCount == 0) return;

  // Every sample of the pane: its place in values and its content.
  std::function<void(const std::function<void(double, double, double)>&)> forEachSample;
  double cellValueWidth = 0, cellValueHeight = 0;  // kind 29: the values one cell spans
  if (kind == kPaneSpectrum2D) {
    forEachSample = [this](const auto& visit) {
      for (int r = 0; r < spectrumRows; ++r)
        for (int c = 0; c < spectrumColumns; ++c)
          visit((c - 0.5) * channelWidthX + spectrumXMin, (r - 0.5) * channelWidthY + spectrumYMin,
                channels16[static_cast<std::size_t>(r) * spectrumColumns + c]);
    };
  } else if (IsLiveGridKind(kind)) {
    // The grid starts at the lower left corner of the plot rectangle, inside its frame line.
    TRect area = frameLogical.Normalized();
    area = TRect(area.left + penWidth, area.top + penWidth, area.right - penWidth,
                 area.bottom - penWidth);
    const int pixel = kind == kPaneIdentification || kind == kPaneFissionMonteCarlo
                          ? MechanismOptions.monteCarloPixel
                          : MechanismOptions.monteCarloPixelTransmission;
    const double cell = 10.0 * pixel;
    cellValueWidth = std::abs(LogicalToXUnclamped(static_cast<int>(area.left + cell)) -
                              LogicalToXUnclamped(area.left));
    cellValueHeight = std::abs(LogicalToYUnclamped(static_cast<int>(area.top + cell)) -
                               LogicalToYUnclamped(area.top));
    forEachSample = [this, area, cell](const auto& visit) {
      for (int r = 0; r < gridRows; ++r)
        for (int c = 0; c < gridColumns; ++c) {
          const std::size_t i = static_cast<std::size_t>(r) * gridColumns + c;
          const double value = kind == kPaneEnergyDeposition
                                   ? (i < channelsF.size() ? channelsF[i] : 0.0)
                                   : (i < channels16.size() ? channels16[i] : 0.0);
          visit(LogicalToX(static_cast<int>(area.left + (c + 0.5) * cell)),
                LogicalToY(static_cast<int>(area.top + (r + 0.5) * cell)), value);
        }
    };
  } else if (kind == kPaneCellMap || kind == kPaneNamedColourCells) {
    forEachSample = [this](const auto& visit) {
      for (const PaneCell& cell : cells) visit(cell.x, cell.y, cell.value);
    };
  } else {
    return;
  }
  const bool everyCell = kind == kPaneCellMap || kind == kPaneNamedColourCells;
  const auto forEachInside = [&](const auto& visit) {
    forEachSample([&](double x, double y, double value) {
      if ((everyCell || value != 0) && contour->IsInside(x, y)) visit(x, y, value);
    });
  };

  auto& s = contour->statistics;
  double sumX = 0, sumY = 0;
  forEachInside([&](double x, double y, double value) {
    if (value > s[Contour::kMaximum]) {
      s[Contour::kMaximum] = value;
      s[Contour::kMaximumX] = x;
      s[Contour::kMaximumY] = y;
    }
    s[Contour::kSum] += value;
    sumX += value * x;
    sumY += value * y;
  });
  const double sum = s[Contour::kSum];
  if (sum > 0) {
    const double meanX = s[Contour::kMeanX] = sumX / sum;
    const double meanY = s[Contour::kMeanY] = sumY / sum;
    double xx = 0, yy = 0, xy = 0;
    forEachInside([&](double x, double y, double value) {
      xx += value * (x - meanX) * (x - meanX);
      yy += value * (y - meanY) * (y - meanY);
      xy += value * (x - meanX) * (y - meanY);
    });
    s[Contour::kWidthX] = std::sqrt(xx / sum);
    s[Contour::kWidthY] = std::sqrt(yy / sum);
    s[Contour::kXYTerm] = xy / sum;
  }
  if (kind == kPaneEnergyDeposition) s[Contour::kArea] = sum * cellValueWidth * cellValueHeight;
}

void TMyPlot::DrawContourStatistics(TDC& dc) {
  if (!contour || !contour->closed) return;
  const TFont savedFont = dc.SelectObject(smallFont);
  // Lines as high as the font draws them, a device pixel apart, and two pixels under the last:
  // the box holds its last line on a scaled screen too.
  const int h = dc.GetTextExtent("Xg").cy, g = LogicalUnitsDown(dc, 1);
  int b = frameLogical.top;
  if (kind == kPaneSpectrum2D || kind == kPaneCellMap || kind == kPaneNamedColourCells)
    b -= 3 * h + 23;
  const TPen savedPen = dc.SelectObject(TPen{TColor::Black, 1, PS_SOLID});
  const TBrush savedBrush = dc.SelectObject(TBrush{TColor::White});
  dc.Rectangle(TRect(10000, b, kContourBoxRight, b - 8 * (h + g) - LogicalUnitsDown(dc, 2)));
  const TColor savedText = dc.SetTextColor(TColor::Black);
  const int savedBkMode = dc.SetBkMode(TRANSPARENT);
  DrawMarkedText(dc, 10530, b - g, "Contour", smallFont, kMarkedTextCentre);

  const auto& s = contour->statistics;
  const StatisticLine lines[] = {
      kind == kPaneEnergyDeposition ? StatisticLine{"Area  ", "%.3g", s[Contour::kArea]}
                                    : StatisticLine{"Sum   ", "%.3g", s[Contour::kSum]},
      {"Max  ", "%8g", s[Contour::kMaximum]},
      {"<X> ", "%8g", s[Contour::kMeanX]},
      {"<Y> ", "%8g", s[Contour::kMeanY]},
      {" dX  ", "%9g", s[Contour::kWidthX]},
      {" dY  ", "%9g", s[Contour::kWidthY]},
      {"XY   ", "%.3e", s[Contour::kXYTerm]},
  };
  // Each value with the digits the box has room for; lines still too wide take a smaller font.
  const int textLeft = 10050, room = kContourBoxRight - textLeft - LogicalUnitsAcross(dc, 2);
  std::vector<std::string> texts;
  for (const StatisticLine& line : lines) texts.push_back(FittedStatistic(dc, line, smallFont, room));
  const auto widestIn = [&](const TFont& font) {
    int widest = 0;
    for (const std::string& text : texts) widest = std::max(widest, MarkedTextWidth(dc, text, font));
    return widest;
  };
  TFont font = smallFont;
  for (int widest = widestIn(font); widest > room && std::abs(font.height) > 1; widest = widestIn(font))
    font.height = static_cast<int>(font.height * std::min(0.95, static_cast<double>(room) / widest));
  dc.SetTextColor(kPlotLightBlue);
  int y = b - g - (h + g);
  for (const std::string& text : texts) {
    DrawMarkedText(dc, textLeft, y, text, font, kMarkedTextLeft);
    y -= g + h;
  }
  dc.SetBkMode(savedBkMode);
  dc.SetTextColor(savedText);
  dc.SelectObject(savedBrush);
  dc.SelectObject(savedPen);
  dc.SelectObject(savedFont);
}
