#pragma once
// The main window's commands that ask the user for the name of a wedge profile file: each runs
// an open or save file dialog, stores the chosen name in the file-name table slot of its kind
// and sets its chosen flag (documents/startup/ProfileFileChoice.h).

inline constexpr int kCmCurvedProfileOpenName = 19025;
inline constexpr int kCmCurvedProfileSaveName = 19026;
inline constexpr int kCmCustomProfileOpenName = 19037;
inline constexpr int kCmCustomProfileSaveName = 19038;
