#pragma once
// The type a block of the line is drawn as in the plots along the line (the optics plots and the
// Monte Carlo envelope), which colour its mark.

class BLOCK;

// A drift in its magnetic-multipole or electric-quadrupole mode is a lens, not an empty stretch.
inline constexpr int kBlockDrawnAsLens = 18;

// The block's type code, but kBlockDrawnAsLens for such a drift.
int BlockDrawingType(const BLOCK& block);
