#pragma once
// The one gate of every command that replaces the document or remakes its line (File > Open, a
// recent file of the File menu, Append blocks, Configuration > Load, the reversed and the
// imported line, Spectrometer Design) and of the exit, which closes the document: work under way
// on the line as it is refuses them, each in its own words. The menus grey those commands
// meanwhile.

#include <string>

// The commands of the menus and the tool bar that replace the document or remake its line (its
// blocks leave or come anew).
bool ReplacesTheLine(int commandId);

// Why the document may not be replaced or closed now, in the words the user is told; empty when
// it may. A calculation under way, the Monte Carlo dialog (its run, running or paused, traces the
// line's blocks; its windows would close with it) and the RF separator optimisation refuse.
std::string DocumentReplacementRefusal();

// The same refusal for an end asked from outside the program (a signal, the end of the desktop
// session): that end waits only for a calculation under way, which it stops, and goes past the
// rest (the Monte Carlo dialog and its windows close with the program).
std::string ProgramEndRefusal();
