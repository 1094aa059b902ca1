#include "platform/win/Pause.h"

#include <utility>

#include "platform/win/EscapeKey.h"

namespace win {
namespace {
Pauser& InstalledPauser() {
  static Pauser pauser;
  return pauser;
}
}  // namespace

void Pause(unsigned milliseconds) {
  // An Esc pressed while the calculation waits is heard by its next poll.
  if (InstalledPauser()) ListenForEscapeKeyDuring([milliseconds] { InstalledPauser()(milliseconds); });
}

Pauser SetPauser(Pauser pauser) { return std::exchange(InstalledPauser(), std::move(pauser)); }

}  // namespace win
