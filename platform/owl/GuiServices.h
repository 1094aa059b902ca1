#pragma once
// Backs the core's user services (message box, Esc poll, sounds) with Qt and the desktop
// while the GUI runs.

void InstallGuiServices();
void UninstallGuiServices();

// The message boxes standing now close, innermost first, each answered as its Esc answers it
// (win::EscapeAnswerOfStyle): an end asked from outside waits for no person (NobodyAnswers.h).
void CloseStandingMessageBoxes();
