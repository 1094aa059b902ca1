#pragma once
// A window that shows a picture file beside the dialog that opens it, without blocking it.
// The application installs its own picture window through the opener; until then a plain
// window stands in. A picture file that cannot be read is replaced by a drawing the caller
// gives, so that the window always says what it is for.

#include <functional>
#include <string>

class QPainter;
class TWindow;

// Draws the replacement picture on a canvas of the given size [pixels].
using PictureFallback = std::function<void(QPainter& painter, int width, int height)>;
using PictureWindowOpener =
    std::function<void(TWindow* parent, const std::string& title, const std::string& file)>;

// Installs an opener (an empty one restores the stand-in); returns the previous one.
PictureWindowOpener SetPictureWindowOpener(PictureWindowOpener opener);

void OpenPictureWindow(TWindow* parent, const std::string& title, const std::string& file,
                       const PictureFallback& fallback);

// What was shown last (tests); empty title before.
struct ShownPicture {
  std::string title;
  std::string file;
};
const ShownPicture& LastPictureShown();
void ResetPictureWindows();
