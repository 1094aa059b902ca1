#pragma once
// The one place where the application installs every hook the lower layers offer (the openers
// of its windows, the runners of its dialogs, its services and the block dialogs the editors
// open one another by). A hook left at its fallback shows in HooksLeftAtFallback
// (platform/win/Hook.h); the application's test lists none after the start.

class TMainWindow;

// Every hook that needs no main window, at the construction of the application; the hooks of
// the core (transport services, nuclide table codes, the target of the block line) are
// installed by its start-up stages (documents/startup/StartupStages.h).
void InstallProgramHooks();
// The hooks that refer to the application object, back at their fallbacks (its destruction).
void UninstallProgramHooks();

// The hooks that deliver to the main window: its command entry, the set-up readers'
// notifications, the progress gauges of long calculations and their pauses.
void InstallMainWindowHooks(TMainWindow& mainWindow);
void UninstallMainWindowHooks();
