#include "platform/owl/Menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/owl/Application.h"
#include "platform/owl/CommandEnabler.h"
#include "platform/owl/Frame.h"
#include "platform/owl/Module.h"

namespace {

constexpr const char* kCommandIdProperty = "owlCommandId";

PopupMenuTracker& Tracker() {
  static PopupMenuTracker tracker;
  return tracker;
}

QString QtText(const std::string& text) { return QString::fromStdString(text); }

// A chosen item goes to the frame its menu belongs to.
void DispatchFromItem(const QAction& item) {
  const int id = CommandIdOf(item);
  if (id == 0) return;
  for (QWidget* widget = qobject_cast<QWidget*>(item.parent()); widget; widget = widget->parentWidget()) {
    if (TFrameWindow* frame = FrameOfWidget(widget)) {
      DispatchUserCommand(*frame, id);
      return;
    }
  }
}

}  // namespace

int CommandIdOf(const QAction& item) { return item.property(kCommandIdProperty).toInt(); }

PopupMenuTracker SetPopupMenuTracker(PopupMenuTracker tracker) {
  return std::exchange(Tracker(), std::move(tracker));
}

TActionEnabler::TActionEnabler(QAction& action, int id) : TCommandEnabler(id), action_(action) {}

TActionEnabler::~TActionEnabler() { action_.setEnabled(!GetHandled() || IsEnabled()); }

void TActionEnabler::SetCheck(int state) {
  action_.setCheckable(true);
  action_.setChecked(state == kCommandChecked);
}

TMenu::TMenu(QWidget* menu) : menu_(menu) {}

std::string TMenu::GetTitle() const {
  const auto* popup = qobject_cast<const QMenu*>(menu_.data());
  return popup ? popup->title().toStdString() : std::string();
}

int TMenu::GetMenuItemCount() const { return IsValid() ? static_cast<int>(menu_->actions().size()) : 0; }

int TMenu::GetMenuItemID(int position) const {
  const QAction* item = ItemAt(position, MF_BYPOSITION);
  if (!item || item->isSeparator()) return 0;
  return item->menu() ? -1 : CommandIdOf(*item);
}

TMenu TMenu::GetSubMenu(int position) const {
  const QAction* item = ItemAt(position, MF_BYPOSITION);
  return TMenu(item ? item->menu() : nullptr);
}

std::string TMenu::GetMenuString(int item, unsigned flags) const {
  const QAction* action = ItemAt(item, flags);
  return action ? action->text().toStdString() : std::string();
}

int TMenu::GetMenuState(int item, unsigned flags) const {
  const QAction* action = ItemAt(item, flags);
  if (!action) return -1;
  return (action->isEnabled() ? 0 : MF_GRAYED) | (action->isChecked() ? MF_CHECKED : 0);
}

int TMenu::FindPosition(int id) const {
  if (!IsValid()) return -1;
  const QList<QAction*> items = menu_->actions();
  for (int k = 0; k < items.size(); ++k)
    if (!items[k]->menu() && CommandIdOf(*items[k]) == id) return k;
  return -1;
}

QAction* TMenu::FindItem(int id) const {
  if (!IsValid() || id == 0) return nullptr;
  for (QAction* item : menu_->actions()) {
    if (QMenu* popup = item->menu()) {
      if (QAction* found = TMenu(popup).FindItem(id)) return found;
    } else if (CommandIdOf(*item) == id) {
      return item;
    }
  }
  return nullptr;
}

QAction* TMenu::ItemAt(int item, unsigned flags) const {
  if (!IsValid()) return nullptr;
  if (flags & MF_BYPOSITION) {
    const QList<QAction*> items = menu_->actions();
    return item >= 0 && item < items.size() ? items[item] : nullptr;
  }
  return FindItem(item);
}

QAction* NewCommandItem(QWidget* owner, int id, const std::string& text) {
  auto* item = new QAction(QtText(text), owner);
  item->setProperty(kCommandIdProperty, id);
  const std::string hint = TModule::LoadString(id);
  if (!hint.empty()) item->setStatusTip(QtText(hint));
  QObject::connect(item, &QAction::triggered, item, [item] { DispatchFromItem(*item); });
  return item;
}

bool TMenu::AppendMenu(unsigned flags, int id, const std::string& text) {
  if (!IsValid()) return false;
  if (flags & MF_SEPARATOR) {
    auto* separator = new QAction(menu_.data());
    separator->setSeparator(true);
    menu_->addAction(separator);
    return true;
  }
  QAction* item = NewCommandItem(menu_.data(), id, text);
  item->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
  if (flags & MF_CHECKED) {
    item->setCheckable(true);
    item->setChecked(true);
  }
  menu_->addAction(item);
  return true;
}

TMenu TMenu::AppendPopup(const std::string& text) {
  if (!IsValid()) return TMenu();
  auto* popup = new QMenu(QtText(text), menu_.data());
  menu_->addAction(popup->menuAction());
  return TMenu(popup);
}

bool TMenu::InsertMenu(int item, unsigned flags, int id, const std::string& text) {
  if (!IsValid()) return false;
  QAction* before = ItemAt(item, flags & MF_BYPOSITION);
  if (!before && !(flags & MF_BYPOSITION)) return false;
  QAction* inserted = nullptr;
  if (flags & MF_SEPARATOR) {
    inserted = new QAction(menu_.data());
    inserted->setSeparator(true);
  } else {
    inserted = NewCommandItem(menu_.data(), id, text);
  }
  // An item inserted before an item of a popup goes into that popup (items belong to the menu
  // that shows them).
  QWidget* target = menu_.data();
  if (!(flags & MF_BYPOSITION))
    if (auto* owner = qobject_cast<QWidget*>(before->parent())) target = owner;
  inserted->setParent(target);
  target->insertAction(before, inserted);
  return true;
}

bool TMenu::ModifyMenu(int item, unsigned flags, int id, const std::string& text) {
  QAction* action = ItemAt(item, flags & MF_BYPOSITION);
  if (!action) return false;
  action->setText(QtText(text));
  if (!action->menu() && !action->isSeparator()) {
    action->setProperty(kCommandIdProperty, id);
    const std::string hint = TModule::LoadString(id);
    action->setStatusTip(QtText(hint));
  }
  return true;
}

bool TMenu::DeleteMenu(int item, unsigned flags) {
  QAction* action = ItemAt(item, flags & MF_BYPOSITION);
  if (!action) return false;
  if (QMenu* popup = action->menu()) {
    delete popup;  // its menu action goes with it
    return true;
  }
  delete action;
  return true;
}

bool TMenu::EnableMenuItem(int item, unsigned flags) {
  QAction* action = ItemAt(item, flags & MF_BYPOSITION);
  if (!action) return false;
  action->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
  return true;
}

bool TMenu::CheckMenuItem(int item, unsigned flags) {
  QAction* action = ItemAt(item, flags & MF_BYPOSITION);
  if (!action) return false;
  action->setCheckable(true);
  action->setChecked(flags & MF_CHECKED);
  return true;
}

bool TMenu::TrackPopupMenu(unsigned, const TPoint& screenPoint) const {
  auto* popup = qobject_cast<QMenu*>(menu_.data());
  if (!popup) return false;
  if (Tracker())
    Tracker()(*popup, screenPoint);
  else
    popup->exec(QPoint(screenPoint.x, screenPoint.y));
  return true;
}
