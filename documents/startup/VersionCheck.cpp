#include "documents/startup/VersionCheck.h"

#include <algorithm>
#include <cctype>

#include "documents/setup/FileVersion.h"
#include "settings/InternetSettings.h"

namespace {

constexpr std::size_t kLongestNumber = 20;
constexpr std::size_t kLongestDate = 40;

bool IsVersionNumber(const std::string& text) {
  if (text.empty() || text.size() > kLongestNumber) return false;
  int dots = 0;
  bool digitBefore = false;
  for (char c : text) {
    if (c == '.') {
      if (!digitBefore) return false;
      ++dots;
      digitBefore = false;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      digitBefore = true;
    } else {
      return false;
    }
  }
  return dots == 2 && digitBefore && FileVersion::Parse(text).Major() >= 0;
}

bool IsDateText(const std::string& text) {
  if (text.size() > kLongestDate) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '/' || c == ' ';
  });
}

}  // namespace

std::optional<LatestVersion> ParseVersionReply(const std::string& reply) {
  if (reply.size() > kVersionReplyLimit) return std::nullopt;
  const std::size_t cr = reply.find('\r');
  if (cr == std::string::npos || cr + 1 >= reply.size() || reply[cr + 1] != '\n') return std::nullopt;
  LatestVersion latest{reply.substr(0, cr), reply.substr(cr + 2)};
  // One line end may close the date.
  for (const char* end : {"\r\n", "\n"})
    if (latest.date.size() >= std::char_traits<char>::length(end) &&
        latest.date.ends_with(end)) {
      latest.date.resize(latest.date.size() - std::char_traits<char>::length(end));
      break;
    }
  if (!IsVersionNumber(latest.number) || !IsDateText(latest.date)) return std::nullopt;
  return latest;
}

bool IsNewerThanRunning(const std::string& number) {
  const FileVersion latest = FileVersion::Parse(number);
  return latest.Major() >= 0 && latest.Pack() > FileVersion::Parse(kRunningVersion).Pack();
}

std::string ShownCheckingDate(int periodicity, const std::string& stored) {
  const DateRecord date = ParseDate(stored);
  const bool readable = date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31;
  return periodicity <= 0 || !readable ? " " : FormatDateText(stored);
}

std::string CheckingDateAfter(const DateRecord& today, int periodicity) {
  const int days = kCheckIntervalDays[std::clamp(periodicity, 0, 7)];
  return FormatDate(AdvanceDate(today, days, false));
}
