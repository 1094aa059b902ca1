#include "models/InitialSetFile.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "models/CSfile.h"
#include "models/CrossSectionsFolder.h"
#include "physics/FileNameEntries.h"
#include "platform/win/FileLines.h"
#include "platform/win/NumberRow.h"
#include "platform/win/UserFileReading.h"

namespace {

constexpr std::size_t kLongestLine = 1000;
constexpr int kLastShapeCode = 3;  // up-right triangle
constexpr const char* kRowFormat = "a row \"Z N cross-section error [R]shape lower [upper]\"";

// The "R" (else "r") directly followed by a digit that may stand before the shape; npos when the
// line has none.
std::size_t ShapeMarker(std::string_view line) {
  std::size_t at = line.find('R');
  if (at == std::string_view::npos) at = line.find('r');
  const bool beforeDigit =
      at != std::string_view::npos && at + 1 < line.size() && line[at + 1] >= '0' && line[at + 1] <= '9';
  return beforeDigit ? at : std::string_view::npos;
}

// The numbers of a row in the order of its columns, and whether the line goes on after the
// lower bound (with more than blanks, which an editor adds and strips at a line's end, or a
// comment after "!" or ";"); the fault of a line that breaks the rule.
struct RowNumbers {
  win::NumberRow numbers;
  bool goesOnAfterLower = false;
};

bool GoesOn(std::string_view line, std::size_t end) {
  const std::string_view rest = win::TrimmedField(line.substr(std::min(end, line.size())));
  return !rest.empty() && win::kCommentMarks.find(rest.front()) == std::string_view::npos;
}

RowNumbers ReadRowNumbers(std::string_view line) {
  RowNumbers row;
  const std::size_t marker = ShapeMarker(line);
  if (marker == std::string_view::npos) {
    row.numbers = win::ReadNumberRow(line, {.kinds = "iirrirr", .fewest = 6, .most = 7, .comment = true});
    row.goesOnAfterLower = row.numbers.values.size() == 7 || GoesOn(line, row.numbers.end);
    return row;
  }
  // Z, N, cross section and error before the marker; shape, lower and upper after it.
  row.numbers = win::ReadNumberRow(line.substr(0, marker), {.kinds = "iirr", .fewest = 4, .most = 4, .comment = true});
  if (!row.numbers.Ok()) return row;
  const std::string_view rest = line.substr(marker + 1);
  const win::NumberRow after = win::ReadNumberRow(rest, {.kinds = "irr", .fewest = 2, .most = 3, .comment = true});
  if (!after.Ok()) {
    row.numbers = {.values = {}, .fault = after.fault, .faultField = after.faultField + 4};
    return row;
  }
  row.numbers.values.insert(row.numbers.values.end(), after.values.begin(), after.values.end());
  row.goesOnAfterLower = after.values.size() == 3 || GoesOn(rest, after.end);
  return row;
}

// Why the row's numbers (in the order of the columns, with the upper bound) cannot start a run
// (nothing when they can). Checked as read, before any is cast to a whole number.
std::optional<std::string> RowProblem(const std::vector<double>& n, double upper) {
  const double lower = n[5];
  if (auto problem = CSfile::RowProblem(n[0], n[1], n[2], n[3])) return problem;
  // The list lets a missing error (-777) through; a run needs one.
  if (n[3] < 0) return "a cross section and error not below 0";
  if (n[4] < 0 || n[4] > kLastShapeCode)
    return "a shape of 0 (Gaussian), 1 (rectangle), 2 (up-left) or 3 (up-right triangle)";
  if (lower < 0 || upper < lower) return "excitation energies not below 0, the lower at most the upper";
  return std::nullopt;
}

}  // namespace

std::vector<InitialSetRow> ReadInitialSetFile(const std::string& path, bool* opened, win::RefusedValues* refused) {
  std::vector<InitialSetRow> rows;
  // Read as files named by documents are: a pipe or a device gives no rows at once.
  const std::optional<std::string> text = win::ReadUserFile(path);
  if (opened) *opened = text.has_value();
  if (!text) return rows;
  win::FileLines lines(*text);
  std::string line;
  while (lines.Next(line)) {
    if (line.size() > kLongestLine) line.resize(kLongestLine);
    if (line.empty() || line[0] == '!' || win::IsEmptyRow(line)) continue;
    const auto refuse = [&](std::string_view expected, std::string_view fault) {
      if (refused) refused->Add(lines.Number(), "row", win::TrimmedField(line), expected, fault);
    };
    const RowNumbers read = ReadRowNumbers(line);
    if (!read.numbers.Ok()) {
      refuse(kRowFormat, win::NumberRowFaultText(read.numbers));
      continue;
    }
    const std::vector<double>& n = read.numbers.values;
    const double upper = n.size() > 6 ? n[6] : n[5];  // a missing upper bound equals the lower one
    if (const auto problem = RowProblem(n, upper)) {
      refuse(*problem, {});
      continue;
    }
    InitialSetRow row;
    row.Z = static_cast<int>(n[0]);
    row.N = static_cast<int>(n[1]);
    row.crossSection = n[2];
    row.shapeCode = static_cast<int>(n[4]);
    row.lower = n[5];
    row.upper = upper;
    row.seventhColumn = read.goesOnAfterLower;
    rows.push_back(row);
  }
  return rows;
}

std::string InitialSetFilePath() {
  return CrossSectionsFilePath(EvaporationInitialSetFile(), true);
}
