#pragma once
// The application's text windows behind the openers of the lower layers (app/ProgramHooks.cpp):
// the log and report files that the commands write and the listings of the dialogs open in
// TListWin text windows.

#include <string>
#include <vector>

#include "platform/owl/Geometry.h"

class TWindow;

// A TListWin of parent on the text file at path, placed at frame, shown; deleted when the user
// closes it.
void OpenListWindowOnFile(TWindow* parent, const std::string& path, const TRect& frame);

// A TListWin of parent with the caption and lines, shown (maximised when asked); deleted when
// the user closes it.
void OpenListWindowOnLines(TWindow* parent, const std::string& caption, const std::vector<std::string>& lines,
                           bool maximised);

// A TListShowWindow of parent with the caption and styled lines (room for 60 lines at least),
// shown; deleted when the user closes it.
void OpenListShowWindowOnLines(TWindow* parent, const std::string& caption,
                               const std::vector<std::string>& lines);
