#include "documents/commands/RecentFileList.h"

#include <algorithm>

#include "platform/win/Profile.h"
#include "platform/win/ProfileCache.h"

namespace {

constexpr const char* kFreeEntry = "Default";

}  // namespace

std::string RecentFileList::ListedName(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path path = fs::absolute(name, error);
  if (error) return name;
  // The folder as the system finds it (".." after a linked folder leads to the link's parent, not
  // to the folder the name shows); the file keeps its own name.
  fs::path folder = fs::weakly_canonical(path.parent_path(), error);
  if (error) folder = path.parent_path().lexically_normal();
  return (folder / path.filename()).string();
}

RecentFileList::RecentFileList(int capacity)
    : capacity_(std::min(capacity, kRecentFilesMostEntries)) {}

void RecentFileList::BindProfile(const std::filesystem::path& iniFile) {
  iniFile_ = iniFile;
  win::WritePrivateProfileString(kRecentFilesSection, kRecentFilesCountKey, std::to_string(capacity_),
                                 iniFile_);
  // The count and the entries agree: an entry beyond the count, which no menu shows (an earlier
  // version kept the one that fell off there), goes.
  for (int i = capacity_; i <= kRecentFilesMostEntries; ++i) {
    if (win::ProfileAsItStands(iniFile_).HasKey(kRecentFilesSection, RecentFileKey(i)))
      win::WritePrivateProfileString(kRecentFilesSection, RecentFileKey(i), std::nullopt, iniFile_);
  }
}

int RecentFileList::CapacityIn(const win::Profile& profile) const {
  const int count = profile.GetInt(kRecentFilesSection, kRecentFilesCountKey, capacity_);
  // A count edited by hand beyond the menu's ten command ids is clamped.
  return std::clamp(count, 0, kRecentFilesMostEntries);
}

bool RecentFileList::IsListableName(const std::string& name) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  return !name.empty() && name.size() <= kRecentNameLongest && name != kFreeEntry && !isBlank(name.front()) &&
         !isBlank(name.back()) && win::IsStorableEntry(kRecentFilesSection, RecentFileKey(0), name);
}

std::string RecentFileList::EntryIn(const win::Profile& profile, int index) {
  // Read whole, one character beyond the longest name: a longer entry, as cut, would name
  // another file.
  std::string value = profile.GetString(kRecentFilesSection, RecentFileKey(index), "", kRecentNameLongest + 2);
  return IsListableName(value) ? value : std::string();
}

int RecentFileList::GetCapacity() const {
  return IsBound() ? CapacityIn(win::ProfileAsItStands(iniFile_)) : 0;
}

std::string RecentFileList::Entry(int index) const {
  return IsBound() ? EntryIn(win::ProfileAsItStands(iniFile_), index) : std::string();
}

int RecentFileList::IndexOf(const std::string& name) const {
  if (!IsBound() || name.empty()) return -1;
  const std::string listed = ListedName(name);
  const win::Profile& profile = win::ProfileAsItStands(iniFile_);
  const int count = CapacityIn(profile);
  for (int i = 0; i < count; ++i) {
    if (EntryIn(profile, i) == listed) return i;
  }
  return -1;
}

bool RecentFileList::AddFile(const std::string& file) {
  if (!IsBound() || file.empty()) return false;
  const std::string name = ListedName(file);
  // A name the settings file would not give back as it is stays out of the list.
  if (!IsListableName(name)) return true;
  // One reading and one writing of the file, whatever its size.
  win::Profile profile(iniFile_);
  const int count = CapacityIn(profile);
  std::vector<std::string> entries;
  for (int i = 0; i < count; ++i) entries.push_back(EntryIn(profile, i));
  // Every copy of the name goes (a list written by hand may hold several); the list keeps its
  // length.
  const auto copies = std::remove(entries.begin(), entries.end(), name);
  std::fill(copies, entries.end(), std::string());
  // The entries move one place on: the last one falls off, so that the file holds as many
  // entries as its count says.
  entries.insert(entries.begin(), name);
  entries.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < static_cast<int>(entries.size()); ++i)
    profile.SetString(kRecentFilesSection, RecentFileKey(i), entries[i]);
  return profile.Save();
}

std::string RecentFileList::GetRecentName(int commandId) const {
  const int index = commandId - kRecentFileFirstCommand;
  if (index < 0 || index >= GetCapacity()) return {};
  return Entry(index);
}

std::vector<RecentFileList::MenuItem> RecentFileList::MenuItems() const {
  std::vector<MenuItem> items;
  if (!IsBound()) return items;
  const win::Profile& profile = win::ProfileAsItStands(iniFile_);
  const int count = CapacityIn(profile);
  std::vector<std::string> listed;
  for (int i = 0; i < count; ++i) {
    const std::string name = EntryIn(profile, i);
    if (name.empty() || std::find(listed.begin(), listed.end(), name) != listed.end()) continue;
    listed.push_back(name);
    items.push_back({kRecentFileFirstCommand + i, "&" + std::to_string(i + 1) + " " + name});
  }
  return items;
}
