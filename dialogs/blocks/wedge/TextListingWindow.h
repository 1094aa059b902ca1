#pragma once
// A plain window that lists lines of text (a profile file, a fit listing) in a fixed-width font,
// read-only, with its own Close button. It stands in for the program's text window until that
// exists; it does not block the dialog that opened it and is deleted when closed.

#include <string>
#include <vector>

class TWindow;

void ShowTextListingWindow(TWindow* parent, const std::string& caption, const std::vector<std::string>& lines);
