// Peak panes: two-dimensional Gaussian peaks of calculated nuclides (kind 20) or of a peak
// file (kind 6), drawn as nested ellipses coloured by the colour scale or as a realistic image
// of the summed Gaussians, with their names; and the peak file.

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "physics/EscapeKeyCheck.h"
#include "platform/owl/DeviceMetrics.h"
#include "platform/win/FileLines.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/NumberField.h"
#include "platform/win/NumberRow.h"
#include "platform/win/RefusedValues.h"
#include "platform/win/UserFileReading.h"
#include "plot/MarkedText.h"
#include "plot/PlotFlags.h"
#include "montecarlo/MonteCarloTracker.h"
#include "plot/pane/PlotPane.h"
#include "plot/pane/WindowSpace.h"
#include "settings/IdentPlotSettings.h"
#include "settings/MechanismOptions.h"
#include "transport/DetectionFactor.h"
#include "transport/IsomerList.h"
#include "transport/records/ResultList.h"

namespace {

constexpr double kMissing = -777;
constexpr int kNameManyPeaks = 50;  // more peaks than this are drawn without names
constexpr double kEllipseDivisors[] = {1, 2, 10, 100};
constexpr double kImageReach = 2.2;  // the realistic image stops at 2.2 standard deviations

const char* const kPeakFileHeader =
    " N ,   Area   ,   Amp   ,  xmean ,  ymean ,  Sigx  ,  Sigy  , nb,   Name,  Good";

// One peak-file line without its leading line end.
std::string PeakLine(const PanePeak& p, bool good) {
  char line[512];
  std::snprintf(line, sizeof line, "%s,%10.1f,%9.1f,%8.1f,%8.1f,%8.2f,%8.2f,%3d, %s,  %d",
                p.label.c_str(), p.value, p.amplitude, p.xMean, p.yMean, p.sigmaX, p.sigmaY, p.count,
                p.name.c_str(), good ? 1 : 0);
  return line;
}

constexpr std::size_t kPeakFields = 10;
// The fields of a peak-file line, as the header names them.
constexpr const char* kPeakFieldNames[kPeakFields] = {"N",    "Area", "Amp", "xmean", "ymean",
                                                      "Sigx", "Sigy", "nb",  "Name",  "Good"};

// Reads one peak-file line: ten fields separated by commas, each number whole (a decimal comma
// adds a field and would move every later one), the widths at least 0, the count a whole number
// an int holds, the good flag 0 or 1. False for a refused line, which is added to `refused`.
bool ParsePeakLine(const std::string& line, int lineNumber, PanePeak& peak, win::RefusedValues& refused) {
  std::vector<std::string_view> fields;
  std::size_t from = 0;
  for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
    fields.push_back(std::string_view(line).substr(from, comma - from));
  fields.push_back(std::string_view(line).substr(from));
  const auto refuse = [&](std::string_view key, std::string_view value, std::string_view expected,
                          std::string_view fault) {
    refused.Add(lineNumber, key, win::TrimmedField(value), expected, fault);
    return false;
  };
  if (fields.size() != kPeakFields)
    return refuse("peak", line, "10 fields separated by commas",
                  win::NumberFaultText(fields.size() > kPeakFields ? win::NumberFault::kExtraFields
                                                                   : win::NumberFault::kMissingFields));
  double numbers[kPeakFields] = {};
  for (std::size_t f = 1; f < kPeakFields; ++f) {
    if (f == 8) continue;  // the name
    const bool whole = f == 7 || f == 9;
    const win::FieldNumber number = whole ? win::ReadIntegerField(fields[f]) : win::ReadRealField(fields[f]);
    if (!number.Ok()) return refuse(kPeakFieldNames[f], fields[f], whole ? "a whole number" : "a number",
                                    win::NumberFaultText(number.fault));
    numbers[f] = number.value;
  }
  for (const std::size_t width : {5, 6})
    if (numbers[width] < 0) return refuse(kPeakFieldNames[width], fields[width], "a width of at least 0", {});
  if (numbers[7] < 0 || numbers[7] > std::numeric_limits<int>::max())
    return refuse("nb", fields[7], "a whole count from 0 to 2147483647", {});
  if (numbers[9] != 0 && numbers[9] != 1) return refuse("Good", fields[9], "1 (good) or 0", {});
  peak.label = std::string(fields[0]);
  peak.value = numbers[1];
  peak.amplitude = numbers[2];
  peak.xMean = numbers[3];
  peak.yMean = numbers[4];
  peak.sigmaX = numbers[5];
  peak.sigmaY = numbers[6];
  peak.count = static_cast<int>(numbers[7]);
  peak.name = std::string(win::TrimmedField(fields[8]));
  peak.good = numbers[9] == 1;
  return true;
}

}  // namespace

