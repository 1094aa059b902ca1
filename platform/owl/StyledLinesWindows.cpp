#include "platform/owl/StyledLinesWindows.h"

#include "platform/owl/Window.h"

namespace {

void SayNotAvailable(TWindow* parent, const std::string& caption, const std::vector<std::string>&) {
  const std::string text = "The window \"" + caption + "\" is not available in this version.";
  if (parent)
    parent->MessageBox(text, "Information", win::MB_OK | win::MB_ICONINFORMATION);
  else
    win::MessageBox(nullptr, text, "Information", win::MB_OK | win::MB_ICONINFORMATION);
}

StyledLinesWindowOpener& Opener() {
  static StyledLinesWindowOpener opener = SayNotAvailable;
  return opener;
}

}  // namespace

StyledLinesWindowOpener SetStyledLinesWindowOpener(StyledLinesWindowOpener opener) {
  StyledLinesWindowOpener previous = Opener();
  Opener() = opener ? std::move(opener) : SayNotAvailable;
  return previous;
}

void OpenStyledLinesWindow(TWindow* parent, const std::string& caption, const std::vector<std::string>& lines) {
  Opener()(parent, caption, lines);
}
