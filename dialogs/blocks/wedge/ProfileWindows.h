#pragma once
// The windows that the wedge-profile dialogs open beside themselves: plot windows, the text
// window of listings and files, and the comment editor of a profile. Each is reached through
// an opener that the application installs; until the plot windows, the text window and the
// comment dialog of the application exist, stand-ins take their place: the plot stand-in keeps
// what it was given (tests read it) and shows nothing, the text stand-in keeps its lines too and
// lists them in a plain window, the comment stand-in is a small dialog with one edit.

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "transport/wedge/ProfilePlots.h"

class TWindow;

using PlotWindowOpener = std::function<void(TWindow* parent, const PlotDescription& plot)>;
using TextWindowOpener =
    std::function<void(TWindow* parent, const std::string& caption, const std::vector<std::string>& lines)>;
// Edits the comment line in place; returns IDOK or IDCANCEL.
using CommentEditor = std::function<int(TWindow* parent, std::string& line)>;

// Installs an opener (an empty one restores the stand-in); returns the previous one.
PlotWindowOpener SetPlotWindowOpener(PlotWindowOpener opener);
TextWindowOpener SetTextWindowOpener(TextWindowOpener opener);
CommentEditor SetCommentEditor(CommentEditor editor);

void OpenPlotWindow(TWindow* parent, const PlotDescription& plot);
void OpenTextWindow(TWindow* parent, const std::string& caption, const std::vector<std::string>& lines);
int EditCommentLine(TWindow* parent, std::string& line);

// The time that the comment lines of a profile made current carry: the local time unless a
// clock is installed (tests).
using ProfileClock = std::function<std::tm()>;
ProfileClock SetProfileClock(ProfileClock clock);
std::tm ProfileTimeNow();

// What the stand-ins were given last; null before.
struct ShownText {
  std::string caption;
  std::vector<std::string> lines;
};
const PlotDescription* LastPlotShown();
const ShownText* LastTextShown();

// The stand-ins and the local time again, and nothing kept (tests).
void ResetProfileWindows();
