// An option file as a text editor or a Windows tool leaves it: every ordinary edit of a file the
// program writes (CR-only line ends, UTF-16 with its mark, two byte order marks among them) reads
// with the settings of the file as written and without a message; a key given again, a key
// before any section, a NUL before a section header or a misspelt key or section is told in one
// message naming the file and the line, and the settings are those of the file as written (of a
// key given twice, the first).

#include <gtest/gtest.h>

#include "platform/win/ScriptedMessageBox.h"
#include "tests/documents/options/FreshOptionSettings.h"
#include "tests/support/ParamCases.h"
#include "tests/support/OrdinaryEdits.h"
#include "tests/support/ToldEdits.h"

namespace {

// An option file with settings away from their defaults, the number of points among them.
std::string WrittenOptions() {
  const FreshOptionFiles files;
  DistributionSizes.simple = 128;
  MechanismOptions.chargeStateOption = 0;
  SchemeOptions.openAtStart = 1;
  const std::filesystem::path file = files.OptionsPath("written.lopt");
  WriteOptionsFile(file, true);
  return TemporaryFolder::ReadFile(file);
}

// The settings read, as the program writes them.
FileReading ReadOptions(const std::filesystem::path& file) {
  const FreshOptionFiles files;
  ReadOptionsFile(file.string());
  const std::filesystem::path written = files.OptionsPath("read.lopt");
  WriteOptionsFile(written, true);
  return {TemporaryFolder::ReadFile(written), {}};
}

const std::vector<EditableFile>& OptionFiles() {
  static const std::vector<EditableFile> files = {
      {"OptionFile", "options.lopt", WrittenOptions, ReadOptions, true, 0},
  };
  return files;
}

class EditedOptionsFile : public testing::TestWithParam<EditedFileCase> {};

TEST_P(EditedOptionsFile, ReadsAsTheOriginal) { ExpectEditedFileReadsAsTheOriginal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, EditedOptionsFile, testing::ValuesIn(EditedFileCases(OptionFiles())),
                         EditedFileCaseName);

class ToldOptionsFileEdit : public testing::TestWithParam<ToldEditCase> {};

TEST_P(ToldOptionsFileEdit, ReadsAsTheOriginalAndIsTold) { ExpectEditedFileReadsAsTheOriginalAndIsTold(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, ToldOptionsFileEdit, testing::ValuesIn(ToldEditCases(OptionFiles())),
                         ToldEditCaseName);

// The number of points as written, whatever the file's form: a Windows tool's "Unicode" text,
// CR-only lines, two marks or a mark before a section header pasted in from another file all
// read 128, not the 64 of a key outside its section.
struct PointsFileCase {
  const char* name;
  std::string text;
};
PRINT_CASE_AS_NAME(PointsFileCase)

constexpr const char* kPointsFile = "; options\n[Distribution]\nNPsimple=128\n";

const PointsFileCase kPointsFileCases[] = {
    {"Utf16LittleEndian", ordinary_edits::Utf16LittleEndian(kPointsFile)},
    {"Utf16BigEndian", ordinary_edits::Utf16BigEndian(kPointsFile)},
    {"CarriageReturnLineEnds", ordinary_edits::CarriageReturnLineEnds(kPointsFile)},
    {"TwoByteOrderMarks", ordinary_edits::TwoByteOrderMarks(kPointsFile)},
    {"MarkBeforeAPastedSection", "[Display]\nthreshold=1\n\xEF\xBB\xBF[Distribution]\nNPsimple=128\n"},
};

class OptionPointsFile : public testing::TestWithParam<PointsFileCase> {};

TEST_P(OptionPointsFile, ReadsTheCountAsWrittenWithoutAMessage) {
  const FreshOptionFiles files;
  win::ScriptedMessageBox box;
  ReadOptionsFile(files.WriteOptions("points.lopt", GetParam().text));
  EXPECT_EQ(DistributionSizes.simple, 128);
  EXPECT_EQ(NP, 128);
  EXPECT_TRUE(box.Messages().empty()) << box.Messages().front().text;
}

INSTANTIATE_TEST_SUITE_P(Forms, OptionPointsFile, testing::ValuesIn(kPointsFileCases), CaseName());

// A misspelt key or section sets nothing and is told by its line: the point count keeps its 64.
struct MisspeltCase {
  const char* name;
  std::string text;
  const char* told;
};
PRINT_CASE_AS_NAME(MisspeltCase)

const MisspeltCase kMisspeltCases[] = {
    {"Key", "[Distribution]\nNPsimpel=128\n", "line 2: \"NPsimpel\" names no setting of [Distribution]."},
    {"KeyOfTwoWords", "[Distribution]\nNP simple=128\n", "line 2: \"NP simple\" names no setting of [Distribution]."},
    {"Section", "; mine\n[Distributon]\nNPsimple=128\n",
     "line 2: \"[Distributon]\" names no section of this file: its lines are not read."},
};

class MisspeltOptionsEntry : public testing::TestWithParam<MisspeltCase> {};

TEST_P(MisspeltOptionsEntry, SetsNothingAndIsToldByItsLine) {
  const FreshOptionFiles files;
  win::ScriptedMessageBox box;
  ReadOptionsFile(files.WriteOptions("misspelt.lopt", GetParam().text));
  EXPECT_EQ(DistributionSizes.simple, 64);
  EXPECT_EQ(NP, 64);
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_NE(box.Messages()[0].text.find(GetParam().told), std::string::npos) << box.Messages()[0].text;
}

INSTANTIATE_TEST_SUITE_P(Cases, MisspeltOptionsEntry, testing::ValuesIn(kMisspeltCases), CaseName());

// What the reader could not place comes in the one message of the file, captioned with its path,
// with the values refused.
TEST(OptionFileFindings, AreToldWithTheRefusedValuesInOneMessage) {
  const FreshOptionFiles files;
  win::ScriptedMessageBox box;
  const std::string name = files.WriteOptions(
      "told.lopt", "NPsimple=256\n[Distribution]\nNPsimple=128\nNPwedge=-5\nnpsimple=512\nstray text\n");
  ReadOptionsFile(name);
  EXPECT_EQ(DistributionSizes.simple, 128);
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].caption, files.OptionsPath(name).string());
  const std::string& text = box.Messages()[0].text;
  for (const char* told : {"line 1: \"NPsimple\" stands before any section header: it is not read.",
                           "line 5: \"npsimple\" is given again (first on line 3); the value of line 3 is kept.",
                           "line 6: \"stray text\" is no section header, key or comment: it is not read.",
                           "line 4: [Distribution] NPwedge = -5"})
    EXPECT_NE(text.find(told), std::string::npos) << told << "\n" << text;
}

}  // namespace
