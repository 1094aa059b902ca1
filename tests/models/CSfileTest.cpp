#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "models/CSfile.h"
#include "models/CrossSectionsFolder.h"
#include "physics/FileNameEntries.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/models/FreshModelsState.h"
#include "tests/support/ParamCases.h"
#include "tests/support/RefusedLines.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// A list file in the "CrossSections" folder of a temporary work folder.
class CrossSectionListFile : public FreshModelsState {
 protected:
  void SetUp() override {
    FreshModelsState::SetUp();
    SetUserWorkFolder(work_.Path().string());
    std::filesystem::create_directory(work_ / "CrossSections");
  }
  std::filesystem::path Folder() const { return work_ / "CrossSections"; }
  std::filesystem::path WriteList(const std::string& name, const std::string& text) const {
    return work_.WriteFile("CrossSections/" + name, text);
  }

  TemporaryFolder work_;
};

struct Row {
  int Z, N;
  double value, error;
  int tag;
};

TEST_F(CrossSectionListFile, WrittenRowsReadBackWithValuesErrorsAndTags) {
  const Row rows[] = {{20, 28, 12.5, 0.5, 0}, {16, 28, 0.003125, 0.0, 1}, {28, 50, 1.5e-7, 2e-8, 7},
                      {50, 82, 3.25, 0.0, 8}, {36, 50, 48.0, 4.0, 10},    {92, 146, 1.0, 0.1, 11}};
  CSfile written;
  for (const Row& r : rows) written.AddRow(Celement(r.Z, r.N), r.value, r.error, r.tag);
  ASSERT_EQ(written.Write("list.cs", "!first line\nsecond line"), 1);
  EXPECT_EQ(written.GetPath(), (Folder() / "list.cs").string());

  CSfile read;
  read.SetFileName("list.cs");
  ASSERT_EQ(read.Read(), 1);
  ASSERT_EQ(read.GetRowCount(), 6);
  for (int i = 0; i < 6; ++i) {
    const Row& r = rows[i];
    EXPECT_EQ(read.GetZ(i), r.Z);
    EXPECT_EQ(read.GetN(i), r.N);
    EXPECT_DOUBLE_EQ(read.GetCrossSection(i), r.value);
    // A row written without an error reads back with the no-value mark.
    EXPECT_DOUBLE_EQ(read.GetError(i), r.error > 0 ? r.error : -777.0);
    // Tags 8 to 11 read back too (they used to come back as the current mechanism or 1).
    EXPECT_EQ(read.GetTag(i), r.tag);
  }
  ASSERT_TRUE(read.GetComment().has_value());
  EXPECT_EQ(*read.GetComment(), "!first line\r\n!second line  ");
}

TEST_F(CrossSectionListFile, FileFormatOfRowsAndComment) {
  CSfile list;
  list.AddRow(Celement(20, 28), 12.5, 0.5, 0);
  list.AddRow(Celement(16, 28), 0.003125, -777, 3);
  ASSERT_EQ(list.Write("format.cs", "made by hand\r\n!measured"), 1);
  EXPECT_EQ(TemporaryFolder::ReadFile(Folder() / "format.cs"),
            "!made by hand\n!measured\n20 28     12.5      0.5 R0\n16 28 0.003125 R3");
}

struct TagCase {
  const char* name;
  const char* line;
  int tag;
};

PRINT_CASE_AS_NAME(TagCase)

class RowTags : public CrossSectionListFile, public testing::WithParamInterface<TagCase> {};

