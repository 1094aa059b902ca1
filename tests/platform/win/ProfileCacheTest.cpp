// Settings files parsed once and kept: every key read sees the file as it stands.

#include "platform/win/ProfileCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/win/Profile.h"
#include "tests/support/TemporaryFolder.h"

namespace {

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

class KeptProfiles : public testing::Test {
 protected:
  void SetUp() override { win::ForgetKeptProfiles(); }
  void TearDown() override { win::ForgetKeptProfiles(); }
  int Value() { return win::GetPrivateProfileInt("Run", "Count", -1, file_); }
  TemporaryFolder folder_;
  std::filesystem::path file_ = folder_ / "settings.lopt";
};

// Each change follows a read that kept the file's parse, within the same tick of the file
// times and with the same size where the change allows it.
TEST_F(KeptProfiles, EveryChangeOfTheFileIsSeenAtOnce) {
  struct Row {
    const char* name;
    std::function<void(const std::filesystem::path&)> change;
    int expected;
  };
  const Row rows[] = {
      {"rewritten in place, same size", [](const auto& f) { WriteText(f, "[Run]\nCount=2\n"); }, 2},
      {"written through the profile functions",
       [](const auto& f) { win::WritePrivateProfileString("Run", "Count", "3", f); }, 3},
      {"replaced by another file",
       [](const auto& f) {
         WriteText(f.string() + ".new", "[Run]\nCount=4\n");
         std::filesystem::rename(f.string() + ".new", f);
       },
       4},
      {"emptied", [](const auto& f) { WriteText(f, ""); }, -1},
      {"removed", [](const auto& f) { std::filesystem::remove(f); }, -1},
  };
  for (const Row& row : rows) {
    WriteText(file_, "[Run]\nCount=1\n");
    ASSERT_EQ(Value(), 1) << row.name;
    ASSERT_EQ(Value(), 1) << row.name;  // from the kept parse
    row.change(file_);
    EXPECT_EQ(Value(), row.expected) << row.name;
  }
}

// A file that has stood for a while is parsed once; its next change is seen.
TEST_F(KeptProfiles, ASettledFileIsParsedOnceUntilItChanges) {
  WriteText(file_, "[Run]\nCount=1\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // past the recent window
  const win::Profile* first = &win::ProfileAsItStands(file_);
  EXPECT_EQ(&win::ProfileAsItStands(file_), first);
  EXPECT_EQ(Value(), 1);
  WriteText(file_, "[Run]\nCount=5\n");
  EXPECT_EQ(Value(), 5);
}

}  // namespace