// Loading -----------------------------------------------------------------------------------------

void TMyPlot::SetPeakScaleFloors(double factor) {
  const double threshold = IdentPlotSettings.threshold;
  logFloor = factor * lowest > threshold ? factor * lowest : threshold;
  linMin = lowest > threshold ? lowest : threshold;
  // The 17 levels reach the strongest peak (a step of one decade from a floor of 1e-20 pps
  // would end at 1e-4 pps, far below a rate of thousands).
  highest = 0;
  for (const PanePeak& p : peaks) highest = std::max(highest, p.value);
  if (highest > logFloor) logStep = std::max(0.1, (std::log10(highest) - std::log10(logFloor)) / (kColourLevels - 1));
  if (highest > linMin) linStep = (highest - linMin) / (kColourLevels - 1);
}

void TMyPlot::SetNuclidePeaks(int n, const double* x, const double* xWidth, const double* y,
                              const double* yWidth, const Ccalc* const* records, int) {
  blockIndex = -1;
  ClearPaneData();
  kind = kPaneIdentification;
  const bool checkMechanism = MechanismOptions.plotReaction == 0;
  const auto matches = [&](int j) {
    return records[j] && records[j]->MatchesSelection(false, checkMechanism, !selectIsotopes) &&
           (MechanismOptions.chargeStateOption == 0 || MatchesStripperChargesAt(j, n));
  };
  const bool isomers = IsomerList.Last() >= 0;
  for (int j = 0; j < n; ++j) {
    if (!matches(j)) continue;
    const Ccalc& record = *records[j];
    PanePeak peak;
    peak.xMean = x[j];
    peak.sigmaX = xWidth[j];
    peak.yMean = y[j];
    peak.sigmaY = yWidth[j];
    peak.nuclide = std::make_unique<Ccalc>(record);
    const double rate = record.GetResult(0);
    peak.columns[0] = rate;
    if (isomers && rate > 1e-99) {
      const int isomer = FindIsomerRecord(record);
      if (isomer >= 0) peak.columns[1] = SumListRates(*IsomerList.records[static_cast<std::size_t>(isomer)]) * rate;
      peak.columns[2] = DetectionFactor() * rate + peak.columns[1];
    }
    peak.value = peak.columns[0];
    const int code = NuclideReactionCode(record, true);
    peak.label = record.GetName(chargeStateMode * 2 + 10, 0, code);
    peak.name = record.GetName(chargeStateMode * 2, 0, code);
    peak.good = true;
    peaks.push_back(std::move(peak));
  }
  itemCount = static_cast<int>(peaks.size());
  if (itemCount > kNameManyPeaks) showNames = false;
  lowest = 1e50;
  for (const PanePeak& p : peaks) lowest = std::min(lowest, p.value);
  SetPeakScaleFloors(10.0 / 11);
  BuildColourScale();
  useColours = true;
}

void TMyPlot::SelectPeakValueColumn(int column) {
  if (column < 0 || column > 2) return;
  peakValueColumn = column;
  lowest = 1e50;
  for (PanePeak& p : peaks) {
    p.value = p.columns[static_cast<std::size_t>(column)];
    if (p.value > 0) lowest = std::min(lowest, p.value);
  }
  SetPeakScaleFloors(10.0 / 11);
  if (mcState == 1)
    rangesChanged = true;  // the attached Monte Carlo run takes the column at its next step
  else
    BuildColourScale();
}

bool TMyPlot::LoadPeakFile(int count, const std::string& path) {
  blockIndex = -1;
  ClearPaneData();
  kind = kPanePeakFile;
  // Read as files named by documents are: a pipe or a device is refused at once.
  const std::optional<std::string> text = win::ReadUserFile(path);
  if (!text) return false;
  win::FileLines lines(*text);
  std::string line;
  lines.Next(line);  // the header
  double smallest = 1e50;
  win::RefusedValues refused;
  // Empty lines (also of blanks only) hold no peak: an editor leaves them, at the end too.
  while (static_cast<int>(peaks.size()) < count && lines.NextFilled(line)) {
    PanePeak peak;
    if (!ParsePeakLine(line, lines.Number(), peak, refused)) continue;
    smallest = std::min(smallest, peak.value);
    peaks.push_back(std::move(peak));
  }
  refused.ShowSkippedLines(path, peaks.size());
  itemCount = static_cast<int>(peaks.size());
  peakFilePath = path;
  lowest = smallest;
  logFloor = smallest / 2;
  linMin = smallest;
  BuildColourScale();
  useColours = true;
  return true;
}

