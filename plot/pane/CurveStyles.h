#pragma once
// The colours and pen styles of the curves of a one-dimensional pane, by the curve's place in
// the pane's list: colour i mod 10, pen style i mod 5.

#include <array>

#include "platform/owl/GdiObjects.h"
#include "platform/owl/PenStyles.h"
#include "plot/pane/PlotColours.h"

inline constexpr std::array<TColor, 10> CurveColours{{
    kPlotLightRed, kPlotLightBlue, TColor(0, 0, 0), TColor(32, 136, 32), kPlotGrey,
    TColor(255, 167, 0), kPlotLightMagenta, TColor(193, 7, 119), TColor(32, 168, 0),
    TColor(0, 0, 8)}};

inline constexpr std::array<int, 5> CurvePenStyles{PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT,
                                                   PS_DASHDOTDOT};

// The pen of curves drawn without colours.
inline constexpr TColor kPlainCurveColour{0, 0, 113};
// The curves a full legend box cannot name: a pale grey unlike the grey curve of the list.
inline constexpr TColor kWeakerCurveColour{175, 175, 195};

inline TColor CurveColour(int i) { return CurveColours[static_cast<std::size_t>(i % 10)]; }
inline int CurvePenStyle(int i) { return CurvePenStyles[static_cast<std::size_t>(i % 5)]; }
