#pragma once
// A window that shows a picture file beside the dialog that opens it, without blocking it. A
// picture file that cannot be read is replaced by a drawing the caller gives, so that the window
// always says what it is for.

#include <functional>
#include <string>

class QPainter;
class QWidget;
class TWindow;

// Draws the replacement picture on a canvas of the given size [pixels].
using PictureFallback = std::function<void(QPainter& painter, int width, int height)>;

// The new window, deleted when the user closes it.
QWidget* OpenPictureWindow(TWindow* parent, const std::string& title, const std::string& file,
                           const PictureFallback& fallback);
