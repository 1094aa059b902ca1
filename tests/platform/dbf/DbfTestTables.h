#pragma once
// Small tables for the database tests: rows of a key, a text and a number field, written and
// read through the public functions.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dbf/Dbf.h"
#include "tests/support/TemporaryFolder.h"

// A small table shaped like the databases: a key, a text and a number field.
inline const std::vector<DbfFieldSpec> kFields = {
    {"KEY", 'C', 13, 0}, {"NOTE", 'C', 20, 0}, {"VALUE", 'N', 10, 3}};

struct Row {
  std::string key, note, value;
  bool operator==(const Row&) const = default;
};

inline void PrintTo(const Row& row, std::ostream* out) {
  *out << "{" << row.key << "|" << row.note << "|" << row.value << "}";
}

inline int AddRow(DBF& db, const Row& row) {
  if (const int status = d_addrec(db); status != kDbfOk) return status;
  d_blank(db);
  d_putfld(db, 1, row.key);
  d_putfld(db, 2, row.note);
  d_putfld(db, 3, row.value);
  return d_putrec(db, db.current_record);
}

inline Row ReadRow(DBF& db, std::uint32_t record) {
  EXPECT_EQ(d_getrec(db, record), kDbfOk) << "record " << record;
  Row row;
  d_getfld(db, 1, row.key);
  d_getfld(db, 2, row.note);
  d_getfld(db, 3, row.value);
  return row;
}

inline std::vector<Row> ReadAll(DBF& db) {
  std::vector<Row> rows;
  for (std::uint32_t record = 1; record <= db.record_count; ++record)
    rows.push_back(ReadRow(db, record));
  return rows;
}

inline std::vector<std::string> FilesIn(const TemporaryFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  return names;
}

// Opens a new table in `folder` holding `rows` in the given order.
inline void MakeTable(DBF& db, const TemporaryFolder& folder, const std::vector<Row>& rows) {
  db.filename = (folder / "table.dbf").string();
  ASSERT_EQ(d_create(db, kFields), kDbfOk);
  for (const Row& row : rows) ASSERT_EQ(AddRow(db, row), kDbfOk);
}

