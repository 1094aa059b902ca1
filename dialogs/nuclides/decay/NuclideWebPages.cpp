#include "dialogs/nuclides/decay/NuclideWebPages.h"

#include "platform/owl/Window.h"
#include "platform/win/MessageBox.h"

namespace {

NuclideWebPageOpener& Opener() {
  static NuclideWebPageOpener opener;
  return opener;
}

}  // namespace

NuclideWebPageOpener SetNuclideWebPageOpener(NuclideWebPageOpener opener) {
  NuclideWebPageOpener previous = std::move(Opener());
  Opener() = std::move(opener);
  return previous;
}

void OpenNuclideWebPage(TWindow* parent, NuclideWebPage page, const Celement& nuclide) {
  if (Opener()) {
    Opener()(page, nuclide);
    return;
  }
  win::MessageBox(parent ? parent->GetHandle() : nullptr, "The nuclear-data web pages cannot be opened from here.",
                  "Not available", win::MB_OK | win::MB_ICONINFORMATION);
}
