#pragma once
// TMyRecentFiles: the recent-files items of the File menu, numbered "&1 name" ... just above
// "E&xit\tAlt+F4", with one separator of their own between them and Exit. The menu is rebuilt
// each time the File menu opens (the Exit item's enabler), so AddFile shows at the next
// opening. Menu actions carry their command id as QAction::data().

#include <QPointer>
#include <filesystem>
#include <functional>
#include <string>

#include "documents/commands/RecentFileList.h"

class QAction;
class QMenu;

inline constexpr int kExitCommand = 24310;

class TMyRecentFiles {
 public:
  explicit TMyRecentFiles(int capacity = kRecentFilesMostEntries) : list_(capacity) {}
  virtual ~TMyRecentFiles() = default;

  void BindProfile(const std::filesystem::path& iniFile) { list_.BindProfile(iniFile); }
  RecentFileList& List() { return list_; }
  void AddFile(const std::string& name) { list_.AddFile(name); }
  std::string GetRecentName(int commandId) const { return list_.GetRecentName(commandId); }

  // The Exit item's enabler: the recent items of its menu removed and inserted afresh.
  void EnableExitAndRefresh(QMenu& menu);
  void RemoveRecentItems(QMenu& menu);
  void InsertRecentItems(QMenu& menu);
  // A recent item chosen: passes its command id to the handler (the application's
  // "MRUFILEMESSAGE").
  void OnRecentFileCommand(int commandId);
  void SetRecentFileHandler(std::function<void(int commandId)> handler) {
    handler_ = std::move(handler);
  }

 private:
  static QAction* FindCommand(QMenu& menu, int commandId);

  RecentFileList list_;
  QPointer<QMenu> menu_;           // the menu that holds our separator
  QPointer<QAction> separator_;
  std::function<void(int)> handler_;
};
