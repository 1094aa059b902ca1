#include "app/MyRecentFiles.h"

#include <QMenu>

#include "app/CommandIds.h"

void TMyRecentFiles::AttachToFileMenu(const TMenu& fileMenu) {
  auto* popup = qobject_cast<QMenu*>(fileMenu.GetHandle());
  if (!popup) return;
  QObject::connect(popup, &QMenu::aboutToShow, popup, [this, popup] {
    TMenu menu(popup);
    RefreshMenu(menu);
  });
}

void TMyRecentFiles::RefreshMenu(TMenu& menu) {
  RemoveRecentItems(menu);
  InsertRecentItems(menu);
}

void TMyRecentFiles::RemoveRecentItems(TMenu& menu) {
  const int exitPosition = menu.FindPosition(kCmExit);
  // Our separator is the item just before Exit (GetMenuItemID gives 0 for a separator).
  if (separatorMenu_ == menu.GetHandle() && exitPosition > 0 && menu.GetMenuItemID(exitPosition - 1) == 0) {
    menu.DeleteMenu(exitPosition - 1, MF_BYPOSITION);
    separatorMenu_ = nullptr;
  }
  for (int id = kRecentFileFirstCommand; id < kRecentFileFirstCommand + kRecentFilesMostEntries; ++id)
    if (menu.FindPosition(id) >= 0) menu.DeleteMenu(id, MF_BYCOMMAND);
}

void TMyRecentFiles::InsertRecentItems(TMenu& menu) {
  const int exitPosition = menu.FindPosition(kCmExit);
  if (exitPosition < 0) return;
  int inserted = 0;
  for (const RecentFileList::MenuItem& item : list_.MenuItems()) {
    menu.InsertMenu(exitPosition + inserted, MF_BYPOSITION | MF_STRING, item.commandId, item.text);
    ++inserted;
  }
  if (inserted > 0 && !separatorMenu_) {
    menu.InsertMenu(exitPosition + inserted, MF_BYPOSITION | MF_SEPARATOR, 0, {});
    separatorMenu_ = menu.GetHandle();
  }
}
