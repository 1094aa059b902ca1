#pragma once
// Numbers in dialog cells, written and read with a point whatever the user's locale.

#include <cstddef>
#include <string>

// value printed with format (one conversion: %.Nf, %.Ne, %.Ng or %d) and tidied by TrimNumberText;
// "---" for a missing value (physics/NumberText.h).
std::string FormattedNumber(const char* format, double value);
// The leading number of text after blanks and a '+' ("12.5abc" reads 12.5; no number reads 0;
// "---" reads kNoValue), the first `characters` characters only (0: all).
double ReadLeadingNumber(const std::string& text, std::size_t characters = 0);
// The leading whole number, as text-to-long reads it (a real is cut: "40.9" reads 40).
long ReadLeadingInteger(const std::string& text, std::size_t characters = 0);
