// The "*.vur" text file of a mass table: reading and writing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "numerics/NoValue.h"
#include "physics/ElementTables.h"
#include "physics/MassTable.h"
#include "platform/win/FileLines.h"
#include "platform/win/MessageText.h"
#include "platform/win/NumberRow.h"
#include "platform/win/Profile.h"
#include "platform/win/RefusedValues.h"
#include "platform/win/UserFileReading.h"

namespace {

constexpr std::size_t kLongestLine = 79;  // characters the reader takes of a line
constexpr char kCommentMark = '!';
constexpr const char* kRowFormat = "a row \"Z*1000+N value [error]\"";

// A character that ends a field.
bool IsLineBreakOrSeparator(char c) { return c == '\r' || win::kLineSeparators.find(c) != std::string_view::npos; }

bool IsComment(const std::string& line) { return !line.empty() && line.front() == kCommentMark; }

// Whether the line ends the data: a line of separators only, a key alone, or a first field that
// is no number or no positive one.
bool EndsTheData(const std::string& line) {
  const std::vector<std::string_view> fields = win::RowFields(line);
  if (fields.size() < 2) return true;
  const win::FieldNumber key = win::ReadIntegerField(fields.front());
  return key.fault == win::NumberFault::kNoNumber || (key.Ok() && key.value <= 0);
}

// Why the numbers of a data line cannot be kept (nothing when they can).
std::optional<std::string> RowProblem(int Z, int N, double value, double error) {
  if (Z < 1 || Z > kMassTableMaxZ || N > kMassTableMaxN)
    return "a key of Z 1 to " + std::to_string(kMassTableMaxZ) + " and N 0 to " + std::to_string(kMassTableMaxN);
  if (std::abs(value) > std::numeric_limits<float>::max() || std::abs(error) > std::numeric_limits<float>::max())
    return "a value and error the table can hold (about 3.4e38)";
  if (error < 0 && error != kNoValue) return "an error not below 0";
  return std::nullopt;
}

// The nucleus as a physicist names it: "48Ca".
std::string NucleusName(int Z, int N) {
  std::string symbol = ElementCode(Z);
  if (!symbol.empty() && symbol.back() == ' ') symbol.pop_back();
  return std::to_string(Z + N) + symbol;
}

}  // namespace

std::string s_me_table::FileText(bool markedOnly) const {
  std::string text;
  char line[64];
  for (int Z = 1; Z <= kMassTableMaxZ; ++Z) {
    if (minA_[Z] == kNoValue) continue;
    for (int A = minA_[Z]; A <= maxA_[Z]; ++A) {
      const int index = IndexOf(A, Z);
      if (index < 0 || values_[index] == kNoValue) continue;
      if (markedOnly && HasMarkers() && markers_[index] == 0) continue;
      const int key = Z * 1000 + (A - Z);
      int length = std::snprintf(line, sizeof line, "%d %.6e", key, double{values_[index]});
      if (errors_[index] != kNoValue)
        length +=
            std::snprintf(line + length, sizeof line - length, " %.6e", double{errors_[index]});
      text.append(line, length);
      text += '\n';
    }
  }
  return text;
}

bool s_me_table::Write(const std::filesystem::path& file) const {
  return win::WriteFileAtomically(file, FileText(false));
}

bool s_me_table::WriteMarked(const std::filesystem::path& file) const {
  return win::WriteFileAtomically(file, FileText(true));
}

