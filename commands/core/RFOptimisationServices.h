#pragma once
// The RF separator's intensity-and-purity scan (separator/RFOptimisation.h) on the program's
// own line and result list: every service that needs no window.

#include "separator/RFOptimisation.h"

// Retuning from the preceding dispersive block, the pause, the setting fragment's rate and the
// running sum of the result list, the Esc check, the clock, the user's rate threshold and the
// setting fragment's Z and N. The caller adds the window's services (set-up notifications,
// area and beam calculations, progress, the message on a vanished block).
RFOptimisationServices DefaultRFOptimisationServices();
