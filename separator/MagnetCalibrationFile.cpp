#include "separator/MagnetCalibrationFile.h"

#include <cmath>
#include <sstream>

#include "numerics/Interpolation.h"
#include "numerics/NoValue.h"
#include "physics/LineParsing.h"
#include "physics/Paths.h"
#include "platform/win/UserFileReading.h"
#include "separator/EfficiencyRegions.h"

namespace {

constexpr int kFewestColumns = 2;
constexpr int kFewestRows = 2;

// Columns and rows of the first line; false when the header refuses the file.
bool ParseHeader(const std::string& line, int& columns, int& rows) {
  columns = rows = 0;
  const char* rest = ReadInt(columns, line.c_str());
  if (columns < kFewestColumns) return false;
  ReadInt(rows, rest);
  return rows >= kFewestRows;
}

// One data row; false when the line ends before its last column.
bool ParseRow(const std::string& line, int columns, std::array<double, kCalibrationColumnsUsed>& row) {
  row.fill(kNoValue);
  const char* p = line.c_str();
  for (int c = 0; c < columns; ++c) {
    if (p == nullptr) return false;
    double value = 0.0;
    p = ReadDouble(value, p);
    if (c < kCalibrationColumnsUsed) row[c] = value;
  }
  return true;
}

}  // namespace

CalibrationFileStatus ReadMagnetCalibrationHeader(const std::string& path, int& columns, int& rows) {
  const std::optional<std::string> text = win::ReadUserFile(path);
  if (!text) return CalibrationFileStatus::kAbsent;
  std::istringstream in(*text);
  std::string line;
  std::getline(in, line);
  return ParseHeader(line, columns, rows) ? CalibrationFileStatus::kRead : CalibrationFileStatus::kBadFormat;
}

CalibrationFileStatus ReadMagnetCalibration(const std::string& path, MagnetCalibrationTable& table) {
  table = {};
  const std::optional<std::string> text = win::ReadUserFile(path);
  if (!text) return CalibrationFileStatus::kAbsent;
  std::istringstream in(*text);
  MagnetCalibrationTable read;
  std::string line;
  std::getline(in, line);
  if (!ParseHeader(line, read.columns, read.rows)) return CalibrationFileStatus::kBadFormat;
  // The rows grow with the lines present: a count beyond them is a missing row, not memory.
  std::array<double, kCalibrationColumnsUsed> row{};
  while (static_cast<int>(read.values.size()) < read.rows) {
    if (!std::getline(in, line) || !ParseRow(line, read.columns, row)) return CalibrationFileStatus::kBadFormat;
    read.values.push_back(row);
  }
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
