#include "platform/win/Hook.h"

namespace {

// Filled while the program is loaded, before main; read afterwards.
std::vector<const HookSlot*>& Registry() {
  static std::vector<const HookSlot*> hooks;
  return hooks;
}

}  // namespace

HookSlot::HookSlot(std::string name) : name_(std::move(name)) { Registry().push_back(this); }

const std::vector<const HookSlot*>& ProgramHooks() { return Registry(); }

std::vector<std::string> HooksLeftAtFallback() {
  std::vector<std::string> names;
  for (const HookSlot* hook : Registry())
    if (!hook->IsInstalled()) names.push_back(hook->Name());
  return names;
}
