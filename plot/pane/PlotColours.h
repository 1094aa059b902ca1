#pragma once
// The named colours of plots.

#include "platform/owl/GdiObjects.h"

inline constexpr TColor kPlotGrey{128, 128, 128};
inline constexpr TColor kPlotLightGrey{192, 192, 192};
inline constexpr TColor kPlotLightRed{255, 0, 0};
inline constexpr TColor kPlotLightGreen{0, 255, 0};
inline constexpr TColor kPlotLightBlue{0, 0, 255};
inline constexpr TColor kPlotLightMagenta{255, 0, 255};
inline constexpr TColor kPlotLightYellow{255, 255, 0};

// The text colour that reads on a ground: black on a pale one, white on a dark one, by the
// ground's luma (ITU-R BT.601 weights: 0.299 R + 0.587 G + 0.114 B, over or under half of 255).
inline TColor TextColourOn(TColor ground) {
  const int luma = 299 * ground.Red() + 587 * ground.Green() + 114 * ground.Blue();  // 0 .. 255000
  return luma > 127500 ? TColor::Black : TColor::White;
}
