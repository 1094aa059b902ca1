/*
 * Hands an address to the desktop's opener; an empty address or a failed start is told in a
 * message box, owned by the given window if there is one.
 */
#include "platform/owl/LinkOpening.h"

#include "platform/owl/Window.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Shell.h"

void OpenUserLink(TWindow* owner, const std::string& address, const std::string& notSetText) {
  const win::HWND handle = owner ? owner->GetHandle() : nullptr;
  if (address.empty())
    win::MessageBox(handle, notSetText, "Not set up", win::MB_OK | win::MB_ICONINFORMATION);
  else if (!win::OpenDocument(address))
    win::MessageBox(handle, "No program could be started to open\n" + address, "Error!", win::MB_OK | win::MB_ICONERROR);
}
