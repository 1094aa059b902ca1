#pragma once
// Settings of the new-version check (option-file section "Internet").

#include <cstddef>
#include <string>

inline constexpr std::size_t kCheckingDateCapacity = 199;

struct InternetSettingsRecord {
  int webSite = 0;         // "ORSO web-site": chosen entry of the home-page sites
  int versionWebSite = 0;  // "ORSO version web-site": chosen entry of the version-check sites
  int ftpSite = 0;         // "ORSO ftp-site": chosen entry of the download sites
  int periodicity = 6;     // "periodicity": index 0..7 of the check interval (kCheckIntervalDays)
  std::string checkingDate;  // "CheckingDate": next check, "dd-mm-yyyy"
};

// Days of each periodicity index (index 0: no checks).
inline constexpr int kCheckIntervalDays[8] = {-1, 1, 7, 14, 30, 61, 183, 365};
inline constexpr int kLastCheckPeriodicity = 7;

extern InternetSettingsRecord InternetSettings;

void ResetInternetSettings();
