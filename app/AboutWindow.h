#pragma once
// The About window: the program's name and picture, its version and revision. At start-up it
// stands beside the main window while the start-up goes on and closes itself after a few
// seconds or on a click; from the Help menu it stays until the user closes it. One at a time;
// the main window closes it at the latest when it ends.

#include <string>

inline constexpr int kAboutFromMenu = 0;
inline constexpr int kAboutAtStartup = 1;

void ShowAboutWindow(const std::string& version, const std::string& revision, int mode);
// Puts the open window in front again (of the frame shown after it).
void RaiseAboutWindow();
void CloseAboutWindow();
bool IsAboutWindowOpen();
// The texts the open window shows (empty when none is open).
std::string AboutWindowVersion();
std::string AboutWindowRevision();
