#include "dialogs/blocks/wedge/ProfileWindows.h"

#include <chrono>
#include <memory>
#include <optional>

#include "dialogs/blocks/wedge/CommentLineDlg.h"
#include "dialogs/blocks/wedge/TextListingWindow.h"

namespace {

struct Windows {
  PlotWindowOpener plot;
  TextWindowOpener text;
  CommentEditor comment;
  ProfileClock clock;
  std::optional<PlotDescription> lastPlot;
  std::optional<ShownText> lastText;
};

Windows& State() {
  static Windows windows;
  return windows;
}

template <class F>
F Exchange(F& slot, F value) {
  F previous = std::move(slot);
  slot = std::move(value);
  return previous;
}

}  // namespace

PlotWindowOpener SetPlotWindowOpener(PlotWindowOpener opener) { return Exchange(State().plot, std::move(opener)); }
TextWindowOpener SetTextWindowOpener(TextWindowOpener opener) { return Exchange(State().text, std::move(opener)); }
CommentEditor SetCommentEditor(CommentEditor editor) { return Exchange(State().comment, std::move(editor)); }
ProfileClock SetProfileClock(ProfileClock clock) { return Exchange(State().clock, std::move(clock)); }

std::tm ProfileTimeNow() {
  if (State().clock) return State().clock();
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

void OpenPlotWindow(TWindow* parent, const PlotDescription& plot) {
  State().lastPlot = plot;
  if (State().plot) State().plot(parent, plot);
}

void OpenTextWindow(TWindow* parent, const std::string& caption, const std::vector<std::string>& lines) {
  State().lastText = ShownText{caption, lines};
  if (State().text) {
    State().text(parent, caption, lines);
  } else {
    ShowTextListingWindow(parent, caption, lines);
  }
}

int EditCommentLine(TWindow* parent, std::string& line) {
  if (State().comment) return State().comment(parent, line);
  return TCommentLineDlg(parent, line).Execute();
}

const PlotDescription* LastPlotShown() { return State().lastPlot ? &*State().lastPlot : nullptr; }
const ShownText* LastTextShown() { return State().lastText ? &*State().lastText : nullptr; }

void ResetProfileWindows() { State() = Windows{}; }
