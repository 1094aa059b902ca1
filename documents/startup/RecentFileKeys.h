#pragma once
// The keys of the File menu's recent-files list in the program INI file: section "MRU" holds
// "Count" and the entries "MRU0", "MRU1", ... (entry 0 the most recent), at most
// kRecentFilesMostEntries of them.

#include <string>

inline constexpr int kRecentFilesMostEntries = 10;
inline constexpr const char* kRecentFilesSection = "MRU";
inline constexpr const char* kRecentFilesCountKey = "Count";

inline std::string RecentFileKey(int index) { return "MRU" + std::to_string(index); }