TEST_P(RowTags, TagIsTheMechanismAfterTheMarkerOrTheCurrentOne) {
  MechanismOptions.reaction = 5;
  WriteList("tags.cs", GetParam().line);
  CSfile list;
  list.SetFileName("tags.cs");
  ASSERT_EQ(list.Read(), 1);
  ASSERT_EQ(list.GetRowCount(), 1);
  EXPECT_EQ(list.GetTag(0), GetParam().tag);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, RowTags,
    testing::Values(TagCase{"noMarker", "20 28 12.5 0.5", 5}, TagCase{"R0", "20 28 12.5 R0", 0},
                    TagCase{"R7", "20 28 12.5 0.5 R7", 7}, TagCase{"lowerCase", "20 28 12.5 r3", 3},
                    TagCase{"R8", "20 28 12.5 R8", 8}, TagCase{"R10", "20 28 12.5 R10", 10},
                    TagCase{"R11", "20 28 12.5 R11", 11},
                    TagCase{"beyondMechanisms", "20 28 12.5 R12", 5},
                    TagCase{"markerWithoutNumber", "20 28 12.5 R", 5}),
    CaseName());

TEST_F(CrossSectionListFile, MalformedRowsAreSkipped) {
  WriteList("bad.cs", "\n0 10 1.0\n20 -1 1.0\n20 28 -1\n20 28\nword\n20 28 2.0 x R2\n");
  CSfile list;
  list.SetFileName("bad.cs");
  ASSERT_EQ(list.Read(), 1);
  ASSERT_EQ(list.GetRowCount(), 1);
  EXPECT_DOUBLE_EQ(list.GetError(0), -777.0);  // a letter where the error stands
  EXPECT_EQ(list.GetTag(0), 2);
}

// Rows whose numbers no nucleus or cross section can hold are refused, each named with its line
// in one message; the sound rows are kept.
TEST_F(CrossSectionListFile, RowsBeyondTheNuclidesOrNotFiniteAreRefusedInOneMessage) {
  WriteList("beyond.cs",
            "! refused rows\n1e10 5 1.0\n+inf 5 1.0\n2147483647 50 1.0\n20 2147483647 1.0\n"
            "20 28 1e999\n20 28 1.0 -1e999\n20 28 2.5 R2\n");
  win::ScriptedMessageBox messages;
  CSfile list;
  list.SetFileName("beyond.cs");
  ASSERT_EQ(list.Read(), 1);
  ASSERT_EQ(list.GetRowCount(), 1);
  EXPECT_EQ(list.GetZ(0), 20);
  EXPECT_DOUBLE_EQ(list.GetCrossSection(0), 2.5);
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages().front().text;
  for (const char* refused : {"line 2: row = 1e10 5 1.0", "line 3: row = +inf 5 1.0",
                              "line 4: row = 2147483647 50 1.0", "line 5: row = 20 2147483647 1.0",
                              "line 6: row = 20 28 1e999", "line 7: row = 20 28 1.0 -1e999"})
    EXPECT_NE(text.find(refused), std::string::npos) << refused << "\n" << text;
}

// Rows a list may hold from a hand or a desktop that writes decimal commas: each is skipped and
// named with its line and what is wrong, the sound row before it is kept.
class RefusedListRows : public CrossSectionListFile, public testing::WithParamInterface<RefusedLineCase> {};

