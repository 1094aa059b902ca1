// Reading the files that users and documents name: a plain file is read whole; a pipe, an
// endless device or a folder is refused at once, and a file larger than its format holds is
// refused too, each with the reason.

#include "platform/win/UserFileReading.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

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

}  // namespace
