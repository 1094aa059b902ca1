#include "platform/owl/PictureWindows.h"

#include "platform/owl/Window.h"

namespace {

void TellPictureNotShown(TWindow* parent, const std::string& caption, int) {
  const std::string text = "The picture window is not available in this version yet.";
  if (parent)
    parent->MessageBox(text, caption, win::MB_OK | win::MB_ICONINFORMATION);
  else
    win::MessageBox(nullptr, text, caption, win::MB_OK | win::MB_ICONINFORMATION);
}

PictureWindowOpener& Opener() {
  static PictureWindowOpener opener = TellPictureNotShown;
  return opener;
}

}  // namespace

PictureWindowOpener SetPictureWindowOpener(PictureWindowOpener opener) {
  PictureWindowOpener previous = Opener();
  Opener() = opener ? std::move(opener) : TellPictureNotShown;
  return previous;
}

void OpenPictureWindow(TWindow* parent, const std::string& caption, int pictureKind) {
  Opener()(parent, caption, pictureKind);
}
