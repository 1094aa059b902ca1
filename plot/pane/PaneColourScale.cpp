// The colour scale of a pane: its 17 levels and the labelled column of colour boxes with the
// two threshold buttons to the right of the plot rectangle.

#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <cstdio>
#include <string>

#include "physics/NumberText.h"
#include "plot/MarkedText.h"
#include "plot/pane/PlotColours.h"
#include "plot/pane/PlotPane.h"
#include "plot/pane/WindowSpace.h"

namespace {

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The exponent form with the digits after the point ("%.2e" for 2).
std::string ExponentFormat(int digits, const char* width = "") {
  return std::string("%") + width + "." + std::to_string(digits) + "e";
}

// A count level: in full up to five digits, above in the short exponent form ("3e+9"), so that
// the label stays inside its box.
std::string CountLabel(double count, int digits) {
  constexpr double kFirstShortCount = 1e5;
  return count < kFirstShortCount ? Format("%.0f", count) : TrimmedNumber(ExponentFormat(digits).c_str(), count);
}

// The shortest of the label forms (0 to 3 digits after the point) that tells a level from its
// neighbours: "1e+5", "1e+5" of two close levels become "1.2e+5", "1.5e+5".
template <class Label>
std::string DistinctLabel(int level, int levels, const Label& label) {
  constexpr int kMostDigits = 3;
  for (int digits = 0; digits < kMostDigits; ++digits) {
    const std::string text = label(level, digits);
    const bool likeBelow = level > 0 && label(level - 1, digits) == text;
    const bool likeAbove = level + 1 < levels && label(level + 1, digits) == text;
    if (!likeBelow && !likeAbove) return text;
  }
  return label(level, kMostDigits);
}

bool IsCountPlot(int kind) {
  return kind == kPaneIdentification || kind == kPaneFissionMonteCarlo ||
         kind == kPaneIsolMonteCarlo || kind == kPaneTransmissionMonteCarlo ||
         kind == kPaneEnvelope;
}

}  // namespace

void TMyPlot::BuildColourScale() {
  for (int i = 0; i < kColourLevels; ++i) {
    double value, axis;
    if (logColourScale) {
      axis = i * (logStep + 1e-6) + std::log10(logFloor);
      value = std::pow(10.0, axis);
    } else {
      axis = value = i * linStep + linMin;
    }
    colourScale[kValueColours][i] = {value, ScaleColours[i]};
    colourScale[kAxisColours][i] = {axis, ScaleColours[i]};
    colourScale[kValueGreys][i] = {value, ScaleGreys[i]};
    colourScale[kAxisGreys][i] = {axis, ScaleGreys[i]};
  }
  scaleTablesReady = true;
}

void TMyPlot::SetCountLevels(TDC& dc, int largestCount) {
  if (IsCountPlot(kind)) SetCountThresholds(largestCount);
  DrawColourScale(dc);
}

int TMyPlot::ShownLevelCount() const {
  if (kind == kPaneNamedColourCells) return paletteCount;
  if ((mcState >= 0 || kind == kPaneSpectrum2D) && kind != kPaneEnergyDeposition) return 15;
  return kColourLevels;
}

std::string TMyPlot::ColourScaleLabel(int level) const {
  if (kind == kPaneNamedColourCells)
    return level < paletteCount && !palette[level].name.empty() ? palette[level].name
                                                                : std::to_string(level + 1);
  const auto value = [this](int i) { return colourScale[kValueColours][i].threshold; };
  const auto axis = [this](int i) { return colourScale[kAxisColours][i].threshold; };
  const int levels = ShownLevelCount();
  if (logColourScale) {
    if (mcState >= 0 && kind != kPaneEnergyDeposition)
      return DistinctLabel(level, levels, [&](int i, int digits) { return CountLabel(axis(i), digits); });
    if (kind == kPaneSpectrum2D || kind == kPanePeakFile)
      return DistinctLabel(level, levels, [&](int i, int digits) { return CountLabel(value(i), digits); });
    if (kind == kPaneEnergyDeposition && mcState >= 0) return Format("%.1e", value(level));
    return DistinctLabel(level, levels,
                         [&](int i, int digits) { return Format(ExponentFormat(digits, "4").c_str(), value(i)); });
  }
  const double axisValue = axis(level);
  if (axisValue > 1e5) return Format("%4.0e", axisValue);
  if (std::abs(axisValue) >= 10) return Format("%.1f", axisValue);
  if (std::abs(axisValue) >= 0.01) return Format("%.3f", axisValue);
  return Format("%.1e", axisValue);
}

