#include "physics/NumberText.h"

#include <cmath>

#include "numerics/NoValue.h"
#include "physics/FormatText.h"

void TrimNumberText(std::string& text, char fill) {
  if (text.empty()) return;
  const std::size_t formerLength = text.size();

  // A per-cent sign ends the number; it is put back after the tidied digits.
  const std::size_t percentAt = text.find('%');
  const bool hadPercent = percentAt != std::string::npos;
  if (hadPercent) text.erase(percentAt);

  std::size_t exponentAt = text.find('E');
  if (exponentAt == std::string::npos) exponentAt = text.find('e');
  std::string exponent;
  if (exponentAt != std::string::npos) {
    exponent = text.substr(exponentAt);
    text.erase(exponentAt);
    // "e+05" -> "e+5": a two-digit exponent loses its leading zero.
    if (exponent.size() == 4 && exponent[2] == '0') exponent.erase(2, 1);
  }

  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }

  // A zero keeps its exponent too: "0.000e+00" gives "0e+0".
  text += exponent;
  if (hadPercent) text += '%';
  if (fill != '\0' && text.size() < formerLength) text.append(formerLength - text.size(), fill);
}

double RoundToDecimals(double x, int n) {
  const double scale = std::pow(10.0, n);
  return std::trunc((x + 0.5 / scale) * scale) / scale;
}

void DropSignOfZero(std::string& text) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const auto isLetterOrDigit = [&](char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  std::size_t minus = text.find('-');
  while (minus != std::string::npos) {
    const bool beginsNumber = minus + 1 < text.size() && (isDigit(text[minus + 1]) || text[minus + 1] == '.') &&
                              (minus == 0 || !isLetterOrDigit(text[minus - 1]));
    if (beginsNumber) break;
    minus = text.find('-', minus + 1);
  }
  if (minus == std::string::npos) return;
  // The digits of the mantissa (a decimal comma too): up to the exponent or whatever follows.
  std::size_t end = minus + 1;
  while (end < text.size() && (isDigit(text[end]) || text[end] == '.' || text[end] == ',')) ++end;
  if (text.find_first_of("123456789", minus + 1) < end) return;
  if (minus > 0 && text[minus - 1] == ' ') {
    text[minus] = ' ';
  } else {
    text.erase(minus, 1);
  }
}

std::string TrimmedNumber(const char* format, double value) {
  std::string text = FormatText(format, value);
  DropSignOfZero(text);
  TrimNumberText(text);
  return text;
}

bool IsNoValue(double value) { return value == kNoValue || !std::isfinite(value); }

std::string ShownNumber(const char* format, double value) {
  return IsNoValue(value) ? std::string(kNoValueText) : TrimmedNumber(format, value);
}

std::string ShownUntrimmed(const char* format, double value) {
  if (IsNoValue(value)) return kNoValueText;
  std::string text = FormatText(format, value);
  DropSignOfZero(text);
  return text;
}

bool ShowsNoValue(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  const auto last = text.find_last_not_of(' ');
  return first != std::string::npos && text.compare(first, last - first + 1, kNoValueText) == 0;
}
