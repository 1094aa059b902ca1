#pragma once
// The recent-files list of the File menu, kept in section "MRU" of the user's program INI
// file: "Count" entries "MRU0", "MRU1", ... (entry 0 the most recent). An empty value, a
// missing key and "Default" mark a free entry. Every change is written to the file at once.
// Paths are compared exactly: on this system names that differ in letter case are different
// files.

#include <filesystem>
#include <string>
#include <vector>

namespace win {
class Profile;
}

inline constexpr int kRecentFilesMostEntries = 10;
inline constexpr int kRecentFileFirstCommand = 31990;  // + entry index, 0 to 9
inline constexpr const char* kRecentFilesSection = "MRU";
// Stored names are read with at most this many characters.
inline constexpr std::size_t kRecentNameCapacity = 255;

class RecentFileList {
 public:
  // The capacity is limited to 10.
  explicit RecentFileList(int capacity);

  // Binds the list to an INI file and writes "Count" with the capacity.
  void BindProfile(const std::filesystem::path& iniFile);
  bool IsBound() const { return !iniFile_.empty(); }
  const std::filesystem::path& IniFile() const { return iniFile_; }

  // "Count" (the capacity when missing), limited to 0 .. 10.
  int GetCapacity() const;
  // The entry moves to (or enters at) the front, all in one writing of the file; false when the
  // file could not be written (it is then unchanged). A name that the settings file cannot hold
  // (one with a line break, win::IsStorableEntry) is not listed: the list stays as it was.
  bool AddFile(const std::string& name);
  // The first entry holding exactly the name, or -1.
  int IndexOf(const std::string& name) const;
  bool Contains(const std::string& name) const { return IndexOf(name) >= 0; }
  // The name of a menu command (31990 + index); empty outside 0 .. Count-1.
  std::string GetRecentName(int commandId) const;
  // The entry of an index, empty when free.
  std::string Entry(int index) const;
  // The menu items: "&1 name" ... with their command ids, free entries left out.
  struct MenuItem {
    int commandId;
    std::string text;
  };
  std::vector<MenuItem> MenuItems() const;

 private:
  static std::string KeyOf(int index);
  int CapacityIn(const win::Profile& profile) const;
  static std::string EntryIn(const win::Profile& profile, int index);

  int capacity_;
  std::filesystem::path iniFile_;
};
