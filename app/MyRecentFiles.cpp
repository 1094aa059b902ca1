#include "app/MyRecentFiles.h"

#include <QAction>
#include <QMenu>

QAction* TMyRecentFiles::FindCommand(QMenu& menu, int commandId) {
  const QList<QAction*> actions = menu.actions();
  for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
    if (!(*it)->isSeparator() && (*it)->data().isValid() && (*it)->data().toInt() == commandId) {
      return *it;
    }
  }
  return nullptr;
}

void TMyRecentFiles::RemoveRecentItems(QMenu& menu) {
  if (menu_ == &menu && separator_) {
    menu.removeAction(separator_);
    delete separator_;
  }
  if (menu_ == &menu) menu_ = nullptr;
  for (int id = kRecentFileFirstCommand; id < kRecentFileFirstCommand + kRecentFilesMostEntries;
       ++id) {
    if (QAction* item = FindCommand(menu, id)) {
      menu.removeAction(item);
      delete item;
    }
  }
}

void TMyRecentFiles::InsertRecentItems(QMenu& menu) {
  QAction* exitItem = FindCommand(menu, kExitCommand);
  int inserted = 0;
  for (const RecentFileList::MenuItem& item : list_.MenuItems()) {
    auto* action = new QAction(QString::fromStdString(item.text), &menu);
    action->setData(item.commandId);
    const int commandId = item.commandId;
    QObject::connect(action, &QAction::triggered, [this, commandId] { OnRecentFileCommand(commandId); });
    menu.insertAction(exitItem, action);
    ++inserted;
  }
  if (inserted > 0 && !separator_) {
    separator_ = new QAction(&menu);
    separator_->setSeparator(true);
    menu.insertAction(exitItem, separator_);
    menu_ = &menu;
  }
}

void TMyRecentFiles::EnableExitAndRefresh(QMenu& menu) {
  if (QAction* exitItem = FindCommand(menu, kExitCommand)) exitItem->setEnabled(true);
  RemoveRecentItems(menu);
  InsertRecentItems(menu);
}

void TMyRecentFiles::OnRecentFileCommand(int commandId) {
  if (handler_) handler_(commandId);
}