TEST_P(RefusedListRows, AreSkippedAndNamedInOneMessage) {
  WriteList("hostile.cs", std::string("! measured\n20 28 2.5 R0 10 12\n") + GetParam().line + "\n");
  win::ScriptedMessageBox messages;
  CSfile list;
  list.SetFileName("hostile.cs");
  ASSERT_EQ(list.Read(CSfile::kReadWithExtras), 1);
  ASSERT_EQ(list.GetRowCount(), 1);
  EXPECT_DOUBLE_EQ(list.GetCrossSection(0), 2.5);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, (Folder() / "hostile.cs").string());
  ExpectNamesLine(messages.Messages()[0].text, 3, "row", GetParam());
  EXPECT_NE(messages.Messages()[0].text.find(UsedLinesText(1)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedListRows,
    testing::Values(RefusedLineCase{"DecimalCommaBeforeTheError", "16 28 1,5e-3 2e-4 R0", "decimal comma"},
                    RefusedLineCase{"DecimalCommaWithoutError", "16 28 1,5 R0", "decimal comma"},
                    RefusedLineCase{"MoreNumbersThanARow", "16,28,1,5,2 R0", "more fields"},
                    RefusedLineCase{"FiveNumbersWithoutMarker", "16 28 1.5 0.2 3", "more fields"},
                    RefusedLineCase{"TextAfterANumber", "16 28 1.5mb R0", "text after the number"},
                    RefusedLineCase{"Hexadecimal", "0x10 28 1.5 R0", "text after the number"},
                    RefusedLineCase{"NotANumber", "16 28 nan R0", "no number"},
                    RefusedLineCase{"BeyondTheDoubles", "16 28 1e400 R0", "beyond the range"},
                    RefusedLineCase{"NegativeCrossSection", "16 28 -1.5 R0", "not below 0"},
                    RefusedLineCase{"NegativeError", "16 28 1.5 -0.2 R0", "not below 0"},
                    RefusedLineCase{"NucleusBeyondTheTables", "201 28 1.5 R0", "Z 1 to 200"},
                    RefusedLineCase{"ExtrasMissing", "16 28 1.5 R0 7", "two numbers after the mechanism"}),
    CaseName());

// A file of nothing but refused rows adds nothing and changes no row the list had.
TEST_F(CrossSectionListFile, AFileOfRefusedRowsChangesNoRowAndNamesEveryLine) {
  WriteList("hostile.cs", "20 28 1,5e-3 2e-4 R0\n20 28 1.5mb R0\n20 28 -1.5 R0\n");
  win::ScriptedMessageBox messages;
  CSfile list;
  list.AddRow(Celement(20, 28), 2.5, 0.1, 0);
  list.SetFileName("hostile.cs");
  ASSERT_EQ(list.Read(CSfile::kReadWithExtras), 1);
  ASSERT_EQ(list.GetRowCount(), 1);
  EXPECT_DOUBLE_EQ(list.GetCrossSection(0), 2.5);
  EXPECT_DOUBLE_EQ(list.GetError(0), 0.1);
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  ExpectTextHolds(text, {"line 1: row = 20 28 1,5e-3", "line 2: row = 20 28 1.5mb", "line 3: row = 20 28 -1.5",
                         UsedLinesText(0)});
}

// The chart of an initial set reads its rows as list rows: seven columns without a marker are a
// row of Z, N, cross section and error.
TEST_F(CrossSectionListFile, SevenColumnsOfAnInitialSetAreARow) {
  MechanismOptions.reaction = 0;
  WriteList("set.csev", "20 28 10 0.5 1 5 15\n");
  win::ScriptedMessageBox messages;
  CSfile list;
  list.SetFileName("set.csev");
  ASSERT_EQ(list.Read(1), 1);
  ASSERT_EQ(list.GetRowCount(), 1);
  EXPECT_DOUBLE_EQ(list.GetCrossSection(0), 10);
  EXPECT_DOUBLE_EQ(list.GetError(0), 0.5);
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(CrossSectionListFile, ReadingTwiceKeepsOneRowPerNucleusAndTag) {
  WriteList("twice.cs", "20 28 1 R0\n20 28 2 R1\n16 28 3 R0");
  CSfile list;
  list.SetFileName("twice.cs");
  ASSERT_EQ(list.Read(), 1);
  list.AddRow(Celement(14, 28), 4, 0, 0);
  ASSERT_EQ(list.Read(), 1);
  ASSERT_EQ(list.GetRowCount(), 4);
  EXPECT_EQ(list.Count(0, 0), 3);
  EXPECT_EQ(list.Count(1, 0), 1);
  // The reread rows move to the end of the list.
  EXPECT_EQ(list.GetZ(0), 14);

  // Without AppendOverwrite a reread row overwrites the values in place.
  list.AppendOverwrite = 0;
  ASSERT_EQ(list.Read(), 1);
  EXPECT_EQ(list.GetRowCount(), 4);
  EXPECT_EQ(list.GetZ(0), 14);
}

TEST_F(CrossSectionListFile, ExtrasFollowTheTagInMode2) {
  WriteList("extras.cs", "20 28 1 R0 5.5 6.5\n16 28 2 R0\n14 28 3");
  CSfile list;
  list.SetFileName("extras.cs");
  ASSERT_EQ(list.Read(CSfile::kReadWithExtras), 1);
  ASSERT_EQ(list.GetRowCount(), 2);  // the tagged row without extras is skipped
  EXPECT_EQ(list.GetZ(1), 14);
}

TEST_F(CrossSectionListFile, FailuresAreReported) {
  CSfile list;
  EXPECT_EQ(list.Read(), -1);
  EXPECT_EQ(list.Write(), -1);
  list.SetFileName("missing.cs");
  EXPECT_EQ(list.Read(), -2);
  list.AddRow(Celement(20, 28), 1, 0, 0);
  EXPECT_EQ(list.Write("no-such-folder/list.cs"), -2);
}

TEST_F(CrossSectionListFile, FilePathsInTheCrossSectionsFolder) {
  CSfile list;
  list.SetFileName("a.cs\nsecond line");
  EXPECT_EQ(list.FilePath(true), (Folder() / "a.cs").string());
  list.SetFileName((Folder() / "b.cs").string());
  EXPECT_EQ(list.FilePath(true), (Folder() / "b.cs").string());
  EXPECT_EQ(list.FilePath(false), "b.cs");
  list.SetFileName("/elsewhere/c.cs");
  EXPECT_EQ(list.FilePath(true), "/elsewhere/c.cs");
  EXPECT_EQ(list.FilePath(false), "/elsewhere/c.cs");
}

TEST_F(FreshModelsState, RowsAndSearches) {
  CSfile list;
  const Celement ca48(20, 28);
  EXPECT_EQ(list.AddRow(ca48, 10, 1, 0), 1);
  EXPECT_EQ(list.AddRow(ca48, 20, 2, 3), 2);
  EXPECT_EQ(list.AddRow(Celement(16, 28), 30, 3, 0), 3);
  // Overwriting returns the row's index.
  EXPECT_EQ(list.AddRow(ca48, 11, 1, 0), 0);
  EXPECT_DOUBLE_EQ(list.ValueOf(ca48, 0), 11);
  EXPECT_DOUBLE_EQ(list.ValueOf(ca48, -1), 11);
  EXPECT_DOUBLE_EQ(list.ErrorOf(ca48, 3), 2);
  EXPECT_EQ(list.TagOf(ca48, -1), 0);
  EXPECT_EQ(list.IndexOfOtherTag(ca48, 0), 1);
  EXPECT_EQ(list.IndexOf(Celement(20, 30), -1), -777);
  EXPECT_DOUBLE_EQ(list.ValueOf(ca48, 5), -777);
  EXPECT_DOUBLE_EQ(list.ValueAt(7), -777);
  EXPECT_EQ(list.GetRowName(0), "48Ca");
  EXPECT_EQ(list.GetRowName(3), "null");
  EXPECT_EQ(list.GetTag(3), -1);
  EXPECT_EQ(list.GetDiffCSState(3), -1);

  EXPECT_TRUE(list.Remove(ca48, -1));  // every row of the nucleus
  EXPECT_EQ(list.GetRowCount(), 1);
  EXPECT_EQ(list.GetZ(0), 16);
  EXPECT_FALSE(list.Remove(ca48, -1));
}

TEST_F(FreshModelsState, AListHoldsAtMost9999Rows) {
  CSfile list;
  for (int i = 0; i < CSfile::kMaxRows - 1; ++i)
    list.AddRow(Celement(1 + i / 200, i % 200), 1, 0, 0);
  EXPECT_EQ(list.AddRow(Celement(99, 100), 1, 0, 0), 9999);
  EXPECT_EQ(list.AddRow(Celement(99, 101), 1, 0, 0), -2);
  EXPECT_EQ(list.AddDifRow(Celement(99, 101), 0, nullptr), -1);
  DifCcross record;
  EXPECT_EQ(list.AddDifRow(Celement(99, 101), 0, &record), -2);
  EXPECT_EQ(list.GetRowCount(), 9999);
}

}  // namespace
