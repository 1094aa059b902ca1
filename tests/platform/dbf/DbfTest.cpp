#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dbf/Dbf.h"
#include "tests/platform/dbf/DbfTestTables.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Unsorted on purpose: numeric keys of different lengths, a text key, blanks inside texts.
const std::vector<Row> kRows = {
    {"82126", "208Pb stable", "52.400"},
    {"6006", "  leading blanks", "0.000"},
    {"abc", "", ""},
    {"1001", "1234567890123456789X", "-21.749"},
    {"9", "a*b \"c\"", "5.700"},
};

const std::vector<Row> kSortedRows = {kRows[4], kRows[3], kRows[1], kRows[0], kRows[2]};

TEST(DbfRoundTrip, WrittenFieldsReadBackAsTheSameTextAfterSortingAndReopening) {
  TemporaryFolder folder;
  DBF db;
  MakeTable(db, folder, kRows);
  ASSERT_EQ(d_sorting(db), kDbfOk);
  ASSERT_EQ(d_close(db), kDbfOk);

  ASSERT_EQ(d_open(db), kDbfOk);
  EXPECT_EQ(db.access_mode, kDbfAccessReadWrite);
  EXPECT_EQ(db.field_count, 3);
  EXPECT_EQ(db.record_count, kRows.size());
  EXPECT_EQ(db.current_record, 1u);  // opening makes the first record current
  EXPECT_EQ(ReadAll(db), kSortedRows);
}

TEST(DbfRoundTrip, RecordNumberReadStaysValidForTheMatchingWrite) {
  TemporaryFolder folder;
  DBF db;
  MakeTable(db, folder, kSortedRows);
  ReadRow(db, 3);
  ReadRow(db, 1);  // another read in between moves the buffer, not the records
  ASSERT_EQ(d_getrec(db, 3), kDbfOk);
  ASSERT_EQ(d_putfld(db, 2, "edited"), kDbfOk);
  ASSERT_EQ(d_putrec(db, db.current_record), kDbfOk);

  std::vector<Row> expected = kSortedRows;
  expected[2].note = "edited";
  EXPECT_EQ(ReadAll(db), expected);
}

TEST(DbfSorting, KeepsTheCurrentRecordCurrent) {
  TemporaryFolder folder;
  DBF db;
  MakeTable(db, folder, kRows);
  ASSERT_EQ(d_getrec(db, 1), kDbfOk);  // key 82126, fourth in key order
  ASSERT_EQ(d_sorting(db), kDbfOk);
  EXPECT_EQ(db.current_record, 4u);
  std::string key;
  d_getfld(db, 1, key);
  EXPECT_EQ(key, "82126");
}

struct DeleteCase {
  const char* name;
  std::uint32_t deleted;       // record number in the sorted table
  std::uint32_t currentAfter;  // the record that followed, or the new last one
};

void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.name; }

class DbfDelete : public testing::TestWithParam<DeleteCase> {};

TEST_P(DbfDelete, KeepsEveryOtherRecordInKeyOrder) {
  const DeleteCase& c = GetParam();
  TemporaryFolder folder;
  DBF db;
  MakeTable(db, folder, kRows);
  ASSERT_EQ(d_sorting(db), kDbfOk);
  ASSERT_EQ(d_getrec(db, c.deleted), kDbfOk);
  ASSERT_EQ(d_delrec(db), kDbfOk);
  ASSERT_EQ(d_sorting(db), kDbfOk);

  std::vector<Row> expected = kSortedRows;
  expected.erase(expected.begin() + (c.deleted - 1));
  EXPECT_EQ(db.record_count, expected.size());
  EXPECT_EQ(db.current_record, c.currentAfter);
  EXPECT_EQ(ReadAll(db), expected);
  d_close(db);
  ASSERT_EQ(d_open(db), kDbfOk);
  EXPECT_EQ(ReadAll(db), expected);
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"table.dbf"});  // no temporary left
}

