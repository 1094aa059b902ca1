#include "documents/options/ProfileValues.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/win/Profile.h"
#include "platform/win/ProfileRefusals.h"

win::FieldNumber NumberOfValue(OptionKind kind, std::string_view text) {
  text = text.substr(0, text.find(kValueCommentMark));
  switch (kind) {
    case OptionKind::kReal:
      return win::ReadRealField(text);
    case OptionKind::kRealToInteger: {
      // Kept as an integer: a fraction would be cut off unseen ("1.9" taken as 1).
      const win::FieldNumber number = win::ReadRealField(text);
      if (number.Ok() && number.value != std::trunc(number.value)) return {0.0, win::NumberFault::kNotWhole};
      if (win::IsInfinityWord(text)) return {0.0, win::NumberFault::kOutOfRange};
      return number;
    }
    case OptionKind::kColour: {
      // The colour's format "%ul" writes the letter l after the number.
      const std::size_t last = text.find_last_not_of(" \t\r");
      if (last != std::string_view::npos && text[last] == 'l') text = text.substr(0, last);
      return win::ReadIntegerField(text);
    }
    default:
      return win::ReadIntegerField(text);
  }
}

double DefaultAsPrinted(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return std::strtod(text, nullptr);
}

double ReadProfileDouble(const win::Profile& profile, std::string_view section,
                         std::string_view key, double defaultValue) {
  double value = DefaultAsPrinted(defaultValue);
  win::ReadCheckedProfileValue(profile, section, key, nullptr,
                               [&value](const std::string& text) -> std::optional<win::ValueRefusal> {
                                 const win::FieldNumber number = NumberOfValue(OptionKind::kReal, text);
                                 if (!number.Ok()) return win::ValueRefusal{};
                                 value = number.value;
                                 return std::nullopt;
                               });
  return value;
}
