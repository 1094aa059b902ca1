#pragma once
// TMenu: a handle on a menu bar or a popup menu, with the classic menu functions: items by
// command id or by position (separators and popups count as positions), relabelling, insertion
// and deletion, ticks and greyed items, and a popup tracked at a point of the screen. The menu
// belongs to its window; a TMenu does not own it. Texts take '&' before the access key ("&&" for
// a literal one) and "\t" before the shortcut text. An item's hint is the string of its command
// id (TModule::LoadString), shown in the frame's status bar while the item is highlighted.
//
// A chosen item goes as a user command (DispatchUserCommand) to the frame window the menu
// belongs to.

#include <QPointer>
#include <functional>
#include <string>

#include "platform/owl/Geometry.h"

class QAction;
class QMenu;
class QWidget;

// Flags of the menu functions.
inline constexpr unsigned MF_BYCOMMAND = 0x0000;
inline constexpr unsigned MF_BYPOSITION = 0x0400;
inline constexpr unsigned MF_STRING = 0x0000;
inline constexpr unsigned MF_ENABLED = 0x0000;
inline constexpr unsigned MF_GRAYED = 0x0001;
inline constexpr unsigned MF_DISABLED = 0x0002;
inline constexpr unsigned MF_UNCHECKED = 0x0000;
inline constexpr unsigned MF_CHECKED = 0x0008;
inline constexpr unsigned MF_POPUP = 0x0010;
inline constexpr unsigned MF_SEPARATOR = 0x0800;

// Flags of TrackPopupMenu.
inline constexpr unsigned TPM_LEFTALIGN = 0x0000;
inline constexpr unsigned TPM_RIGHTBUTTON = 0x0002;

class TMenu {
 public:
  // A handle on a QMenuBar or a QMenu (none: an invalid handle).
  explicit TMenu(QWidget* menu = nullptr);

  bool IsValid() const { return !menu_.isNull(); }
  QWidget* GetHandle() const { return menu_.data(); }
  // The popup's title, or empty for a menu bar.
  std::string GetTitle() const;

  int GetMenuItemCount() const;
  // The command id of the item at a position: -1 for a popup, 0 for a separator or a position
  // outside the menu.
  int GetMenuItemID(int position) const;
  // The popup at a position (an invalid handle when that item is not a popup).
  TMenu GetSubMenu(int position) const;
  // The text of an item by command id (this menu and its popups) or by position.
  std::string GetMenuString(int item, unsigned flags) const;
  // MF_GRAYED and MF_CHECKED of an item; -1 when there is no such item.
  int GetMenuState(int item, unsigned flags) const;
  // The position of an item of this menu by command id; -1 when it is not here.
  int FindPosition(int id) const;

  // Appends an item (MF_STRING) or a separator (MF_SEPARATOR).
  bool AppendMenu(unsigned flags, int id = 0, const std::string& text = {});
  // Appends a popup and returns it.
  TMenu AppendPopup(const std::string& text);
  // Inserts an item before the item at the position (MF_BYPOSITION; at or past the end:
  // appended) or before the item with the command id.
  bool InsertMenu(int item, unsigned flags, int id, const std::string& text);
  // Gives the item at the position (MF_BYPOSITION) or with the id a new id and text; a popup
  // keeps its popup and takes only the text.
  bool ModifyMenu(int item, unsigned flags, int id, const std::string& text);
  // Deletes an item by id (this menu and its popups) or by position.
  bool DeleteMenu(int item, unsigned flags);
  // MF_ENABLED or MF_GRAYED; MF_CHECKED or MF_UNCHECKED. False when there is no such item.
  bool EnableMenuItem(int item, unsigned flags);
  bool CheckMenuItem(int item, unsigned flags);

  // The item with the command id, searched through the popups.
  QAction* FindItem(int id) const;

  // Pops the menu up at a point of the screen and lets the user choose; the chosen item goes
  // to the frame of the menu as a command.
  bool TrackPopupMenu(unsigned flags, const TPoint& screenPoint) const;

 private:
  QAction* ItemAt(int item, unsigned flags) const;

  QPointer<QWidget> menu_;
};

// The command id an item carries (0 for separators and popups).
int CommandIdOf(const QAction& item);
// A new item of a menu or tool bar (owner) that carries the command id, shows the id's hint
// while highlighted and, when chosen, goes to the frame the owner belongs to.
QAction* NewCommandItem(QWidget* owner, int id, const std::string& text);

// What TrackPopupMenu does with the popup (tests replace the user's choice); returns the
// previous tracker. The default runs the popup at the point.
using PopupMenuTracker = std::function<void(QMenu& popup, const TPoint& screenPoint)>;
PopupMenuTracker SetPopupMenuTracker(PopupMenuTracker tracker);
