#pragma once
// A list window showing a text file, for dialogs below the application ("View file"). The
// window is the application's: it installs its opener with SetTextFileWindowOpener
// (platform/owl/TextFileWindows.h); until then a stand-in tells the user where the file is.

#include <string>

#include "platform/owl/TextFileWindows.h"

class TWindow;

// Opens the text window of parent on the file at path, at the opener's default place.
void ShowTextFileWindow(TWindow* parent, const std::string& path);
