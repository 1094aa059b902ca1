#include "physics/LocaleFreeNumbers.h"

#include <charconv>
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
  TrimNumberText(text);
  return text;
}

double ReadLeadingNumber(const std::string& text, std::size_t characters) {
  if (ShowsNoValue(text)) return kNoValue;
  const std::string_view head = Head(text, characters);
  double value = 0;
  std::from_chars(head.data(), head.data() + head.size(), value);
  return value;
}

long ReadLeadingInteger(const std::string& text, std::size_t characters) {
  if (ShowsNoValue(text)) return kNoValue;
  const std::string_view head = Head(text, characters);
  long value = 0;
  std::from_chars(head.data(), head.data() + head.size(), value);
  return value;
}
