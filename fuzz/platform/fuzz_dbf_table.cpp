// dBASE tables (*.dbf): the nuclide, isomer and user databases, opened and read record by
// record, then sorted (which rewrites the file) as the record editors do.

#include <string>

#include "fuzz/support/FuzzDriver.h"
#include "platform/dbf/Dbf.h"

namespace {

// The tables the program makes: a few records of the fields of each kind.
void WriteSeeds(const std::filesystem::path& folder) {
  DBF db;
  db.filename = (folder / "user.dbf").string();
  const std::vector<DbfFieldSpec> fields = {{"KEY", 'N', 6, 0}, {"NAME", 'C', 10, 0}, {"HALFLIFE", 'N', 12, 4},
                                            {"DATE", 'D', 8, 0}, {"STABLE", 'L', 1, 0}};
  if (d_create(db, fields) != kDbfOk) return;
  const char* rows[][5] = {{"82126", "208Pb", "1e30", "20261213", "T"},
                           {"20028", "48Ca", "6.4e19", "19990101", "F"},
                           {"6006", " 12C ", "-777", "20000229", "?"}};
  for (const auto& row : rows) {
    d_addrec(db);
    d_blank(db);
    for (int field = 1; field <= 5; ++field) d_putfld(db, field, row[field - 1]);
    d_putrec(db, db.current_record);
  }
  d_close(db);
}

void Read(const std::filesystem::path& file) {
  DBF db;
  db.filename = file.string();
  if (d_open(db) != kDbfOk) return;
  std::string text;
  for (std::uint32_t record = 1; record <= db.record_count && record <= 10000; ++record) {
    if (d_getrec(db, record) != kDbfOk) break;
    for (int field = 1; field <= db.field_count; ++field) d_getfld(db, field, text);
  }
  d_sorting(db);
  d_close(db);
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.dbf", nullptr, WriteSeeds, Read};