std::string TMyPlot::ColourScaleUnit() const {
  if (kind != kPaneIdentification) return {};
  return mcState >= 0 ? "counts" : "pps";
}

void TMyPlot::DrawColourScale(TDC& dc) {
  if (!scaleButtonBitmap[0] || !scaleButtonBitmap[1]) return;
  const bool named = kind == kPaneNamedColourCells;
  TFont font = labelFont;
  int h = font.height - 1, b = 2;
  if (named && paletteCount > 35) {
    font.height = static_cast<int>(font.height * 0.72);
    font.width = static_cast<int>(font.width * 0.9);
    h = font.height - 3;
    b = 1;
  }
  const TColor savedText = dc.SetTextColor(TColor::White);
  const TColor savedBk = dc.SetBkColor(TColor::White);
  const TFont savedFont = dc.SelectObject(font);
  const unsigned savedAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
  const int left = named ? 10010 : 10200, right = named ? 11090 : 10900;
  const int table = useColours ? kValueColours : kValueGreys;

  int y = frameLogical.bottom;
  const int levels = ShownLevelCount();
  for (int i = 0; i < levels; ++i) {
    y += 3 * b + h;
    const TColor colour = named ? palette[i].colour : colourScale[table][i].colour;
    dc.FillRect(TRect(left, y, right, y - h - 2 * b), TBrush{colour});
    dc.SetBkColor(colour);
    const std::string label = ColourScaleLabel(i);
    if (named) {
      // A palette name: white over a black shadow.
      dc.SetTextColor(TColor::Black);
      DrawMarkedText(dc, 10544, y - b + 2, label, font, kMarkedTextCentre);
      dc.SetTextColor(TColor::White);
    } else {
      dc.SetTextColor(TextColourOn(colour));
    }
    DrawMarkedText(dc, 10550, y - b, label, font, kMarkedTextCentre);
  }
  const bool buttons = kind == kPaneEnergyDeposition ||
                       (mcState < 0 && kind != kPaneSpectrum2D && kind != kPaneNamedColourCells);
  // The unit over the column, above the threshold button when there is one.
  if (const std::string unit = ColourScaleUnit(); !unit.empty()) {
    dc.SetTextColor(TColor::Black);
    dc.SetBkColor(TColor::White);
    DrawMarkedText(dc, 10550, y + (buttons ? 600 : 100) + h, unit, font, kMarkedTextCentre);
  }
  dc.SelectObject(savedFont);
  dc.SetBkColor(savedBk);
  dc.SetTextColor(savedText);
  dc.SetTextAlign(savedAlign);

  if (!buttons) return;
  scaleButtonRect[0] = TRect(10350, y + 100, 10750, y + 500);
  scaleButtonRect[1] = TRect(10350, frameLogical.bottom - 500, 10750, frameLogical.bottom - 100);
  for (int i = 0; i < 2; ++i) {
    scaleButtonDeviceRect[i] = LogicalToDeviceRect(dc, scaleButtonRect[i]).Normalized();
    const TRect& r = scaleButtonDeviceRect[i];
    dc.Painter().drawPixmap(QRect(r.left, r.top, r.Width(), r.Height()), *scaleButtonBitmap[i],
                            QRect(0, 0, scaleButtonBitmap[1]->width(),
                                  scaleButtonBitmap[0]->height()));
  }
}
