#include "datasets/DatabaseFileWriter.h"

#include <unistd.h>

#include <stdexcept>
#include <system_error>

void WriteDatabaseFile(const std::filesystem::path& file, const std::vector<DbfFieldSpec>& fields,
                       const std::vector<DbfRecordTexts>& records) {
  namespace fs = std::filesystem;
  const fs::path temporary = file.parent_path() / ("." + file.stem().string() + ".tmp" +
                                                   std::to_string(::getpid()) + ".dbf");
  DBF db;
  db.filename = temporary.string();
  auto fail = [&](const std::string& what) {
    d_close(db);
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw std::runtime_error("cannot write " + file.string() + ": " + what);
  };
  DbfFieldPlace misfit;
  switch (d_create(db, fields, records, &misfit)) {
    case kDbfOk: break;
    case kDbfTextTooLong:
    case kDbfNoSuchField: {
      const DbfRecordTexts& record = records[misfit.record];
      const std::string& text = record[static_cast<std::size_t>(misfit.field - 1)];
      fail("field " + std::to_string(misfit.field) + " \"" + text + "\" of the record of key " + record[0] +
           " does not fit");
      break;
    }
    default: fail("cannot create " + temporary.string());
  }
  if (d_sorting(db) != kDbfOk) fail("cannot sort the records");
  d_close(db);
  std::error_code error;
  fs::rename(temporary, file, error);
  if (error) fail(error.message());
}
