/*
 * Passes a request for a nuclide page to the opener held in webPageHook, the state both functions
 * share; while that opener is empty, the user gets a message instead.
 */
#include "dialogs/nuclides/decay/NuclideWebPages.h"

#include "platform/owl/ApplicationOnly.h"
#include "platform/win/Hook.h"

namespace {

Hook<NuclideWebPageOpener> webPageHook("nuclear-data web pages");

}  // namespace

NuclideWebPageOpener SetNuclideWebPageOpener(NuclideWebPageOpener opener) {
  return webPageHook.Install(std::move(opener));
}

void OpenNuclideWebPage(TWindow* parent, NuclideWebPage page, const Celement& nuclide) {
  if (const NuclideWebPageOpener& opener = webPageHook.Get())
    opener(page, nuclide);
  else
    TellOpensOnlyInApplication(parent, "Nuclear-data web page");
}
