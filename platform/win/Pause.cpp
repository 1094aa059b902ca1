#include "platform/win/Pause.h"

#include <utility>

#include "platform/win/EscapeKey.h"
#include "platform/win/Hook.h"

namespace win {
namespace {

Hook<Pauser> pauseHook("pause", [](unsigned) {});

}  // namespace

void Pause(unsigned milliseconds) {
  // An Esc pressed while the calculation waits is heard by its next poll.
  if (pauseHook.IsInstalled()) ListenForEscapeKeyDuring([milliseconds] { pauseHook(milliseconds); });
}

Pauser SetPauser(Pauser pauser) { return pauseHook.Install(std::move(pauser)); }

}  // namespace win
