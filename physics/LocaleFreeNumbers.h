#pragma once
// Numbers in dialog cells, written and read with a point whatever the user's locale. A number
// typed with a decimal comma ("2,5") reads as the user meant it (2.5), never cut at the comma.

#include <cstddef>
#include <optional>
#include <string>

// value printed with format (one conversion: %.Nf, %.Ne, %.Ng or %d) and tidied by TrimNumberText,
// a zero without a sign (DropSignOfZero); "---" for a missing value (physics/NumberText.h).
std::string FormattedNumber(const char* format, double value);
// The leading number of text after blanks and a '+' ("12.5abc" reads 12.5, "12,5" too; no number
// reads 0; "---" reads kNoValue), the first `characters` characters only (0: all). The one reader
// of numbers that the user types.
double ReadLeadingNumber(const std::string& text, std::size_t characters = 0);
// The whole text as a number, blanks around it allowed ("2,5" as 2.5 too); nothing for any other
// text, an empty one, or a number beyond the range of doubles: for the cells that refuse what is
// not a number.
std::optional<double> ReadWholeNumber(const std::string& text);
// The leading whole number, as text-to-long reads it (a real is cut: "40.9" reads 40).
long ReadLeadingInteger(const std::string& text, std::size_t characters = 0);
