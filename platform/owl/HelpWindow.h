#pragma once
// The window of the manual: one window for the whole program that shows a page of the manual
// (Markdown files of the documentation folder) at a section, with links between the pages,
// Back, Forward and Contents. A section is named by its heading as the repository shows it:
// lower case, spaces as hyphens, other punctuation dropped ("## Wien filter" -> "wien-filter").

#include <string>
#include <vector>

// The section name of a heading's text.
std::string SectionName(const std::string& heading);
// The section names of the headings of a Markdown page; empty when it cannot be read.
std::vector<std::string> ManualSections(const std::string& file);

// What a click on a link of a page of the manual does: a page or section of the manual's own
// folder is shown in its window; a web address (https, or the http that the manual's pages
// themselves give) goes to the desktop's browser; anything else (a file outside the manual's
// folder, mail, any other scheme) is refused.
enum class ManualLinkUse { kShownHere, kOpenedOutside, kRefused };
// The link as written on a page (relative to it) and the page's file (an absolute path).
ManualLinkUse UseOfManualLink(const std::string& link, const std::string& page);

// Shows the page (an existing file) in the window of the manual, scrolled to the section when
// it has one (else at its top); the window is created when there is none and comes onto the
// screen as every top-level window does (ShowTopLevelWindow): brought back from the task bar,
// raised, active, and usable above a dialog that runs modally.
// False when the page has no such section.
bool ShowManualPage(const std::string& file, const std::string& section);
// The page and section the window of the manual shows ("blocks.md#dipole"); empty when it is
// not open.
std::string ShownManualPage();
// Closes the window of the manual when there is one.
void CloseManualWindow();
