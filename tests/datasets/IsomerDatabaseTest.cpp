// The isomer database the build makes from NUBASE2020: which excited states become records,
// what each record holds, the built file with 43S's isomer, and the empty database that takes
// a user's gamma line.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "datasets/IsomerDatabase.h"
#include "datasets/NubaseTable.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Lines of NUBASE2020 in their fixed columns: a ground state, the 320.7 keV isomer of 43S, an
// isobaric analogue state, a state that does not exist, one below its ground state, the stable
// isomer of 180Ta and the 43S isomer moved to 10.5 MeV.
constexpr const char* kNubaseStates =
    "# header line\n"
    "043 0160   43S    -12195          5                                   265     ms 13     3/2-   "
    "       15          1979 B-=100;B-n=40 10\n"
    "043 0161   43S  m -11874          5         320.7        0.5          415.0   ns 2.6    (7/2-) "
    "       15          2000 IT=100\n"
    "006 0038   6Li  i  17649.76       0.10     3562.88       0.10          56     as 14     0+     "
    " T=1   02          1981 IT=100\n"
    "084 0331   84As m                          non-exist             RN   650     ms 150           "
    "       09          1974 B-=100\n"
    "091 0441   91Ru m -68580        500        -340        500       BD*    7.6    s 0.8    (1/2-) "
    "       13          1983 B+~100;B+p=?;IT ?\n"
    "180 0731   180Tam -48858.3        1.6        75.3        1.4     RQ   stbl       >45 Py 9-     "
    "       15          1940 IS=0.01201 32;B- ?\n"
    "043 0162   43S  n -11874          5       10500.7        0.5          415.0   ns 2.6    (7/2-) "
    "       15          2000 IT=100\n";

std::string Field(const IsomerRecord& record, int field) { return record[static_cast<std::size_t>(field - 1)]; }

TEST(IsomerDatabase, OneRecordPerIsomerOfNubase) {
  TemporaryFolder folder;
  const std::vector<NubaseIsomer> isomers = ReadNubaseIsomers(folder.WriteFile("nubase.txt", kNubaseStates));
  ASSERT_EQ(isomers.size(), 2u) << "the 43S isomers; not the analogue, missing, negative or stable states";
  EXPECT_EQ(isomers[0].excitation_keV, "320.7");
  EXPECT_EQ(isomers[0].spinParity, "(7/2-)");
  EXPECT_NEAR(*HalfLifeSeconds(isomers[0]), 415.0e-9, 1e-15);

  const std::vector<IsomerRecord> records = BuildIsomerRecords(isomers);
  ASSERT_EQ(records.size(), 1u) << "10.5 MeV would run into the key range of the next nuclide";
  const IsomerRecord& r = records[0];
  const std::vector<std::pair<int, std::string>> expected = {
      {1, "43160320"}, {2, "43"},    {3, "16"},    {4, "320.7"},  {5, "0.5"},    {6, "10"},
      {7, "AP"},       {8, "0.415"}, {9, "0.0026"}, {10, "320.7"}, {11, "0.5"},  {12, "(7/2-)"},
      {13, "100"},     {14, "AP"},   {15, " "},    {20, "NUBASE2020"}, {21, " "}};
  for (const auto& [field, text] : expected) EXPECT_EQ(Field(r, field), text) << "field " << field;
}

TEST(IsomerDatabase, BuiltFileHoldsTheIsomerOf43S) {
  DBF db;
  db.filename = (std::filesystem::path(ORSO_BIN_DIR) / "isomer.dbf").string();
  ASSERT_EQ(d_open(db), kDbfOk);
  EXPECT_EQ(db.field_count, kIsomerFieldCount);
  EXPECT_GT(db.record_count, 1500u);  // NUBASE2020 lists some 2000 isomers with half-lives
  bool found = false;
  for (std::uint32_t i = 1; i <= db.record_count && !found; ++i) {
    ASSERT_EQ(d_getrec(db, i), kDbfOk);
    std::string key;
    ASSERT_EQ(d_getfld(db, 1, key), kDbfOk);
    found = key.find("43160320") == 0;
  }
  EXPECT_TRUE(found);
  d_close(db);
}

TEST(IsomerDatabase, EmptyDatabaseTakesAUsersGammaLine) {
  TemporaryFolder folder;
  const auto file = folder / "isomer.dbf";
  WriteIsomerDatabase(file, {});
  DBF db;
  db.filename = file.string();
  ASSERT_EQ(d_open(db), kDbfOk);
  ASSERT_EQ(db.access_mode, kDbfAccessReadWrite);
  EXPECT_EQ(db.record_count, 0u);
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
  EXPECT_THROW(WriteIsomerDatabase("/nonexistent-folder/isomer.dbf", {}), std::runtime_error);
}

}  // namespace
