#include "platform/misc/ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TemporaryFolder.h"

namespace {

TEST(ProgramFolder, OverrideWinsAndEmptyRestoresSearch) {
  SetProgramBinFolder("/tmp/orso-bin");
  EXPECT_EQ(ProgramBinFolder(), "/tmp/orso-bin");
  SetProgramBinFolder({});
  EXPECT_NE(ProgramBinFolder(), "/tmp/orso-bin");
  EXPECT_FALSE(ProgramBinFolder().empty());
}

// Where the executable lies, which folders exist, and the bin folder that goes with it.
struct LayoutCase {
  const char* name;
  const char* executable;
  std::vector<const char*> folders;
  const char* binFolder;  // empty: none
};

class BinFolderOfExecutable : public testing::TestWithParam<LayoutCase> {};

TEST_P(BinFolderOfExecutable, IsFoundFromTheExecutablesOwnPlace) {
  const LayoutCase& c = GetParam();
  const TemporaryFolder root;
  for (const char* folder : c.folders) std::filesystem::create_directories(root / folder);
  const std::filesystem::path expected = *c.binFolder ? root / c.binFolder : std::filesystem::path();
  EXPECT_EQ(::BinFolderOfExecutable(root / c.executable), expected);
}

INSTANTIATE_TEST_SUITE_P(
    ProgramFolder, BinFolderOfExecutable,
    testing::Values(LayoutCase{"BuildTree", "build/orso", {"build/bin"}, "build/bin"},
                    LayoutCase{"Installed", "prefix/bin/orso", {"prefix/share/orso/bin"}, "prefix/share/orso/bin"},
                    LayoutCase{"InstalledWithoutData", "prefix/bin/orso", {"prefix/share/other/bin"}, ""},
                    LayoutCase{"BesideWinsOverShare", "x/orso", {"x/bin", "share/orso/bin"}, "x/bin"}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

}  // namespace
