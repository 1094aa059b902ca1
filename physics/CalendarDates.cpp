#include "physics/CalendarDates.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// 1 / 365.25: the mean year of the 4-year rule.
constexpr double kYearsPerDay = 0.0027378507871321013;

int MonthLength(int month, int year) {
  return month == 2 && year % 4 == 0 ? 29 : kMonthDays[month - 1];
}

// The number at position of the text, 0 when the text ends before it.
int NumberAt(const std::string& text, std::size_t position) {
  if (position >= text.size()) return 0;
  return static_cast<int>(std::strtol(text.c_str() + position, nullptr, 10));
}

}  // namespace

std::tm LocalClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

DateRecord Today() {
  const std::tm local = LocalClock();
  return {local.tm_year + 1900, local.tm_mday, local.tm_mon + 1};
}

std::string ClockDateText(const std::tm& clock) {
  return FormatDate({clock.tm_year + 1900, clock.tm_mday, clock.tm_mon + 1});
}

std::string ClockTimeText(const std::tm& clock) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", clock.tm_hour, clock.tm_min, clock.tm_sec);
  return text;
}

int DayNumber(const DateRecord& date) {
  int dayOfYear = date.day;
  for (int month = 1; month < std::clamp(date.month, 1, 13); ++month)
    dayOfYear += MonthLength(month, date.year);
  return (date.year - 1900) * 365 + (date.year - 1901) / 4 + dayOfYear;
}

DateRecord DateFromDayNumber(int dayNumber) {
  const int yearOffset = static_cast<int>(dayNumber * kYearsPerDay);
  DateRecord date;
  date.year = 1900 + yearOffset;
  int day = dayNumber - 365 * yearOffset - (yearOffset - 1) / 4;
  int month = 1;
  while (month < 12 && day > MonthLength(month, date.year)) {
    day -= MonthLength(month, date.year);
    ++month;
  }
  date.month = month;
  date.day = day;
  return date;
}

DateRecord AdvanceDate(const DateRecord& date, int days, bool notBeforeTomorrow) {
  int dayNumber = DayNumber(date);
  if (notBeforeTomorrow) dayNumber = std::max(dayNumber, DayNumber(Today()) + 1);
  return DateFromDayNumber(dayNumber + days);
}

DateRecord ParseDate(const std::string& text) {
  return {NumberAt(text, 6), NumberAt(text, 0), NumberAt(text, 3)};
}

std::string FormatDate(const DateRecord& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.day, date.month, date.year);
  return text;
}

std::string FormatDateText(const std::string& text) {
  static constexpr const char* kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  const DateRecord date = ParseDate(text);
  const char* month = date.month >= 1 && date.month <= 12 ? kMonths[date.month - 1] : "???";
  char formatted[32];
  std::snprintf(formatted, sizeof formatted, "%02d-%3s-%04d", date.day, month, date.year);
  return formatted;
}