bool s_me_table::Read(const std::filesystem::path& file, bool tellRefusedLines) {
  // Read as files named by documents are: a pipe or a device is refused at once.
  const std::optional<std::string> text = win::ReadUserFile(file);
  if (!text) return false;
  win::FileLines lines(*text);
  Clear();
  win::RefusedValues refused;
  std::size_t used = 0;
  // The first and the last line of each nucleus read: a nucleus given again takes the value of
  // its last line, as the table is read line after line, and each later line is told with it.
  struct NucleusLines {
    int first;
    int last;
  };
  std::unordered_map<int, NucleusLines> nucleusLines;
  struct LineGivenAgain {
    int line;
    int nucleus;  // Z*1000+N
  };
  std::vector<LineGivenAgain> givenAgain;
  std::string line;
  bool cutInAField = false;  // the line went on beyond kLongestLine within a field
  const auto readLine = [&] {
    if (!lines.Next(line)) return false;
    cutInAField = line.size() > kLongestLine && !IsLineBreakOrSeparator(line[kLongestLine]);
    if (line.size() > kLongestLine) line.resize(kLongestLine);
    return true;
  };
  while (readLine()) {
    if (IsComment(line)) continue;
    // An empty line ends the data as a key alone does (an older table kept below one is not
    // read); the lines after the end are not read, and told when any holds data. Empty lines at
    // the end of the file, as an editor leaves them, end nothing that is told.
    if (EndsTheData(line)) {
      const int end = lines.Number();
      const std::string endLine = line;
      int dataAfter = 0;
      while (readLine())
        if (!IsComment(line) && !win::IsEmptyRow(line)) ++dataAfter;
      const std::string notRead = dataAfter == 1 ? std::string("the data line after it was not read")
                                                 : "the " + std::to_string(dataAfter) + " data lines after it were not read";
      if (dataAfter > 0 && win::IsEmptyRow(endLine))
        refused.AddNotes({"line " + std::to_string(end) + ": this empty line ends the data; " + notRead + "."});
      else if (dataAfter > 0)
        refused.Add(end, "row", win::TrimmedField(endLine),
                    std::string(kRowFormat) + ": the data end here, and " + notRead);
      break;
    }
    const auto refuse = [&](std::string_view expected, std::string_view fault) {
      refused.Add(lines.Number(), "row", win::TrimmedField(line), expected, fault);
    };
    const win::NumberRow numbers = win::ReadNumberRow(line, {.kinds = "irr", .fewest = 2, .most = 3, .comment = true});
    if (!numbers.Ok()) {
      refuse(kRowFormat, win::NumberRowFaultText(numbers));
      continue;
    }
    // The last number reaching the cut goes on beyond it: read, it would be cut.
    if (cutInAField && numbers.end == line.size()) {
      refuse(kRowFormat, "a number beyond the " + std::to_string(kLongestLine) + " characters read of a line");
      continue;
    }
    const double key = std::min(numbers.values[0], 1e9);  // Z*1000+N
    const int Z = static_cast<int>(key / 1000);
    const int N = static_cast<int>(key) % 1000;
    const double value = numbers.values[1];
    const double error = numbers.values.size() > 2 ? numbers.values[2] : kNoValue;  // missing: -777
    if (value == kNoValue) continue;  // the format's mark of an entry without a value
    if (const auto problem = RowProblem(Z, N, value, error)) {
      refuse(*problem, {});
      continue;
    }
    const auto [read, added] = nucleusLines.try_emplace(Z * 1000 + N, NucleusLines{lines.Number(), lines.Number()});
    if (!added) {
      read->second.last = lines.Number();
      givenAgain.push_back({lines.Number(), Z * 1000 + N});
    }
    if (Set(Z + N, Z, value, error) && HasMarkers()) markers_[IndexOf(Z + N, Z)] = 1;
    if (added) ++used;  // the lines whose values the table holds
  }
  if (!tellRefusedLines) return true;
  // A nucleus given again is no refused line: its value holds, told apart.
  win::MessageList repeated;
  for (const LineGivenAgain& again : givenAgain) {
    if (!repeated.HasRoom()) {
      repeated.Add({});  // counted, not put into words
      continue;
    }
    const NucleusLines& read = nucleusLines.at(again.nucleus);
    repeated.Add(win::RepeatedEntryMessage(again.line, NucleusName(again.nucleus / 1000, again.nucleus % 1000),
                                           read.first, read.last, false));
  }
  refused.ShowSkippedLines(file.string(), used, repeated, "These nuclei are given more than once");
  return true;
}
