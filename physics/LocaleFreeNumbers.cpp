#include "physics/LocaleFreeNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "numerics/NoValue.h"
#include "physics/NumberText.h"

namespace {

std::string_view Head(const std::string& text, std::size_t characters) {
  std::string_view view = text;
  if (characters > 0 && view.size() > characters) view = view.substr(0, characters);
  while (!view.empty() && (view.front() == ' ' || view.front() == '\t')) view.remove_prefix(1);
  if (!view.empty() && view.front() == '+') view.remove_prefix(1);
  return view;
}

// A decimal comma typed for the point ("2,5", "-0,5e-3", ",5"): the comma that follows the whole
// digits, with a digit after it, becomes the point.
void MendDecimalComma(std::string& number) {
  std::size_t position = number.starts_with('-') ? 1 : 0;
  while (position < number.size() && number[position] >= '0' && number[position] <= '9') ++position;
  if (position + 1 < number.size() && number[position] == ',' && number[position + 1] >= '0' &&
      number[position + 1] <= '9')
    number[position] = '.';
}

}  // namespace

std::string FormattedNumber(const char* format, double value) {
  if (IsNoValue(value)) return kNoValueText;
  const std::string_view spec = format;
  char buffer[64];
  std::to_chars_result result{};
  if (spec == "%d") {
    result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long>(value));
  } else {
    if (spec.size() < 4 || spec.substr(0, 2) != "%.") throw std::logic_error("number format");
    const int precision = std::atoi(std::string(spec.substr(2)).c_str());
    std::chars_format kind{};
    switch (spec.back()) {
      case 'f': kind = std::chars_format::fixed; break;
      case 'e': kind = std::chars_format::scientific; break;
      case 'g': kind = std::chars_format::general; break;
      default: throw std::logic_error("number format");
    }
    result = std::to_chars(buffer, buffer + sizeof buffer, value, kind, precision);
  }
  std::string text(buffer, result.ptr);
  DropSignOfZero(text);
  TrimNumberText(text);
  return text;
}

double ReadLeadingNumber(const std::string& text, std::size_t characters) {
  if (ShowsNoValue(text)) return kNoValue;
  std::string head(Head(text, characters));
  MendDecimalComma(head);
  double value = 0;
  std::from_chars(head.data(), head.data() + head.size(), value);
  return value;
}

std::optional<double> ReadWholeNumber(const std::string& text) {
  std::string number(Head(text, 0));
  while (!number.empty() && (number.back() == ' ' || number.back() == '\t')) number.pop_back();
  MendDecimalComma(number);
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (number.empty() || error != std::errc{} || end != number.data() + number.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

long ReadLeadingInteger(const std::string& text, std::size_t characters) {
  if (ShowsNoValue(text)) return kNoValue;
  const std::string_view head = Head(text, characters);
  long value = 0;
  std::from_chars(head.data(), head.data() + head.size(), value);
  return value;
}
