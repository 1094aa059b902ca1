#include "models/InitialSetFile.h"

#include <cstring>
#include <optional>
#include <sstream>

#include "models/CrossSectionsFolder.h"
#include "numerics/NoValue.h"
#include "physics/FileNameEntries.h"
#include "physics/LineParsing.h"
#include "platform/win/UserFileReading.h"

namespace {

constexpr std::size_t kLongestLine = 1000;

// The row of one line; false when it is dropped.
bool ParseRow(const char* text, InitialSetRow& row) {
  double error = 0;
  const char* rest = ReadInt(row.Z, text);
  if (rest) rest = ReadInt(row.N, rest);
  if (rest) rest = ReadDouble(row.crossSection, rest);
  if (rest) rest = ReadDouble(error, rest);
  if (!rest || row.Z == kNoValue || row.N == kNoValue || row.crossSection == kNoValue ||
      error == kNoValue)
    return false;
  const char* marker = std::strchr(rest, 'R');
  if (!marker) marker = std::strchr(rest, 'r');
  if (marker) rest = marker + 1;
  rest = ReadInt(row.shapeCode, rest);
  if (!rest || row.shapeCode == kNoValue) return false;
  rest = ReadDouble(row.lower, rest);
  if (row.lower == kNoValue) return false;
  row.upper = kNoValue;
  row.seventhColumn = rest != nullptr;
  if (rest) ReadDouble(row.upper, rest);
  if (row.upper == kNoValue) row.upper = row.lower;
  return row.Z >= 1 && row.N >= 0 && row.crossSection >= 0;
}

}  // namespace

std::vector<InitialSetRow> ReadInitialSetFile(const std::string& path, bool* opened) {
  std::vector<InitialSetRow> rows;
  // Read as files named by documents are: a pipe or a device gives no rows at once.
  const std::optional<std::string> text = win::ReadUserFile(path);
  if (opened) *opened = text.has_value();
  if (!text) return rows;
  std::istringstream file(*text);
  std::string line;
  while (std::getline(file, line)) {
    if (line.size() > kLongestLine) line.resize(kLongestLine);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '!') continue;
    InitialSetRow row;
    if (ParseRow(line.c_str(), row)) rows.push_back(row);
  }
  return rows;
}

std::string InitialSetFilePath() {
  return CrossSectionsFilePath(EvaporationInitialSetFile(), true);
}
