#pragma once
// The log file of an optimisation run (RF optimisation, target-wedge grid), chosen in the open
// dialog from the optimisation log folder and kept in its file-name slot relative to that folder.

#include "platform/win/FileChoice.h"

class TWindow;

// true when the user chose a file; data keeps the dialog's state between openings.
bool ChooseOptimisationLogFile(TWindow* parent, win::FileDialogData& data, int logSlot);
// The same for a log file kept relative to the folder of another file-name slot.
bool ChooseLogFileInFolder(TWindow* parent, win::FileDialogData& data, int logSlot, int folderSlot);
