#pragma once
// Writing a new database file (".dbf") whole: the table is made under a temporary name beside
// the file, filled, sorted by field 1 and renamed over the file, so that a failure leaves any
// old file untouched.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dbf/Dbf.h"

// The records in one writing of the table (field f at [f - 1] of each). Throws
// std::runtime_error naming the file, and the field and record of a text that does not fit,
// when the table cannot be made, sorted or renamed.
void WriteDatabaseFile(const std::filesystem::path& file, const std::vector<DbfFieldSpec>& fields,
                       const std::vector<DbfRecordTexts>& records);

// The texts of records kept in another list of strings (the builders keep arrays).
template <typename Record>
std::vector<DbfRecordTexts> RecordTextsOf(const std::vector<Record>& records) {
  std::vector<DbfRecordTexts> texts;
  texts.reserve(records.size());
  for (const Record& record : records) texts.emplace_back(record.begin(), record.end());
  return texts;
}
