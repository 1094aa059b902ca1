// The recent-files list on section "MRU" of the program INI file.

#include "documents/commands/RecentFileList.h"

#include <gtest/gtest.h>

#include "platform/win/Profile.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class RecentFileListTest : public testing::Test {
 protected:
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

  // A count edited by hand above ten.
  win::WritePrivateProfileString("MRU", "Count", "25", ini_);
  EXPECT_EQ(list.GetCapacity(), 10);
  // "Default" marks a free entry.
  win::WritePrivateProfileString("MRU", "MRU3", "Default", ini_);
  EXPECT_EQ(list.Entry(3), "");
  EXPECT_EQ(list.MenuItems().size(), 9u);
}

}  // namespace
