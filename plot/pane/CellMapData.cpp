// Loading cell maps (kinds 25 and 35): the cells, the scale they set up, the grey background of
// the known nuclides and the named category colours of kind 35.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/NuclideCodeTables.h"
#include "physics/NuclideAxes.h"
#include "platform/win/FileLines.h"
#include "platform/win/NumberField.h"
#include "platform/win/RefusedValues.h"
#include "platform/win/UserFileReading.h"
#include "plot/pane/NamedColourFile.h"
#include "plot/pane/PlotPane.h"
#include "settings/IdentPlotSettings.h"

namespace {

constexpr double kMissing = -777;
constexpr std::size_t kLongestCellName = 18;

// The default grey of palette entry j (16 j in each channel below 16).
TColor DefaultPaletteGrey(int j) {
  return TColor(static_cast<std::uint32_t>(static_cast<std::uint32_t>(j) * 1052688u));
}

// A colour of the named-colour file: 0x00BBGGRR as a decimal whole number.
constexpr double kLargestColour = 0xFFFFFF;
constexpr const char* kColourExpected = "a colour 0x00BBGGRR: a whole number from 0 to 16777215";

// One line of the named-colour file: the name between the first two double quotes, then the
// colour, the rest of the line as a whole number. A colour that is no such number (-1, 2.5,
// 4294967296, nan, nothing) is refused with its line (`number`), and the entry keeps its default
// grey. False when the line holds no double quote.
bool ReadPaletteLine(const std::string& line, int number, color35_class& entry, win::RefusedValues& refused) {
  const std::size_t open = line.find('"');
  if (open == std::string::npos) return false;
  const std::size_t close = line.find('"', open + 1);
  if (close == std::string::npos) return true;  // one quote: nameless, default grey
  const std::string name = line.substr(open + 1, close - open - 1);
  if (!name.empty()) entry.name = name;
  const std::string_view colourText = std::string_view(line).substr(close + 1);
  const win::FieldNumber colour = win::ReadIntegerField(colourText);
  if (colour.Ok() && colour.value >= 0 && colour.value <= kLargestColour) {
    entry.colour = TColor(static_cast<std::uint32_t>(colour.value));
    return true;
  }
  refused.Add(number, "colour", win::TrimmedField(colourText), kColourExpected, win::NumberFaultText(colour.fault));
  return true;
}

}  // namespace

void TMyPlot::SetCellMap(int count, const double* x, const double* halfWidth, const double* y,
                         const double* halfHeight, const double* values, bool logScale,
                         int paneKind, const double* extras, const char* const* names) {
  blockIndex = -1;
  ClearPaneData();
  kind = paneKind;
  lowest = 1e50;
  highest = logScale ? 1e-50 : -1e50;
  for (int i = 0; i < count; ++i) {
    if (values[i] == kMissing) continue;
    PaneCell cell{x[i], halfWidth[i], y[i], halfHeight[i], values[i], extras ? extras[i] : 0, {}};
    if (names && names[i]) {
      const std::size_t length = std::strlen(names[i]);
      if (length >= 1 && length <= kLongestCellName) cell.name = names[i];
    }
    if (!logScale || values[i] > 0) {
      lowest = std::min(lowest, values[i]);
      highest = std::max(highest, values[i]);
    }
    cells.push_back(std::move(cell));
  }
  itemCount = static_cast<int>(cells.size());
  if (itemCount == 0) lowest = highest = 0;
  if (lowest > 0.99 && highest < 25) logScale = false;

  if (kind == kPaneCellMap) {
    linMin = lowest - 1e-25;
    linStep = (highest - linMin) / kColourLevels;
    lowest = std::max(lowest, 1e-100);
    highest = std::max(highest, 1e-99);
    if (lowest < 1) lowest = std::max(lowest, highest / 1e51);
    logFloor = lowest * 5 / 6;
    logStep = std::max(0.1, (std::log10(highest) - std::log10(lowest)) / 16);
    logColourScale = logScale;
    BuildColourScale();
    useColours = true;
  } else {
    linMin = -1e50;
    logFloor = 1e-50;
    LoadNamedColours(IsoListDescriptionFile());
  }
}

void TMyPlot::LoadNamedColours(const std::string& path) {
  palette.clear();
  paletteCount = 0;
  const std::optional<std::string> text = win::ReadUserFile(path);
  if (!text) return;
  win::FileLines file(*text);
  std::vector<std::string> lines;
  for (std::string line; file.Next(line);) lines.push_back(line);
  for (const std::string& line : lines)
    if (line.find('"') != std::string::npos) ++paletteCount;
  for (int j = 0; j < paletteCount; ++j) palette.push_back({"", DefaultPaletteGrey(j)});
  // Lines are taken in order until one without a double quote.
  win::RefusedValues refused;
  for (std::size_t j = 0; j < lines.size() && j < palette.size(); ++j)
    if (!ReadPaletteLine(lines[j], static_cast<int>(j) + 1, palette[j], refused)) break;
  refused.Show(path, "These colours of the file were refused; their categories keep their default grey:");
}

void TMyPlot::SetCellsNotCalculated(int count, const double* x, const double* y, const double* values) {
  cellsNotCalculated.clear();
  for (int i = 0; i < count; ++i)
    if (values[i] == kMissing) cellsNotCalculated.push_back({x[i], 0, y[i], 0, kMissing, 0, {}});
}

void TMyPlot::CopyCellMapFrom(const TMyPlot& other, int paneKind) {
  blockIndex = -1;
  ClearPaneData();
  kind = paneKind;
  for (const PaneCell& from : other.cells)
    cells.push_back({from.x, from.halfWidth, from.y, from.halfHeight, from.value, 0, {}});
  cellsNotCalculated = other.cellsNotCalculated;
  itemCount = static_cast<int>(cells.size());
  linMin = other.linMin;
  logFloor = other.logFloor;
  if (kind == kPaneCellMap) {
    linStep = other.linStep;
    logStep = other.logStep;
    logColourScale = other.logColourScale;
    BuildColourScale();
    scaleTablesReady = other.scaleTablesReady;
    useColours = other.useColours;
  }
}

void TMyPlot::AddNuclideChartBackground(int axisKindX, int axisKindY) {
  if ((kind != kPaneCellMap && kind != kPaneNamedColourCells) || backgroundCount != 0) return;
  hasBackground = true;
  for (int Z = 1; Z <= kCodeTableMaxZ; ++Z)
    for (int N = 0; N <= kCodeTableMaxN; ++N) {
      const int code = GetIsoTableCodeZN(Z, N);
      if (code <= 0 || code == kCodeUnbound) continue;
      const auto [x, y] = NuclideToAxes(Z, N, axisKindX, axisKindY);
      const double half = code == kCodeUnknown ? 0.4 : 0.5;
      backgroundCells.push_back({static_cast<double>(x), half, static_cast<double>(y), half, 0, 0, {}});
    }
  backgroundCount = static_cast<int>(backgroundCells.size());
}

void TMyPlot::InitColourScalePane(int paneKind) {
  ClearPaneData();
  kind = paneKind;
  logFloor = linMin = std::max(1.0, IdentPlotSettings.threshold);
  BuildColourScale();
  useColours = true;
}
