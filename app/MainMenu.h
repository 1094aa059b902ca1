#pragma once
// The main menu of the frame: ten top-level menus with their items and sub-menus; the texts are
// those of the command table (CommandTable.h) unless a position carries its own. Open, Save,
// Save As and Exit have the usual keys (Ctrl+O, Ctrl+S, Ctrl+Shift+S, Ctrl+Q).

#include <string>
#include <vector>

class TMenu;

// Positions of the top-level menus and of the sub-menus that the program addresses by position.
inline constexpr int kFileMenu = 0;
inline constexpr int kPhysicsModelsMenu = 3;
inline constexpr int kCalculationsMenu = 4;
inline constexpr int kOneDPlotMenu = 6;
inline constexpr int kHelpMenu = 9;
// In the Calculations menu: "Monte Carlo calculation of transmission".
inline constexpr int kMonteCarloSubMenu = 7;
// In the 1D-Plot menu: the nine distribution sub-menus at 0 to 8, "Debug distributions" at 10.
inline constexpr int kDebugDistributionsSubMenu = 10;

// Fills an empty menu bar.
void BuildMainMenu(TMenu& menuBar);
// Every command of the menu, sub-menus included, in menu order.
std::vector<int> MainMenuCommands();
// The title of the top-level menu that holds a command, without its '&' ("Calculations");
// empty for a command of no menu.
std::string TopMenuTitleOf(int commandId);
