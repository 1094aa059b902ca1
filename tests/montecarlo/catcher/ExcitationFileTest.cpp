#include "montecarlo/catcher/ExcitationFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "distributions/distribution2.h"
#include "montecarlo/catcher/IsolCatcher.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/physics/FreshPhysicsState.h"
#include "tests/support/ParamCases.h"
#include "tests/support/RefusedLines.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class ExcitationFile : public FreshPhysicsState {
 protected:
  // A record naming a file of the given text (a full path, so no folder is involved).
  int Read(const std::string& text) {
    record.SetExcitationFileName(folder.WriteFile("f.exfunc", text).string());
    return record.ReadExcitationFile();
  }
  TemporaryFolder folder;
  o_isol_catcher record;
};

TEST_F(ExcitationFile, TwoRowsGiveATwoPointFunction) {
  ASSERT_EQ(Read("! E  CS\n10 100\n; between\n20,200  comment\n"), 1);
  ASSERT_NE(record.ExcitationFunction(), nullptr);
  const distribution2& f = *record.ExcitationFunction();
  EXPECT_EQ(record.ExcitationRows(), 2) << "comment lines are not counted";
  EXPECT_EQ(f.GetLastIndex(), 1);
  EXPECT_DOUBLE_EQ(f.GetX(0), 10);
  EXPECT_DOUBLE_EQ(f.GetX(1), 20);
  EXPECT_DOUBLE_EQ(f.GetValue(0), 100);
  EXPECT_DOUBLE_EQ(f.GetValue(1), 200);
}

TEST_F(ExcitationFile, FailuresGiveTheirCodeAndLeaveNoFunction) {
  struct Case {
    const char* text;
    int code;
  };
  const Case cases[] = {
      {"10 100\n\n \t\r\n", kExcitationReadError},              // one row and blank lines
      {"10 100\n20 mb\n", kExcitationWrongData},              // CS beginning with a letter
      {"10 100\n20\n", kExcitationWrongData},                 // one column only
      {"10 100\n", kExcitationReadError},                     // one row and a line break
      {"10 100", kExcitationWrongRows},                       // one row, no line break
      {"! only a comment\n", kExcitationReadError},
      {"", kExcitationReadError},
  };
  for (const Case& c : cases) {
    Read("10 1\n20 2\n");  // a function to lose
    EXPECT_EQ(Read(c.text), c.code) << c.text;
    EXPECT_EQ(record.ExcitationFunction(), nullptr) << c.text;
    EXPECT_EQ(record.ExcitationRows(), 0) << c.text;
  }
}

// A row that breaks the whole-field rule or the ranges makes the file wrong data; the wrong rows
// are handed back with their lines.
class WrongExcitationRows : public ExcitationFile, public testing::WithParamInterface<RefusedLineCase> {};

TEST_P(WrongExcitationRows, MakeTheFileWrongDataAndAreNamed) {
  record.SetExcitationFileName(
      folder.WriteFile("f.exfunc", std::string("10 100\n") + GetParam().line + "\n30 300\n").string());
  win::RefusedValues wrongRows;
  EXPECT_EQ(record.ReadExcitationFile(&wrongRows), kExcitationWrongData);
  EXPECT_EQ(record.ExcitationFunction(), nullptr);
  EXPECT_EQ(wrongRows.Count(), 1u);
  ExpectNamesLine(RefusedTexts(wrongRows), 2, "row", GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WrongExcitationRows,
    testing::Values(RefusedLineCase{"DecimalCommaOfTheEnergy", "20,5 200", "decimal comma"},
                    RefusedLineCase{"TextAfterTheCrossSection", "20 200mb", "text after the number"},
                    RefusedLineCase{"CrossSectionNotANumber", "20 nan", "no number"},
                    RefusedLineCase{"BeyondTheDoubles", "20 1e400", "beyond the range"},
                    RefusedLineCase{"EnergyOfZero", "0 200", "above 0"},
                    RefusedLineCase{"NegativeCrossSection", "20 -200", "not below 0"},
                    // Where a comment could begin, a typographic minus is refused, never a comment.
                    RefusedLineCase{"TypographicMinusAfterTheRow", "20 200 \xE2\x88\x92" "5", "typographic minus"}),
    CaseName());

// A file of wrong rows is told in one message under its caption, every wrong line named.
TEST_F(ExcitationFile, AFileOfWrongRowsIsToldWithEveryLine) {
  record.SetExcitationFileName(folder.WriteFile("f.exfunc", "10,5 100\n20 200mb\n0 300\n").string());
  win::RefusedValues wrongRows;
  const int code = record.ReadExcitationFile(&wrongRows);
  EXPECT_EQ(code, kExcitationWrongData);
  win::ScriptedMessageBox messages;
  ShowExcitationFileFailure(nullptr, code, "f.exfunc", wrongRows);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, "f.exfunc");
  const std::string& text = messages.Messages()[0].text;
  EXPECT_EQ(text.rfind("wrong data", 0), 0u) << text;
  ExpectTextHolds(text, {"line 1: row = 10,5 100", "line 2: row = 20 200mb", "line 3: row = 0 300"});
}

