// Spectrum panes: the two- and one-dimensional spectra of the spectrum files, read through
// their reader, the painter of the two-dimensional ones with the sum of the channels in view,
// and the export of a pane's channel grid as a spectrum file.

#include <algorithm>
#include <cstdio>
#include <utility>

#include "documents/spectra/Spectrum.h"
#include "documents/spectra/SpectrumFiles.h"
#include "platform/win/Progress.h"
#include "plot/MarkedText.h"
#include "plot/pane/PlotColours.h"
#include "plot/pane/PlotPane.h"

void TMyPlot::TakeSpectrumHeader(const SpectrumPaneHeader& header) {
  spectrumColumns = header.columns;
  spectrumRows = header.rows;
  spectrumXMin = header.xMin;
  spectrumXMax = header.xMax;
  spectrumYMin = header.yMin;
  spectrumYMax = header.yMax;
}

bool TMyPlot::LoadSpectrum2D(SpectrumReader& spectrum) {
  blockIndex = -1;
  ClearPaneData();
  kind = kPaneSpectrum2D;
  SpectrumPaneHeader header;
  if (!spectrum.ReadHeader(header, spectrumFileHeader)) return false;
  TakeSpectrumHeader(header);
  const int cells = spectrumColumns * spectrumRows;
  if (cells < 1) {
    spectrum.Close();
    return false;
  }
  if (channelCount != cells) {
    channelCount = cells;
    channels16.assign(static_cast<std::size_t>(cells), 0);
  }
  {
    win::Progress progress("2d-Spectra");
    if (spectrum.ReadsWholeFile()) {
      if (spectrum.ReadWholeFile(channels16) < 0) return false;
    } else {
      for (int r = 0; r < spectrumRows; ++r) {
        short* row = channels16.data() + static_cast<std::size_t>(r) * spectrumColumns;
        const int result = spectrum.IsBinary() ? spectrum.ReadBinaryRow(r, row) : spectrum.ReadTextRow(r, row);
        if (result < 0) return false;
        progress.SetPercent(r * 100 / spectrumRows);
      }
    }
  }
  channels16.resize(static_cast<std::size_t>(cells));
  const double extraChannel = spectrum.DataKind() == kSpectrumDataEdges ? 0 : 1;
  channelWidthX = (spectrumXMax - spectrumXMin + extraChannel) / spectrumColumns;
  channelWidthY = (spectrumYMax - spectrumYMin + extraChannel) / spectrumRows;
  SetFrameAndRanges(0, 1000, 900, 0, 2, spectrumXMin - channelWidthX / 2 - 1,
                    spectrumXMax + channelWidthX / 2 + 1, spectrumYMin - channelWidthY / 2 - 1,
                    spectrumYMax + channelWidthY / 2 + 1, false, true, false);
  logFloor = linMin = 1;
  BuildColourScale();
  useColours = true;
  spectrum.Close();
  return true;
}

bool TMyPlot::LoadSpectrum1D(SpectrumReader& spectrum) {
  drawSymbols = false;
  drawMethod = 4;
  legendMode = 2;
  useColours = true;
  blockIndex = -1;
  ClearPaneData();
  kind = kPaneSpectrum1D;
  SpectrumPaneHeader header;
  if (!spectrum.ReadHeader(header, spectrumFileHeader) || header.columns < 1) return false;
  TakeSpectrumHeader(header);
  std::vector<float> values;
  if (spectrum.ReadFloats(values) <= 0) return false;
  auto curve = std::make_unique<distribution2>(spectrumXMin, spectrumXMax, spectrumColumns - 1, "bi", "event");
  const int points = std::min<int>(spectrumColumns, static_cast<int>(values.size()));
  for (int i = 0; i < points; ++i) curve->SetValue(i, values[static_cast<std::size_t>(i)]);
  const double lowest = curve->GetMinValue(), largest = curve->GetMaxValue();
  PaneCurve paneCurve;
  paneCurve.curve = std::move(curve);
  paneCurve.name = " ";
  curves.push_back(std::move(paneCurve));
  itemCount = 1;
  channelWidthX = (spectrumXMax - spectrumXMin + 1) / spectrumColumns;
  channelWidthY = 1;
  SetFrameAndRanges(0, 1000, 1000, 0, 0, spectrumXMin - channelWidthX / 2,
                    spectrumXMax + channelWidthX / 2, lowest > 0.1 ? 0.99 * lowest : 0.1,
                    1.1 * largest, false, true, false);
  spectrum.Close();
  return true;
}

