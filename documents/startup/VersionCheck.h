#pragma once
// The figures of the new-version check: the reply of the version server read strictly, the
// comparison with the running version, and the next checking date as the check dialog shows
// and stores it.
//
// The server answers with the latest version number, a carriage return and a line feed, and
// its date ("10.0.12\r\n15-MAR-2017"). Anything else is not a reply: too long, a number that
// is not "major.minor.build", a date with other characters than letters, digits, '-', '.',
// '/' and blanks, or more than one line after the date.

#include <optional>
#include <string>

#include "physics/CalendarDates.h"

inline constexpr const char* kRunningVersion = "10.0.10";
// The longest reply accepted [characters].
inline constexpr std::size_t kVersionReplyLimit = 256;

struct LatestVersion {
  std::string number;  // "10.0.12"
  std::string date;    // as the server wrote it, without the line end
};

// The latest version of a reply; none when the reply does not have the form above.
std::optional<LatestVersion> ParseVersionReply(const std::string& reply);

// Whether a version number packs to more than the running version.
bool IsNewerThanRunning(const std::string& number);

// The date the dialog shows for the stored "dd-mm-yyyy": blank (" ") when the periodicity
// index is 0 or below or the stored text is no date, else "dd-MON-yyyy".
std::string ShownCheckingDate(int periodicity, const std::string& stored);

// today plus the days of the periodicity index (kCheckIntervalDays), as "dd-mm-yyyy".
std::string CheckingDateAfter(const DateRecord& today, int periodicity);

// The texts of the periodicity choice, in index order.
inline constexpr const char* kPeriodicityTexts[8] = {
    "never", "daily", "weekly", "every two weeks", "monthly", "every two months", "every half-year", "yearly"};
