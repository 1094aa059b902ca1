#include "documents/options/ProfileValues.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win/Profile.h"

namespace {

constexpr std::size_t kRealCharacters = 28;
constexpr double kBeyondAnyKey = 1e19;  // what an integer of more than 18 digits reads as

// The leading integer (optional sign when `signed`, then digits) of text, 0 without digits.
double LeadingInteger(std::string_view text, bool withSign) {
  std::size_t i = 0;
  bool negative = false;
  if (withSign && i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long number = 0;
  bool huge = false;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    if (number > 99'999'999'999'999'999LL) huge = true;
    if (!huge) number = number * 10 + (text[i] - '0');
  }
  const double value = huge ? kBeyondAnyKey : static_cast<double>(number);
  return negative ? -value : value;
}

}  // namespace

double NumberOfValue(OptionKind kind, std::string_view text) {
  switch (kind) {
    case OptionKind::kReal:
    case OptionKind::kRealToInteger: {
      const std::string cut(text.substr(0, kRealCharacters));
      return std::strtod(cut.c_str(), nullptr);
    }
    case OptionKind::kColour:
      return LeadingInteger(text, false);
    default:
      return LeadingInteger(text, true);
  }
}

double DefaultAsPrinted(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return std::strtod(text, nullptr);
}

double ReadProfileDouble(const win::Profile& profile, std::string_view section,
                         std::string_view key, double defaultValue) {
  if (!profile.HasKey(section, key)) return DefaultAsPrinted(defaultValue);
  return NumberOfValue(OptionKind::kReal, profile.GetString(section, key, "", 64));
}
