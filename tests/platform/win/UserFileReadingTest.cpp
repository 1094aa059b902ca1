// Reading the files that users and documents name: a plain file is read whole; a pipe, an
// endless device or a folder is refused at once, and a file larger than its format holds is
// refused too, each with the reason.

#include "platform/win/UserFileReading.h"

#include "platform/win/FileLines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kNotAFile = "It is a pipe, a device or a folder, not a file: it is not read.";

struct PlaceCase {
  const char* name;
  fs::path (*make)(const TemporaryFolder& folder);
  std::uintmax_t largestBytes;
  const char* text;     // what is read; null: refused
  const char* refusal;  // why, when refused
  bool plainFile;       // IsReadablePlainFile, which asks nothing of the size
};
PRINT_CASE_AS_NAME(PlaceCase)

const PlaceCase kPlaceCases[] = {
    {"PlainFile", [](const TemporaryFolder& f) { return f.WriteFile("plan.zad", "Version 10.0.10\n"); },
     win::kLargestUserFile, "Version 10.0.10\n", "", true},
    {"EmptyFile", [](const TemporaryFolder& f) { return f.WriteFile("plan.zad", ""); }, 16, "", "", true},
    {"FileOfTheLargestSize", [](const TemporaryFolder& f) { return f.WriteFile("plan.zad", "0123456789"); }, 10,
     "0123456789", "", true},
    {"FileBeyondTheLargestSize", [](const TemporaryFolder& f) { return f.WriteFile("plan.zad", "0123456789x"); },
     10, nullptr, "It is larger than the 10 bytes such a file can hold: it is not read.", true},
    {"PipeWithoutWriter",
     [](const TemporaryFolder& f) {
       ::mkfifo((f / "plan.zad").c_str(), 0600);
       return f / "plan.zad";
     },
     win::kLargestUserFile, nullptr, kNotAFile, false},
    {"EndlessDevice", [](const TemporaryFolder&) { return fs::path("/dev/zero"); }, win::kLargestUserFile, nullptr,
     kNotAFile, false},
    {"Folder", [](const TemporaryFolder& f) { return f.Path(); }, win::kLargestUserFile, nullptr, kNotAFile, false},
    {"Missing", [](const TemporaryFolder& f) { return f / "absent.zad"; }, win::kLargestUserFile, nullptr,
     "No such file or directory", false},
};

class UserFile : public testing::TestWithParam<PlaceCase> {};

TEST_P(UserFile, IsReadOnlyWhenAPlainFileOfItsSize) {
  const PlaceCase& c = GetParam();
  TemporaryFolder folder;
  const fs::path file = c.make(folder);
  std::string refusal = "stale";
  const std::optional<std::string> text = win::ReadUserFile(file, c.largestBytes, &refusal);
  EXPECT_EQ(refusal, c.refusal);
  ASSERT_EQ(text.has_value(), c.text != nullptr);
  if (text) {
    EXPECT_EQ(*text, c.text);
  }
  EXPECT_EQ(win::IsReadablePlainFile(file), c.plainFile);
}

INSTANTIATE_TEST_SUITE_P(Places, UserFile, testing::ValuesIn(kPlaceCases), CaseName());

// Every line end an editor writes ends one line, and only one: "\n", "\r\n" and a lone "\r".
struct LineEndCase {
  const char* name;
  std::string_view text;
  std::vector<std::string> lines;
  bool lastUnended;
};
PRINT_CASE_AS_NAME(LineEndCase)

