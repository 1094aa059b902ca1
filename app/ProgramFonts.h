#pragma once
// The program-wide fonts, slots 1 to 9, made by the frame from point sizes of the display (or
// heights): 1 to 4 "Arial" for the setup panel, block views and progress window, 5 the fixed
// pitch font of the text windows, 6 to 8 the chart of nuclides, 9 "MS Sans Serif" of the status
// bar. They live until the process ends.

#include "platform/owl/GdiObjects.h"

inline constexpr int kFirstProgramFont = 1;
inline constexpr int kLastProgramFont = 9;
inline constexpr int kStatusBarFont = 9;
inline constexpr int kGaugeFont = 1;

// Makes the nine fonts (again) for the display's pixels per inch.
void CreateProgramFonts();
// The font of a slot (made first when needed); slots outside 1..9 give slot 9's.
const TFont& ProgramFont(int slot);
