#include "platform/win/Pause.h"

#include <utility>

namespace win {
namespace {
Pauser& InstalledPauser() {
  static Pauser pauser;
  return pauser;
}
}  // namespace

void Pause(unsigned milliseconds) {
  if (InstalledPauser()) InstalledPauser()(milliseconds);
}

Pauser SetPauser(Pauser pauser) { return std::exchange(InstalledPauser(), std::move(pauser)); }

}  // namespace win