const LineEndCase kLineEndCases[] = {
    {"Unix", "Version 10.0.10\nA = 1\n", {"Version 10.0.10", "A = 1"}, false},
    {"Windows", "Version 10.0.10\r\nA = 1\r\n", {"Version 10.0.10", "A = 1"}, false},
    {"OldMac", "Version 10.0.10\rA = 1\r", {"Version 10.0.10", "A = 1"}, false},
    {"LoneCarriageReturnInsideUnix", "E = 1\rI = 7 pps\nB = 2\n", {"E = 1", "I = 7 pps", "B = 2"}, false},
    {"EmptyLinesOfEveryKind", "a\r\n\r\n\n\rb", {"a", "", "", "", "b"}, true},
    {"LineFeedBeforeCarriageReturn", "a\n\rb\n", {"a", "", "b"}, false},
    {"NoLastLineEnd", "a\r\nb", {"a", "b"}, true},
    {"Empty", "", {}, false},
};

class LineEnds : public testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, EachEndOneLineAndAreCountedAsRead) {
  const LineEndCase& c = GetParam();
  win::FileLines reader(c.text);
  std::vector<std::string> lines;
  for (std::string line; reader.Next(line);) lines.push_back(line);
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(reader.Number(), static_cast<int>(c.lines.size()));
  if (!c.lines.empty()) {
    EXPECT_EQ(reader.LastLineUnended(), c.lastUnended);
  }
  EXPECT_EQ(win::CountLineEnds(c.text), c.lines.size() - (c.lastUnended ? 1 : 0));
}

// A file read line by line (rays, spectra, isotope lists) and a part of a text read from a stream
// end their lines by the same rule.
TEST_P(LineEnds, EndTheLinesOfAFileReadLineByLineAndOfAStreamAlike) {
  const LineEndCase& c = GetParam();
  TemporaryFolder folder;
  const win::UserTextFile file = win::OpenUserTextFile(folder.WriteFile("rays.ray", std::string(c.text)));
  ASSERT_TRUE(file);
  std::vector<std::string> fileLines;
  for (std::string line; win::ReadFileLine(file.get(), line);) fileLines.push_back(line);
  EXPECT_EQ(fileLines, c.lines);
  std::istringstream stream{std::string(c.text)};
  std::vector<std::string> streamLines;
  for (std::string line; win::ReadStreamLine(stream, line);) streamLines.push_back(line);
  EXPECT_EQ(streamLines, c.lines);
}

// Of a line longer than a reader takes, the first characters are given and the rest is passed
// over; the next line is read whole.
TEST(FileLine, BeyondTheLongestIsCutAndTheNextLineReadWhole) {
  TemporaryFolder folder;
  const win::UserTextFile file = win::OpenUserTextFile(folder.WriteFile("list.txt", "0123456789\r\nab\n"));
  ASSERT_TRUE(file);
  std::string line;
  bool cut = false;
  ASSERT_TRUE(win::ReadFileLine(file.get(), line, 4, &cut));
  EXPECT_EQ(line, "0123");
  EXPECT_TRUE(cut);
  ASSERT_TRUE(win::ReadFileLine(file.get(), line, 4, &cut));
  EXPECT_EQ(line, "ab");
  EXPECT_FALSE(cut);
  EXPECT_FALSE(win::ReadFileLine(file.get(), line, 4, &cut));
}

// UTF-16 text with its mark, as Windows tools write "Unicode" text, is read as the UTF-8 text it
// holds, by every opener; one whose bytes form no character is refused with the reason. Marks at
// the start of the file, one or two, are passed over.
struct TextFormCase {
  const char* name;
  std::string bytes;
  const char* text;     // null: refused
  const char* refusal;  // part of the reason, when refused
};
PRINT_CASE_AS_NAME(TextFormCase)

// "[A]\r\nZ=±1\r\n" and the sigma of the mathematical letters (a surrogate pair in UTF-16).
constexpr const char* kUnicodeText = "[A]\r\nZ=\xC2\xB1" "1\r\ns=\xF0\x9D\x9C\x8E\r\n";

