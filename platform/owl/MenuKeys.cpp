#include "platform/owl/MenuKeys.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "platform/owl/Menu.h"

bool SetMenuItemKeys(const TMenu& menu, int id, const std::vector<std::string>& keys) {
  QAction* item = menu.FindItem(id);
  if (!item) return false;
  QList<QKeySequence> sequences;
  for (const std::string& key : keys)
    sequences.append(QKeySequence(QString::fromStdString(key), QKeySequence::PortableText));
  item->setShortcuts(sequences);
  return true;
}

std::vector<QAction*> KeyedMenuItems(const QWidget& menu) {
  std::vector<QAction*> items;
  for (QAction* item : menu.actions()) {
    if (const QMenu* popup = item->menu()) {
      const std::vector<QAction*> inner = KeyedMenuItems(*popup);
      items.insert(items.end(), inner.begin(), inner.end());
    } else if (!item->shortcuts().isEmpty()) {
      items.push_back(item);
    }
  }
  return items;
}
