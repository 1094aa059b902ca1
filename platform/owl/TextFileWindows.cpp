#include "platform/owl/TextFileWindows.h"

#include "platform/owl/Window.h"
#include "platform/win/Hook.h"

namespace {

void TellWhereTheFileIs(TWindow* parent, const std::string& path, const TRect&) {
  const std::string text = "The file was written:\n" + path;
  if (parent)
    parent->MessageBox(text, "Information", win::MB_OK | win::MB_ICONINFORMATION);
  else
    win::MessageBox(nullptr, text, "Information", win::MB_OK | win::MB_ICONINFORMATION);
}

Hook<TextFileWindowOpener> textFileWindowHook("text file window", TellWhereTheFileIs);

}  // namespace

TextFileWindowOpener SetTextFileWindowOpener(TextFileWindowOpener opener) {
  return textFileWindowHook.Install(std::move(opener));
}

void OpenTextFileWindow(TWindow* parent, const std::string& path, const TRect& frame) {
  textFileWindowHook(parent, path, frame);
}
