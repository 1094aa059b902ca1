#pragma once
// Help buttons and help commands open a page of the manual: the documentation base (the
// installation's doc folder, or a server address, set at start-up) joined with the manual
// page of the help key (ManualPages.h) and shown at its section in the window of the manual.

#include <string>

void SetDocumentationBase(const std::string& base);
const std::string& GetDocumentationBase();
// Opens the manual page of a help key ("9_8/SE_blocks.pdf", or a page of the manual itself
// such as "blocks.md#wedge"): in the window of the manual when the base is a folder, with the
// desktop's opener when it is an address. False when nothing could be shown; a manual missing
// from the documentation folder is told to the user.
bool OpenHelpPage(const std::string& page);

// Help by context number (TWindow::WinHelp): the application registers the manual page of a
// context (a menu command's, for context help); other contexts take their page from the
// manual's table, or the contents page.
void RegisterHelpContext(unsigned long context, const std::string& page);
bool OpenHelpContext(const std::string& helpFile, unsigned long context);
