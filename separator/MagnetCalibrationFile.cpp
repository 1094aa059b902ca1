#include "separator/MagnetCalibrationFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "numerics/Interpolation.h"
#include "numerics/NoValue.h"
#include "physics/Paths.h"
#include "platform/win/FileLines.h"
#include "platform/win/NumberRow.h"
#include "platform/win/RefusedValues.h"
#include "platform/win/UserFileReading.h"
#include "separator/EfficiencyRegions.h"

namespace {

constexpr int kFewestColumns = 2;
constexpr int kFewestRows = 2;
const char* const kColumnNames[kCalibrationColumnsUsed] = {"current", "measured field", "set field"};

// Columns and rows of the first line (two whole numbers, a comment may follow; rows 0 with fewer
// than the fewest columns); false when the header refuses the file.
bool ParseHeader(const std::string& line, int& columns, int& rows) {
  columns = rows = 0;
  const win::NumberRow header = win::ReadNumberRow(line, {.kinds = "i", .fewest = 2, .most = 2, .comment = true});
  constexpr double kLargest = std::numeric_limits<int>::max();
  if (!header.Ok() || std::abs(header.values[0]) > kLargest || std::abs(header.values[1]) > kLargest) return false;
  columns = static_cast<int>(header.values[0]);
  if (columns < kFewestColumns) return false;
  rows = static_cast<int>(header.values[1]);
  return rows >= kFewestRows;
}

// What a data row of `columns` numbers takes, for the message of a refused one.
std::string ExpectedRow(int columns) {
  return std::to_string(columns) + " numbers, the current, the measured field" +
         (columns > 2 ? " and the set field" : "") + " each above the row before";
}

// One data row: every column a number, the used ones above those of the row before (the
// lookups interpolate between neighbours); the fault in words, empty when the row is sound.
std::string ParseRow(const std::string& line, int columns, const MagnetCalibrationTable& read,
                     std::array<double, kCalibrationColumnsUsed>& row) {
  const auto size = static_cast<std::size_t>(columns);
  const win::NumberRow numbers = win::ReadNumberRow(line, {.fewest = size, .most = size, .comment = true});
  if (!numbers.Ok()) return win::NumberRowFaultText(numbers);
  row.fill(kNoValue);
  for (int c = 0; c < std::min(columns, kCalibrationColumnsUsed); ++c) {
    row[c] = numbers.values[static_cast<std::size_t>(c)];
    if (!read.values.empty() && !(row[c] > read.values.back()[c]))
      return std::string("the ") + kColumnNames[c] + " is not above the row before";
  }
  return {};
}

}  // namespace

CalibrationFileStatus ReadMagnetCalibrationHeader(const std::string& path, int& columns, int& rows) {
  const std::optional<std::string> text = win::ReadUserFile(path);
  if (!text) return CalibrationFileStatus::kAbsent;
  win::FileLines lines(*text);
  std::string line;
  lines.NextFilled(line);
  return ParseHeader(line, columns, rows) ? CalibrationFileStatus::kRead : CalibrationFileStatus::kBadFormat;
}

CalibrationFileStatus ReadMagnetCalibration(const std::string& path, MagnetCalibrationTable& table) {
  table = {};
  const std::optional<std::string> text = win::ReadUserFile(path);
  if (!text) return CalibrationFileStatus::kAbsent;
  // Empty lines (also of blanks only) hold no row: an editor leaves them, at the end too.
  win::FileLines lines(*text);
  MagnetCalibrationTable read;
  std::string line;
  lines.NextFilled(line);
  int announced = 0;
  if (!ParseHeader(line, read.columns, announced)) return CalibrationFileStatus::kBadFormat;
  // The rows grow with the lines present: a count beyond them is a missing row, not memory.
  win::RefusedValues refused;
  std::array<double, kCalibrationColumnsUsed> row{};
  for (int rowNumber = 1; rowNumber <= announced; ++rowNumber) {
    if (!lines.NextFilled(line)) return CalibrationFileStatus::kBadFormat;
    if (const std::string fault = ParseRow(line, read.columns, read, row); !fault.empty()) {
      refused.Add(lines.Number(), "row", win::TrimmedField(line), ExpectedRow(read.columns), fault);
      continue;
    }
    read.values.push_back(row);
  }
  read.rows = static_cast<int>(read.values.size());
  refused.ShowSkippedLines(path, read.values.size());
  if (read.rows < kFewestRows) return CalibrationFileStatus::kBadFormat;
  table = std::move(read);
  return CalibrationFileStatus::kRead;
}

std::string CalibrationFilePath(const std::string& name) {
  std::string path = name;
  AppendPath(path, CalibrationsFolder());  // also drops a newline; an absolute path stays
  return path;
}

std::string CalibrationFileName(const std::string& path) {
  std::string name = path;
  RemovePathPrefix(name, CalibrationsFolder());
  return name;
}

double CalibrationLookup(const MagnetCalibrationTable& table, int from, int to, double x) {
  const auto& v = table.values;
  const int rows = static_cast<int>(v.size());
  if (rows < kFewestRows) return 0.0;
  int i = 0;
  while (i < rows && v[i][from] <= x) ++i;
  if (i == 0) i = 1;
  const bool beyond = i == rows;
  if (beyond) i = rows - 1;
  if (i == 1 || beyond)
    return InterpolateLinear(v[i - 1][from], v[i - 1][to], v[i][from], v[i][to], x);
  return InterpolateThreePoints(v[i - 2][from], v[i - 2][to], v[i - 1][from], v[i - 1][to], v[i][from], v[i][to], x);
}

double SignedCalibrationLookup(const MagnetCalibrationTable& table, int from, int to, double x) {
  const double value = CalibrationLookup(table, from, to, std::fabs(x));
  return x < 0.0 ? -value : value;
}
