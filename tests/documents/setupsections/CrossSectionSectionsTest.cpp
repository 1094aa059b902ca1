// The user cross sections of a set-up document: the rows of "cross sections", the list's
// "cs_file" entries and the "[DiffCS%04d]" sections of rows with a differential record.

#include "documents/setup/CalculationsSection.h"
#include "documents/setup/CrossSectionSections.h"
#include "models/DifCcross.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/documents/setupsections/SetupSectionsTestSupport.h"
#include "tests/support/FileSizeLimit.h"

namespace {

// A differential record of three measured points [deg, mb/sr].
DifCcross ThreePointRecord() {
  // The third argument is the index of the last point, not the number of points: three points take
  // the indexes 0 to 2, as GetLastIndex counts them in the tests below.
  distribution2 table(0.0, 180.0, 2);
  table.SetPoint(0, 0.0, 12.5);
  table.SetPoint(1, 90.0, 3.0);
  table.SetPoint(2, 180.0, 0.5);
  table.UpdateRangeFromX();
  DifCcross record;
  record.SetOmegaDistribution(table);
  // The record's comment is left unset, which the written section shows as "Comment= " with one
  // blank. Ex1 and Ex2 are written there with three decimals, as "1.500 4.250".
  record.SetFileName("elastic.dcs");
  record.Ex1 = 1.5;
  record.Ex2 = 4.25;
  return record;
}

// The tests rely on this order and on these values. Index 0 is 48Ca, index 1 is 132Sn with the one
// tag that is not 0, and index 2 has Z = 1 and N = 1. The file numbers the same rows from 1 to 3.
void AddThreeRows(CSfile& list) {
  list.AddRow(Celement(20, 28), 12.5, 0.5, 0);
  list.AddRow(Celement(50, 82), 0.003, 0.001, 1);
  list.AddRow(Celement(1, 1), 250.0, 10.0, 0);
}

TEST_F(SetupSectionsTest, RowsStoredInsideAreNumberedFromOneWithTheirValues) {
  AddThreeRows(UserCrossSectionList);
  const auto file = documents_ / "rows.zad";
  ASSERT_EQ(WriteSetupFile(file, kSetupModeDocument), 1);
  const auto lines = SectionLines(TemporaryFolder::ReadFile(file), "cross sections");
  ASSERT_EQ(lines.size(), 3u);
  // A line holds the number, the isotope and then the cross section, the error and the tag. The
  // blanks are part of the comparison, so a change of the column layout in the writer fails here.
  EXPECT_EQ(lines[0], "1     48Ca  = 12.5 0.5 0");
  EXPECT_EQ(lines[1], "2     132Sn  = 0.003 0.001 1");
  // The isotope's name in the third row is left open, and the test compares just the number before
  // it and the values after it. 250.0 and 10.0 are written without decimals, as "250 10".
  EXPECT_EQ(lines[2].substr(0, 6), "3     ");
  EXPECT_NE(lines[2].find("  = 250 10 0"), std::string::npos);

  // Empties the list in memory first; otherwise the values checked below could be those that
  // AddThreeRows put there, and a reader that did nothing would pass.
  ResetLists();
  ReadFile(file);
  ASSERT_EQ(UserCrossSectionList.GetRowCount(), 3);
  EXPECT_EQ(UserCrossSectionList.GetZ(1), 50);
  EXPECT_EQ(UserCrossSectionList.GetN(1), 82);
  EXPECT_DOUBLE_EQ(UserCrossSectionList.GetCrossSection(1), 0.003);
  EXPECT_DOUBLE_EQ(UserCrossSectionList.GetError(1), 0.001);
  EXPECT_EQ(UserCrossSectionList.GetTag(1), 1);
  EXPECT_EQ(UserCrossSectionList.GetZ(2), 1);
  EXPECT_EQ(UserCrossSectionList.GetN(2), 1);
}

TEST_F(SetupSectionsTest, RowLinesWithoutErrorOrTagOrNumberAreReadByTheirRules) {
  // A mechanism other than 0, so that a missing tag filled with the current mechanism can be told
  // from a tag that merely stayed at zero.
  MechanismOptions.reaction = 3;
  SetupFileReader in(
      "[cross sections]\n"
      "1     48Ca  = 12.5\n"
      "x     58Ni  = 1 2 3\n"
      "0     60Ni  = 1 2 3\n"
      "2     132Sn  = 7.5, 0.5, 1\n"
      "3\t58Ni\t=\t2.5\t0.5\t1\n"
      "[previous]\n");
  ASSERT_EQ(in.FindSection("cross sections"), kSectionFound);
  ReadCrossSectionRows(in, UserCrossSectionList);
  // Five lines give three rows: those numbered "x" and "0" are left out. 132Sn, with commas after
  // its values, therefore lands at index 1 and the line with tabs at index 2. That line's cross
  // section of 2.5 tells it from the skipped 58Ni line, which has 1.
  ASSERT_EQ(UserCrossSectionList.GetRowCount(), 3);
  EXPECT_DOUBLE_EQ(UserCrossSectionList.GetError(0), 0.0);  // missing error
  EXPECT_EQ(UserCrossSectionList.GetTag(0), 3);             // missing tag: current mechanism
  EXPECT_EQ(UserCrossSectionList.GetTag(1), 1);
  // An editor's tabs for the blanks of the columns.
  EXPECT_EQ(UserCrossSectionList.GetZ(2), 28);
  EXPECT_EQ(UserCrossSectionList.GetN(2), 30);
  EXPECT_DOUBLE_EQ(UserCrossSectionList.GetCrossSection(2), 2.5);
}

// A row read from a list without an error column holds the "no error" mark (-777), which the
// document keeps as it is.
// A tag is a mechanism's index, 0 to 11: a row of another, which the list's own file would read
// back under the current mechanism, is refused and named with its line.
TEST_F(SetupSectionsTest, RowsTaggedWithNoMechanismAreRefused) {
  // 11 is the highest tag taken, while 12 and -1 lie one step outside at either end. The good row
  // comes first, so the refusals must not cost the list what it already holds.
  SetupFileReader in(
      "[cross sections]\n"
      "1     48Ca  = 12.5 0.5 11\n"
      "2     58Ni  = 1 0 12\n"
      "3     60Ni  = 1 0 -1\n"
      "[previous]\n");
  ASSERT_EQ(in.FindSection("cross sections"), kSectionFound);
  ReadCrossSectionRows(in, UserCrossSectionList);
  ASSERT_EQ(UserCrossSectionList.GetRowCount(), 1);
  EXPECT_EQ(UserCrossSectionList.GetTag(0), 11);
  ASSERT_EQ(SetupIo.refused.Count(), 2u);
  // The refusal quotes the row with its runs of blanks reduced to one: "2     58Ni  = 1 0 12" in
  // the text is searched for as "58Ni = 1 0 12".
  EXPECT_NE(SetupIo.refused.Texts()[0].find("58Ni = 1 0 12 (expected a mechanism index from 0 to 11 as tag)"),
            std::string::npos)
      << SetupIo.refused.Texts()[0];
  // Takes the two expected refusals out again, so that they are not left in SetupIo for whatever
  // looks at it next.
  SetupIo.refused.Clear();
}

TEST_F(SetupSectionsTest, RowWithoutKnownErrorIsKeptThroughSaveAndReopen) {
  UserCrossSectionList.AddRow(Celement(20, 28), 1.5, kNoValue, 0);
  const auto file = documents_ / "noerror.zad";
  ASSERT_EQ(WriteSetupFile(file, kSetupModeDocument), 1);
  EXPECT_EQ(SectionLines(TemporaryFolder::ReadFile(file), "cross sections"),
            std::vector<std::string>{"1     48Ca  = 1.5 -777 0"});

  ResetLists();
  win::ScriptedMessageBox messages;
  ReadFile(file);
  EXPECT_TRUE(messages.Messages().empty());
  ASSERT_EQ(UserCrossSectionList.GetRowCount(), 1);
  // An exact comparison is right here, as the mark is a whole number that the text "-777" carries
  // without rounding.
  EXPECT_EQ(UserCrossSectionList.GetError(0), kNoValue);
}

// The file name and AttachedInside = 0 together send the rows out of the document. The test never
// creates "run7.cs" itself, so the three rows found at the end show that saving the document also
// stored the list, and that opening it followed the name in "cs_file".
TEST_F(SetupSectionsTest, AListInItsOwnFileLeavesTheRowsSectionEmptyAndNamesTheFile) {
  AddThreeRows(UserCrossSectionList);
  UserCrossSectionList.SetFileName(std::string("run7.cs"));
  UserCrossSectionList.AttachedInside = 0;
  const auto file = documents_ / "attached.zad";
  ASSERT_EQ(WriteSetupFile(file, kSetupModeDocument), 1);
  const std::string text = TemporaryFolder::ReadFile(file);
  // The heading followed at once by an empty line means that the section is still written but
  // holds no row.
  EXPECT_NE(text.find("[cross sections]\n\n"), std::string::npos);
  const auto csFile = SectionLines(text, "cs_file");
  // Looks for "key = value" anywhere in a line of the "cs_file" section, so blanks before the key
  // do not matter.
  auto hasLine = [&](const std::string& key, const std::string& value) {
    for (const std::string& line : csFile)
      if (line.find(key + " = " + value) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(hasLine("AttachedInside", "0"));
  EXPECT_TRUE(hasLine("CSfilename", "run7.cs"));

  // Reading takes the rows from the list's own file.
  ResetLists();
  ReadFile(file);
  EXPECT_EQ(UserCrossSectionList.AttachedInside, 0);
  EXPECT_EQ(UserCrossSectionList.GetRowCount(), 3);
}

// One "[DiffCS0000]" section and the number of records it must attach, which is 1 for a complete
// section and 0 otherwise.
struct DifferentialCase {
  const char* name;
  const char* section;  // the text after "[DiffCS0000]"
  int attached;
  int points;  // of the attached record
};

// The test gives the list two rows, so CorrelatedTo=1 names the last one, while 2 and -1 fall just
// outside. "CutShort" promises three points and gives one. "MissingEqualSign" has all its points,
// yet the one bad key line costs the whole record.
const DifferentialCase kDifferentialCases[] = {
    {"Complete",
     "CorrelatedTo=1\nFilename= \nComment= \nEx12 = 1.000 2.000\nNofPoints  = 3\n"
     "0 10\n90 5\n180 1\n",
     1, 3},
    {"OnePointAttachesNothing",
     "CorrelatedTo=0\nFilename=a\nComment=b\nEx12 = 0 0\nNofPoints  = 1\n0 10\n", 0, 0},
    {"RowOutsideTheList",
     "CorrelatedTo=2\nFilename=a\nComment=b\nEx12 = 0 0\nNofPoints  = 2\n0 1\n180 1\n", 0, 0},
    {"NegativeRow",
     "CorrelatedTo=-1\nFilename=a\nComment=b\nEx12 = 0 0\nNofPoints  = 2\n0 1\n180 1\n", 0, 0},
    {"CutShort", "CorrelatedTo=0\nFilename=a\nComment=b\nEx12 = 0 0\nNofPoints  = 3\n0 1\n", 0, 0},
    {"MissingEqualSign",
     "CorrelatedTo=0\nFilename a\nComment=b\nEx12 = 0 0\nNofPoints  = 2\n"
     "0 1\n180 1\n",
     0, 0},
};

TEST_F(SetupSectionsTest, DifferentialSectionsAttachOnlyWhenComplete) {
  for (const DifferentialCase& c : kDifferentialCases) {
    // Starts every case from an empty list, so that a record attached by the case before it is not
    // counted again.
    ResetLists();
    UserCrossSectionList.AddRow(Celement(20, 28), 1.0, 0.0, 0);
    UserCrossSectionList.AddRow(Celement(50, 82), 1.0, 0.0, 0);
    SetupFileReader in(std::string("[DiffCS0000]\n") + c.section);
    // The reader's own count and the count taken from the list must agree; a record reported but
    // not attached, or attached but not reported, fails one of the two checks.
    EXPECT_EQ(ReadUserDifferentialSections(in, UserCrossSectionList, 1), c.attached) << c.name;
    EXPECT_EQ(CountUserDifferentialRows(UserCrossSectionList), c.attached) << c.name;
  }
}

TEST_F(SetupSectionsTest, PointsOutsideTheAngleRangeOrNegativeAreLeftOut) {
  UserCrossSectionList.AddRow(Celement(20, 28), 1.0, 0.0, 0);
  // Of the four points, 190 lies beyond 180 degrees and the value at 100 is negative. Such points
  // are dropped one by one and the record is still attached, unlike a section that is cut short.
  SetupFileReader in(
      "[DiffCS0000]\nCorrelatedTo=0\nFilename=f.dcs\nComment=measured\nEx12 = 1.5 2.5\n"
      "NofPoints  = 4\n0 10\n190 99\n100 -3\n180 2\n");
  ASSERT_EQ(ReadUserDifferentialSections(in, UserCrossSectionList, 1), 1);
  const DifCcross* record = UserCrossSectionList.GetDifCross(0);
  ASSERT_NE(record, nullptr);
  const distribution2* table = record->GetOmegaDistribution();
  ASSERT_NE(table, nullptr);
  // The bound is inclusive because GetLastIndex gives an index, not a count.
  for (int i = 0; i <= table->GetLastIndex(); ++i) {
    EXPECT_NE(table->GetX(i), 190.0);
    EXPECT_NE(table->GetValue(i), 99.0);
    EXPECT_GE(table->GetValue(i), 0.0);
  }
  EXPECT_EQ(*record->GetFileName(), "f.dcs");
  EXPECT_EQ(*record->GetComment(), "measured");
  EXPECT_DOUBLE_EQ(record->Ex2, 2.5);
}

// An empty line (or one of blanks) inside a record, as an editor leaves it, is no key and no
// point: every point is read, the last one too, and nothing is refused.
TEST_F(SetupSectionsTest, EmptyLinesInsideADifferentialRecordArePassedOver) {
  UserCrossSectionList.AddRow(Celement(50, 82), 28.17, 0.0, 0);
  // The three lines to pass over stand between two keys, between two points, and, made of a blank
  // and a tab, before the last point. NofPoints stays 3, as it counts points and not lines.
  SetupFileReader in(
      "[DiffCS0000]\nCorrelatedTo=0\n\nFilename=f.dcs\nComment=measured\nEx12 = 1.5 2.5\n"
      "NofPoints  = 3\n0 10\n\n90 5\n \t\n180 2\n");
  ASSERT_EQ(ReadUserDifferentialSections(in, UserCrossSectionList, 1), 1);
  EXPECT_TRUE(SetupIo.refused.Empty()) << SetupIo.refused.Texts().front();
  const DifCcross* record = UserCrossSectionList.GetDifCross(0);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(*record->GetFileName(), "f.dcs");
  const distribution2* table = record->GetOmegaDistribution();
  ASSERT_NE(table, nullptr);
  // If an empty line were counted as one of the three points, reading would stop before "180 2"
  // and this last index would not come out with that point.
  ASSERT_EQ(table->GetLastIndex(), 2);
  EXPECT_DOUBLE_EQ(table->GetX(1), 90.0);
  EXPECT_DOUBLE_EQ(table->GetValue(1), 5.0);
  EXPECT_DOUBLE_EQ(table->GetX(2), 180.0);
  EXPECT_DOUBLE_EQ(table->GetValue(2), 2.0);
}

TEST_F(SetupSectionsTest, DifferentialSectionsAreWrittenInRowOrderWithTheirBanner) {
  AddThreeRows(UserCrossSectionList);
  const DifCcross record = ThreePointRecord();
  // The record belongs to row 2 but is the first one written. Its heading is therefore
  // "[DiffCS0000]", and CorrelatedTo=2 carries the row's index, counted from zero.
  UserCrossSectionList.AttachDifCross(2, &record);
  const auto file = documents_ / "diff.zad";
  ASSERT_EQ(WriteSetupFile(file, kSetupModeDocument), 1);
  const std::string text = TemporaryFolder::ReadFile(file);
  // Compared character by character, with the banner, the empty lines and the padding: an angle
  // fills eight columns and a value seven, so 12.5 is followed by three blanks.
  const std::string expected =
      "\n{============================= Useer Diff CS ======================================}\n"
      "\n[DiffCS0000]\nCorrelatedTo=2\nFilename=elastic.dcs\nComment= \nEx12 = 1.500 4.250\n"
      "NofPoints  = 3\n0       12.5   \n90      3      \n180     0.5    \n";
  EXPECT_NE(text.find(expected), std::string::npos) << text;
  EXPECT_NE(text.find("UserDiffCS = 1"), std::string::npos);
}

// A document of rows, a differential section and results, as the program writes it, reads back
// without a word: its lists and banners are no lines of settings.
TEST_F(SetupSectionsTest, ADocumentOfRowsDifferentialSectionsAndResultsReadsBackWithoutAWord) {
  AddThreeRows(UserCrossSectionList);
  const DifCcross record = ThreePointRecord();
  UserCrossSectionList.AttachDifCross(2, &record);
  // The result is put into the list through the program's own reader of this section, so the
  // document saved next holds rows, a differential record and a calculation together.
  SetupFileReader results("[Calculations]\n48Ca 20+ 18+ =2.5000e+01,1,3\n");
  ASSERT_EQ(ReadCalculationsSection(results).stored, 1);
  const auto file = documents_ / "lists.zad";
  ASSERT_EQ(WriteSetupFile(file, kSetupModeDocument), 1);

  ResetLists();
  win::ScriptedMessageBox messages;
  ASSERT_EQ(ReadFile(file), 1);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list of messages.
  EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front().text;
  EXPECT_EQ(UserCrossSectionList.GetRowCount(), 3);
  EXPECT_NE(UserCrossSectionList.GetDifCross(2), nullptr);
  // Last() gives the index of the last calculation, so the one stored result reads back as 0.
  EXPECT_EQ(CalcList.Last(), 0);
}

// A write that fails inside the differential sections (the file-size limit is reached there)
// reports the failure and leaves the previous document whole.
TEST_F(SetupSectionsTest, AFailedWriteInsideTheDifferentialSectionsKeepsTheOldFile) {
  AddThreeRows(UserCrossSectionList);
  const DifCcross record = ThreePointRecord();
  UserCrossSectionList.AttachDifCross(0, &record);
  // The same document is first written without a limit, to learn at which size the differential
  // section begins.
  const auto probe = documents_ / "probe.zad";
  ASSERT_EQ(WriteSetupFile(probe, kSetupModeDocument), 1);
  // The heading has 12 characters, so 20 beyond its start falls within the "CorrelatedTo" line
  // that follows it: the section has begun but is not complete.
  const std::size_t cut = TemporaryFolder::ReadFile(probe).find("[DiffCS0000]") + 20;

  const auto file = documents_ / "kept.zad";
  const std::string old = "Version 10.0.10\n\nthe previous document\n";
  // The old document must already stand under the name that is saved to, as the test is about what
  // a failed save leaves there.
  std::filesystem::copy_file(documents_.WriteFile("old.txt", old), file);

  // Declared outside the block below so that the result can be checked after the limit has ended
  // with its scope; the checks then run without it.
  int result = 0;
  {
    const FileSizeLimit limit(cut);
    result = WriteSetupFile(file, kSetupModeDocument);
  }

  EXPECT_EQ(result, kSetupWriteFailed);
  EXPECT_EQ(TemporaryFolder::ReadFile(file), old);
}

}  // namespace
