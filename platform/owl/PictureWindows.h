#pragma once
// The windows that show one of the program's configured pictures (a scheme of an element, the
// fit constraints ...). The picture window itself belongs to the application, above the
// dialogs that open it: the application installs an opener at start; until it does, a
// stand-in tells the user that the picture cannot be shown.

#include <functional>
#include <string>

class TWindow;

// Picture kinds of the picture window (each names a slot of the file-name table).
inline constexpr int kPictureKindDeflectorScheme = 7;
inline constexpr int kPictureKindFitConstraints = 8;

// Opens a window of parent with the caption, showing the picture of the kind.
using PictureWindowOpener = std::function<void(TWindow* parent, const std::string& caption, int pictureKind)>;

// Installs an opener (an empty one restores the stand-in); returns the previous one.
PictureWindowOpener SetPictureWindowOpener(PictureWindowOpener opener);

void OpenPictureWindow(TWindow* parent, const std::string& caption, int pictureKind);