bool TMyPlot::WritePeakFile() {
  std::string text = kPeakFileHeader;
  for (const bool good : {true, false})
    for (const PanePeak& p : peaks)
      if (p.good == good) text += "\n" + PeakLine(p, good);
  if (!win::WriteFileAtomically(peakFilePath, text)) return false;
  peaksEdited = false;
  return true;
}

// Drawing -----------------------------------------------------------------------------------------

void TMyPlot::DrawPeaks(TDC& dc) {
  DrawColourScale(dc);
  if (realisticPicture)
    DrawPeakImage(dc);
  else
    DrawPeakEllipses(dc);
  DrawPeakNames(dc);
}

void TMyPlot::DrawPeakEllipses(TDC& dc) {
  const int table = useColours ? kValueColours : kValueGreys;
  const int sigmas = std::clamp(sigmaCount, 1, 4);
  const TPen savedPen = dc.GetPen();
  const TBrush savedBrush = dc.GetBrush();
  // A peak narrower than a few pixels (the Z of a Z-A/Q plot is known to a small fraction of a
  // charge) is drawn that wide, so that it does not shrink to a hair line.
  constexpr int kThinnestHalfPixels = 3;
  const TRect thousand = LogicalToDeviceRect(dc, TRect(0, 1000, 1000, 0)).Normalized();
  const int leastHalfX = thousand.Width() > 0 ? kThinnestHalfPixels * 1000 / thousand.Width() : 0;
  const int leastHalfY = thousand.Height() > 0 ? kThinnestHalfPixels * 1000 / thousand.Height() : 0;
  for (const PanePeak& p : peaks) {
    if (!p.good || p.value < GetScaleFloor() || p.xMean == kMissing || p.yMean == kMissing) continue;
    const int cx = XToLogical(p.xMean), cy = YToLogical(p.yMean);
    for (int s = sigmas; s >= 1; --s) {
      const double level = p.value / kEllipseDivisors[s - 1];
      int found = -1;
      for (int j = 0; j < kColourLevels; ++j)
        if (colourScale[table][j].threshold < level) found = j;
      if (found < 0) continue;
      const TColor colour = colourScale[table][found].colour;
      dc.SelectObject(TPen{colour, 1, PS_SOLID});
      dc.SelectObject(fillEllipses ? TBrush{colour} : TBrush::Hollow());
      const int hx = std::max(std::abs(XToLogical(p.xMean + s * p.sigmaX) - cx), s * leastHalfX);
      const int hy = std::max(std::abs(YToLogical(p.yMean + s * p.sigmaY) - cy), s * leastHalfY);
      dc.Ellipse(cx - hx, cy + hy, cx + hx, cy - hy);
    }
  }
  dc.SelectObject(savedBrush);
  dc.SelectObject(savedPen);
}

