#pragma once
// The progress of the calculation core (win::Progress) shown in progress windows (TMyGauge) of
// the main window: each calculation that starts opens one, nested ones beside the first.

class TWindow;

// Installs the progress windows with the owner; Uninstall goes back to no display.
void InstallGaugeProgress(TWindow* owner);
void UninstallGaugeProgress();
