#pragma once
// The recent-files list of the File menu, kept in section "MRU" of the user's program INI
// file: "Count" entries "MRU0", "MRU1", ... (entry 0 the most recent). An empty value, a
// missing key and "Default" mark a free entry. Every change is written to the file at once.
// A file is listed by its absolute path, normalised (ListedName), so that an entry opens the same
// file whichever folder the program was started from, and one file is one entry however it was
// named ("plan.zad", "./../A/plan.zad"). Paths are compared exactly: on this system names that
// differ in letter case are different files. An entry names exactly the file that was added, or
// it is not listed: names the settings file would give back otherwise (a line break, blanks at
// an end, longer than a path can be) are left out, and so is an entry read longer than that; no
// name is listed twice.

#include <filesystem>
#include <string>
#include <vector>

#include "documents/startup/RecentFileKeys.h"

namespace win {
class Profile;
}

inline constexpr int kRecentFileFirstCommand = 31990;  // + entry index, 0 to 9
// The longest name listed [characters]: the longest path the system opens (PATH_MAX - 1).
inline constexpr std::size_t kRecentNameLongest = 4095;

class RecentFileList {
 public:
  // The capacity is limited to 10.
  explicit RecentFileList(int capacity);

  // Binds the list to an INI file and writes "Count" with the capacity; entries beyond it go.
  void BindProfile(const std::filesystem::path& iniFile);
  bool IsBound() const { return !iniFile_.empty(); }
  const std::filesystem::path& IniFile() const { return iniFile_; }

  // "Count" (the capacity when missing), limited to 0 .. 10.
  int GetCapacity() const;
  // The file's listed name moves to (or enters at) the front, all in one writing of the file,
  // and any copy of it further down goes; false when the file could not be written (it is then
  // unchanged). A name that would not read back as it is (IsListableName) is not listed: the
  // list stays as it was.
  bool AddFile(const std::string& file);
  // The name under which a file is listed: its absolute path with the folder as the system finds
  // it (links and ".." resolved, as far as the folders exist), the file's own name unchanged.
  static std::string ListedName(const std::string& file);
  // Whether the name reads back from the settings file exactly: one line, no blank or tab at its
  // ends, at most kRecentNameLongest characters, not the free-entry mark "Default".
  static bool IsListableName(const std::string& name);
  // The first entry holding exactly the file's listed name, or -1.
  int IndexOf(const std::string& name) const;
  bool Contains(const std::string& name) const { return IndexOf(name) >= 0; }
  // The name of a menu command (31990 + index); empty outside 0 .. Count-1.
  std::string GetRecentName(int commandId) const;
  // The entry of an index, empty when free or not listable.
  std::string Entry(int index) const;
  // The menu items: "&1 name" ... with their command ids, free entries and later copies of an
  // entry left out.
  struct MenuItem {
    int commandId;
    std::string text;
  };
  std::vector<MenuItem> MenuItems() const;

 private:
  int CapacityIn(const win::Profile& profile) const;
  static std::string EntryIn(const win::Profile& profile, int index);

  int capacity_;
  std::filesystem::path iniFile_;
};
