#pragma once
// The date of the next new-version check: tomorrow, advanced by the days of the periodicity
// index (kCheckIntervalDays), as "dd-mm-yyyy" in local time.

#include <string>

std::string NextCheckingDateText(int periodicity);
