// The recent-files list of the File menu (section "MRU" of the user's program INI file), bound,
// listed and given a new entry as the application does.

#include "documents/commands/RecentFileList.h"
#include "fuzz/support/FuzzDriver.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "mru.ini";
  RecentFileList list(kRecentFilesMostEntries);
  list.BindProfile(file);
  for (const char* name : {"/home/user/Documents/ORSO/files/a.zad", "/tmp/b.zad", "c.zad"}) list.AddFile(name);
}

void Read(const std::filesystem::path& file) {
  RecentFileList list(kRecentFilesMostEntries);
  list.BindProfile(file);
  list.MenuItems();
  list.GetRecentName(kRecentFileFirstCommand + 2);
  list.AddFile("/tmp/new.zad");
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"zidova.ini", nullptr, WriteSeeds, Read};
