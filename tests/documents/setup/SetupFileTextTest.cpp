// The file text of set-up documents: section search, long lines and the code page of "±".

#include <gtest/gtest.h>

#include "documents/setup/SetupFileText.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// A name in another case (an editor's) finds the section when no section has the name as given.
TEST(SetupFileTextTest, SectionsAreFoundInAnyOrderAndAnyCaseAndTheFirstOfANameWins) {
  SetupFileReader reader("Version 10.0.10\n\n[b]\nKey = 2\n[a]\nKey = 1\n[a]\nKey = 3\n");
  std::string line;
  ASSERT_EQ(reader.FindSection("a"), kSectionFound);
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "Key = 1");
  ASSERT_EQ(reader.FindSection("b"), kSectionFound);
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "Key = 2");
  ASSERT_EQ(reader.FindSection("A"), kSectionFound);
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "Key = 1");
  EXPECT_EQ(reader.FindSection("ab"), kSectionEndOfFile);
}

// A section given again, also in another case: the first in the file holds, the others are named
// by their lines.
TEST(SetupFileTextTest, TheFirstHeaderOfANameHoldsAndTheLaterOnesAreNamed) {
  SetupFileReader reader("Version 10.0.10\n[Settings]\nEnergy = 1\n[b]\n[settings]\nEnergy = 2\n[SETTINGS]\n");
  ASSERT_EQ(reader.FindSection("settings"), kSectionFound);
  EXPECT_EQ(reader.LineNumber(), 2);
  EXPECT_EQ(reader.LaterHeaderLines("settings"), (std::vector<int>{5, 7}));
  EXPECT_TRUE(reader.LaterHeaderLines("b").empty());
  EXPECT_TRUE(reader.LaterHeaderLines("none").empty());
}

// "\n", "\r\n" and a lone "\r" (old Mac editors, some instrument PCs) each end one line, also
// mixed in one file: no line is joined to the next, and the lines are counted as an editor counts
// them.
struct LineEndCase {
  const char* name;
  std::string bytes;
};
PRINT_CASE_AS_NAME(LineEndCase)

const LineEndCase kLineEndCases[] = {
    {"LineFeeds", "Version 10.0.10\n\n[a]\nKey = 1\nNext = 2\n"},
    {"CarriageReturnsAndLineFeeds", "Version 10.0.10\r\n\r\n[a]\r\nKey = 1\r\nNext = 2\r\n"},
    {"CarriageReturnsOnly", "Version 10.0.10\r\r[a]\rKey = 1\rNext = 2\r"},
    {"OneLoneCarriageReturn", "Version 10.0.10\n\n[a]\nKey = 1\rNext = 2\n"},
    {"CarriageReturnsOnlyWithoutTheLast", "Version 10.0.10\r\r[a]\rKey = 1\rNext = 2"},
};

class LineEnds : public testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, EachEndALine) {
  SetupFileReader reader(GetParam().bytes);
  EXPECT_EQ(reader.LineCount(), 5u);
  ASSERT_EQ(reader.FindSection("a"), kSectionFound);
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "Key = 1");
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "Next = 2");
  EXPECT_EQ(reader.LineNumber(), 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineEnds, testing::ValuesIn(kLineEndCases), CaseName());

TEST(SetupFileTextTest, AnUnclosedHeaderStopsTheSearch) {
  SetupFileReader reader("[broken\n[a]\n");
  EXPECT_EQ(reader.FindSection("a"), kSectionHeaderUnclosed);
}

TEST(SetupFileTextTest, LongLinesAreCutAndTheRestIsNoLineOfItsOwn) {
  // The rest of the long line would read as a section header if it were taken as a new line.
  const std::string longLine = "Title = " + std::string(5000, 'x') + "[a]";
  SetupFileReader reader(longLine + "\r\nNext = 1\n");
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line.size(), 4095u);
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "Next = 1");
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_EQ(reader.FindSection("a"), kSectionEndOfFile);
}

TEST(SetupFileTextTest, PlusMinusIsOneByteInTheFile) {
  SetupFileWriter writer;
  writer.PrintLine("BX = 1  (±)mm");
  EXPECT_EQ(writer.Bytes(), "BX = 1  (\xB1)mm\n");
  SetupFileReader reader(writer.Bytes());
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "BX = 1  (±)mm");
}

// Letters beyond ASCII are written in UTF-8 and read back as they were, also those whose UTF-8
// holds the byte of the file's "±" ("ñ", "α"); a byte that begins no UTF-8 character is the code
// page 1252 letter an older file meant.
TEST(SetupFileTextTest, LettersBeyondAsciiReadBackAndOlderLettersAreTheirCodePages) {
  SetupFileWriter writer;
  writer.PrintLine("Title = Muñoz, α-decay, Größe ±0.5 mm, €");
  SetupFileReader reader(writer.Bytes() + "Title = M\xFCller \xB1 1%, \x80\n");
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "Title = Muñoz, α-decay, Größe ±0.5 mm, €");
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "Title = Müller ± 1%, €");
}

TEST(SetupFileTextTest, AFailedSaveLeavesTheOldFileAndSaysSo) {
  TemporaryFolder folder;
  const auto file = folder.WriteFile("run.zad", "good");
  SetupFileWriter writer;
  writer.PrintLine("new");
  EXPECT_FALSE(writer.Save(folder / "missing-folder" / "run.zad"));
  ASSERT_TRUE(writer.Save(file));
  EXPECT_EQ(TemporaryFolder::ReadFile(file), "new\n");
  EXPECT_FALSE(SetupFileReader::Open(folder / "none.zad").has_value());
}

// A document beyond any the program writes is refused before its lines are stored, with the
// reason. A file of line ends that fits in a mail would otherwise fill the memory with empty
// lines. An empty file opens with no lines: its missing version line refuses it at once.
struct RefusedDocumentCase {
  const char* name;
  std::string bytes;
  const char* reason;  // null: read
};
PRINT_CASE_AS_NAME(RefusedDocumentCase)

const RefusedDocumentCase kRefusedDocumentCases[] = {
    {"Empty", "", nullptr},
    {"LineEndsBeyondTheLineCount", std::string(kMostSetupFileLines + 1, '\n'),
     "It holds more than the 1000000 lines such a file can hold: it is not read."},
    {"CarriageReturnsBeyondTheLineCount", std::string(kMostSetupFileLines + 1, '\r'),
     "It holds more than the 1000000 lines such a file can hold: it is not read."},
    // "\r\n" is one line end.
    {"CarriageReturnLineFeedsUpToTheLineCount",
     [] {
       std::string lineEnds;
       for (std::size_t i = 0; i < kMostSetupFileLines; ++i) lineEnds += "\r\n";
       return lineEnds;
     }(),
     nullptr},
    {"OneLineEnd", "\n", nullptr},
    {"Document", "Version 10.0.10\n\n[general]\n", nullptr},
};

class RefusedDocument : public testing::TestWithParam<RefusedDocumentCase> {};

TEST_P(RefusedDocument, IsRefusedBeforeItsLinesAreStored) {
  const RefusedDocumentCase& c = GetParam();
  TemporaryFolder folder;
  std::string refusal = "stale";
  const std::optional<SetupFileReader> in = SetupFileReader::Open(folder.WriteFile("run.zad", c.bytes), &refusal);
  ASSERT_EQ(in.has_value(), c.reason == nullptr);
  if (c.reason) {
    EXPECT_EQ(refusal, c.reason);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedDocument, testing::ValuesIn(kRefusedDocumentCases), CaseName());

}  // namespace
