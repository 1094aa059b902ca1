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
