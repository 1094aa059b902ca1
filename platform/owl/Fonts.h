#pragma once
// Fonts of windows and device contexts. The program names its faces by the names of the
// classic desktop ("Arial", "MS Sans Serif", "Times", "Courier" and its misspelling "Couier");
// each maps onto an installed font of its kind: sans-serif, serif, or fixed pitch.

#include <string>

#include "platform/owl/DeviceMetrics.h"
#include "platform/owl/GdiObjects.h"

class QFont;

// A font of a size in points: height -MulDiv(points, pixels per inch of the display, 72).
TFont PointFont(const std::string& faceName, int points, int weight = FW_NORMAL);

// The installed family and style hint of a face; the size is left to the caller.
QFont FaceFont(const std::string& faceName);
// The font at one device pixel per logical unit (the font of a widget).
QFont WidgetFont(const TFont& font);
