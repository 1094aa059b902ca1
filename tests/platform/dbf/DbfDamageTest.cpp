// Damaged tables and failed writes: a header that disagrees with the file is refused with a
// message naming the file, and a write on a full disk is reported and loses no record.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dbf/Dbf.h"
#include "tests/platform/dbf/DbfTestTables.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// The byte layout of tables of kFields.
constexpr std::uint64_t kHeaderLength = 32 + 3 * 32 + 1;
constexpr std::uint64_t kRecordLength = 1 + 13 + 20 + 10;

std::vector<Row> NumberedRows(int count) {
  std::vector<Row> rows;
  for (int i = 1; i <= count; ++i) rows.push_back({std::to_string(i), "old record", "1.500"});
  return rows;
}

void PutLittleEndian(std::string& bytes, std::size_t at, std::size_t size, std::uint32_t value) {
  for (std::size_t i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct DamageCase {
  const char* name;
  int records;                         // records of the good table the fixture starts from
  void (*damage)(std::string& bytes);  // turns the good file into the bad one
  int status;
  const char* reason;  // in the message
};
PRINT_CASE_AS_NAME(DamageCase)

const DamageCase kDamageCases[] = {
    {"RecordLongerThanItsFields", 4, [](std::string& b) { PutLittleEndian(b, 10, 2, kRecordLength + 7); },
     kDbfDamaged, "records of 51 bytes, its fields make 44"},
    {"FieldOfWidthZero", 4, [](std::string& b) { b[32 + 32 + 16] = 0; }, kDbfDamaged,
     "field 2 has a width of 0"},
    {"CountOfAllOnesInAShortFile", 4, [](std::string& b) { PutLittleEndian(b, 4, 4, 0xFFFFFFFF); },
     kDbfDamaged, "counts 4294967295 records, the file holds 4"},
    {"CountOfIntMaxInAShortFile", 4, [](std::string& b) { PutLittleEndian(b, 4, 4, 2147483647); },
     kDbfDamaged, "counts 2147483647 records"},
    {"TwoMillionRecordsIn321Bytes", 4,
     [](std::string& b) {
       b.resize(321, ' ');
       PutLittleEndian(b, 4, 4, 2000000);
     },
     kDbfDamaged, "counts 2000000 records, the file holds 4"},
    {"FiftyCountedFourPresent", 4, [](std::string& b) { PutLittleEndian(b, 4, 4, 50); }, kDbfDamaged,
     "counts 50 records, the file holds 4"},
    {"HeaderLongerThanTheFile", 4, [](std::string& b) { PutLittleEndian(b, 8, 2, 0xFFFF); },
     kDbfDamaged, "header is longer than the file"},
    {"CutInsideTheHeader", 0, [](std::string& b) { b.resize(20); }, kDbfNotADatabase, "not a dBASE table"},
    {"NoFieldDescriptor", 0, [](std::string& b) { PutLittleEndian(b, 8, 2, 33); }, kDbfNotADatabase,
     "not a dBASE table"},
    // Sound files that other programs write: no end-of-file byte, or bytes after it.
    {"WithoutEndOfFileByte", 4, [](std::string& b) { b.pop_back(); }, kDbfOk, "in order"},
    {"WithBytesAfterTheLastRecord", 4, [](std::string& b) { b += "left over"; }, kDbfOk, "in order"},
};

class DbfDamagedTable : public testing::TestWithParam<DamageCase> {};

TEST_P(DbfDamagedTable, IsRefusedWithAMessageNamingTheFile) {
  const DamageCase& c = GetParam();
  TemporaryFolder folder;
  DBF db;
  MakeTable(db, folder, NumberedRows(c.records));
  d_close(db);
  std::string bytes = TemporaryFolder::ReadFile(db.filename);
  c.damage(bytes);
  db.filename = folder.WriteFile("damaged.dbf", bytes).string();

  const int status = d_open(db);
  EXPECT_EQ(status, c.status);
  const std::string message = DbfStatusText(db, status);
  EXPECT_NE(message.find(db.filename), std::string::npos) << message;
  EXPECT_NE(message.find(c.reason), std::string::npos) << message;
  if (status == kDbfOk) {
    EXPECT_EQ(ReadAll(db), NumberedRows(c.records));
  } else {
    EXPECT_FALSE(db.handle);
    EXPECT_EQ(db.record_count, 0u);
    EXPECT_EQ(d_sorting(db), kDbfNotOpen);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DbfDamagedTable, testing::ValuesIn(kDamageCases), CaseName());

TEST(DbfFullDisk, AppendsPastTheLimitAreReportedAndTheOldRecordsStay) {
  TemporaryFolder folder;
  DBF db;
  const std::vector<Row> old = NumberedRows(40);
  MakeTable(db, folder, old);
  const std::uint64_t size = std::filesystem::file_size(db.filename);
  ASSERT_EQ(size, kHeaderLength + 40 * kRecordLength + 1);

  int added = 0;
  {
    const FileSizeLimit limit(size + 3 * kRecordLength + 20);  // three records and a part
    for (int i = 0; i < 200; ++i)
      if (AddRow(db, {"new" + std::to_string(i), "appended", "2.000"}) == kDbfOk) ++added;
  }
  EXPECT_EQ(added, 3);
  std::vector<Row> expected = old;
  for (int i = 0; i < 3; ++i) expected.push_back({"new" + std::to_string(i), "appended", "2.000"});
  EXPECT_EQ(ReadAll(db), expected);

  d_close(db);
  ASSERT_EQ(d_open(db), kDbfOk);
  EXPECT_EQ(ReadAll(db), expected);
  EXPECT_EQ(std::filesystem::file_size(db.filename), size + 3 * kRecordLength);
  // With room again the table takes records as before.
  ASSERT_EQ(AddRow(db, {"later", "appended", "3.000"}), kDbfOk);
  EXPECT_EQ(db.record_count, 44u);
}

TEST(DbfFullDisk, AFailedInPlaceWriteKeepsTheRecordsOldText) {
  TemporaryFolder folder;
  DBF db;
  const std::vector<Row> old = NumberedRows(40);
  MakeTable(db, folder, old);
  {
    // The limit cuts record 30 after its first ten bytes.
    const FileSizeLimit limit(kHeaderLength + 29 * kRecordLength + 10);
    ASSERT_EQ(d_getrec(db, 30), kDbfOk);
    ASSERT_EQ(d_putfld(db, 1, "changed key"), kDbfOk);
    ASSERT_EQ(d_putfld(db, 2, "changed note"), kDbfOk);
    EXPECT_EQ(d_putrec(db, 30), kDbfWriteFailed);
  }
  EXPECT_EQ(ReadAll(db), old);
  d_close(db);
  ASSERT_EQ(d_open(db), kDbfOk);
  EXPECT_EQ(ReadAll(db), old);
}

struct RewriteCase {
  const char* name;
  int (*rewrite)(DBF& db);
};
PRINT_CASE_AS_NAME(RewriteCase)

class DbfRewriteWithoutRoom : public testing::TestWithParam<RewriteCase> {};

// Each write that adds, removes or moves records writes a whole copy of the table: without room
// for it the file stays as it was, byte for byte.
TEST_P(DbfRewriteWithoutRoom, FailsLeavingTheTableAndNoTemporaryFile) {
  TemporaryFolder folder;
  DBF db;
  const std::vector<Row> old = {{"30", "c", "1.000"}, {"10", "a", "2.000"}, {"20", "b", "3.000"}};
  MakeTable(db, folder, old);
  ASSERT_EQ(d_getrec(db, 2), kDbfOk);
  const std::string bytes = TemporaryFolder::ReadFile(db.filename);
  {
    const FileSizeLimit limit(kHeaderLength + kRecordLength);  // no room for a whole copy
    EXPECT_EQ(GetParam().rewrite(db), kDbfWriteFailed);
  }
  EXPECT_EQ(TemporaryFolder::ReadFile(db.filename), bytes);
  EXPECT_EQ(db.current_record, 2u);
  EXPECT_EQ(ReadAll(db), old);
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"table.dbf"});
  d_close(db);
  ASSERT_EQ(d_open(db), kDbfOk);
  EXPECT_EQ(ReadAll(db), old);
}

INSTANTIATE_TEST_SUITE_P(Cases, DbfRewriteWithoutRoom,
                         testing::Values(RewriteCase{"Sorting", d_sorting},
                                         RewriteCase{"Deleting", d_delrec},
                                         RewriteCase{"Appending", d_addrec}),
                         CaseName());

}  // namespace