const TextFormCase kTextFormCases[] = {
    {"Utf16LittleEndian",
     std::string("\xFF\xFE[\0A\0]\0\r\0\n\0Z\0=\0\xB1\0" "1\0\r\0\n\0s\0=\0\x35\xD8\x0E\xDF\r\0\n\0", 36),
     kUnicodeText, nullptr},
    {"Utf16BigEndian",
     std::string("\xFE\xFF\0[\0A\0]\0\r\0\n\0Z\0=\0\xB1\0" "1\0\r\0\n\0s\0=\xD8\x35\xDF\x0E\0\r\0\n", 36),
     kUnicodeText, nullptr},
    {"TwoUtf8Marks", "\xEF\xBB\xBF\xEF\xBB\xBF[A]\r\n", "[A]\r\n", nullptr},
    {"AThousandUtf8Marks",
     [] {
       std::string marks;
       for (int i = 0; i < 1000; ++i) marks += win::kByteOrderMark;
       return marks + "[A]\r\n";
     }(),
     "[A]\r\n", nullptr},
    {"Utf16HalfAPair", std::string("\xFF\xFEZ\0\x35\xD8=\0", 8), nullptr,
     "It is UTF-16 text (the \"Unicode\" text of Windows tools), but its bytes from byte 5 on form no character"},
    {"Utf16OddByteAtTheEnd", std::string("\xFF\xFEZ\0=", 5), nullptr, "from byte 5 on form no character"},
};

class TextForm : public testing::TestWithParam<TextFormCase> {};

TEST_P(TextForm, IsReadAsUtf8TextOrRefusedWithTheReason) {
  const TextFormCase& c = GetParam();
  TemporaryFolder folder;
  const fs::path file = folder.WriteFile("settings.ini", c.bytes);
  std::string refusal;
  const std::optional<std::string> text = win::ReadUserFile(file, win::kLargestUserFile, &refusal);
  const win::UserTextFile opened = win::OpenUserTextFile(file);
  ASSERT_EQ(text.has_value(), c.text != nullptr) << refusal;
  ASSERT_EQ(opened != nullptr, c.text != nullptr);
  if (!c.text) {
    EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
    return;
  }
  EXPECT_EQ(*text, c.text);
  std::string lines;
  for (std::string line; win::ReadFileLine(opened.get(), line);) lines += line + "\r\n";
  EXPECT_EQ(lines, c.text);
  ASSERT_TRUE(win::RewindUserTextFile(opened.get()));
  std::string first;
  ASSERT_TRUE(win::ReadFileLine(opened.get(), first));
  EXPECT_EQ(first, "[A]");
}

INSTANTIATE_TEST_SUITE_P(Forms, TextForm, testing::ValuesIn(kTextFormCases), CaseName());

INSTANTIATE_TEST_SUITE_P(Editors, LineEnds, testing::ValuesIn(kLineEndCases), CaseName());

TEST(RepeatedEntry, NamesBothLinesAndTheValueKept) {
  EXPECT_EQ(win::RepeatedEntryMessage(40, "ENERGY", 12),
            "line 40: \"ENERGY\" is given again (first on line 12); the value of line 12 is kept.");
  EXPECT_EQ(win::RepeatedEntryMessage(40, "48Ca", 12, 40, false),
            "line 40: \"48Ca\" is given again (first on line 12); the value of line 40 holds.");
  // A line read after it holds, or this line's refused value leaves an earlier one.
  EXPECT_EQ(win::RepeatedEntryMessage(40, "48Ca", 12, 52, false),
            "line 40: \"48Ca\" is given again (first on line 12); the value of line 52 holds.");
  EXPECT_EQ(win::RepeatedEntryMessage(40, "ENERGY", 12, 12, true),
            "line 40: \"ENERGY\" is given again (first on line 12); its value is refused: the value of line 12 "
            "holds.");
  EXPECT_EQ(win::RepeatedEntryMessage(40, "ENERGY", 12, 0, true),
            "line 40: \"ENERGY\" is given again (first on line 12); its value is refused, as is every value given "
            "for it.");
}

}  // namespace
