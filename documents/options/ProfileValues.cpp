#include "documents/options/ProfileValues.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win/Profile.h"

namespace {

constexpr std::size_t kNumberBuffer = 29;  // 28 characters and the end

}  // namespace

double ReadProfileDouble(const win::Profile& profile, std::string_view section,
                         std::string_view key, double defaultValue) {
  char defaultText[32];
  std::snprintf(defaultText, sizeof defaultText, "%g", defaultValue);
  const std::string value = profile.GetString(section, key, defaultText, kNumberBuffer);
  return std::strtod(value.c_str(), nullptr);
}

std::uint32_t ReadProfileULong(const win::Profile& profile, std::string_view section,
                               std::string_view key, std::uint32_t defaultValue) {
  if (!profile.HasKey(section, key)) return defaultValue;
  const std::string value = profile.GetString(section, key, "", kNumberBuffer);
  std::uint64_t number = 0;
  for (char c : value) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    number = number * 10 + static_cast<std::uint64_t>(c - '0');
    if (number > UINT32_MAX) number = UINT32_MAX;
  }
  return static_cast<std::uint32_t>(number);
}
