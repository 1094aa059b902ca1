#pragma once
// The text windows that dialogs and commands open on the files they write. The text window
// itself belongs to the application, above them: the application installs an opener at start;
// until it does, a stand-in tells the user where the file is.

#include <functional>
#include <string>

#include "platform/owl/Geometry.h"

class TWindow;

// Where a text window on a file opens when its caller has no place of its own [screen pixels].
inline const TRect kTextWindowFrame(60, 60, 700, 560);

// Opens a window of parent showing the text file at path, placed at frame (screen pixels).
using TextFileWindowOpener = std::function<void(TWindow* parent, const std::string& path, const TRect& frame)>;

// Installs an opener (an empty one restores the stand-in); returns the previous one.
TextFileWindowOpener SetTextFileWindowOpener(TextFileWindowOpener opener);

void OpenTextFileWindow(TWindow* parent, const std::string& path, const TRect& frame);
