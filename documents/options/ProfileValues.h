#pragma once
// The numbers of option-file values as the option reader reads them.

#include <string_view>

#include "documents/options/OptionKey.h"

namespace win {
class Profile;
}

// The number a value text gives a key of this kind: the leading integer of the integer kinds
// (digits only for colours, so "255l" reads 255), the leading decimal real of the real kinds
// (which may be infinite or not a number: "1e999", "inf", "nan"; at most 28 characters are
// looked at). A text that does not begin with a number reads 0. An integer too long for 64
// bits reads as +-1e19, which no key accepts.
double NumberOfValue(OptionKind kind, std::string_view text);

// A real default as the reader takes it when its key is missing: printed with "%g" and read
// back (so -5.921988 reads -5.92199).
double DefaultAsPrinted(double value);

// A real value of a settings file read as the option reader reads it; without the key, the
// default as printed with "%g".
double ReadProfileDouble(const win::Profile& profile, std::string_view section,
                         std::string_view key, double defaultValue);
