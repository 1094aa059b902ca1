/*
 * Clamps a periodicity index to its table, looks up the days and formats the date they lead to.
 */
#include "documents/options/CheckingDate.h"

#include <algorithm>

#include "physics/CalendarDates.h"
#include "settings/InternetSettings.h"

std::string NextCheckingDateText(int periodicity) {
  const int days = kCheckIntervalDays[std::clamp(periodicity, 0, kLastCheckPeriodicity)];
  return FormatDate(AdvanceDate(Today(), days, true));
}
