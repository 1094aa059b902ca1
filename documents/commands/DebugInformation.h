#pragma once
// The debug information after the last calculation: for the stripper and every available block
// after it, the widths, limits and dispersions of the fragment's distributions as the
// transmission engine left them, one fixed-width row per block.

#include <string>
#include <vector>

class BLOCK;

inline constexpr const char* kDebugInformationCaption = "Debug Information (for last calculation)";

// The row of one block (its name from column 2, the sixteen values from column 15).
std::string DebugInformationRow(BLOCK& block);

// The whole text: title, header, the rows of the stripper and the blocks after it, closing
// dashes. Empty rows stand between the blocks.
std::vector<std::string> DebugInformationLines();
