#pragma once
// Keyboard accelerators: a table of keys and the commands they give. Installed on a window, the
// keys typed anywhere in its top-level window (without Ctrl or Alt, which stay for menus and
// the buttons' mnemonics) become commands before the focused control sees them, as the classic
// accelerator tables do. Button mnemonics need nothing of their own: a '&' in a button's text
// marks the letter that, with Alt, clicks the button.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class TWindow;

// key: a character as typed ('0', '+', 'c' and 'C' are different keys) or one of the virtual
// keys VK_BACK, VK_RETURN and VK_ESCAPE (Messages.h).
struct TAccelerator {
  int key;
  int command;
};

class TAcceleratorTable {
 public:
  TAcceleratorTable() = default;
  TAcceleratorTable(std::initializer_list<TAccelerator> entries) : entries_(entries) {}
  // The command of a key; -1 when the table has none.
  int Find(int key) const;

 private:
  std::vector<TAccelerator> entries_;
};

// Sends the commands of the table's keys typed in the window to handler; lives as long as the
// window's widget. Nothing happens before the window is created.
void InstallAccelerators(TWindow& window, const TAcceleratorTable& table, std::function<void(int command)> handler);

// The accelerator key of a Qt key press (a key of Qt::Key and the text it typed); 0 for keys
// that no table can hold.
int AcceleratorKeyOf(int qtKey, const std::string& text);
