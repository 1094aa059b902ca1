#pragma once
// The modeless text window whose lines choose their own look by their first two characters
// (first: "_" bold, "-" underlined; second: "+" light red, "_" light blue, "-" green), opened
// by dialogs on lines they build. The window belongs to the application, above them: it
// installs an opener at start; used without it, the library tells the user that the
// window opens only in the application.

#include <functional>
#include <string>
#include <vector>

class TWindow;

using StyledLinesWindowOpener =
    std::function<void(TWindow* parent, const std::string& caption, const std::vector<std::string>& lines)>;

// Installs an opener (an empty one restores the stand-in); returns the previous one.
StyledLinesWindowOpener SetStyledLinesWindowOpener(StyledLinesWindowOpener opener);

void OpenStyledLinesWindow(TWindow* parent, const std::string& caption, const std::vector<std::string>& lines);
