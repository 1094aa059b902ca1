#pragma once
// The message area of the application's status bar as the calculations and the windows below the
// application reach it: the application installs the function that writes there; without one a
// text goes nowhere.

#include <functional>
#include <string>

using StatusTextShower = std::function<void(const std::string& text)>;

// Returns the previous function.
StatusTextShower SetStatusTextShower(StatusTextShower shower);
void ShowStatusText(const std::string& text);
