#pragma once
// TMyRecentFiles: the recent-files items of the File menu, numbered "&1 name" ... just above
// "E&xit\tAlt+F4", with one separator of their own between them and Exit. The items are
// rebuilt each time the File menu opens, so AddFile shows at the next opening. An item carries
// the command id 31990 + entry index and goes, like every menu item, to the main window, which
// opens the entry's document. The application is one (its second base).

#include <QPointer>
#include <filesystem>
#include <string>

#include "documents/commands/RecentFileList.h"
#include "platform/owl/Menu.h"

class TMyRecentFiles {
 public:
  explicit TMyRecentFiles(int capacity = kRecentFilesMostEntries) : list_(capacity) {}
  virtual ~TMyRecentFiles() = default;

  // Binds the list to the user's program INI file (section "MRU").
  void BindProfile(const std::filesystem::path& iniFile) { list_.BindProfile(iniFile); }
  RecentFileList& List() { return list_; }
  // False when the program INI file could not be written.
  bool AddFile(const std::string& name) { return list_.AddFile(name); }
  std::string GetRecentName(int commandId) const { return list_.GetRecentName(commandId); }

  // Rebuilds the recent items of the File menu whenever it opens (before its items are
  // enabled).
  void AttachToFileMenu(const TMenu& fileMenu);
  // The old items removed and the current ones inserted above Exit.
  void RefreshMenu(TMenu& menu);
  void RemoveRecentItems(TMenu& menu);
  void InsertRecentItems(TMenu& menu);

 private:
  RecentFileList list_;
  QPointer<QWidget> separatorMenu_;  // the menu that holds our separator, if any
};
