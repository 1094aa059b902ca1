// The revision of a table: what changes the file changes it, to a number never seen before;
// what only reads or edits the buffer keeps it.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/dbf/Dbf.h"
#include "tests/support/TemporaryFolder.h"

namespace {

const std::vector<DbfFieldSpec> kFields = {{"KEY", 'C', 13, 0}, {"NOTE", 'C', 20, 0}};

void AddRecord(DBF& db, const std::string& key) {
  ASSERT_EQ(d_addrec(db), kDbfOk);
  ASSERT_EQ(d_putfld(db, 1, key), kDbfOk);
  ASSERT_EQ(d_putrec(db, db.current_record), kDbfOk);
}

TEST(DbfRevision, ChangesWithTheFileOnly) {
  TemporaryFolder folder;
  DBF db;
  db.filename = (folder / "table.dbf").string();
  ASSERT_EQ(d_create(db, kFields), kDbfOk);
  for (const char* key : {"30", "10", "20"}) AddRecord(db, key);

  struct Row {
    const char* name;
    bool changesTheFile;
    std::function<void(DBF&)> step;
  };
  const Row rows[] = {
      {"read a record", false, [](DBF& d) { d_getrec(d, 2); }},
      {"read a field", false, [](DBF& d) { std::string text; d_getfld(d, 1, text); }},
      {"edit the buffer", false, [](DBF& d) { d_putfld(d, 2, "edited"); }},
      {"blank the buffer", false, [](DBF& d) { d_blank(d); }},
      {"write a record", true, [](DBF& d) { d_putrec(d, 1); }},
      {"add a record", true, [](DBF& d) { d_addrec(d); }},
      {"sort", true, [](DBF& d) { d_sorting(d); }},
      {"delete a record", true, [](DBF& d) { d_getrec(d, 1); d_delrec(d); }},
      {"close", true, [](DBF& d) { d_close(d); }},
      {"open", true, [](DBF& d) { d_open(d); }},
  };
  std::set<std::uint64_t> seen = {db.revision};
  for (const Row& row : rows) {
    const std::uint64_t before = db.revision;
    row.step(db);
    if (row.changesTheFile) {
      EXPECT_TRUE(seen.insert(db.revision).second) << row.name;
    } else {
      EXPECT_EQ(db.revision, before) << row.name;
    }
  }
  // Another table never takes a revision this one had.
  DBF other;
  other.filename = db.filename;
  ASSERT_EQ(d_open(other), kDbfOk);
  EXPECT_TRUE(seen.insert(other.revision).second);
}

}  // namespace
