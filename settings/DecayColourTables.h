#pragma once
// The colours of the chart of nuclides by decay class (the codes 0 to 18 of the nuclide code
// table): the text, the cell background and the label of each class. Stored in the program INI
// file (sections "Decay_Font", "Decay_Background", "Decay_Label"). Colours are 0x00BBGGRR.

#include <array>
#include <cstdint>

inline constexpr int kDecayClassCount = 19;

using DecayColourTable = std::array<std::uint32_t, kDecayClassCount>;

struct DecayColourTablesRecord {
  DecayColourTable font = {8302127,  0,        2482415,  16777215, 0,       0,       706760,
                           16777215, 16777215, 16777215, 16777215, 16716820, 16716820, 8302127,
                           16716820, 5723991,  6579300,  6615280,  11860730};
  DecayColourTable background = {6579300,  12632256, 255,     14680144, 16776960, 65535,
                                 13981098, 11380054, 16711935, 11141290, 5929120,  65280,
                                 3328150,  8302127,  32778,    4737096,  8421504,  15075910,
                                 2302970};
  DecayColourTable label = {65535, 5996873, 2739665, 65535, 16512,   8404992, 65535,
                            65535, 65535,   65535,   65535, 65535,   65535,   65535,
                            65535, 6118749, 5880758, 65535, 2739665};
};

extern DecayColourTablesRecord DecayColourTables;

// The INI key of a decay class ("Doesntexist", "Stable", "Betap" ... "Betap_p"); empty outside
// 0..18.
const char* DecayClassKey(int decayClass);

void ResetDecayColourTables();
