#pragma once
// The answer of a hook's fallback when a dialog is used without the application (tests, tools):
// the window it would open belongs to the application.

#include <string>

class TWindow;

// "\"<what>\" opens only in the application." (caption "Information"), over the parent.
void TellOpensOnlyInApplication(TWindow* parent, const std::string& what);
