#include "documents/options/ProfileValues.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win/Profile.h"

win::FieldNumber NumberOfValue(OptionKind kind, std::string_view text) {
  switch (kind) {
    case OptionKind::kReal:
    case OptionKind::kRealToInteger:
      return win::ReadRealField(text);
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
  if (!profile.HasKey(section, key)) return DefaultAsPrinted(defaultValue);
  const win::FieldNumber number = NumberOfValue(OptionKind::kReal, profile.GetString(section, key, "", 64));
  return number.Ok() ? number.value : DefaultAsPrinted(defaultValue);
}