INSTANTIATE_TEST_SUITE_P(Cases, DbfDelete,
                         testing::Values(DeleteCase{"first", 1, 1}, DeleteCase{"middle", 3, 3},
                                         DeleteCase{"last", 5, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DbfDelete, LastRemainingRecordLeavesAnEmptyTable) {
  TemporaryFolder folder;
  DBF db;
  MakeTable(db, folder, {kRows[0]});
  ASSERT_EQ(d_delrec(db), kDbfOk);
  EXPECT_EQ(db.record_count, 0u);
  EXPECT_EQ(db.current_record, 0u);
  std::string text = "old";
  EXPECT_EQ(d_getfld(db, 1, text), kDbfNoCurrentRecord);
  EXPECT_EQ(text, "");
}

TEST(DbfDelete, FailedRewriteLeavesTheFileAsItWas) {
  TemporaryFolder folder;
  DBF db;
  MakeTable(db, folder, kSortedRows);
  // A folder in the place of the library's temporary copy makes the copy impossible.
  std::filesystem::create_directory(folder / (".table.dbf.tmp" + std::to_string(::getpid())));
  ASSERT_EQ(d_getrec(db, 2), kDbfOk);
  EXPECT_EQ(d_delrec(db), kDbfWriteFailed);
  EXPECT_EQ(db.current_record, 2u);
  EXPECT_EQ(ReadAll(db), kSortedRows);
  d_close(db);
  ASSERT_EQ(d_open(db), kDbfOk);
  EXPECT_EQ(ReadAll(db), kSortedRows);
}

TEST(DbfFields, GetNeverWritesPastTheCallersBuffer) {
  TemporaryFolder folder;
  DBF db;
  MakeTable(db, folder, {kRows[3]});
  char buffer[8 + 4];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(d_getfld(db, 2, buffer, 8), kDbfTextTooLong);
  EXPECT_STREQ(buffer, "1234567");
  EXPECT_EQ(std::string(buffer + 8, 4), "####");

  char large[81];
  EXPECT_EQ(d_getfld(db, 2, large), kDbfOk);
  EXPECT_STREQ(large, "1234567890123456789X");
}

TEST(DbfFields, TooLongTextIsRefusedAndTheFieldKept) {
  TemporaryFolder folder;
  DBF db;
  MakeTable(db, folder, {kRows[0]});
  EXPECT_EQ(d_putfld(db, 1, "12345678901234"), kDbfTextTooLong);  // width 13
  EXPECT_EQ(d_putfld(db, 1, "1234567890123"), kDbfOk);
  EXPECT_EQ(d_putfld(db, 4, "x"), kDbfNoSuchField);
  EXPECT_EQ(d_putfld(db, 0, "x"), kDbfNoSuchField);
  std::string key;
  d_getfld(db, 1, key);
  EXPECT_EQ(key, "1234567890123");
}

TEST(DbfFields, BlankClearsOnlyTheBuffer) {
  TemporaryFolder folder;
  DBF db;
  MakeTable(db, folder, {kRows[0]});
  ASSERT_EQ(d_blank(db), kDbfOk);
  std::string note;
  d_getfld(db, 2, note);
  EXPECT_EQ(note, "");
  EXPECT_EQ(ReadRow(db, 1), kRows[0]);
}

TEST(DbfErrors, ReportedAsCodesWithoutTouchingTheCaller) {
  TemporaryFolder folder;
  DBF db;
  db.filename = (folder / "absent.dbf").string();
  EXPECT_EQ(d_open(db), kDbfCannotOpen);
  EXPECT_FALSE(db.handle);
  EXPECT_EQ(d_getrec(db, 1), kDbfNotOpen);
  EXPECT_EQ(d_addrec(db), kDbfNotOpen);
  EXPECT_EQ(d_delrec(db), kDbfNotOpen);
  EXPECT_EQ(d_sorting(db), kDbfNotOpen);
  EXPECT_EQ(d_close(db), kDbfNotOpen);

  db.filename = folder.WriteFile("garbage.dbf", "not a table at all").string();
  EXPECT_EQ(d_open(db), kDbfNotADatabase);
  db.filename = folder.WriteFile("table.txt", "").string();
  EXPECT_EQ(d_open(db), kDbfCannotOpen);

  MakeTable(db, folder, {kRows[0]});
  EXPECT_EQ(d_getrec(db, 0), kDbfNoSuchRecord);
  EXPECT_EQ(d_getrec(db, 2), kDbfNoSuchRecord);
  EXPECT_EQ(d_putrec(db, 2), kDbfNoSuchRecord);
  EXPECT_EQ(db.current_record, 1u);
}

TEST(DbfCreate, RefusesFieldsTheFormatCannotHold) {
  TemporaryFolder folder;
  DBF db;
  db.filename = (folder / "new.dbf").string();
  EXPECT_EQ(d_create(db, {}), kDbfBadFieldSpec);
  EXPECT_EQ(d_create(db, {{"NAMETOOLONG", 'C', 10, 0}}), kDbfBadFieldSpec);
  EXPECT_EQ(d_create(db, {{"X", 'Q', 10, 0}}), kDbfBadFieldSpec);
  EXPECT_EQ(d_create(db, {{"X", 'C', 0, 0}}), kDbfBadFieldSpec);
  EXPECT_EQ(d_create(db, {{"X", 'C', 5, 0}}), kDbfOk);
  EXPECT_EQ(db.record_count, 0u);
  EXPECT_EQ(db.current_record, 0u);
}

// A table made with its records holds them in their order; a text that does not fit, or a record
// of more texts than fields, refuses the whole table, names its place and leaves the old file.
TEST(DbfCreate, WritesItsRecordsInOneGoOrNotAtAll) {
  TemporaryFolder folder;
  DBF db;
  db.filename = (folder / "new.dbf").string();
  ASSERT_EQ(d_create(db, kFields, {{"2", "two", "2.5"}, {"1", "  one"}}), kDbfOk);
  EXPECT_EQ(ReadAll(db), (std::vector<Row>{{"2", "two", "2.5"}, {"1", "  one", ""}}));
  d_close(db);
  const std::string bytes = TemporaryFolder::ReadFile(db.filename);

  DbfFieldPlace misfit;
  EXPECT_EQ(d_create(db, kFields, {{"3", "three"}, {"4", std::string(21, 'x')}}, &misfit), kDbfTextTooLong);
  EXPECT_EQ(misfit.record, 1u);
  EXPECT_EQ(misfit.field, 2);
  EXPECT_EQ(d_create(db, kFields, {{"5", "five", "5", "more"}}, &misfit), kDbfNoSuchField);
  EXPECT_EQ(misfit.record, 0u);
  EXPECT_EQ(misfit.field, 4);
  EXPECT_EQ(TemporaryFolder::ReadFile(db.filename), bytes);
  EXPECT_FALSE(db.handle);
}

TEST(DbfListing, NamesEveryField) {
  TemporaryFolder folder;
  DBF db;
  MakeTable(db, folder, kRows);
  const auto listing = folder / "orsodbf.lst";
  ASSERT_GE(d_stat(db, listing), 0);
  const std::string text = TemporaryFolder::ReadFile(listing);
  EXPECT_NE(text.find("Records: 5"), std::string::npos) << text;
  EXPECT_NE(text.find("Fields: 3"), std::string::npos) << text;
  for (const char* name : {"KEY", "NOTE", "VALUE"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
  EXPECT_LT(d_stat(db, folder / "no-such-folder" / "x.lst"), 0);
}

}  // namespace

namespace {

// A table that may not be written: a protected file, or one the caller opens for reading only
// (a database of the installation) though the file could be written. It reads, refuses every
// write and the file stays as it was.
struct ReadOnlyCase {
  const char* name;
  bool protectFile;
  int access;
};
PRINT_CASE_AS_NAME(ReadOnlyCase)

class DbfReadOnly : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(DbfReadOnly, OpensForReadingAndRefusesEveryWrite) {
  const ReadOnlyCase& c = GetParam();
  if (c.protectFile && ::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  TemporaryFolder folder;
  DBF db;
  MakeTable(db, folder, kSortedRows);
  d_close(db);
  const std::string bytes = TemporaryFolder::ReadFile(db.filename);
  if (c.protectFile) std::filesystem::permissions(db.filename, std::filesystem::perms::owner_read);
  ASSERT_EQ(d_open(db, c.access), kDbfOk);
  EXPECT_EQ(db.access_mode, kDbfAccessReadOnly);
  EXPECT_EQ(ReadAll(db), kSortedRows);
  EXPECT_EQ(d_putrec(db, 1), kDbfReadOnly);
  EXPECT_EQ(d_addrec(db), kDbfReadOnly);
  EXPECT_EQ(d_delrec(db), kDbfReadOnly);
  EXPECT_EQ(d_sorting(db), kDbfReadOnly);
  EXPECT_EQ(ReadAll(db), kSortedRows);
  EXPECT_EQ(TemporaryFolder::ReadFile(db.filename), bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, DbfReadOnly,
                         testing::Values(ReadOnlyCase{"ProtectedFile", true, kDbfAccessReadWrite},
                                         ReadOnlyCase{"OpenedForReading", false, kDbfAccessReadOnly}),
                         CaseName());

}  // namespace
