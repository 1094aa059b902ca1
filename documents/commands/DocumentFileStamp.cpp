/*
 * Reads a file whole to keep its size and hash, and reads it again later to compare both.
 */
#include "documents/commands/DocumentFileStamp.h"

#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "documents/setup/SetupFileText.h"
#include "platform/win/UserFileReading.h"

std::optional<DocumentFileStamp> StampOfFile(const std::filesystem::path& file) {
  const std::optional<std::string> bytes = win::ReadUserFile(file, kLargestSetupFile);
  if (!bytes) return std::nullopt;
  // std::hash promises equal values only within one run of the program, so a stamp means nothing
  // to a later run.
  return DocumentFileStamp{file, bytes->size(), std::hash<std::string_view>{}(*bytes)};
}

bool ChangedSinceStamped(const DocumentFileStamp& stamp) {
  std::error_code error;
  // A failed query falls through to the reading below, and a failed reading counts as changed.
  if (!std::filesystem::exists(stamp.file, error) && !error) return false;
  const std::optional<DocumentFileStamp> now = StampOfFile(stamp.file);
  return !now || now->size != stamp.size || now->hash != stamp.hash;
}
