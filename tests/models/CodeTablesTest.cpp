// The nuclide code tables and the isotope table files behind them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "models/IsoTableFiles.h"
#include "models/NuclideCodeTables.h"
#include "physics/FileNameEntries.h"
#include "platform/misc/ProgramFolder.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/models/FreshModelsState.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class CodeTablesTest : public FreshModelsState {
 protected:
  void SetUp() override {
    FreshModelsState::SetUp();
    ResetNuclideCodeTables();
  }
  void TearDown() override {
    ResetNuclideCodeTables();
    SetProgramBinFolder({});
    FreshModelsState::TearDown();
  }
};

TEST_F(CodeTablesTest, ReadersOutsideTheTableGiveZeroOrMinusOne) {
  struct Row {
    const char* name;
    int Z;
    int N;
    int code;
  };
  IsoTable.At(6, 6) = '1';
  const Row rows[] = {
      {"Z beyond 200", 201, 0, 0},
      {"N beyond 500", 1, 501, 0},
      {"negative N", 1, -1, 0},
      {"index 0 (Z = N = 0)", 0, 0, -1},
      {"a stable nucleus", 6, 6, 1},
      {"the last entry", 200, 500, 0},
  };
  for (const Row& row : rows) EXPECT_EQ(GetIsoTableCodeZN(row.Z, row.N), row.code) << row.name;
}

TEST_F(CodeTablesTest, CappedReadersHideCodesFromCOn) {
  const Celement nucleus(50, 70);
  EXPECT_EQ(SetIsoTableCode(nucleus, 'C' - '0'), 70);
  IsoFileTable = IsoTable;
  EXPECT_EQ(GetIsoTableCode(nucleus), 0);
  EXPECT_EQ(GetIsoFileTableCode(nucleus), 19);
  SetIsoTableCode2(nucleus, 18);
  EXPECT_EQ(GetIsoTableCode2(nucleus), 18);
}

TEST_F(CodeTablesTest, FileOfOneCharacterTokensReadsAsZeroCodes) {
  const TemporaryFolder folder;
  std::string text;
  for (int Z = 0; Z <= 200; ++Z) text += "0\n";
  IsoFileTable.At(3, 3) = '5';
  EXPECT_EQ(ReadIsoTableFile(folder.WriteFile("small.iso", text)), 201);
  EXPECT_EQ(GetIsoFileTableCodeZN(3, 3), 0);
}

TEST_F(CodeTablesTest, ShortAndLongTokensAndMissingRows) {
  const TemporaryFolder folder;
  // Row 0 of 600 characters (only 501 count), row 1 "15", no further rows.
  std::string text(600, '3');
  text += "\n15";
  EXPECT_EQ(ReadIsoTableFile(folder.WriteFile("short.iso", text)), 503);
  EXPECT_EQ(GetIsoFileTableCodeZN(0, 500), 3);
  EXPECT_EQ(GetIsoFileTableCodeZN(1, 0), 1);
  EXPECT_EQ(GetIsoFileTableCodeZN(1, 1), 5);
  EXPECT_EQ(GetIsoFileTableCodeZN(1, 2), 0);
  EXPECT_EQ(GetIsoFileTableCodeZN(100, 100), 0);
}

TEST_F(CodeTablesTest, MissingFileLeavesTheTableAsItWas) {
  const TemporaryFolder folder;
  IsoFileTable.At(2, 2) = '7';
  EXPECT_EQ(ReadIsoTableFile(folder / "none.iso"), -1);
  EXPECT_EQ(GetIsoFileTableCodeZN(2, 2), 7);
}

TEST_F(CodeTablesTest, WrittenTableReadsBackExceptTheRowOfZZero) {
  const TemporaryFolder folder;
  SetUserWorkFolder(folder.Path().string());
  std::filesystem::create_directory(folder / "bin");
  for (int Z = 0; Z <= 200; ++Z) {
    for (int N = 0; N <= 500; N += 7) IsoTable.At(Z, N) = static_cast<char>('0' + (Z + N) % 19);
  }
  const NuclideCodeTable written = IsoTable;
  ASSERT_EQ(WriteIsoTable(), 1);
  const std::string text = TemporaryFolder::ReadFile(folder / "bin" / kIsoTableFileName);
  EXPECT_EQ(text.size(), 201u * 502u);
  IsoTable.Clear();
  ASSERT_EQ(ReadIsoTable(), 1);
  for (int Z = 0; Z <= 200; ++Z) {
    for (int N = 0; N <= 500; ++N) {
      ASSERT_EQ(IsoTable.At(Z, N), Z == 0 ? '0' : written.At(Z, N)) << Z << " " << N;
    }
  }
}

TEST_F(CodeTablesTest, WriterThatCannotWriteSaysSo) {
  win::ScriptedMessageBox messages;
  const TemporaryFolder folder;
  SetUserWorkFolder((folder / "absent").string());
  EXPECT_EQ(WriteIsoTable(), -2);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, "Error!");
  EXPECT_FALSE(std::filesystem::exists(folder / "absent"));
}

class FacilityRatesTest : public CodeTablesTest {
 protected:
  void SetUp() override {
    CodeTablesTest::SetUp();
    SetProgramBinFolder(folder_.Path());
    std::filesystem::create_directory(folder_ / "rates");
    IsoTable.At(20, 40) = '@';  // unknown
    IsoTable.At(20, 41) = '@';  // unknown, rate too small
    IsoTable.At(20, 30) = '3';  // known
    folder_.WriteFile("rates/QAMT_rate.cs", "! facility rates\n20 40 2e-5 R0\n20 41 1e-6 R0\n20 30 1e-20 R0\n");
  }
  TemporaryFolder folder_;
};

TEST_F(FacilityRatesTest, UnknownNucleiWithinReachBecomeA) {
  struct Row {
    const char* name;
    double days;
    int n;
    char at2040;
  };
  // 2e-5 per second is 1.7 per day.
  const Row rows[] = {{"one a day", 1.0, 0, 'A'}, {"two wanted", 1.0, 2, '@'}, {"ten days, two", 10.0, 2, 'A'}};
  for (const Row& row : rows) {
    EXPECT_EQ(RatesFromFacilityFile(row.days, row.n), 1) << row.name;
    EXPECT_EQ(IsoFileTable.At(20, 40), row.at2040) << row.name;
    EXPECT_EQ(IsoFileTable.At(20, 41), '@') << row.name;
    EXPECT_EQ(IsoFileTable.At(20, 30), '3') << row.name;
  }
}

// The caller tells the user (the half-life map, with its own words).
TEST_F(FacilityRatesTest, MissingRatesFileGivesItsCodeAndCopiesTheTable) {
  win::ScriptedMessageBox messages;
  std::filesystem::remove(folder_ / "rates" / kFacilityRatesFileName);
  EXPECT_EQ(RatesFromFacilityFile(1.0, 0), -2);
  EXPECT_EQ(IsoFileTable.At(20, 40), '@');
  EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