// An editor leaves empty lines, also of blanks or a carriage return, between rows and at the end:
// they are no rows.
TEST_F(ExcitationFile, EmptyLinesArePassedOver) {
  ASSERT_EQ(Read("10 100\n\n \t\r\n20 200\n\n"), 1);
  EXPECT_EQ(record.ExcitationRows(), 2);
  EXPECT_DOUBLE_EQ(record.ExcitationFunction()->GetValue(1), 200);
}

TEST_F(ExcitationFile, LastRowWithoutLineBreakCounts) {
  EXPECT_EQ(Read("[10] {100}\n(20)|200"), 1);
  EXPECT_EQ(record.ExcitationRows(), 2);
}

TEST_F(ExcitationFile, MissingFileAndNoName) {
  record.SetExcitationFileName((folder / "none.exfunc").string());
  EXPECT_EQ(record.ReadExcitationFile(), kExcitationOpenError);
  record.SetExcitationFileName(std::nullopt);
  EXPECT_EQ(record.ReadExcitationFile(), kExcitationOpenError);
  EXPECT_EQ(ReadExcitationFilePass(nullptr, 0, ""), kExcitationOpenError);
  ASSERT_EQ(::mkfifo((folder / "pipe.exfunc").c_str(), 0600), 0);
  EXPECT_EQ(ReadExcitationFilePass(nullptr, 0, (folder / "pipe.exfunc").string()), kExcitationOpenError)
      << "a pipe is refused at once";
}

TEST_F(ExcitationFile, EveryCodeHasItsText) {
  EXPECT_EQ(ExcitationFileErrorText(-1), "File  open error!\nCheck path");
  EXPECT_EQ(ExcitationFileErrorText(-2), "File reading error");
  EXPECT_EQ(ExcitationFileErrorText(-3), "wrong data");
  EXPECT_EQ(ExcitationFileErrorText(-4), "wrong \"number of rows\" value");
  EXPECT_NE(ExcitationFileErrorText(-203).find("wrong data"), std::string::npos);
}

TEST_F(ExcitationFile, NameAndFunctionGoTogether) {
  ASSERT_EQ(Read("10 100\n20 200\n"), 1);
  o_isol_catcher copy;
  copy.Assign(record);
  ASSERT_NE(copy.ExcitationFunction(), nullptr) << "the copy carries the function";
  EXPECT_EQ(copy.ExcitationRows(), 2);
  EXPECT_EQ(copy.ExcitationFileName(), record.ExcitationFileName());
  EXPECT_EQ(copy.SetExcitationFileName(std::string("other.exfunc")), 1);
  EXPECT_EQ(copy.ExcitationFunction(), nullptr) << "a new name drops the function";
  EXPECT_EQ(copy.SetExcitationFileName(std::nullopt), 0);
  EXPECT_FALSE(copy.HasExcitationFile());
  EXPECT_NE(record.ExcitationFunction(), nullptr) << "the source keeps its own";
}

}  // namespace
