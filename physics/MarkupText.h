#pragma once
// Display texts carry a small markup: '$' toggles raised text and '~' lowered text.

#include <string>
#include <string_view>

// The text without its '$' characters: the plain form of a label with raised parts
// ("$48$Ca" gives "48Ca").
std::string StripDollars(std::string_view text);

// The number of '$' characters plus a third of the blanks (integer division): how many
// characters a label's measured width overstates its visible length by.
int MarkupCount(std::string_view text);
