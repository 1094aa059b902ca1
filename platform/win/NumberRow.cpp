#include "platform/win/NumberRow.h"

#include <algorithm>
#include <cctype>

namespace win {
namespace {

struct RowField {
  std::string_view text;
  std::string_view separatorsBefore;
};

// The fields of the line: the runs of characters between runs of separators.
std::vector<RowField> FieldsOf(std::string_view line, const RowFormat& format) {
  const auto isSeparator = [&](char c) { return IsFieldBlank(c) || format.separators.find(c) != std::string_view::npos; };
  // In a blank-separated list a comma between two digits stays in the field begun at `start`,
  // whose reading names it a decimal comma; after a point it separates ("12.5,0.5").
  const auto staysInField = [&](std::size_t start, std::size_t i) {
    return format.blankSeparated && line[i] == ',' && i > start && IsFieldDigit(line[i - 1]) && i + 1 < line.size() &&
           IsFieldDigit(line[i + 1]) && !HoldsFraction(line.substr(start, i - start));
  };
  std::vector<RowField> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    const std::size_t separators = i;
    while (i < line.size() && isSeparator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && (!isSeparator(line[i]) || staysInField(start, i))) ++i;
    if (i > start) fields.push_back({line.substr(start, i - start), line.substr(separators, start - separators)});
  }
  return fields;
}

char KindOf(const RowFormat& format, std::size_t field) {
  return format.kinds.empty() ? 'r' : format.kinds[std::min(field, format.kinds.size() - 1)];
}

FieldNumber ReadFieldOfKind(std::string_view field, char kind) {
  return kind == 'i' ? ReadIntegerField(field) : ReadRealField(field);
}

// A digit or a point, after an optional sign: a word that means to be a number. So does a word
// that begins with a character beyond ASCII, which may be a typographic minus: it is refused,
// never taken for a comment.
bool BeginsLikeNumber(std::string_view word) {
  if (HoldsNonAscii(word.substr(0, 1))) return true;
  const std::size_t i = word.front() == '+' || word.front() == '-' ? 1 : 0;
  return i < word.size() && (IsFieldDigit(word[i]) || word[i] == '.');
}

// "nan", "inf" or "infinity" in any case, with or without a sign: what a program may print for a
// number it could not compute.
bool IsNonFiniteWord(std::string_view word) {
  if (word.front() == '+' || word.front() == '-') word.remove_prefix(1);
  const auto is = [word](std::string_view name) {
    return std::equal(word.begin(), word.end(), name.begin(), name.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  };
  return is("nan") || is("inf") || is("infinity");
}

// The field (from 1) of a real before a lone comma between two digits of the numbers, on a line
// whose numbers are otherwise separated by blanks (with or without commas) and by nothing else:
// there the comma can only be a decimal comma. 0 when there is none.
std::size_t DecimalCommaField(const std::vector<RowField>& fields, std::size_t numbers, const RowFormat& format) {
  bool blank = false;
  for (std::size_t i = 1; i < numbers; ++i) {
    for (const char c : fields[i].separatorsBefore) {
      if (!IsFieldBlank(c) && c != ',') return 0;
      blank = blank || IsFieldBlank(c);
    }
  }
  if (!blank) return 0;
  for (std::size_t i = 1; i < numbers; ++i) {
    const bool loneComma = fields[i].separatorsBefore == ",";
    if (loneComma && KindOf(format, i - 1) == 'r' && IsFieldDigit(fields[i - 1].text.back()) &&
        !HoldsFraction(fields[i - 1].text) && IsFieldDigit(fields[i].text.front()))
      return i;
  }
  return 0;
}

}  // namespace

NumberRow ReadNumberRow(std::string_view line, const RowFormat& format) {
  // A comment mark after a field ends the numbers, also right after a number ("0.5!fitted"); one
  // that begins the line is a word where a number is wanted.
  if (format.comment) {
    const std::size_t firstField = line.find_first_not_of(" \t\r\n");
    if (firstField != std::string_view::npos) line = line.substr(0, line.find_first_of(kCommentMarks, firstField + 1));
  }
  const std::vector<RowField> fields = FieldsOf(line, format);
  // Where a comment may follow, the numbers run up to the first field that does not begin like
  // one, once the fewest are there.
  const auto isNumber = [&](std::size_t i) {
    return !format.comment || i < format.fewest || BeginsLikeNumber(fields[i].text) || IsNonFiniteWord(fields[i].text);
  };
  std::size_t numbers = 0;
  while (numbers < fields.size() && isNumber(numbers)) ++numbers;

  NumberRow row;
  const auto fault = [&row](NumberFault kind, std::size_t field) {
    row.fault = kind;
    row.faultField = field;
    return row;
  };
  const std::size_t comma = format.blankSeparated ? 0 : DecimalCommaField(fields, numbers, format);
  for (std::size_t i = 0; i < numbers; ++i) {
    if (i == format.most) {
      // A decimal comma explains more numbers than the line takes; "nan" or a typographic minus
      // after them is no comment.
      if (comma > 0) return fault(NumberFault::kDecimalComma, comma);
      if (format.laterFieldsIgnored) {
        numbers = i;
        break;
      }
      if (IsNonFiniteWord(fields[i].text)) return fault(NumberFault::kNoNumber, i + 1);
      if (HoldsNonAscii(fields[i].text)) return fault(NumberFault::kNotAscii, i + 1);
      return fault(NumberFault::kExtraFields, i + 1);
    }
    if (i + 1 == comma) return fault(NumberFault::kDecimalComma, comma);
    const FieldNumber number = ReadFieldOfKind(fields[i].text, KindOf(format, i));
    if (!number.Ok()) return fault(number.fault, i + 1);
    row.values.push_back(number.value);
  }
  if (numbers < format.fewest) return fault(NumberFault::kEmpty, numbers + 1);
  if (numbers > 0) {
    const std::string_view last = fields[numbers - 1].text;
    row.end = static_cast<std::size_t>(last.data() + last.size() - line.data());
  }
  return row;
}

NumberRow ReadNumberList(std::string_view value, std::string_view kinds, std::string_view unit) {
  const std::string_view list = NumberWordOf(value, unit);
  NumberRow row;
  const std::size_t fields = static_cast<std::size_t>(std::count(list.begin(), list.end(), ',')) + 1;
  if (fields > kinds.size()) {
    row.fault = NumberFault::kExtraFields;
    row.faultField = kinds.size() + 1;
    return row;
  }
  std::size_t start = 0;
  for (std::size_t f = 0; f < fields; ++f) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const FieldNumber number = ReadFieldOfKind(list.substr(start, comma - start), kinds[f]);
    if (!number.Ok()) {
      row.fault = number.fault;
      row.faultField = f + 1;
      return row;
    }
    row.values.push_back(number.value);
    start = comma + 1;
  }
  return row;
}

std::string NumberRowFaultText(const NumberRow& row) {
  if (row.Ok()) return {};
  if (row.fault == NumberFault::kExtraFields) return NumberFaultText(row.fault);
  return "field " + std::to_string(row.faultField) + ": " + NumberFaultText(row.fault);
}

std::vector<std::string_view> RowFields(std::string_view line) {
  std::vector<std::string_view> texts;
  for (const RowField& field : FieldsOf(line, {})) texts.push_back(field.text);
  return texts;
}

bool IsEmptyRow(std::string_view line) {
  return std::all_of(line.begin(), line.end(),
                     [](char c) { return IsFieldBlank(c) || kLineSeparators.find(c) != std::string_view::npos; });
}

}  // namespace win
