#include "platform/win/NumberField.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace win {

bool IsFieldBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsFieldDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimmedField(std::string_view field) {
  while (!field.empty() && IsFieldBlank(field.front())) field.remove_prefix(1);
  while (!field.empty() && IsFieldBlank(field.back())) field.remove_suffix(1);
  return field;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool HoldsNonAscii(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
}

bool IsInfinityWord(std::string_view field) {
  field = TrimmedField(field);
  if (!field.empty() && (field.front() == '+' || field.front() == '-')) field.remove_prefix(1);
  return EqualIgnoringCase(field, "inf") || EqualIgnoringCase(field, "infinity");
}

bool HoldsFraction(std::string_view number) { return number.find_first_of(".eE") != std::string_view::npos; }

namespace {

constexpr double kBeyondAnyWholeNumber = 1e19;  // what a whole number of more than 18 digits reads as
constexpr std::size_t kMostWholeDigits = 18;

// The length of the decimal number at the start of text (sign, digits, point, exponent), 0
// when text does not begin with one.
std::size_t DecimalNumberLength(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsFieldDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsFieldDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsFieldDigit(text[j])) {
      while (j < text.size() && IsFieldDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

// What stands after a number that ends at `end` of the trimmed field: a comma before a digit is
// a decimal comma after digits alone, which have no fraction yet.
NumberFault FaultAfterNumber(std::string_view field, std::size_t end) {
  if (end == field.size()) return NumberFault::kNone;
  const bool commaBeforeDigit = field[end] == ',' && end + 1 < field.size() && IsFieldDigit(field[end + 1]);
  if (commaBeforeDigit && !HoldsFraction(field.substr(0, end))) return NumberFault::kDecimalComma;
  return NumberFault::kTextAfter;
}

// The exponent written after "e" of a checked decimal number (0 without one), taken up to a bound
// far beyond the doubles, so that no exponent of any length overflows a sum with it.
long long WrittenExponent(std::string_view number) {
  constexpr long long kBeyondTheDoubles = 1'000'000'000;
  const std::size_t exponentAt = number.find_first_of("eE");
  if (exponentAt == std::string_view::npos) return 0;
  std::string_view written = number.substr(exponentAt + 1);
  const bool negative = written.front() == '-';
  if (written.front() == '+' || negative) written.remove_prefix(1);
  long long exponent = 0;
  for (const char digit : written) exponent = std::min(exponent * 10 + (digit - '0'), kBeyondTheDoubles);
  return negative ? -exponent : exponent;
}

// The decimal exponent of a checked number's digit at `at` of its mantissa (the digits, with
// the point, before any "e"): 0 for the units digit.
long long DigitExponent(std::string_view number, std::size_t at) {
  const std::string_view mantissa = number.substr(0, number.find_first_of("eE"));
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  return WrittenExponent(number) + static_cast<long long>(point) - static_cast<long long>(at) - (at > point ? 0 : 1);
}

// The decimal exponent of the first significant digit of a checked decimal number that holds
// one: 0 for "1.5", 2 for "123", -3 for "0.001e0".
long long LeadingDecimalExponent(std::string_view number) {
  return DigitExponent(number, number.substr(0, number.find_first_of("eE")).find_first_of("123456789"));
}

// Whether a checked decimal number is whole, read from its digits (not from its double, which
// rounds "1.0000000000000001" to 1): no significant digit stands right of the units, as in
// "1e3", "1.5e3" and "2.0", not in "1.9" or "1e-400".
bool IsWholeDecimal(std::string_view number) {
  const std::size_t last = number.substr(0, number.find_first_of("eE")).find_last_of("123456789");
  return last == std::string_view::npos || DigitExponent(number, last) >= 0;
}

// The value of a checked decimal number: a fault when it lies beyond the doubles, 0 when it lies
// below their smallest.
FieldNumber DecimalValue(std::string_view number) {
  const bool negative = number.front() == '-';
  if (number.front() == '+' || negative) number.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (LeadingDecimalExponent(number) > 0) return {0.0, NumberFault::kOutOfRange};
    value = 0.0;
  }
  return {negative ? -value : value, NumberFault::kNone};
}

// Whether the text after a value's number (from the blank on) is the line's unit column: nothing,
// the entry's unit, or text that does not begin like a number.
bool IsUnitColumn(std::string_view rest, std::string_view unit) {
  rest = TrimmedField(rest);
  if (rest.empty() || (!unit.empty() && rest.substr(0, unit.size()) == unit)) return true;
  const bool signed_number = (rest.front() == '+' || rest.front() == '-') && rest.size() > 1 &&
                             (IsFieldDigit(rest[1]) || rest[1] == '.');
  return !IsFieldDigit(rest.front()) && rest.front() != ',' && rest.front() != '.' && !signed_number;
}

}  // namespace

FieldNumber ReadRealField(std::string_view field) {
  field = TrimmedField(field);
  if (field.empty()) return {0.0, NumberFault::kEmpty};
  if (HoldsNonAscii(field)) return {0.0, NumberFault::kNotAscii};
  const std::size_t length = DecimalNumberLength(field);
  if (length == 0) return {0.0, NumberFault::kNoNumber};
  if (const NumberFault fault = FaultAfterNumber(field, length); fault != NumberFault::kNone) return {0.0, fault};
  return DecimalValue(field);
}

FieldNumber ReadIntegerField(std::string_view field) {
  field = TrimmedField(field);
  if (field.empty()) return {0.0, NumberFault::kEmpty};
  if (HoldsNonAscii(field)) return {0.0, NumberFault::kNotAscii};
  std::size_t i = 0;
  const bool negative = field[0] == '-';
  if (field[0] == '+' || negative) ++i;
  const std::size_t firstDigit = i;
  while (i < field.size() && IsFieldDigit(field[i])) ++i;
  // A point or an exponent: a whole number when no significant digit stands right of the units
  // ("1e3" is 1000, as a person typing it means), else a fraction.
  const std::size_t decimalLength = DecimalNumberLength(field);
  if (decimalLength > i) {
    const NumberFault after = FaultAfterNumber(field, decimalLength);
    if (after != NumberFault::kNone) return {0.0, after};
    // "1e400" is a number, but one beyond any a setting holds: told as such, not as a fraction.
    const FieldNumber number = DecimalValue(field);
    if (!number.Ok()) return number;
    if (!IsWholeDecimal(field)) return {0.0, NumberFault::kNotWhole};
    if (number.value == 0) return {0.0, NumberFault::kNone};
    // Of more than 18 digits, as a whole number written out: "1e300" reads as 1e19 too.
    if (LeadingDecimalExponent(field) >= static_cast<long long>(kMostWholeDigits))
      return {negative ? -kBeyondAnyWholeNumber : kBeyondAnyWholeNumber, NumberFault::kNone};
    return number;
  }
  if (i == firstDigit) return {0.0, IsInfinityWord(field) ? NumberFault::kOutOfRange : NumberFault::kNoNumber};
  if (const NumberFault fault = FaultAfterNumber(field, i); fault != NumberFault::kNone) return {0.0, fault};
  const std::string_view digits = field.substr(firstDigit, i - firstDigit);
  const std::size_t significant = std::min(digits.find_first_not_of('0'), digits.size());
  double value = kBeyondAnyWholeNumber;
  if (digits.size() - significant <= kMostWholeDigits) {
    long long whole = 0;
    for (const char digit : digits) whole = whole * 10 + (digit - '0');
    value = static_cast<double>(whole);
  }
  return {negative ? -value : value, NumberFault::kNone};
}

std::string NumberFaultText(NumberFault fault) {
  switch (fault) {
    case NumberFault::kEmpty: return "no value";
    case NumberFault::kNoNumber: return "no number";
    case NumberFault::kDecimalComma:
      return "a decimal comma: numbers are written with a decimal point, as 1.5";
    case NumberFault::kTextAfter: return "text after the number";
    case NumberFault::kNotWhole: return "not a whole number";
    case NumberFault::kOutOfRange: return "beyond the range of numbers (about 1e308)";
    case NumberFault::kMissingFields: return "fewer fields than the line takes";
    case NumberFault::kNotAscii:
      return "a character beyond plain text, as a typographic minus: numbers are written with the "
             "keyboard's signs and digits, as -1.5";
    case NumberFault::kExtraFields:
      return "more fields than the line takes: is there a decimal comma? Numbers are written with a "
             "decimal point, as 1.5";
    case NumberFault::kNone: break;
  }
  return {};
}

std::string ExpectedWholeNumbers(double lowest, double highest, double typeLowest, double typeHighest) {
  char expected[96];
  std::snprintf(expected, sizeof expected, "a whole number from %.0f to %.0f", std::max(lowest, typeLowest),
                std::min(highest, typeHighest));
  return expected;
}

std::string WholeNumberFault(const FieldNumber& read, double lowest, double highest, double typeLowest,
                             double typeHighest) {
  if (!read.Ok()) return NumberFaultText(read.fault);
  const bool belowTheType = read.value < typeLowest && lowest <= typeLowest;
  const bool aboveTheType = read.value > typeHighest && highest >= typeHighest;
  if (!aboveTheType && (!belowTheType || typeLowest == 0)) return {};
  const int bits = typeHighest <= std::numeric_limits<std::int16_t>::max() ? 16 : 32;
  return "beyond the whole numbers of " + std::to_string(bits) + " bits";
}

std::string_view NumberWordOf(std::string_view value, std::string_view unit) {
  value = TrimmedField(value);
  // The field ends at the first blank beside no comma.
  std::size_t blank = value.find_first_of(" \t");
  while (blank != std::string_view::npos) {
    const std::size_t after = value.find_first_not_of(" \t", blank);  // within the trimmed value
    if (value[blank - 1] != ',' && value[after] != ',') break;
    blank = value.find_first_of(" \t", after);
  }
  if (blank == std::string_view::npos || !IsUnitColumn(value.substr(blank), unit)) return value;
  return value.substr(0, blank);
}

std::string ExactNumberText(std::string text, double value) {
  const FieldNumber written = ReadRealField(text);
  if (!std::isfinite(value) || (written.Ok() && written.value == value)) return text;
  char shortest[32];
  const char* end = std::to_chars(shortest, shortest + sizeof shortest, value).ptr;
  return std::string(static_cast<const char*>(shortest), end);
}

}  // namespace win