void TMyPlot::DrawSpectrum2D(TDC& dc) {
  if (channelCount == 0) return;
  SetCountLevels(dc, 0);
  const double x0 = scale.XMin(), y0 = std::min(scale.Y1(), scale.Y2());
  const double x1 = scale.XMax(), y1 = std::max(scale.Y1(), scale.Y2());
  // Only channels wholly inside the shown ranges are drawn and summed.
  const auto spanShown = [](double from, double width, double low, double high) {
    return from >= low && from + width <= high;
  };
  const int w = std::abs(XToLogical(x0 + channelWidthX) - XToLogical(x0)) + 1;
  const int h = std::abs(YToLogical(y0 + channelWidthY) - YToLogical(y0)) + 1;
  const int table = useColours ? kAxisColours : kAxisGreys;
  double sum = 0;
  for (int r = 0; r < spectrumRows; ++r) {
    const double y = (r - 0.5) * channelWidthY + spectrumYMin;
    if (!spanShown(y, channelWidthY, y0, y1)) continue;
    const int py = YToLogical(y);
    for (int c = 0; c < spectrumColumns; ++c) {
      const int n = channels16[static_cast<std::size_t>(r) * spectrumColumns + c];
      if (n == 0) continue;
      const double x = (c - 0.5) * channelWidthX + spectrumXMin;
      if (!spanShown(x, channelWidthX, x0, x1)) continue;
      sum += n;
      int level = 0;
      for (int j = 0; j <= 14; ++j)
        if (n > colourScale[kValueColours][j].threshold) level = j;
      const int px = XToLogical(x);
      dc.FillRect(TRect(px, py + h, px + w, py), TBrush{colourScale[table][level].colour});
    }
  }
  DrawPeakNames(dc);
  if (kind == kPaneSpectrum2D) DrawWindowSum(dc, sum);
}

void TMyPlot::DrawWindowSum(TDC& dc, double sum) {
  const TFont savedFont = dc.SelectObject(labelFont);
  const int h = labelFont.height;
  const int t = frameLogical.top - 10;
  const TPen savedPen = dc.SelectObject(TPen{TColor::Black, 1, PS_SOLID});
  const TBrush savedBrush = dc.SelectObject(TBrush{kPlotLightGrey});
  dc.Rectangle(TRect(10000, t, 11060, t - 3 * h - 8));
  const TColor savedText = dc.SetTextColor(TColor::White);
  const int savedBkMode = dc.SetBkMode(TRANSPARENT);
  DrawMarkedText(dc, 10530, t - 2, "SUM", labelFont, kMarkedTextCentre);
  DrawMarkedText(dc, 10530, t - h - 4, "in window", labelFont, kMarkedTextCentre);
  char text[40];
  std::snprintf(text, sizeof text, "%.0f", sum);
  dc.SetTextColor(kPlotLightRed);
  DrawMarkedText(dc, 10530, t - 2 * h - 6, text, labelFont, kMarkedTextCentre);
  dc.SetBkMode(savedBkMode);
  dc.SetTextColor(savedText);
  dc.SelectObject(savedBrush);
  dc.SelectObject(savedPen);
  dc.SelectObject(savedFont);
}

int TMyPlot::SaveGridAsSpectrum(const std::string& name, bool physical, std::optional<int> form) {
  spectrumColumns = static_cast<unsigned short>(gridColumns);
  spectrumRows = static_cast<unsigned short>(gridRows);
  if (physical) {
    spectrumXMin = xMin;
    spectrumXMax = xMax;
    spectrumYMin = yMin;
    spectrumYMax = yMax;
  } else {
    spectrumXMin = spectrumYMin = 0;
    spectrumXMax = gridColumns - 1;
    spectrumYMax = gridRows - 1;
  }
  G_spectre spectrum(2, form.value_or(SpectrumFormOfName(name)), kKindWord);
  spectrum.SetFileNameString(name);
  SpectrumRange range;
  range.xCount = spectrumColumns;
  range.yCount = spectrumRows;
  range.xMin = spectrumXMin;
  range.xMax = spectrumXMax;
  range.yMin = spectrumYMin;
  range.yMax = spectrumYMax;
  SpectrumHeader header;
  BuildSpectrumHeader(header, spectrum);  // takes the next run number and the date
  header.SetCountsAndLimits(range);
  spectrumFileHeader = {header.RunNumber(), header.TextAt(66, 12), header.XCount(), header.YCount(),
                        header.XMin(),      header.XMax(),         header.YMin(),   header.YMax()};
  if (channelCount == 0) return 0;
  return kind == kPaneEnergyDeposition ? WriteSpectrumAsciiReal(nullptr, spectrum, channelsF.data(), header, &range)
                                       : WriteSpectrumAsciiInt(nullptr, spectrum, channels16.data(), header, &range);
}
