#include "platform/owl/StyledLinesWindows.h"

#include "platform/owl/Window.h"
#include "platform/win/Hook.h"

namespace {

void SayNotShown(TWindow* parent, const std::string& caption, const std::vector<std::string>&) {
  const std::string text = "The window \"" + caption + "\" cannot be shown without the application.";
  if (parent)
    parent->MessageBox(text, "Information", win::MB_OK | win::MB_ICONINFORMATION);
  else
    win::MessageBox(nullptr, text, "Information", win::MB_OK | win::MB_ICONINFORMATION);
}

Hook<StyledLinesWindowOpener> styledLinesWindowHook("styled lines window", SayNotShown);

}  // namespace

StyledLinesWindowOpener SetStyledLinesWindowOpener(StyledLinesWindowOpener opener) {
  return styledLinesWindowHook.Install(std::move(opener));
}

void OpenStyledLinesWindow(TWindow* parent, const std::string& caption, const std::vector<std::string>& lines) {
  styledLinesWindowHook(parent, caption, lines);
}
