#include "platform/win/StatusText.h"

#include <utility>

#include "platform/win/Hook.h"

namespace {

// Without a status bar a text goes nowhere.
Hook<StatusTextShower> statusTextHook("status text", [](const std::string&) {});

}  // namespace

StatusTextShower SetStatusTextShower(StatusTextShower shower) { return statusTextHook.Install(std::move(shower)); }

void ShowStatusText(const std::string& text) { statusTextHook(text); }
