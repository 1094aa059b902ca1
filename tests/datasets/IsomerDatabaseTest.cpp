// The isomer database the build ships: the 21 text fields of 30 characters the isomer readers
// and the isomer database dialog expect, no records, and room for a user's gamma line.
#include <gtest/gtest.h>

#include <filesystem>

#include "BuildPaths.h"
#include "datasets/IsomerDatabase.h"
#include "tests/support/TemporaryFolder.h"

namespace {

TEST(IsomerDatabase, BuiltFileHasTheIsomerStructureAndNoRecords) {
  DBF db;
  db.filename = (std::filesystem::path(ORSO_BIN_DIR) / "isomer.dbf").string();
  ASSERT_EQ(d_open(db), kDbfOk);
  EXPECT_EQ(db.field_count, kIsomerFieldCount);
  EXPECT_EQ(db.record_count, 0u);
}

TEST(IsomerDatabase, TakesAUsersGammaLine) {
  TemporaryFolder folder;
  const auto file = folder / "isomer.dbf";
  WriteEmptyIsomerDatabase(file);
  DBF db;
  db.filename = file.string();
  ASSERT_EQ(d_open(db), kDbfOk);
  ASSERT_EQ(db.access_mode, kDbfAccessReadWrite);
  ASSERT_EQ(d_addrec(db), kDbfOk);
  d_blank(db);
  EXPECT_EQ(d_putfld(db, 1, "209821234"), kDbfOk);
  EXPECT_EQ(d_putfld(db, 21, std::string(30, 'x')), kDbfOk);  // a full user name
  EXPECT_EQ(d_putfld(db, 21, std::string(31, 'x')), kDbfTextTooLong);
  EXPECT_EQ(d_putrec(db, db.current_record), kDbfOk);
  d_close(db);
  ASSERT_EQ(d_open(db), kDbfOk);
  EXPECT_EQ(db.record_count, 1u);
}

TEST(IsomerDatabase, UnwritableFolderLeavesNoFile) {
  EXPECT_THROW(WriteEmptyIsomerDatabase("/nonexistent-folder/isomer.dbf"), std::runtime_error);
}

}  // namespace
