// The recent-files list on section "MRU" of the program INI file.

#include "documents/commands/RecentFileList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "documents/startup/ExternalLinksFile.h"
#include "platform/win/Profile.h"
#include "settings/ExternalLinks.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

// The process's current folder for the length of a scope.
class CurrentFolder {
 public:
  explicit CurrentFolder(const fs::path& folder) : before_(fs::current_path()) { fs::current_path(folder); }
  ~CurrentFolder() { fs::current_path(before_); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  fs::path before_;
};

class RecentFileListTest : public testing::Test {
 protected:
  // A name as the list keeps it: relative names lie in the current folder.
  static std::string Absolute(const std::string& name) { return (fs::current_path() / name).string(); }
  std::vector<std::string> Entries(const RecentFileList& list) const {
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetCapacity(); ++i) {
      if (!list.Entry(i).empty()) entries.push_back(list.Entry(i));
    }
    return entries;
  }
  TemporaryFolder folder_;
  std::filesystem::path ini_ = folder_ / "zidova.ini";
};

TEST_F(RecentFileListTest, AddingMovesANameToTheFront) {
  RecentFileList list(10);
  list.BindProfile(ini_);
  EXPECT_TRUE(list.MenuItems().empty());
  for (const char* name : {"/w/a.zad", "/w/b.zad", "/w/a.zad"}) ASSERT_TRUE(list.AddFile(name));
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"/w/a.zad", "/w/b.zad"}));
  // Letter case makes a different file.
  list.AddFile("/w/A.zad");
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"/w/A.zad", "/w/a.zad", "/w/b.zad"}));

  const auto items = list.MenuItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].commandId, 31991);
  EXPECT_EQ(items[1].text, "&2 /w/a.zad");
  EXPECT_EQ(list.GetRecentName(31992), "/w/b.zad");
  EXPECT_EQ(list.GetRecentName(32000), "");

  // Kept in the file for the next run.
  RecentFileList next(10);
  next.BindProfile(ini_);
  EXPECT_EQ(Entries(next), Entries(list));
}

TEST_F(RecentFileListTest, OldestEntryFallsOffAndCountIsClamped) {
  RecentFileList list(12);
  list.BindProfile(ini_);
  EXPECT_EQ(list.GetCapacity(), 10);
  for (int i = 0; i < 11; ++i) list.AddFile("/w/f" + std::to_string(i) + ".zad");
  const auto entries = Entries(list);
  ASSERT_EQ(entries.size(), 10u);
  EXPECT_EQ(entries.front(), "/w/f10.zad");
  EXPECT_EQ(entries.back(), "/w/f1.zad");
  // The file holds the count and as many entries as it says.
  const std::vector<std::string> keys{"Count", "MRU0", "MRU1", "MRU2", "MRU3", "MRU4",
                                      "MRU5",  "MRU6", "MRU7", "MRU8", "MRU9"};
  EXPECT_EQ(win::GetPrivateProfileKeyNames("MRU", ini_), keys);
  // An entry beyond the count, left by an earlier version, goes when the list is bound again.
  win::WritePrivateProfileString("MRU", "MRU10", "/w/f0.zad", ini_);
  RecentFileList(10).BindProfile(ini_);
  EXPECT_EQ(win::GetPrivateProfileKeyNames("MRU", ini_), keys);

  // A count edited by hand above ten.
  win::WritePrivateProfileString("MRU", "Count", "25", ini_);
  EXPECT_EQ(list.GetCapacity(), 10);
  // "Default" marks a free entry.
  win::WritePrivateProfileString("MRU", "MRU3", "Default", ini_);
  EXPECT_EQ(list.Entry(3), "");
  EXPECT_EQ(list.MenuItems().size(), 9u);
}

