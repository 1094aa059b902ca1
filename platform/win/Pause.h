#pragma once
// A short wait of a long calculation on the user-interface thread (the window stays alive: the
// GUI installs a pauser that keeps handling events meanwhile). Headless it returns at once.

#include <functional>

namespace win {

using Pauser = std::function<void(unsigned milliseconds)>;

// Waits about the given time; returns at once without an installed pauser.
void Pause(unsigned milliseconds);

// Installs a pauser (an empty one restores the default); returns the previous one.
Pauser SetPauser(Pauser pauser);

}  // namespace win
