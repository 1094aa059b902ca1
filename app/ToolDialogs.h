#pragma once
// The tool dialogs of the menus (calculators and utilities of other libraries): each command
// opens its dialog modeless, with the main window as parent, so that several stand beside the
// main window at once. The libraries that build a tool register its maker here (at start of
// the application, InstallToolDialogMakers); a command without a maker tells the user that the
// tool is not available yet.
//
// The physical calculator (kCmPhysicalCalculator) has no parent window and is open at most once:
// its command brings the open one forward.

#include <functional>

class TDialog;
class TWindow;

// Makes the dialog of a tool for its parent (null for the physical calculator); the opener
// creates and shows it.
using ToolDialogMaker = std::function<TDialog*(TWindow* parent)>;

// Sets (or, with an empty maker, removes) the maker of a tool command.
void SetToolDialogMaker(int commandId, ToolDialogMaker maker);
// The maker of a command, or null.
const ToolDialogMaker* FindToolDialogMaker(int commandId);
// Removes every maker (tests).
void ClearToolDialogMakers();

// The commands that open tool dialogs, in menu order (the physical calculator among them).
const int* ToolDialogCommands(int& count);

// Registers the makers of the tools built so far.
void InstallToolDialogMakers();
