#include "platform/win/Pause.h"

#include <utility>

#include "platform/win/Hook.h"

namespace win {
namespace {

Hook<Pauser> pauseHook("pause", [](unsigned) {});

}  // namespace

void Pause(unsigned milliseconds) { pauseHook(milliseconds); }

Pauser SetPauser(Pauser pauser) { return pauseHook.Install(std::move(pauser)); }

}  // namespace win
