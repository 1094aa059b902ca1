#pragma once
// The window that the rate calculation opens after a walk over charge-state combinations while
// the charge-state debugging preference is on (once per switching-on).

// Installs the window as the calculation's statistics view; UninstallChargeStateStatistics
// takes it away again.
void InstallChargeStateStatistics();
void UninstallChargeStateStatistics();
