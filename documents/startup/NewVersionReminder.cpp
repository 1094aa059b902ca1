#include "documents/startup/NewVersionReminder.h"

#include <optional>

#include "documents/options/CheckingDate.h"
#include "documents/options/OptionsFile.h"
#include "physics/CalendarDates.h"
#include "settings/InternetSettings.h"
#include "settings/MakeDefaultMask.h"

bool IsNewVersionCheckDue() {
  if (InternetSettings.periodicity == 0) return false;
  return DayNumber(Today()) >= DayNumber(ParseDate(InternetSettings.checkingDate));
}

bool RunNewVersionReminder(const std::function<void()>& showCheck) {
  if (!IsNewVersionCheckDue()) return false;
  InternetSettings.checkingDate = NextCheckingDateText(InternetSettings.periodicity);
  SetMakeDefaultBit(kMakeDefaultInternet);
  WriteOptionsFile(std::nullopt, false);
  if (showCheck) showCheck();
  return true;
}
