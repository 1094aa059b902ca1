#include "platform/owl/TextFileWindows.h"

#include "platform/owl/Window.h"

namespace {

void TellWhereTheFileIs(TWindow* parent, const std::string& path, const TRect&) {
  const std::string text = "The file was written:\n" + path;
  if (parent)
    parent->MessageBox(text, "Information", win::MB_OK | win::MB_ICONINFORMATION);
  else
    win::MessageBox(nullptr, text, "Information", win::MB_OK | win::MB_ICONINFORMATION);
}

TextFileWindowOpener& Opener() {
  static TextFileWindowOpener opener = TellWhereTheFileIs;
  return opener;
}

}  // namespace

TextFileWindowOpener SetTextFileWindowOpener(TextFileWindowOpener opener) {
  TextFileWindowOpener previous = Opener();
  Opener() = opener ? std::move(opener) : TellWhereTheFileIs;
  return previous;
}

void OpenTextFileWindow(TWindow* parent, const std::string& path, const TRect& frame) {
  Opener()(parent, path, frame);
}
