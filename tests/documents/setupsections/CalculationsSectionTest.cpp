// The "Calculations" section: result records written with their names and columns and read
// back without recalculation, at most as many as the result list holds.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "documents/setup/CalculationsSection.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/documents/setupsections/SetupSectionsTestSupport.h"

namespace {

// A record of 48Ca with the stage charges 20+ and 18+ and the given head columns.
Ccalc CalciumRecord(std::initializer_list<double> columns) {
  Creglage state(20, 28);
  state.SetStageCharge(0, 20);
  state.SetStageCharge(1, 18);
  Ccalc record(state);
  record.EnsureResultRow();
  int i = 0;
  for (double value : columns) record.SetResult(i++, value);
  return record;
}

std::string WrittenSection() {
  SetupFileWriter out;
  WriteCalculationsSection(out);
  return out.Bytes();
}

TEST_F(SetupSectionsTest, ColumnsAreWrittenWithoutDecimalsWhenZeroOneOrTheMechanism) {
  ASSERT_GE(CalcList.Append(CalciumRecord({0.5, 1.0, 3.0, 2.5e-3})), 0);
  const std::string text = WrittenSection();
  EXPECT_EQ(text.find("\n{============================= Calculations"), 0u);
  const std::string start = "[Calculations]\n48Ca 20+ 18+ =5.0000e-01,1,3,2.5000e-03,";
  EXPECT_NE(text.find(start), std::string::npos) << text;
}

// Every column as printf writes it ("%.0f" for 0, 1 and the mechanism column 2, "%.4e"
// otherwise), the text of documents written before and read by other programs; a value that text
// does not give back is written with the digits it needs (the shortest text that gives it back).
TEST_F(SetupSectionsTest, ColumnsAreWrittenAsPrintfWritesThemOrWithTheDigitsTheyNeed) {
  const double values[] = {0.0,    -0.0,     1.0,      -1.0,        0.5,      2.5e-3,
                           2.5,    3.5,      -9.99995e-7, 123456.789, 1e-310,  1e20,
                           -1.7976931348623157e308,  std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  for (double value : values) {
    ClearCalcList();
    Ccalc record = CalciumRecord({});
    const int columns = static_cast<int>(record.Row().size());
    for (int i = 0; i < columns; ++i) record.Row()[i] = value;
    ASSERT_GE(CalcList.Append(record), 0);
    std::string expected = "48Ca 20+ 18+ =";
    for (int i = 0; i < columns; ++i) {
      char text[400];
      const bool whole = value == 0.0 || value == 1.0 || i == 2;
      std::snprintf(text, sizeof text, whole ? "%.0f" : "%.4e", value);
      if (!whole && std::isfinite(value) && std::strtod(text, nullptr) != value)
        *std::to_chars(text, text + sizeof text - 1, value).ptr = '\0';
      expected += (i > 0 ? "," : "") + std::string(text);
    }
    const std::string written = WrittenSection();
    const std::size_t start = written.find("[Calculations]\n") + 15;
    EXPECT_EQ(written.substr(start), expected + "\n") << value;
  }
}

TEST_F(SetupSectionsTest, AnEmptyResultListWritesNoSectionAndReadsNoRecords) {
  EXPECT_EQ(WrittenSection(), "");
  const auto file = documents_ / "empty.zad";
  ASSERT_EQ(WriteSetupFile(file, kSetupModeDocument), 1);
  EXPECT_EQ(TemporaryFolder::ReadFile(file).find("Calculations"), std::string::npos);
  ReadFile(file);
  EXPECT_EQ(CalcList.Last(), -1);
}

TEST_F(SetupSectionsTest, RecordsAreReadWithTheirStageChargesAndRates) {
  SetupFileReader in(
      "[Calculations]\n"
      "48Ca 20+ 18+ =2.5000e+01,1,3\n"
      "no record = 4\n"
      " 1H  1+ 1+ =5.0000e-01,0,1\n"
      "[next]\n"
      "48Ca 20+ 18+ =9\n");
  const CalculationsReadResult result = ReadCalculationsSection(in);
  EXPECT_EQ(result.stored, 2);
  EXPECT_EQ(result.dropped, 0);
  ASSERT_EQ(CalcList.Last(), 1);
  const Ccalc& calcium = *CalcList.At(0);
  EXPECT_EQ(calcium.GetZ(), 20);
  EXPECT_EQ(calcium.GetAInt(), 48);
  EXPECT_EQ(calcium.GetStageCharge(0), 20);
  EXPECT_EQ(calcium.GetStageCharge(1), 18);
  EXPECT_EQ(calcium.GetReactionMechanism(), 3);
  EXPECT_EQ(CalcList.At(1)->GetZ(), 1);
  EXPECT_DOUBLE_EQ(CalcList.RateSum(), 25.5);
}

// A record whose mechanism the program does not know (or no int holds) is refused by its line.
TEST_F(SetupSectionsTest, RecordsOfUnknownMechanismsAreRefusedByLine) {
  const auto file = documents_.WriteFile(
      "records.zad", "Version 10.0.10\n\n[Calculations]\n48Ca 20+ 18+ =2.5000e+01,1,12\n"
                     "48Ca 20+ 18+ =2.5000e+01,1,1e300\n48Ca 20+ 18+ =2.5000e+01,1,-1\n"
                     "48Ca 20+ 18+ =2.5000e+01,1,2.5\n1H  1+ 1+ =5.0000e-01,0,11\n");
  win::ScriptedMessageBox messages;
  ASSERT_EQ(ReadFile(file), 1);
  ASSERT_EQ(CalcList.Last(), 0);
  EXPECT_EQ(CalcList.At(0)->GetReactionMechanism(), 11);
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  for (const char* refused : {"line 4: 48Ca 20+ 18+ = 2.5000e+01,1,12", "line 5: 48Ca 20+ 18+ = 2.5000e+01,1,1e300",
                              "line 6: 48Ca 20+ 18+ = 2.5000e+01,1,-1", "line 7: 48Ca 20+ 18+ = 2.5000e+01,1,2.5"})
    EXPECT_NE(text.find(refused), std::string::npos) << refused << "\n" << text;
}

// What a record's row does not hold goes into words after its stage charges, and reads back:
// the cross section that secondary reactions made up, how far the transport went. A record
// without them is written as documents always were.
TEST_F(SetupSectionsTest, WhatTheRowDoesNotHoldIsWrittenAfterTheChargesAndReadBack) {
  struct Row {
    const char* name;
    bool secondary;
    int firstUntransported;
    bool complete;
    const char* key;
  };
  const Row rows[] = {
      {"walked to the end", false, Ccalc::kEveryColumnTransported, true, "48Ca 20+ 18+ ="},
      {"secondary reactions", true, Ccalc::kEveryColumnTransported, true, "48Ca 20+ 18+ secondary ="},
      {"ended at a block", false, 12, true, "48Ca 20+ 18+ unreached 12 ="},
      {"cut short", false, 12, false, "48Ca 20+ 18+ unreached 12 incomplete ="},
      {"nothing transported", false, kHeadColumns, false, "48Ca 20+ 18+ unreached 9 incomplete ="},
      {"all of them", true, 15, false, "48Ca 20+ 18+ secondary unreached 15 incomplete ="},
  };
  for (const Row& row : rows) {
    ClearCalcList();
    Ccalc record = CalciumRecord({2.5e3, 1.0, 3.0});
    record.SetSecondaryReactionFlag(row.secondary);
    record.NoteTransportReach(row.firstUntransported, row.complete);
    ASSERT_GE(CalcList.Append(record), 0);
    const std::string written = WrittenSection();
    EXPECT_NE(written.find(std::string("[Calculations]\n") + row.key + "2.5000e+03,1,3,"), std::string::npos)
        << row.name << "\n" << written;
    ClearCalcList();
    SetupFileReader in(written);
    ASSERT_EQ(ReadCalculationsSection(in).stored, 1) << row.name;
    const Ccalc& read = *CalcList.At(0);
    EXPECT_EQ(read.GetStageCharge(1), 18) << row.name;
    EXPECT_EQ(read.GetReactionMechanism(), 3) << row.name;
    EXPECT_EQ(read.GetSecondaryReactionFlag(), row.secondary) << row.name;
    EXPECT_EQ(read.GetFirstUntransportedColumn(), row.firstUntransported) << row.name;
    EXPECT_EQ(read.IsTransportComplete(), row.complete) << row.name;
  }
}

// A record of the projectile's nuclide made by mechanism 0 is the beam itself, in documents of
// every age: it reads back with its beam flag, other records of the nuclide and mechanism 0 of
// other nuclei without.
TEST_F(SetupSectionsTest, TheBeamsOwnRecordReadsBackAsTheBeam) {
  const Cproj savedBeam = GlobalProjectile;
  GlobalProjectile.SetNuclide(20, 28, 20);
  SetupFileReader in(
      "[Calculations]\n"
      "48Ca 20+ 18+ =3.2025e+09,3.2025e+09,0,3.2025e+09,8.3139e+03\n"
      "48Ca 20+ 18+ =2.5000e+01,1,1\n"
      "42S  16+ 16+ =4.8752e+03,1,0\n");
  ASSERT_EQ(ReadCalculationsSection(in).stored, 3);
  EXPECT_EQ(CalcList.At(0)->GetBeamFlag(), 1);
  EXPECT_EQ(CalcList.At(1)->GetBeamFlag(), 0);
  EXPECT_EQ(CalcList.At(2)->GetBeamFlag(), 0);
  GlobalProjectile = savedBeam;
}

// Words that do not say what a record's words say are refused with their line; a text before
// them that is no such word stays part of the name, which reads as it always did.
TEST_F(SetupSectionsTest, RecordWordsThatSayNothingKnownAreRefusedByLine) {
  const auto file = documents_.WriteFile(
      "words.zad", "Version 10.0.10\n\n[Calculations]\n48Ca 20+ 18+ unreached =1,1,3\n"
                   "48Ca 20+ 18+ unreached -3 =1,1,3\n48Ca 20+ 18+ unreached 1.5 =1,1,3\n"
                   "48Ca 20+ 18+ secondary twice =1,1,3\n48Ca 20+ 18+ from a friend =2,1,3\n");
  win::ScriptedMessageBox messages;
  ASSERT_EQ(ReadFile(file), 1);
  ASSERT_EQ(CalcList.Last(), 0);
  EXPECT_EQ(CalcList.At(0)->GetResult(kColumnRate), 2.0);
  EXPECT_EQ(CalcList.At(0)->GetStageCharge(1), 18);
  EXPECT_EQ(CalcList.At(0)->GetFirstUntransportedColumn(), Ccalc::kEveryColumnTransported);
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  for (const char* refused : {"line 4: 48Ca 20+ 18+ unreached = 1,1,3", "line 5: 48Ca 20+ 18+ unreached -3 = 1,1,3",
                              "line 6: 48Ca 20+ 18+ unreached 1.5 = 1,1,3", "line 7: 48Ca 20+ 18+ secondary twice = 1,1,3"})
    EXPECT_NE(text.find(refused), std::string::npos) << refused << "\n" << text;
  EXPECT_NE(text.find("\"unreached\" with the first column not transported"), std::string::npos) << text;
}

TEST_F(SetupSectionsTest, RecordsBeyondTheListCapacityAreCountedAndReportedOnce) {
  constexpr int kExtra = 3;
  std::string text = "[Calculations]\n";
  for (int i = 0; i < kCalcListCapacity + kExtra; ++i) text += "48Ca 20+ 18+ =1.0000e-03,0,0\n";
  SetupFileReader in(text);
  win::ScriptedMessageBox messages;
  const CalculationsReadResult result = ReadCalculationsSection(in);
  EXPECT_EQ(result.stored, kCalcListCapacity);
  EXPECT_EQ(result.dropped, kExtra);
  EXPECT_EQ(CalcList.Last(), kCalcListCapacity - 1);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_NE(messages.Messages()[0].text.find("3 calculation records"), std::string::npos);
}

}  // namespace
