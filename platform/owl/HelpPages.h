#pragma once
// Help buttons and help commands open a page of the manual: the documentation base (a folder
// or a server address, set at start-up) joined with the page's relative path and anchor.

#include <string>

void SetDocumentationBase(const std::string& base);
const std::string& GetDocumentationBase();
// Opens base + page ("7_5/orso++_7_5.pdf#page=13") with the desktop's opener; false when
// nothing could be started. A manual missing from a documentation folder is told to the user.
bool OpenHelpPage(const std::string& page);

// Help by context number (TWindow::WinHelp): a dialog library registers the manual page of
// each of its contexts ("9_8/Dipole.pdf#page=2"); a context without a page opens the help
// file itself.
void RegisterHelpContext(unsigned long context, const std::string& page);
bool OpenHelpContext(const std::string& helpFile, unsigned long context);
