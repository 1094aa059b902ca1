#pragma once
// The stand-in of a command whose feature is not built yet: it tells the user so, by the
// command's name, and changes nothing.

#include <string>

class TWindow;

inline constexpr const char* kNotAvailableCaption = "Not available yet";

// "\"<name of the command>\"\n\nThis feature is not available in this version of ORSO++ yet."
void ShowNotAvailable(TWindow* owner, int commandId);
void ShowNotAvailable(TWindow* owner, const std::string& featureName);
