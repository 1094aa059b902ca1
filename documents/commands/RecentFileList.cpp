#include "documents/commands/RecentFileList.h"

#include <algorithm>

#include "platform/win/Profile.h"

namespace {

constexpr const char* kCountKey = "Count";
constexpr const char* kFreeEntry = "Default";

}  // namespace

RecentFileList::RecentFileList(int capacity)
    : capacity_(std::min(capacity, kRecentFilesMostEntries)) {}

void RecentFileList::BindProfile(const std::filesystem::path& iniFile) {
  iniFile_ = iniFile;
  win::WritePrivateProfileString(kRecentFilesSection, kCountKey, std::to_string(capacity_),
                                 iniFile_);
}

int RecentFileList::GetCapacity() const {
  if (!IsBound()) return 0;
  const int count = win::GetPrivateProfileInt(kRecentFilesSection, kCountKey, capacity_, iniFile_);
  // A count edited by hand beyond the menu's ten command ids is clamped.
  return std::clamp(count, 0, kRecentFilesMostEntries);
}

std::string RecentFileList::KeyOf(int index) { return "MRU" + std::to_string(index); }

std::string RecentFileList::Entry(int index) const {
  if (!IsBound()) return {};
  std::string value = win::GetPrivateProfileString(kRecentFilesSection, KeyOf(index), "",
                                                   kRecentNameCapacity, iniFile_);
  return value == kFreeEntry ? std::string() : value;
}

bool RecentFileList::WriteEntry(int index, const std::string& value) {
  return win::WritePrivateProfileString(kRecentFilesSection, KeyOf(index), value, iniFile_);
}

int RecentFileList::IndexOf(const std::string& name) const {
  const int count = GetCapacity();
  for (int i = 0; i < count; ++i) {
    if (!name.empty() && Entry(i) == name) return i;
  }
  return -1;
}

bool RecentFileList::RemoveEntryAt(int index) {
  const int count = GetCapacity();
  if (index < 0 || index >= count) return true;
  bool written = true;
  for (int k = index; k + 1 < count; ++k) written = WriteEntry(k, Entry(k + 1)) && written;
  return WriteEntry(count - 1, "") && written;
}

bool RecentFileList::PushFront(const std::string& name) {
  bool written = true;
  for (int k = GetCapacity() - 1; k >= 0; --k) written = WriteEntry(k + 1, Entry(k)) && written;
  return WriteEntry(0, name) && written;
}

bool RecentFileList::AddFile(const std::string& name) {
  if (!IsBound() || name.empty()) return false;
  const bool removed = RemoveEntryAt(IndexOf(name));
  return PushFront(name) && removed;
}

std::string RecentFileList::GetRecentName(int commandId) const {
  const int index = commandId - kRecentFileFirstCommand;
  if (index < 0 || index >= GetCapacity()) return {};
  return Entry(index);
}

std::vector<RecentFileList::MenuItem> RecentFileList::MenuItems() const {
  std::vector<MenuItem> items;
  const int count = GetCapacity();
  for (int i = 0; i < count; ++i) {
    const std::string name = Entry(i);
    if (!name.empty()) {
      items.push_back({kRecentFileFirstCommand + i, "&" + std::to_string(i + 1) + " " + name});
    }
  }
  return items;
}
