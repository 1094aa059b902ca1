#include "platform/owl/PictureWindows.h"

#include "platform/owl/Window.h"
#include "platform/win/Hook.h"

namespace {

void TellPictureNotShown(TWindow* parent, const std::string& caption, int) {
  const std::string text = "The picture cannot be shown without the application.";
  if (parent)
    parent->MessageBox(text, caption, win::MB_OK | win::MB_ICONINFORMATION);
  else
    win::MessageBox(nullptr, text, caption, win::MB_OK | win::MB_ICONINFORMATION);
}

Hook<PictureWindowOpener> pictureWindowHook("picture window", TellPictureNotShown);

}  // namespace

PictureWindowOpener SetPictureWindowOpener(PictureWindowOpener opener) {
  return pictureWindowHook.Install(std::move(opener));
}

void OpenPictureWindow(TWindow* parent, const std::string& caption, int pictureKind) {
  pictureWindowHook(parent, caption, pictureKind);
}
