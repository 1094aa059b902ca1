#include "platform/win/DataLineNumbers.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace win {
namespace {

constexpr std::string_view kRowSeparators = " \t\r\n,()[]{|}";

bool IsRowSeparator(char c) { return kRowSeparators.find(c) != std::string_view::npos; }
bool IsRowDigit(char c) { return c >= '0' && c <= '9'; }

struct RowField {
  std::string_view text;
  std::string_view separatorsBefore;
};

std::vector<RowField> FieldsOf(std::string_view line) {
  std::vector<RowField> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    const std::size_t separators = i;
    while (i < line.size() && IsRowSeparator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsRowSeparator(line[i])) ++i;
    if (i > start) fields.push_back({line.substr(start, i - start), line.substr(separators, start - separators)});
  }
  return fields;
}

// A sign, a point and a digit, each but the digit optional: the start of a decimal number.
bool BeginsLikeNumber(std::string_view field) {
  std::size_t i = 0;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
  if (i < field.size() && field[i] == '.') ++i;
  return i < field.size() && IsRowDigit(field[i]);
}

// "nan", "inf" or "infinity" in any case, with or without a sign: what a program may print for a
// number it could not compute.
bool IsNonFiniteWord(std::string_view field) {
  if (!field.empty() && (field.front() == '+' || field.front() == '-')) field.remove_prefix(1);
  const auto is = [field](std::string_view word) {
    return std::equal(field.begin(), field.end(), word.begin(), word.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  };
  return is("nan") || is("inf") || is("infinity");
}

bool HoldsBlank(std::string_view separators) { return separators.find_first_of(" \t") != std::string_view::npos; }
bool HoldsBracketOrBar(std::string_view separators) {
  return separators.find_first_of("()[]{|}") != std::string_view::npos;
}

// The field (from 1) of a real before a lone comma between two digits of the numbers, on a
// line whose numbers are otherwise separated by blanks (with or without commas) and by no
// bracket or bar: there the comma can only be a decimal comma. 0 when there is none.
std::size_t DecimalCommaField(const std::vector<RowField>& fields, std::size_t numbers, std::string_view kinds) {
  const auto begin = fields.begin() + 1;
  const auto end = fields.begin() + static_cast<std::ptrdiff_t>(numbers);
  const auto runs = [&](bool (*holds)(std::string_view)) {
    return std::any_of(begin, end, [holds](const RowField& f) { return holds(f.separatorsBefore); });
  };
  if (!runs(HoldsBlank) || runs(HoldsBracketOrBar)) return 0;
  for (std::size_t i = 1; i < numbers; ++i) {
    const bool afterAReal = i > kinds.size() || kinds[i - 1] == 'r';
    if (afterAReal && fields[i].separatorsBefore == "," && IsRowDigit(fields[i - 1].text.back()) &&
        IsRowDigit(fields[i].text.front()))
      return i;
  }
  return 0;
}

}  // namespace

NumberList ReadNumberRow(std::string_view line, std::string_view kinds, std::size_t required,
                         std::size_t* numbersEnd) {
  const std::vector<RowField> fields = FieldsOf(line);
  // The numbers run up to the first field that does not begin like one, once the required ones
  // are there: that field begins the line's comment.
  std::size_t numbers = 0;
  while (numbers < fields.size() &&
         (numbers < required || BeginsLikeNumber(fields[numbers].text) || IsNonFiniteWord(fields[numbers].text)))
    ++numbers;

  NumberList row;
  const auto fault = [&row](NumberFault kind, std::size_t field) {
    row.values.clear();
    row.fault = kind;
    row.faultField = field;
    return row;
  };
  if (numbers > 1) {
    if (const std::size_t comma = DecimalCommaField(fields, numbers, kinds))
      return fault(NumberFault::kDecimalComma, comma);
  }
  if (numbers > kinds.size()) return fault(NumberFault::kExtraFields, kinds.size() + 1);
  if (numbers < required) return fault(NumberFault::kEmpty, numbers + 1);
  for (std::size_t i = 0; i < numbers; ++i) {
    // A word where a number is wanted, "nan" and "inf" among them, is no number.
    const FieldNumber number = kinds[i] == 'i' ? ReadIntegerField(fields[i].text) : ReadRealField(fields[i].text);
    if (!number.Ok()) return fault(number.fault, i + 1);
    row.values.push_back(number.value);
  }
  if (numbersEnd != nullptr)
    *numbersEnd = numbers == 0 ? 0 : static_cast<std::size_t>(fields[numbers - 1].text.data() - line.data()) +
                                         fields[numbers - 1].text.size();
  return row;
}

std::vector<std::string_view> RowFields(std::string_view line) {
  std::vector<std::string_view> texts;
  for (const RowField& field : FieldsOf(line)) texts.push_back(field.text);
  return texts;
}

bool IsEmptyRow(std::string_view line) {
  return std::all_of(line.begin(), line.end(), IsRowSeparator);
}

std::string_view TrimmedRow(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace win
