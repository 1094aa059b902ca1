#pragma once
// Sizes of the desktop that windows place themselves by: the screen's width and height, the
// height of a window caption, and the pixels per inch of the display (which turns point sizes
// of fonts into pixels). Tests set their own values.

#include <functional>

// Indices of GetSystemMetrics.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CYCAPTION = 4;
// Index of the display's pixels per inch (vertical) among the same values.
inline constexpr int LOGPIXELSY = 90;

// The value of an index above (0 for other indices).
int GetSystemMetrics(int index);

// Replaces the desktop's values (an empty function restores them); returns the previous one.
using SystemMetricsSource = std::function<int(int index)>;
SystemMetricsSource SetSystemMetricsSource(SystemMetricsSource source);
