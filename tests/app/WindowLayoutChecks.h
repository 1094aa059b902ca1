#pragma once
// What a user sees wrong in a window, found from its widgets: a window larger than a laptop
// screen, a text wider or taller than its control, two controls on top of each other, an empty
// group box, and the program's "no value" markers or undefined numbers in a text.

#include <QSize>
#include <string>
#include <vector>

class QWidget;

// The client area a window may take on a 1366 x 768 screen, the commonest laptop size (the
// screen of the GUI tests), less a title bar of 40 pixels. At scale 2 on a 2732 x 1536 screen
// the same area in logical pixels is left.
inline constexpr QSize kLaptopClientArea{1366, 728};

// Each fault in one line that names the widget by its class and text.
std::vector<std::string> SizeFaults(const QWidget& window);
std::vector<std::string> TextFitFaults(const QWidget& window);
std::vector<std::string> OverlapFaults(const QWidget& window);
std::vector<std::string> EmptyGroupFaults(const QWidget& window);
std::vector<std::string> MarkerTextFaults(const QWidget& window);

// Every visible text of the window: labels, buttons, edits, the items of combo boxes and item
// views, group captions and the window title.
std::vector<std::string> VisibleTexts(const QWidget& window);
// Whether a text shows "-777" as a number, or "nan" or "inf".
bool ShowsMarkerNumber(const std::string& text);
