#pragma once
// Flags by which the line dialogs and the windows around them keep out of each other's way.

// Set while a line dialog (spectrometer design, fast optics editing) is open: the set-up panel
// then sends no refresh of its own when it is redrawn.
extern bool LineEditorOpen;
// Once set, the block list of the set-up panel scrolls back to its top at each later change of
// its size.
extern bool SetupListScrollReset;
// Set while the transmission statistics dialog is open: the charge-states dialog then sends no
// refresh when it closes.
extern bool StatisticsDialogOpen;

// All three cleared (tests, and the shell's reset).
void ResetLineEditorFlags();
