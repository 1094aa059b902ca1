// Day numbers and dates of the settings files: day 1 is 1 January 1900, the 4-year rule, and
// the text forms "dd-mm-yyyy" and "dd-MON-yyyy".

#include "physics/CalendarDates.h"

#include <gtest/gtest.h>

namespace {

// The designated initialisers must follow the record's declaration order (year, day, month), while
// the parameters keep the order of a written date.
constexpr DateRecord Date(int day, int month, int year) { return {.year = year, .day = day, .month = month}; }

TEST(CalendarDates, DayNumbersStartOnTheFirstOfJanuary1900) {
  EXPECT_EQ(DayNumber(Date(1, 1, 1900)), 1);
  // 1 + 365 = 366, so 1900 counts as a common year although 4 divides it.
  EXPECT_EQ(DayNumber(Date(1, 1, 1901)), 366);
  EXPECT_EQ(DayNumber(Date(1, 3, 1904)) - DayNumber(Date(28, 2, 1904)), 2) << "1904 is a leap year";
  EXPECT_EQ(DayNumber(Date(1, 3, 2001)) - DayNumber(Date(28, 2, 2001)), 1);
}

TEST(CalendarDates, DateFromDayNumberInvertsEveryDateFrom1901To2099) {
  const DateRecord first = Date(1, 1, 1901);
  const int firstNumber = DayNumber(first);
  DateRecord expected = first;
  static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The number and the expected date advance together by one day, and the first mismatch ends the
  // test.
  for (int n = firstNumber; expected.year <= 2099; ++n) {
    ASSERT_EQ(DayNumber(expected), n) << FormatDate(expected);
    const DateRecord date = DateFromDayNumber(n);
    ASSERT_EQ(FormatDate(date), FormatDate(expected)) << "day number " << n;
    // Division by 4 is enough here: 2000 is a leap year, and the exceptions 1900 and 2100 lie
    // outside the range.
    const int length = expected.month == 2 && expected.year % 4 == 0 ? 29 : kLengths[expected.month - 1];
    if (++expected.day > length) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        ++expected.year;
      }
    }
  }
}

TEST(CalendarDates, AdvanceCountsFromTomorrowForPastDatesOnly) {
  const DateRecord today = Today();
  // Today itself counts as past: the count starts at tomorrow (+1) and adds 1, which makes +2. The
  // old date below gives 1 + 7 = 8 in the same way, while a future date or a false flag counts
  // from the date itself.
  EXPECT_EQ(DayNumber(AdvanceDate(today, 1, true)), DayNumber(today) + 2);
  EXPECT_EQ(DayNumber(AdvanceDate(Date(1, 1, 2000), 7, true)), DayNumber(today) + 8);
  EXPECT_EQ(FormatDate(AdvanceDate(Date(30, 12, 2000), 3, false)), "02-01-2001");
  const DateRecord future = DateFromDayNumber(DayNumber(today) + 100);
  EXPECT_EQ(DayNumber(AdvanceDate(future, 5, true)), DayNumber(future) + 5);
}

TEST(CalendarDates, TextForms) {
  const DateRecord date = ParseDate("07-03-2017");
  EXPECT_EQ(date.day, 7);
  EXPECT_EQ(date.month, 3);
  EXPECT_EQ(date.year, 2017);
  EXPECT_EQ(FormatDate(date), "07-03-2017");
  EXPECT_EQ(FormatDateText("31-01-2017"), "31-JAN-2017");
  // Month 13 has no name and gives three question marks; the backslashes keep them from forming a
  // trigraph with the dash.
  EXPECT_EQ(FormatDateText("01-13-2017"), "01-\?\?\?-2017");
  EXPECT_EQ(ParseDate("31").year, 0) << "a short text leaves the missing numbers 0";
}

TEST(CalendarDates, ClockStampsCountMonthsFromOneAndYearsFrom1900) {
  std::tm clock{};
  // 1900 + 126 gives 2026 and the zero-based month 11 gives 12; the day needs no shift.
  clock.tm_year = 126;
  clock.tm_mon = 11;
  clock.tm_mday = 4;
  clock.tm_hour = 9;
  clock.tm_min = 5;
  clock.tm_sec = 7;
  EXPECT_EQ(ClockDateText(clock), "04-12-2026");
  EXPECT_EQ(ClockTimeText(clock), "09:05:07");
}

}  // namespace
