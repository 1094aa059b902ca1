#pragma once
// Writing a new database file (".dbf") whole: the table is made under a temporary name beside
// the file, filled, sorted by field 1 and renamed over the file, so that a failure leaves any
// old file untouched.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dbf/Dbf.h"

// fill adds the records to the open table; it returns an empty text, or what went wrong.
// Throws std::runtime_error naming the file when the table cannot be made, filled or renamed.
void WriteDatabaseFile(const std::filesystem::path& file, const std::vector<DbfFieldSpec>& fields,
                       const std::function<std::string(DBF&)>& fill);
