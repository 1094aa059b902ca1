#pragma once
// The profile files of the wedge editors in the file-name table: the current curved-profile
// file (slot 15) and custom-shape file (slot 16), "no attached file!" when none, and the flags
// that the main window's open and save commands of these files set when the user chose a file
// (cleared before the file dialog, set only on OK). The dialogs that send a command read the
// flag and the slot after the command returns.

inline constexpr const char* kNoAttachedFile = "no attached file!";

extern bool CurvedProfileFileChosen;
extern bool CustomShapeFileChosen;

// Both flags cleared (tests).
void ResetProfileFileChoice();
