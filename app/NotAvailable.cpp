#include "app/NotAvailable.h"

#include "app/CommandTable.h"
#include "platform/owl/Window.h"

void ShowNotAvailable(TWindow* owner, int commandId) {
  const std::string name = CommandHint(commandId);
  ShowNotAvailable(owner, name.empty() ? "Command " + std::to_string(commandId) : name);
}

void ShowNotAvailable(TWindow* owner, const std::string& name) {
  const std::string text = "\"" + name + "\"\n\nThis feature is not available in this version of ORSO++ yet.";
  const unsigned style = win::MB_OK | win::MB_ICONINFORMATION;
  if (owner)
    owner->MessageBox(text, kNotAvailableCaption, style);
  else
    win::MessageBox(nullptr, text, kNotAvailableCaption, style);
}
