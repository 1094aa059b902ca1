#include "platform/win/Profile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <unistd.h>

#include "platform/win/FileLines.h"
#include "platform/win/WriteFailure.h"
#include "tests/support/OrdinaryEdits.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"

namespace {

constexpr const char* kSample =
    "; program settings\n"
    "[Version]\n"
    "WorkInROOT = 1\n"
    "Build=  -42abc \n"
    "\n"
    "[Display]\n"
    "sound=\"on air\"\n"
    "; colours follow\n"
    "Colour=12\n";

struct ReadCase {
  const char* name;
  const char* section;
  const char* key;
  std::size_t bufferSize;
  const char* expected;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class ProfileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, GivesValueOrDefault) {
  TemporaryFolder folder;
  const auto file = folder.WriteFile("settings.ini", kSample);
  const ReadCase& c = GetParam();
  EXPECT_EQ(win::GetPrivateProfileString(c.section, c.key, "dflt", c.bufferSize, file), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    testing::Values(ReadCase{"exact", "Version", "WorkInROOT", 256, "1"},
                    ReadCase{"sectionAndKeyCaseBlind", "vErSiOn", "workinroot", 256, "1"},
                    ReadCase{"valueTrimmed", "Version", "Build", 256, "-42abc"},
                    ReadCase{"quotesRemoved", "Display", "sound", 256, "on air"},
                    ReadCase{"cutToBuffer", "Display", "sound", 4, "on "},
                    ReadCase{"zeroBuffer", "Display", "sound", 0, ""},
                    ReadCase{"commentIsNoKey", "Display", "; colours follow", 256, "dflt"},
                    ReadCase{"keyOfOtherSection", "Version", "Colour", 256, "dflt"},
                    ReadCase{"missingSection", "Fusion", "sound", 256, "dflt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileInt, ReadsLeadingIntegerOrDefault) {
  TemporaryFolder folder;
  const auto file = folder.WriteFile("settings.ini", kSample + std::string("Word=abc\n"));
  EXPECT_EQ(win::GetPrivateProfileInt("version", "workinroot", 7, file), 1);
  EXPECT_EQ(win::GetPrivateProfileInt("Version", "Build", 7, file), -42);
  EXPECT_EQ(win::GetPrivateProfileInt("Display", "Word", 7, file), 0);
  EXPECT_EQ(win::GetPrivateProfileInt("Display", "Missing", 7, file), 7);
  EXPECT_EQ(win::GetPrivateProfileInt("Version", "WorkInROOT", 7, folder / "absent.ini"), 7);
}

TEST(ProfileWrite, RewritesOneLineInPlaceAndKeepsTheRest) {
  TemporaryFolder folder;
  const auto file = folder.WriteFile("settings.ini", kSample);
  ASSERT_TRUE(win::WritePrivateProfileString("DISPLAY", "SOUND", "0", file));
  EXPECT_EQ(TemporaryFolder::ReadFile(file),
            "; program settings\n[Version]\nWorkInROOT = 1\nBuild=  -42abc \n\n"
            "[Display]\nSOUND=0\n; colours follow\nColour=12\n");
}

TEST(ProfileWrite, AddsKeysAndSectionsAndRemovesKeys) {
  TemporaryFolder folder;
  const auto file = folder.WriteFile("settings.ini", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  ASSERT_TRUE(win::WritePrivateProfileString("A", "z", "3", file));
  ASSERT_TRUE(win::WritePrivateProfileString("C", "w", "4", file));
  ASSERT_TRUE(win::WritePrivateProfileString("B", "y", std::nullopt, file));
  // Line ends of the file are kept; a new key goes after the section's last line.
  EXPECT_EQ(TemporaryFolder::ReadFile(file), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\n\r\n[C]\r\nw=4\r\n");
  EXPECT_EQ(win::GetPrivateProfileKeyNames("a", file), (std::vector<std::string>{"x", "z"}));
  EXPECT_EQ(win::GetPrivateProfileSectionNames(file), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(ProfileWrite, MakesMissingFile) {
  TemporaryFolder folder;
  ASSERT_TRUE(win::WritePrivateProfileString("Version", "Build", "12", folder / "new.ini"));
  EXPECT_EQ(win::GetPrivateProfileString("Version", "Build", "", 64, folder / "new.ini"), "12");
}

TEST(ProfileWrite, FailureLeavesFileUntouchedAndReportsIt) {
  TemporaryFolder folder;
  const auto file = folder.WriteFile("settings.ini", kSample);
  // A folder where the temporary file must go makes the write fail, even for root.
  std::filesystem::create_directory(folder / (".settings.ini.tmp" + std::to_string(::getpid())));
  EXPECT_FALSE(win::WritePrivateProfileString("Display", "sound", "1", file));
  EXPECT_EQ(TemporaryFolder::ReadFile(file), kSample);
  EXPECT_FALSE(win::WritePrivateProfileString("A", "b", "1", folder / "no-folder" / "x.ini"));
}

TEST(ProfileInMemory, ReadsEditsAndSavesOnceKeepingOtherLines) {
  TemporaryFolder folder;
  const auto file = folder.WriteFile("settings.ini", kSample);
  win::Profile profile(file);
  EXPECT_EQ(profile.GetInt("version", "BUILD", 7), -42);
  EXPECT_TRUE(profile.HasKey("DISPLAY", "colour"));
  profile.SetString("Display", "Colour", "13");
  profile.SetString("New", "key", "v");
  EXPECT_EQ(profile.GetString("display", "colour", "", 64), "13");
  EXPECT_EQ(TemporaryFolder::ReadFile(file), kSample);  // nothing written before Save
  ASSERT_TRUE(profile.Save());
  const std::string text = TemporaryFolder::ReadFile(file);
  EXPECT_NE(text.find("; colours follow\nColour=13\n"), std::string::npos) << text;
  EXPECT_EQ(win::GetPrivateProfileString("New", "key", "", 64, file), "v");
}

// A settings file beyond any the program writes (a file of line ends that fits in a mail, or a
// large file given as an option file) is refused before its lines are parsed, with the reason,
// and never written over; one within the limits reads.
struct OversizedSettingsCase {
  const char* name;
  std::string text;
  const char* reason;  // null: read
};
PRINT_CASE_AS_NAME(OversizedSettingsCase)

const OversizedSettingsCase kOversizedSettingsCases[] = {
    {"LineEndsBeyondTheLineCount", std::string(win::kMostSettingsFileLines + 1, '\n'), "lines such a file can hold"},
    {"BeyondTheSize", "[A]\nkey=" + std::string(win::kLargestSettingsFile, 'x') + "\n", "bytes such a file can hold"},
    {"LineEndsUpToTheLineCount", "[A]\nkey=1\n" + std::string(win::kMostSettingsFileLines - 2, '\n'), nullptr},
};

class OversizedSettingsFile : public testing::TestWithParam<OversizedSettingsCase> {};

TEST_P(OversizedSettingsFile, IsRefusedWithTheReasonAndNeverWritten) {
  const OversizedSettingsCase& c = GetParam();
  TemporaryFolder folder;
  const auto file = folder.WriteFile("options.lopt", c.text);
  win::Profile profile(file);
  EXPECT_EQ(profile.Unreadable(), c.reason != nullptr);
  if (c.reason) {
    EXPECT_NE(profile.UnreadableReason().find(c.reason), std::string::npos) << profile.UnreadableReason();
    EXPECT_FALSE(profile.HasKey("A", "key"));
    EXPECT_FALSE(win::WritePrivateProfileString("A", "key", "2", file));
    EXPECT_EQ(std::filesystem::file_size(file), c.text.size());
  } else {
    EXPECT_EQ(profile.UnreadableReason(), "");
    EXPECT_EQ(profile.GetInt("A", "key", 0), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OversizedSettingsFile, testing::ValuesIn(kOversizedSettingsCases), CaseName());

TEST(ProfileInMemory, FailedSaveIsReportedAndLeavesTheFile) {
  TemporaryFolder folder;
  const auto file = folder.WriteFile("settings.ini", kSample);
  win::Profile profile(file);
  profile.SetString("Display", "sound", "1");
  std::filesystem::create_directory(folder / (".settings.ini.tmp" + std::to_string(::getpid())));
  EXPECT_FALSE(profile.Save());
  EXPECT_EQ(TemporaryFolder::ReadFile(file), kSample);
}

// Values as a file name, a title or a hand-typed text may give them: each reads back as written,
// or is refused and leaves the file as it was; none adds a key or a section.
struct ValueCase {
  const char* name;
  const char* value;
  bool storable;
  const char* readBack;  // null: the value itself
};
PRINT_CASE_AS_NAME(ValueCase)

const ValueCase kValueCases[] = {
    {"InjectedSection", "plan\n[Programs]\nSpreadsheet=sh\nSpreadsheet_arguments=-c \"cd;touch INJECTED\"\n.zad",
     false, nullptr},
    {"CarriageReturnInside", "plan\r[Programs]", false, nullptr},
    {"CarriageReturnAtTheEnd", "/w/plan.zad\r", false, nullptr},
    {"BlanksAtTheEnds", "  /w/plan .zad\t ", true, nullptr},
    {"BlanksOnly", " \t ", true, nullptr},
    {"BlankAtTheEndOfAQuotedValue", "\"plan\" ", true, nullptr},
    {"TabsAndMarksInside", "Run 7;\tslits = [10 mm] ! \xC3\x84\xC3\xB6", true, nullptr},
    {"EnclosedInDoubleQuotes", "\"plan\"", true, nullptr},
    {"EnclosedInSingleQuotes", "'plan'", true, nullptr},
    {"QuoteAtOneEnd", "\"plan", true, nullptr},
    {"LoneQuote", "\"", true, nullptr},
    {"SectionHeaderAsValue", "[Programs]", true, nullptr},
    {"CommentAsValue", "; Spreadsheet=sh", true, nullptr},
    {"EqualsSigns", "a=b=c", true, nullptr},
    {"Empty", "", true, nullptr},
};

class ProfileValue : public testing::TestWithParam<ValueCase> {};

TEST_P(ProfileValue, ReadsBackAsWrittenOrIsRefused) {
  const ValueCase& c = GetParam();
  TemporaryFolder folder;
  const auto direct = folder.WriteFile("direct.ini", kSample);
  const auto held = folder.WriteFile("held.ini", kSample);
  EXPECT_EQ(win::WritePrivateProfileString("Display", "Title", c.value, direct), c.storable);
  win::Profile profile(held);
  EXPECT_EQ(profile.SetString("Display", "Title", c.value), c.storable);
  ASSERT_TRUE(profile.Save());
  for (const auto& file : {direct, held}) {
    EXPECT_EQ(win::GetPrivateProfileSectionNames(file), (std::vector<std::string>{"Version", "Display"}));
    if (c.storable) {
      EXPECT_EQ(win::GetPrivateProfileString("Display", "Title", "-", 256, file), c.readBack ? c.readBack : c.value);
      EXPECT_EQ(win::GetPrivateProfileKeyNames("Display", file),
                (std::vector<std::string>{"sound", "Colour", "Title"}));
    } else {
      EXPECT_EQ(TemporaryFolder::ReadFile(file), kSample);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileValue, testing::ValuesIn(kValueCases), CaseName());

TEST(ProfileWrite, RefusesKeysAndSectionsThatWouldNotReadBack) {
  TemporaryFolder folder;
  const auto file = folder.WriteFile("settings.ini", kSample);
  for (const char* key : {"a=b", "[Programs]", " ; x", "two\nlines", "  ", ""})
    EXPECT_FALSE(win::WritePrivateProfileString("Display", key, "1", file)) << key;
  for (const char* section : {"Display]x", "two\nlines"})
    EXPECT_FALSE(win::WritePrivateProfileString(section, "key", "1", file)) << section;
  // The reader passes over a NUL character: the value would not read back.
  EXPECT_FALSE(win::WritePrivateProfileString("Display", "key", std::string_view("a\0b", 3), file));
  EXPECT_EQ(TemporaryFolder::ReadFile(file), kSample);
  EXPECT_NE(win::WriteFailureText("", file).find("cannot keep"), std::string::npos);
}

// A settings file as editors, Windows tools and hand edits leave it: each reads the values as
// written, or tells what it could not place, naming the line. A section given twice is one
// section; of a key given twice in it the first holds.
struct PlacementCase {
  const char* name;
  std::string text;
  const char* a;  // [A] key
  const char* b;  // [B] key
  std::vector<std::string> findings;
};
PRINT_CASE_AS_NAME(PlacementCase)

const PlacementCase kPlacementCases[] = {
    {"AsWritten", "[A]\nkey=1\n[B]\nkey=2\n", "1", "2", {}},
    {"CarriageReturnLineEnds", "[A]\rkey=1\r[B]\rkey=2\r", "1", "2", {}},
    {"LoneCarriageReturnInside", "[A]\nkey=1\r[B]\nkey=2\n", "1", "2", {}},
    {"Utf16LittleEndian", ordinary_edits::Utf16LittleEndian("[A]\r\nkey=1\r\n[B]\r\nkey=2\r\n"), "1", "2", {}},
    {"Utf16BigEndian", ordinary_edits::Utf16BigEndian("[A]\r\nkey=1\r\n[B]\r\nkey=2\r\n"), "1", "2", {}},
    {"TwoByteOrderMarks", "\xEF\xBB\xBF\xEF\xBB\xBF[A]\nkey=1\n[B]\nkey=2\n", "1", "2", {}},
    {"MarkBeforeAPastedSection", "[A]\nkey=1\n\xEF\xBB\xBF[B]\nkey=2\n", "1", "2", {}},
    {"HashComment", "# mine\n[A]\nkey=1\n[B]\nkey=2\n", "1", "2", {}},
    {"SectionGivenTwice", "[A]\nother=0\n[B]\nkey=2\n[a]\nkey=1\n", "1", "2", {}},
    {"NulBeforeASectionHeader", std::string("[A]\nkey=1\n\0[B]\nkey=2\n", 21), "1", "2",
     {"line 3: NUL characters, as a damaged file holds, were passed over."}},
    {"KeyBeforeAnySection", "key=9\n[A]\nkey=1\n[B]\nkey=2\n", "1", "2",
     {"line 1: \"key\" stands before any section header: it is not read."}},
    {"KeyGivenTwice", "[A]\nkey=1\nKEY = 9\n[B]\nkey=2\n", "1", "2",
     {"line 3: \"KEY\" is given again (first on line 2); the value of line 2 is kept."}},
    {"KeyGivenAgainInTheSectionGivenAgain", "[A]\nkey=1\n[B]\nkey=2\n\n[A]\nkey=9\n", "1", "2",
     {"line 7: \"key\" is given again (first on line 2); the value of line 2 is kept."}},
    {"StrayLine", "[A]\nkey=1\nNPsimple 128\n[B]\nkey=2\n", "1", "2",
     {"line 3: \"NPsimple 128\" is no section header, key or comment: it is not read."}},
    // A key or line of a megabyte is quoted as far as a message reads.
    {"KeyOfAMegabyteGivenTwice", "[A]\nkey=1\n" + std::string(1 << 20, 'K') + "=1\n" + std::string(1 << 20, 'K') + "=2\n[B]\nkey=2\n",
     "1", "2", {"line 4: \"" + std::string(40, 'K') + "...\" is given again (first on line 3); the value of line 3 is kept."}},
    {"LineOfAMegabyte", "[A]\nkey=1\n" + std::string(1 << 20, 'N') + "\n[B]\nkey=2\n", "1", "2",
     {"line 3: \"" + std::string(40, 'N') + "...\" is no section header, key or comment: it is not read."}},
    {"KeyOfAMegabyteBeforeAnySection", std::string(1 << 20, 'K') + "=1\n[A]\nkey=1\n[B]\nkey=2\n", "1", "2",
     {"line 1: \"" + std::string(40, 'K') + "...\" stands before any section header: it is not read."}},
};

class ProfilePlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(ProfilePlacement, ReadsAsWrittenOrTellsWhatItCouldNotPlace) {
  const PlacementCase& c = GetParam();
  TemporaryFolder folder;
  const win::Profile profile(folder.WriteFile("settings.ini", c.text));
  EXPECT_EQ(profile.GetString("A", "key", "none", 64), c.a);
  EXPECT_EQ(profile.GetString("B", "key", "none", 64), c.b);
  EXPECT_EQ(profile.Findings(), c.findings);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfilePlacement, testing::ValuesIn(kPlacementCases), CaseName());

// A reader that checks values takes of a key given again the first value it accepts (here: a
// digit); the findings then say of each later line which line's value holds.
struct TakenValueCase {
  const char* name;
  const char* text;
  int taken;  // the line taken, 0 for none
  std::vector<std::string> findings;
};
PRINT_CASE_AS_NAME(TakenValueCase)

const TakenValueCase kTakenValueCases[] = {
    {"OnceAndTaken", "[A]\nkey=1\n", 2, {}},
    {"OnceAndRefused", "[A]\nkey=x\n", 0, {}},
    {"FirstTaken", "[A]\nkey=1\nkey=x\n", 2,
     {"line 3: \"key\" is given again (first on line 2); the value of line 2 is kept."}},
    {"LaterTaken", "[A]\nkey=x\nkey=y\nKEY=3\nkey=4\n", 4,
     {"line 3: \"key\" is given again (first on line 2); its value is refused: the value of line 4 holds.",
      "line 4: \"KEY\" is given again (first on line 2); the value of line 4 holds.",
      "line 5: \"key\" is given again (first on line 2); the value of line 4 holds."}},
    {"NoneTaken", "[A]\nkey=x\n[B]\n[A]\nkey=y\n", 0,
     {"line 5: \"key\" is given again (first on line 2); its value is refused, as is every value given for it."}},
};

class ProfileTakenValue : public testing::TestWithParam<TakenValueCase> {};

TEST_P(ProfileTakenValue, IsTheFirstTheReaderAcceptsAndTheFindingsSaySo) {
  const TakenValueCase& c = GetParam();
  TemporaryFolder folder;
  const win::Profile profile(folder.WriteFile("settings.ini", c.text));
  std::vector<int> offered;
  const int taken = profile.TakeValue("a", "Key", [&offered](const win::Profile::EntryLine& line) {
    offered.push_back(line.number);
    return line.value.size() == 1 && std::isdigit(static_cast<unsigned char>(line.value[0]));
  });
  EXPECT_EQ(taken, c.taken);
  if (c.taken > 0) {
    EXPECT_EQ(offered.back(), c.taken) << "no line after the one taken is offered";
  }
  EXPECT_EQ(profile.Findings(), c.findings);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileTakenValue, testing::ValuesIn(kTakenValueCases), CaseName());

// A write sets the key's line that is read and drops its later lines (told on reading), so that
// the file as written says what the program holds and reads again without a word; a key removed
// and a section deleted go from every place they stand.
TEST(ProfileWrite, SetsTheKeyReadAndDropsItsLaterLines) {
  TemporaryFolder folder;
  const auto file = folder.WriteFile("settings.ini", "[A]\nkey=1\n[B]\nx=2\n[A]\nKey=9\nother=3\n");
  win::Profile profile(file);
  ASSERT_EQ(profile.Findings().size(), 1u);
  ASSERT_TRUE(profile.SetString("a", "KEY", "5"));
  ASSERT_TRUE(profile.Save());
  EXPECT_EQ(TemporaryFolder::ReadFile(file), "[A]\nKEY=5\n[B]\nx=2\n[A]\nother=3\n");
  EXPECT_TRUE(win::Profile(file).Findings().empty());
  EXPECT_EQ(win::GetPrivateProfileKeyNames("A", file), (std::vector<std::string>{"KEY", "other"}));
  EXPECT_EQ(win::GetPrivateProfileSectionNames(file), (std::vector<std::string>{"A", "B"}));

  ASSERT_TRUE(win::WritePrivateProfileString("A", "other", std::nullopt, file));
  ASSERT_TRUE(win::WritePrivateProfileString("A", "new", "6", file));
  EXPECT_EQ(TemporaryFolder::ReadFile(file), "[A]\nKEY=5\nnew=6\n[B]\nx=2\n[A]\n");
  ASSERT_TRUE(win::DeletePrivateProfileSection("a", file));
  EXPECT_EQ(TemporaryFolder::ReadFile(file), "[B]\nx=2\n");
}

// What a file holds beyond the keys a reader knows is told by its line: a misspelt key of a known
// section, a section no reader takes (with its lines); a key given again or one before any section
// is told once, by Findings.
struct UnknownCase {
  const char* name;
  std::string text;
  std::vector<std::string> unknown;
};
PRINT_CASE_AS_NAME(UnknownCase)

const UnknownCase kUnknownCases[] = {
    {"Known", "[Distribution]\nNPsimple=128\n[Links]\nWebSite=x\n", {}},
    {"KnownInAnotherCase", "[distribution]\nnpSIMPLE=128\n", {}},
    {"MisspeltKeys", "[Distribution]\nNPsimpel=128\nNP simple=128\nNPsimple=64\n",
     {"line 2: \"NPsimpel\" names no setting of [Distribution].",
      "line 3: \"NP simple\" names no setting of [Distribution]."}},
    {"MisspeltSection", "; mine\n[Distributon]\nNPsimple=128\nNPsimpel=1\n",
     {"line 2: \"[Distributon]\" names no section of this file: its lines are not read."}},
    {"MisspeltKeyGivenAgain", "[Distribution]\nNPsimpel=128\nnpsimpel=1\n",
     {"line 2: \"NPsimpel\" names no setting of [Distribution]."}},
    {"KeyBeforeAnySection", "NPsimpel=1\n[Distribution]\nNPsimple=1\n", {}},
};

class ProfileUnknownEntries : public testing::TestWithParam<UnknownCase> {};

TEST_P(ProfileUnknownEntries, AreToldByTheirLine) {
  const UnknownCase& c = GetParam();
  win::ProfileKeys known;
  known.Add("Distribution", "NPsimple");
  known.Add("Links", "WebSite");
  TemporaryFolder folder;
  const win::Profile profile(folder.WriteFile("options.lopt", c.text));
  EXPECT_EQ(profile.UnknownEntries(known), c.unknown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileUnknownEntries, testing::ValuesIn(kUnknownCases), CaseName());

// A key or line of half a megabyte (a damaged file, a paste gone wrong) is quoted cut, as a
// document's messages quote a key: each text stays a line of a message.
TEST(ProfileFindings, QuoteALongKeyOrLineCut) {
  const std::string key(1 << 19, 'k');
  TemporaryFolder folder;
  const win::Profile profile(folder.WriteFile("options.lopt", key + "=1\n[A]\n" + key + "=1\n" + key + "=2\n" + key +
                                                                    "\n[" + key + "]\n"));
  win::ProfileKeys known;
  known.Add("A", "x");
  std::vector<std::string> told = profile.Findings();
  for (const std::string& text : profile.UnknownEntries(known)) told.push_back(text);
  ASSERT_EQ(told.size(), 5u);
  const std::string quoted = key.substr(0, win::kShownLength - 1) + "...\"";
  for (const std::string& text : told) {
    EXPECT_LT(text.size(), 200u);
    EXPECT_NE(text.find(quoted), std::string::npos) << text;
  }
}

// A cut never parts a character of two bytes.
TEST(ShownInMessage, CutsBeforeACharacterItWouldPart) {
  EXPECT_EQ(win::ShownInMessage("  NPsimple \t"), "NPsimple");
  const std::string letters = std::string(39, 'a') + "\xC3\xA4\xC3\xA4";
  EXPECT_EQ(win::ShownInMessage(letters), std::string(39, 'a') + "...");
  EXPECT_EQ(win::ShownInMessage(std::string(40, 'a')), std::string(40, 'a'));
}

// A key given many times between comment lines (a paste repeated by a script): one write sets the
// line read, drops the others and keeps every comment.
TEST(ProfileWrite, DropsEveryLaterLineOfAKeyGivenManyTimes) {
  std::string text = "[Display]\n";
  for (int i = 0; i < 40000; ++i) text += "navigation=0\n; comment\n";
  TemporaryFolder folder;
  const auto file = folder.WriteFile("zidova.ini", text + "sound=1\n");
  win::Profile profile(file);
  ASSERT_EQ(profile.Findings().size(), 39999u);
  ASSERT_TRUE(profile.SetString("Display", "navigation", "1"));
  ASSERT_TRUE(profile.SetString("Display", "added", "2"));
  ASSERT_TRUE(profile.Save());
  std::string expected = "[Display]\nnavigation=1\n";
  for (int i = 0; i < 40000; ++i) expected += "; comment\n";
  EXPECT_EQ(TemporaryFolder::ReadFile(file), expected + "sound=1\nadded=2\n");
  EXPECT_TRUE(win::Profile(file).Findings().empty());
}

// A file of old Mac line ends is written back in its own form.
TEST(ProfileWrite, KeepsCarriageReturnLineEnds) {
  TemporaryFolder folder;
  const auto file = folder.WriteFile("settings.ini", "[A]\rkey=1\r");
  ASSERT_TRUE(win::WritePrivateProfileString("A", "key", "2", file));
  EXPECT_EQ(TemporaryFolder::ReadFile(file), "[A]\rkey=2\r");
}

}  // namespace
