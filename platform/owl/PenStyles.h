#pragma once
// The pen styles of broken lines beyond those of GdiObjects.h (the Windows numbers).

inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
