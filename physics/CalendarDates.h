#pragma once
// Calendar dates as the settings files store them ("dd-mm-yyyy") and the day numbers the
// program counts with: day 1 is 1 January 1900, every year divisible by 4 is a leap year (so
// the numbers are exact from 1901 to 2099).

#include <ctime>
#include <string>

struct DateRecord {
  int year = 1900;
  int day = 1;    // 1..31
  int month = 1;  // 1..12
};

// The local time of the system clock now.
std::tm LocalClock();
// Today's local date from the system clock.
DateRecord Today();
// A clock reading as "dd-mm-yyyy" and as "hh:mm:ss", the stamps of written files.
std::string ClockDateText(const std::tm& clock);
std::string ClockTimeText(const std::tm& clock);

// The day number of a date: (year - 1900) 365, plus (year - 1901) / 4 (truncated toward zero),
// plus the day of the year.
int DayNumber(const DateRecord& date);
// The date of a day number (the inverse of DayNumber from 1901 to 2099).
DateRecord DateFromDayNumber(int dayNumber);
// The date "days" days after the date; with notBeforeTomorrow it counts from tomorrow when the
// date lies before that.
DateRecord AdvanceDate(const DateRecord& date, int days, bool notBeforeTomorrow);

// Reads "dd-mm-yyyy": the numbers at positions 0, 3 and 6 (0 where the text ends early).
DateRecord ParseDate(const std::string& text);
// "dd-mm-yyyy".
std::string FormatDate(const DateRecord& date);
// "dd-mm-yyyy" as "dd-MON-yyyy" with the month "JAN" .. "DEC" ("???" for another number).
std::string FormatDateText(const std::string& text);
