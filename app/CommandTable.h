#pragma once
// The command table: every command id of the main window, the frame and the application, with
// its menu text (as the menu shows it: '&' before the access key) and its hint (shown in the
// status bar while the item or button is highlighted). The menus (MainMenu.cpp) and the tool bar
// take their texts from here; the main window routes every row that is its own.

#include <string>
#include <vector>

// Who handles a command.
enum class CommandOwner {
  kMainWindow,   // the main window's response table
  kFrame,        // the frame (Exit, the tool bar pop-ups)
  kApplication,  // the application object (help)
};

struct CommandRow {
  int id;
  const char* menuText;  // null: no menu item
  const char* hint;      // null: the menu text without access keys
  CommandOwner owner = CommandOwner::kMainWindow;
};

const std::vector<CommandRow>& CommandTable();
// The row of an id, or null.
const CommandRow* FindCommand(int id);
// The hint of a command: its own, else its menu text without '&' and shortcut; empty for an id
// without a row.
std::string CommandHint(int id);
// The menu text of an id (empty without one).
std::string CommandMenuText(int id);
// Registers every hint as the string resource of its id (TModule), once per process.
void RegisterCommandHints();

// Whether a command may run while a calculation runs: it only shows the manual, the About box or
// a web page, or repaints the views and side windows. Every other command changes the line, the
// document, the settings or the results the calculation works on, or starts a calculation of
// its own: one at a time.
bool MayRunInsideCalculation(int id);
// Whether a command is the notice that the line or the set-up changed (refresh everything,
// reset the setting fragment, clear the results): inside a running calculation it is carried
// out once the calculation has ended, not refused.
bool WaitsForCalculation(int id);
