#pragma once
// A value of a settings file (INI form) read by a reader that checks it: a value refused is told
// with its line, and of a key given again whose first value is refused the next line's value is
// read (Profile::TakeValue), so that every line of the key says what became of it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/NumberField.h"

namespace win {

class Profile;
class RefusedValues;

// Reads the key of the section through `read`, which takes a value (and gives nothing) or refuses
// it (and gives why). Each refused value is added to `refused` as "line 5: [Display] ShowTime =
// abc (no number; expected ...)", and, where a later line of the key holds, with ": the value of
// line 9 holds."; with `refused` null the refusals are not told. True when a value was taken;
// without, the setting keeps the value it had.
bool ReadCheckedProfileValue(const Profile& profile, std::string_view section, std::string_view key,
                             RefusedValues* refused,
                             const std::function<std::optional<ValueRefusal>(const std::string& value)>& read);

}  // namespace win
