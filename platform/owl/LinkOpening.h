#pragma once
// Opening an address the user sets (a key of the [Links] section) from a button: without an
// address the user is told where to set it, when no browser can be started that the address
// could not be opened.

#include <string>

class TWindow;

// notSetText: what to tell when the address is empty (caption "Not set up").
void OpenUserLink(TWindow* owner, const std::string& address, const std::string& notSetText);
