#include "platform/win/NumberRow.h"

namespace win {
namespace {

bool IsRowDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a word begins like a number: a digit, a point, or a sign before either.
bool BeginsLikeNumber(std::string_view word) {
  std::size_t i = word.front() == '+' || word.front() == '-' ? 1 : 0;
  return i < word.size() && (IsRowDigit(word[i]) || word[i] == '.');
}

}  // namespace

NumberRow ReadNumberRow(std::string_view line, const RowFormat& format) {
  NumberRow row;
  const auto separator = [&](char c) {
    return c == '\r' || c == '\n' || format.separators.find(c) != std::string_view::npos;
  };
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && separator(line[at])) ++at;
    if (at == line.size()) break;
    std::size_t end = at;
    while (end < line.size() && !separator(line[end])) ++end;
    const std::string_view word = line.substr(at, end - at);
    if (format.comment && !BeginsLikeNumber(word)) break;
    ++row.faultField;
    if (row.values.size() == format.most) {
      row.fault = NumberFault::kExtraFields;
      return row;
    }
    const FieldNumber number = format.whole ? ReadIntegerField(word) : ReadRealField(word);
    if (!number.Ok()) {
      row.fault = number.fault;
      return row;
    }
    row.values.push_back(number.value);
    at = end;
  }
  row.faultField = row.values.size() + 1;
  if (row.values.size() < format.fewest) row.fault = NumberFault::kEmpty;
  if (row.Ok()) row.faultField = 0;
  return row;
}

std::string_view TrimmedLine(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r\n") + 1 - first);
}

std::string NumberRowFaultText(const NumberRow& row) {
  if (row.Ok()) return {};
  if (row.fault == NumberFault::kExtraFields) return NumberFaultText(row.fault);
  return "field " + std::to_string(row.faultField) + ": " + NumberFaultText(row.fault);
}

}  // namespace win
