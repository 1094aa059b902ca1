#include "platform/owl/ApplicationOnly.h"

#include "platform/owl/Window.h"
#include "platform/win/MessageBox.h"

void TellOpensOnlyInApplication(TWindow* parent, const std::string& what) {
  win::MessageBox(parent ? parent->GetHandle() : nullptr, "\"" + what + "\" opens only in the application.",
                  "Information", win::MB_OK | win::MB_ICONINFORMATION);
}
