#pragma once
// The excitation function file (".exfunc"): the production cross section of the catcher's
// reaction product against the projectile energy, one data row "E CS" a line (E [MeV/u],
// CS [mb]) separated by blanks, tabs, commas or brackets, optionally followed by a comment.
// Lines beginning with "!" or ";" are comments, empty lines are passed over. Two rows or more
// are needed, every number read whole (win::ReadNumberRow), every energy above 0 and every cross
// section not below 0.

#include <string>

#include "platform/win/MessageBox.h"
#include "platform/win/RefusedValues.h"

class distribution2;

// Codes of the excitation file readers.
inline constexpr int kExcitationOpenError = -1;
inline constexpr int kExcitationReadError = -2;   // fewer than two rows before a final line break
inline constexpr int kExcitationWrongData = -3;
inline constexpr int kExcitationWrongRows = -4;   // fewer than two rows
inline constexpr int kExcitationFillOffset = -200;  // the filling pass failed: its code - 200

// One pass over the file: mode 0 counts the data rows, mode 1 also stores row i as point i of
// the function (when given and it has that point). The number of rows, or -1 (no file), -3 (a
// wrong row: a single column, a field that is no whole number, a value beyond its range) or -2
// (the end of the file after a line break with fewer than two rows). A last
// line without line break ends the pass with the rows counted so far. Every wrong row is added
// to wrongRows (when given) with its line.
int ReadExcitationFilePass(distribution2* function, int mode, const std::string& path,
                           win::RefusedValues* wrongRows = nullptr);

// The message of a code of the readers.
std::string ExcitationFileErrorText(int code);

// Tells why the file was not read, under the caption: the wrong rows with their lines when the
// read found any (they are then forgotten), else the code's text.
void ShowExcitationFileFailure(win::HWND owner, int code, const std::string& caption, win::RefusedValues& wrongRows);
