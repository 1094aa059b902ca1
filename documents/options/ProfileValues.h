#pragma once
// Number reads of settings files beyond the integers of the profile helper.

#include <cstdint>
#include <string_view>

namespace win {
class Profile;
}

// The value as a decimal real (its leading numeric part, 0 when there is none); without the
// key, the default as printed with "%g" (so -5.921988 reads -5.92199). At most 28 characters
// of the value are looked at.
double ReadProfileDouble(const win::Profile& profile, std::string_view section,
                         std::string_view key, double defaultValue);

// The leading decimal digits of the value (a colour "255l" reads 255; a value without digits
// reads 0); without the key, the default. At most 28 characters are looked at.
std::uint32_t ReadProfileULong(const win::Profile& profile, std::string_view section,
                               std::string_view key, std::uint32_t defaultValue);
