#pragma once
// Keys of menu items: a key combination chooses the item as a click does, from anywhere in the
// item's window, and the menu shows it beside the item (an item whose text names a key after
// "\t" shows that text instead). A key does not open the menu, which is when the enablers of
// its items are asked; the decorated frame therefore asks those of the items with keys
// whenever the program waits for input, as it does for the tool bar buttons.

#include <string>
#include <vector>

class QAction;
class QWidget;
class TMenu;

// Gives the item of the command (searched through the popups) its keys, in Qt's portable key
// text ("Ctrl+O", "Ctrl+Shift+S"); the first is the one shown. False without such an item.
bool SetMenuItemKeys(const TMenu& menu, int id, const std::vector<std::string>& keys);

// The items of a menu bar or popup, its popups included, that have keys.
std::vector<QAction*> KeyedMenuItems(const QWidget& menu);