// A document opened by a relative name is listed by its absolute path, so that the entry opens it
// whichever folder the program starts from; every name of one file gives one entry, ".." after a
// linked folder leading where the system leads.
TEST_F(RecentFileListTest, RelativeNamesAreListedOnceByTheirAbsolutePath) {
  fs::create_directories(folder_ / "A" / "sub");
  fs::create_directories(folder_ / "B");
  fs::create_directory_symlink(folder_ / "A" / "sub", folder_ / "B" / "link");
  folder_.WriteFile("A/plan.zad", "plan");
  const std::string plan = (fs::canonical(folder_.Path()) / "A" / "plan.zad").string();
  RecentFileList list(10);
  list.BindProfile(ini_);
  {
    const CurrentFolder inB(folder_ / "B");
    ASSERT_TRUE(list.AddFile("./../A/plan.zad"));
    EXPECT_EQ(Entries(list), std::vector<std::string>{plan});
    ASSERT_TRUE(list.AddFile("link/../plan.zad"));
  }
  {
    const CurrentFolder inTheFolder(folder_.Path());
    ASSERT_TRUE(list.AddFile("A/plan.zad"));
    ASSERT_TRUE(list.AddFile("./A//plan.zad"));
    EXPECT_TRUE(list.Contains("A/./plan.zad"));
  }
  ASSERT_TRUE(list.AddFile(plan));
  EXPECT_EQ(Entries(list), std::vector<std::string>{plan});
  EXPECT_EQ(list.GetRecentName(kRecentFileFirstCommand), plan);
}

// File names as an archive may bring them: a name of several lines stays out of the list and the
// settings file gains no key and no section (and so no outside program); any other name is kept
// and given back as it was.
struct HostileNameCase {
  const char* name;
  const char* fileName;
  bool listed;
};
PRINT_CASE_AS_NAME(HostileNameCase)

const HostileNameCase kHostileNameCases[] = {
    {"ProgramsSectionInjected",
     "/w/plan\n[Programs]\nSpreadsheet=sh\nSpreadsheet_arguments=-c \"cd;touch INJECTED\"\n.zad", false},
    {"KeyInjectedWithoutSlash", "plan\nMRU5=/etc/passwd\n.zad", false},
    {"CarriageReturn", "/w/plan\r[Links]\rWebSite=http://x.invalid", false},
    {"SectionHeaderInOneLine", "/w/[Programs]Spreadsheet=sh.zad", true},
    {"QuotedName", "'/w/plan.zad'", true},
    {"BlanksInside", "/w/plan of  May.zad", true},
};

class RecentFileHostileName : public RecentFileListTest,
                              public testing::WithParamInterface<HostileNameCase> {};

