#pragma once
// Display texts carry a small markup: '$' toggles raised text and '~' lowered text.

#include <string>
#include <string_view>

// The text without its '$' characters: the plain form of a label with raised parts
// ("$48$Ca" gives "48Ca").
std::string StripDollars(std::string_view text);

// The text without any markup: the plain form for places that cannot raise or lower (window
// captions), "S~2n~" gives "S2n".
std::string WithoutMarkup(std::string_view text);
