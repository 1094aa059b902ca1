// Versions of set-up documents: parsing, packing and unpacking, and the version lines read.

#include <gtest/gtest.h>

#include "documents/setup/FileVersion.h"
#include "tests/support/ParamCases.h"

namespace {

// Checks versions in two stages. Plain version texts are parsed, packed into one integer and
// unpacked again, which fixes the packed layout and its order. Whole lines of a document are then
// given to VersionOfLine, which returns a version or nothing, and a version it returns is sorted
// by UseOfVersion into current, old format, too old or newer.
struct VersionCase {
  const char* name;
  const char* text;
  int packed;
};

// Packed is major * 100000 + minor * 1000 + build, so 9.8.10 gives 900000 + 8000 + 10 = 908010. A
// part left out counts as 0, and text after the numbers is ignored.
constexpr VersionCase kVersionCases[] = {
    {"Current", "10.0.10", 1000010},
    {"SlitSignChange", "7.6.13", 706013},
    {"DriftModeChange", "9.8.10", 908010},
    {"NoBuild", "9.8", 908000},
    {"MajorOnly", "6", 600000},
    {"TrailingText", "8.1.5 beta", 801005},
};

TEST(FileVersionTest, ParsedTextsPackAndUnpackToTheSameParts) {
  for (const VersionCase& c : kVersionCases) {
    const FileVersion version = FileVersion::Parse(c.text);
    EXPECT_EQ(version.Pack(), c.packed) << c.name;
    // Unpacks the number from the table, not the result of Pack(), so an error in one cannot
    // cancel an error in the other.
    const FileVersion unpacked = FileVersion::Unpack(c.packed);
    EXPECT_EQ(unpacked.Major(), version.Major()) << c.name;
    EXPECT_EQ(unpacked.Minor(), version.Minor()) << c.name;
    EXPECT_EQ(unpacked.Build(), version.Build()) << c.name;
  }
}

// Compared as text, "9.8.10" would come before "9.8.9"; packed, 908009 is less than 908010.
TEST(FileVersionTest, PackedValuesCompareLikeVersions) {
  EXPECT_LT(FileVersion(9, 8, 9).Pack(), FileVersion(9, 8, 10).Pack());
  EXPECT_LT(FileVersion(7, 6, 12).Pack(), FileVersion(7, 6, 13).Pack());
  EXPECT_EQ(FileVersion(10, 0, 10).PackNoBuild(), 1000000);
  // Skips the eight characters of "Version ". The line and the packed constant must name the same
  // version, so they change together.
  EXPECT_EQ(FileVersion::Parse(std::string(kSetupVersionLine).substr(8)).Pack(),
            kSetupVersionPacked);
}

}  // namespace

namespace {

struct VersionLineCase {
  const char* name;
  // A std::string, not a pointer, because one case holds a zero byte.
  std::string line;
  bool isVersion;  // the line gives a version
  // Compared only when isVersion is true; other cases leave it at {}.
  SetupVersionUse use;
};
PRINT_CASE_AS_NAME(VersionLineCase)

const VersionLineCase kVersionLineCases[] = {
    {"Current", "Version 10.0.10", true, SetupVersionUse::kCurrent},
    // An editor's tab for the blank, or blanks added: the same line.
    {"TabForTheBlank", "Version\t10.0.10", true, SetupVersionUse::kCurrent},
    {"BlanksAndTabs", "Version  \t 10.0.10", true, SetupVersionUse::kCurrent},
    {"WordAndNumberJoined", "Version10.0.10", false, {}},
    {"FirstOfTheCurrentReader", "Version 6", true, SetupVersionUse::kCurrent},
    {"OldFormat", "Version 5.2", true, SetupVersionUse::kOldFormat},
    {"TooOld", "Version 3.1.0", true, SetupVersionUse::kTooOld},
    {"LaterProgram", "Version 11.0.0", true, SetupVersionUse::kNewer},
    {"MajorBeyondPacking", "Version 99999999", false, {}},
    {"MinorBeyondPacking", "Version 10.100.0", false, {}},
    {"BuildBeyondPacking", "Version 10.0.1000", false, {}},
    {"NegativeMajor", "Version -10.0.10", false, {}},
    {"NoNumber", "Version ten", false, {}},
    {"NoVersionWord", "10.0.10", false, {}},
    {"EmptyLine", "", false, {}},
    {"BinaryLine", std::string("\x7f" "ELF\x02\x01\x01\x00", 8), false, {}},
};

class VersionLine : public testing::TestWithParam<VersionLineCase> {};

// Parts too large would spill into their neighbours: 10.100.0 would pack to 1100000, the same as
// 11.0.0, and 10.0.1000 to 1001000, the same as 10.1.0.
TEST_P(VersionLine, GivesAVersionOnlyWhenItPacks) {
  const VersionLineCase& c = GetParam();
  const std::optional<FileVersion> version = VersionOfLine(c.line);
  ASSERT_EQ(version.has_value(), c.isVersion);
  if (!version) return;
  EXPECT_EQ(UseOfVersion(*version), c.use);
  EXPECT_EQ(FileVersion::Unpack(version->Pack()).Major(), version->Major());  // no overflow
}

// The case names become test names, which GoogleTest needs to be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, VersionLine, testing::ValuesIn(kVersionLineCases), CaseName());

}  // namespace