TEST_P(RecentFileHostileName, AddsNoKeyNoSectionAndNoProgram) {
  const HostileNameCase& c = GetParam();
  RecentFileList list(10);
  list.BindProfile(ini_);
  ASSERT_TRUE(list.AddFile("/w/a.zad"));
  const std::vector<std::string> keys = win::GetPrivateProfileKeyNames("MRU", ini_);
  ASSERT_TRUE(list.AddFile(c.fileName));
  EXPECT_EQ(Entries(list), c.listed ? (std::vector<std::string>{Absolute(c.fileName), "/w/a.zad"})
                                    : (std::vector<std::string>{"/w/a.zad"}));
  EXPECT_EQ(win::GetPrivateProfileSectionNames(ini_), std::vector<std::string>{"MRU"});
  EXPECT_EQ(win::GetPrivateProfileKeyNames("MRU", ini_), keys);
  win::ProfileKeys known;
  ReadExternalLinks(win::Profile(ini_), known);
  EXPECT_TRUE(ExternalLinks.programs[kSpreadsheetProgram].command.empty());
  EXPECT_TRUE(ExternalLinks.webSite.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RecentFileHostileName, testing::ValuesIn(kHostileNameCases), CaseName());

// Each entry names exactly the file that was opened, or the name is not listed: a menu item never
// opens another file. Opened again and again, a name keeps one entry and pushes no other out.
struct ReopenedNameCase {
  const char* name;
  std::string fileName;
  bool listed;
};
PRINT_CASE_AS_NAME(ReopenedNameCase)

const ReopenedNameCase kReopenedNameCases[] = {
    {"EndingInABlank", "/w/plan.zad ", false},
    {"EndingInATab", "/w/plan.zad\t", false},
    // A relative name: listed as the file it names in the current folder.
    {"BeginningWithABlank", " /w/plan.zad", true},
    {"Of341Characters", "/w/" + std::string(334, 'p') + ".zad", true},
    {"OfTheLongestPath", "/w/" + std::string(kRecentNameLongest - 3, 'p'), true},
    {"BeyondTheLongestPath", "/w/" + std::string(kRecentNameLongest - 2, 'p'), false},
    {"TheFreeEntryMarkAsAFileName", "Default", true},
    {"Plain", "/w/plan.zad", true},
};

class RecentFileReopenedName : public RecentFileListTest,
                               public testing::WithParamInterface<ReopenedNameCase> {};

TEST_P(RecentFileReopenedName, IsListedOnceExactlyOrNotAtAll) {
  const ReopenedNameCase& c = GetParam();
  RecentFileList list(5);
  list.BindProfile(ini_);
  for (const char* other : {"/w/d.zad", "/w/c.zad", "/w/b.zad", "/w/a.zad"}) ASSERT_TRUE(list.AddFile(other));
  for (int open = 0; open < 5; ++open) ASSERT_TRUE(list.AddFile(c.fileName));
  const std::vector<std::string> others = {"/w/a.zad", "/w/b.zad", "/w/c.zad", "/w/d.zad"};
  std::vector<std::string> expected = others;
  if (c.listed) expected.insert(expected.begin(), Absolute(c.fileName));
  EXPECT_EQ(Entries(list), expected);
  EXPECT_EQ(list.MenuItems().size(), expected.size());
  EXPECT_EQ(list.GetRecentName(kRecentFileFirstCommand), expected.front());
  EXPECT_EQ(list.Contains(c.fileName), c.listed);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecentFileReopenedName, testing::ValuesIn(kReopenedNameCases), CaseName());

// A list written by hand or by an earlier version: an entry too long for a path is no entry (cut,
// it would name another file), and a name in several entries is listed once, its copies going at
// its next opening.
TEST_F(RecentFileListTest, HandWrittenOverlongEntriesAndCopiesAreNotListed) {
  const std::string overlong = "/w/" + std::string(kRecentNameLongest, 'p');
  folder_.WriteFile("zidova.ini", "[MRU]\nCount=5\nMRU0=/w/a.zad\nMRU1=" + overlong +
                                     "\nMRU2=/w/a.zad\nMRU3=/w/b.zad\nMRU4=/w/a.zad\n");
  RecentFileList list(5);
  list.BindProfile(ini_);
  EXPECT_EQ(list.Entry(1), "");
  const auto items = list.MenuItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "&1 /w/a.zad");
  EXPECT_EQ(items[1].text, "&4 /w/b.zad");
  ASSERT_TRUE(list.AddFile("/w/a.zad"));
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"/w/a.zad", "/w/b.zad"}));
}

// A name that would take the settings file beyond the size its reader reads is not written: the
// file stays as it was, so that the next start reads it, the list and every other setting.
TEST_F(RecentFileListTest, AWriteBeyondWhatTheReaderReadsLeavesTheFileAsItWas) {
  folder_.WriteFile("zidova.ini", "; " + std::string(win::kLargestSettingsFile - 100, 'x') +
                                      "\n[MRU]\nCount=10\nMRU0=/w/a.zad\n");
  const std::string before = TemporaryFolder::ReadFile(ini_);
  RecentFileList list(10);
  list.BindProfile(ini_);
  EXPECT_FALSE(list.AddFile("/w/" + std::string(100, 'b') + ".zad"));
  EXPECT_TRUE(TemporaryFolder::ReadFile(ini_) == before) << "the settings file was written";
  EXPECT_EQ(list.Entry(0), "/w/a.zad");
  // Just within the limit the name is added.
  ASSERT_TRUE(list.AddFile("/w/b.zad"));
  EXPECT_EQ(list.Entry(0), "/w/b.zad");
  EXPECT_LE(std::filesystem::file_size(ini_), win::kLargestSettingsFile);
}

}  // namespace
