#pragma once
// The reminder to look for a new version: due when the option file's periodicity is not 0 and
// its checking date has come. It then moves the checking date on by the period (counted from
// tomorrow), stores it in the default option file and shows the new-version check.

#include <functional>

bool IsNewVersionCheckDue();

// When due: the next checking date stored, then showCheck run. Returns whether it was due.
bool RunNewVersionReminder(const std::function<void()>& showCheck);