void TMyPlot::DrawPeakImage(TDC& dc) {
  // The image covers the frame inset by 4 logical units, one value per device pixel. Columns
  // and rows take their values through the pane's mapping, so an inverted axis mirrors it.
  const TRect area = LogicalToDeviceRect(
      dc, TRect(frameLogical.left + 4, frameLogical.top - 4, frameLogical.right - 4,
                frameLogical.bottom + 4)).Normalized();
  const int width = area.Width(), height = area.Height();
  if (width <= 0 || height <= 0) return;

  struct ImagePeak {
    double a, b, c, d, logValue, yMean;
    std::vector<double> dx2;  // (x - xMean)^2 of every column
  };
  std::vector<ImagePeak> imagePeaks;
  std::vector<double> columnX(static_cast<std::size_t>(width));
  for (int i = 0; i < width; ++i)
    columnX[static_cast<std::size_t>(i)] = LogicalToXUnclamped(DPtoLP(dc, TPoint{area.left + i, area.top}).x);
  for (const PanePeak& p : peaks) {
    if (!p.good || p.value <= 0 || p.sigmaX <= 0 || p.sigmaY <= 0) continue;
    ImagePeak ip{1 / (p.sigmaX * p.sigmaX), 1 / (p.sigmaY * p.sigmaY),
                 1 / std::pow(kImageReach * p.sigmaX, 2), 1 / std::pow(kImageReach * p.sigmaY, 2),
                 std::log(p.value), p.yMean, {}};
    ip.dx2.resize(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i) {
      const double dx = columnX[static_cast<std::size_t>(i)] - p.xMean;
      ip.dx2[static_cast<std::size_t>(i)] = dx * dx;
    }
    imagePeaks.push_back(std::move(ip));
  }

  const int floorExp = static_cast<int>(std::floor(std::log10(IdentPlotSettings.threshold)));
  const int table = useColours ? kAxisColours : kAxisGreys;
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  std::vector<double> row(static_cast<std::size_t>(width));
  for (int r = 0; r < height; ++r) {
    const double y = LogicalToYUnclamped(DPtoLP(dc, TPoint{area.left, area.top + r}).y);
    std::fill(row.begin(), row.end(), floorExp - 1.0);
    for (const ImagePeak& ip : imagePeaks) {
      const double dy2 = (y - ip.yMean) * (y - ip.yMean);
      if (dy2 * ip.d > 1) continue;  // no column of this row lies within reach
      for (int i = 0; i < width; ++i) {
        const double dx2 = ip.dx2[static_cast<std::size_t>(i)];
        if (dx2 * ip.c + dy2 * ip.d > 1) continue;
        const double e = (ip.logValue - (dx2 * ip.a + dy2 * ip.b)) / std::log(10.0);
        row[static_cast<std::size_t>(i)] = std::max(row[static_cast<std::size_t>(i)], e);
      }
    }
    auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(r));
    for (int i = 0; i < width; ++i) {
      const double v = row[static_cast<std::size_t>(i)];
      if (v < floorExp) continue;
      int level = 0;
      for (int j = 0; j <= 15; ++j)
        if (colourScale[table][j].threshold < v) level = j;
      const TColor colour = colourScale[table][level].colour;
      pixels[i] = qRgb(colour.Red(), colour.Green(), colour.Blue());
    }
    if (CheckEscapeKey()) break;
  }
  dc.Painter().drawImage(QPoint(area.left, area.top), image);
}

void TMyPlot::DrawPeakNames(TDC& dc) {
  if (!showNames || kind == kPaneSpectrum2D) return;
  const TColor savedText = dc.SetTextColor(TColor::Black);
  const int savedBkMode = dc.SetBkMode(TRANSPARENT);
  const TRect clip = frameLogical;
  // A black outline of eight copies, then the name in white.
  const auto outlined = [&](int x, int y, const std::string& text, int alignment, int clipMode) {
    dc.SetTextColor(TColor::Black);
    for (const int shift : {8, 16})
      for (const auto& [sx, sy] : {std::pair{-shift, 0}, {shift, 0}, {0, -shift}, {0, shift}})
        DrawMarkedText(dc, x + sx, y + sy, text, labelFont, alignment, clipMode, &clip);
    dc.SetTextColor(TColor::White);
    DrawMarkedText(dc, x, y, text, labelFont, alignment, clipMode, &clip);
  };
  if (kind == kPaneTransmissionMonteCarlo) {
    // Each tracked nucleus at the centroid of its events so far, once it has a few.
    for (int i = 0; mcCounts && i < mcTrackerCount; ++i) {
      const double count = mcCounts->GetValue(i);
      const Ccalc* record = GetMcPlot(i) ? GetMcPlot(i)->ResultRecord() : nullptr;
      if (!(count > 5) || !record) continue;
      const double cx = mcSumX->GetValue(i) / count, cy = mcSumY->GetValue(i) / count;
      const int x = axesSwapped ? XToLogical(cy) : XToLogical(cx);
      const int y = (axesSwapped ? YToLogical(cx) : YToLogical(cy)) + labelFont.height / 2;
      const int code = NuclideReactionCode(*record, true);
      outlined(x, y, record->GetName(chargeStateMode * 2 + 10, 0, code), kMarkedTextCentre, kClipWholeText);
    }
  }
  const bool withExponent = PrintingFlag && useColours && MechanismOptions.printElementRates != 0 &&
                            kind != kPanePeakFile;
  for (const PanePeak& p : peaks) {
    if (!p.good || p.value < GetScaleFloor()) continue;
    const int left = XToLogical(p.xMean - p.sigmaX), right = XToLogical(p.xMean + p.sigmaX);
    const int bottom = YToLogical(p.yMean - p.sigmaY), top = YToLogical(p.yMean + p.sigmaY);
    if (left == right || top == bottom) continue;
    std::string text = p.label;
    if (withExponent) {
      char exponent[24];
      std::snprintf(exponent, sizeof exponent, " $%d$", static_cast<int>(std::floor(std::log10(p.value))));
      text += exponent;
    }
    outlined((left + right) / 2, (top + bottom) / 2 + labelFont.height / 2, text, kMarkedTextRight, kClipCharacters);
  }
  dc.SetBkMode(savedBkMode);
  dc.SetTextColor(savedText);
}
