#include "datasets/DatabaseFileWriter.h"

#include <unistd.h>

#include <stdexcept>
#include <system_error>

void WriteDatabaseFile(const std::filesystem::path& file, const std::vector<DbfFieldSpec>& fields,
                       const std::function<std::string(DBF&)>& fill) {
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
  if (d_create(db, fields) != kDbfOk) fail("cannot create " + temporary.string());
  if (const std::string failure = fill(db); !failure.empty()) fail(failure);
  if (d_sorting(db) != kDbfOk) fail("cannot sort the records");
  d_close(db);
  std::error_code error;
  fs::rename(temporary, file, error);
  if (error) fail(error.message());
}
