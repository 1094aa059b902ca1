#pragma once
// The numbers of option-file values as the option reader reads them.

#include <string_view>

#include "documents/options/OptionKey.h"
#include "platform/win/NumberField.h"

namespace win {
class Profile;
}

// The number a value text gives a key of this kind, by the whole-field rule of
// platform/win/NumberField.h: a whole number for the integer kinds (for colours also with the
// "l" their format writes after it, "255l"), a decimal real for the real kinds; a real kept as an
// integer may be written as a real ("1.0", "1e3") but must be whole. A value that is not that
// number and nothing else ("1,0e-30", "1abc", "1.9" for an integer or a real kept as one, "nan",
// "1e999", nothing) gives its fault. An integer too long for 64 bits reads as +-1e19, which no key
// accepts. Callers pass the whole value (Profile::Value): a value cut short could read as another
// number. A comment may follow the number ("128 ; points", "128;points"), as it follows the
// numbers of a material line; a text value keeps its ";".
win::FieldNumber NumberOfValue(OptionKind kind, std::string_view text);

// The mark that begins the comment after a number value.
inline constexpr char kValueCommentMark = ';';

// A real default as the reader takes it when its key is missing: printed with "%g" and read
// back (so -5.921988 reads -5.92199).
double DefaultAsPrinted(double value);

// A real value of a settings file read as the option reader reads it (of a key given again, the
// first line that holds a number); without the key, or when no value is a number, the default as
// printed with "%g".
double ReadProfileDouble(const win::Profile& profile, std::string_view section,
                         std::string_view key, double defaultValue);
