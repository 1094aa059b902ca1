// The installed program: `cmake --install` into a temporary prefix gives the usual layout, the
// installed program answers --help and --version without a window, finds its installation from
// its own location when started from another folder and opens the example set-up, and the
// desktop learns of exactly the file kinds the program opens.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "documents/startup/StartFileKinds.h"
#include "tests/support/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

struct CommandResult {
  int status = -1;
  std::string output;  // the standard output
};

// Runs a shell command line and collects what it writes on its standard output.
CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), read);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// One installation for all tests: installing copies the whole program.
class Installation : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TemporaryFolder;
    const CommandResult install = RunCommand(std::string(ORSO_CMAKE_COMMAND) + " --install " + Quoted(ORSO_BUILD_FOLDER) +
                                      " --prefix " + Quoted(Prefix()) + " 2>&1");
    installed_ = install.status == 0;
    installLog_ = install.output;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(installed_) << installLog_; }

  static fs::path Prefix() { return *folder_ / "prefix"; }
  static fs::path Program() { return Prefix() / "bin" / "orso"; }
  static fs::path Share() { return Prefix() / "share"; }

  // The installed program run from another folder, in a home folder of its own, offscreen.
  static CommandResult RunInstalled(const std::string& arguments) {
    const fs::path elsewhere = *folder_ / "elsewhere";
    const fs::path home = *folder_ / "home";
    fs::create_directories(elsewhere);
    fs::create_directories(home);
    return RunCommand("cd " + Quoted(elsewhere) + " && env -u ORSO_BIN_DIR -u XDG_CONFIG_HOME HOME=" + Quoted(home) +
               " QT_QPA_PLATFORM=offscreen " + Quoted(Program()) + " " + arguments);
  }

 private:
  static inline TemporaryFolder* folder_ = nullptr;
  static inline bool installed_ = false;
  static inline std::string installLog_;
};

TEST_F(Installation, PutsTheProgramItsFolderAndItsDesktopFilesInTheUsualPlaces) {
  for (const char* file : {"bin/orso", "share/orso/bin/orso2013.dbf", "share/orso/bin/table2016.iso",
                           "share/orso/bin/stopping/hbg1990.dat", "share/orso/bin/welcome.wav",
                           "share/orso/zidova.ini", "share/orso/options/FragSepDefault.lopt",
                           "share/orso/config/VEDR/FragSepDefault.lcn",
                           "share/orso/files/examples/48Ca_9Be_42S.zad", "share/applications/orso.desktop",
                           "share/icons/hicolor/scalable/apps/orso.svg", "share/mime/packages/orso.xml"})
    EXPECT_TRUE(fs::is_regular_file(Prefix() / file)) << file;
}

// The package's set-up files name themselves by their place in the package: nothing of them
// tells the folder of the machine that built them.
TEST_F(Installation, ThePackagesSetUpFilesHoldNoFolderOfTheBuild) {
  for (const char* file : {"config/VEDR/FragSepDefault.lcn", "files/examples/48Ca_9Be_42S.zad"}) {
    const std::string text = TemporaryFolder::ReadFile(Share() / "orso" / file);
    EXPECT_EQ(text.find(ORSO_BUILD_FOLDER), std::string::npos) << file;
    std::smatch line;
    ASSERT_TRUE(std::regex_search(text, line, std::regex("\n +File = ([^\n]*)\n"))) << file;
    EXPECT_EQ(line[1], file);
  }
}

TEST_F(Installation, HelpAndVersionAnswerOnTheStandardOutputWithoutAWindow) {
  // Without a display and a platform a window could not even be made.
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + Quoted(Program());
  const CommandResult version = RunCommand(noDisplay + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "ORSO++ 10.0.10\n");
  for (const char* option : {"--help", "-h"}) {
    const CommandResult help = RunCommand(noDisplay + " " + option);
    EXPECT_EQ(help.status, 0) << option;
    EXPECT_EQ(help.output.rfind("Usage: orso [FILE]\n", 0), 0u) << help.output;
    for (const StartFileKind& kind : StartFileKinds())
      EXPECT_NE(help.output.find(std::string("*.") + kind.extension), std::string::npos) << kind.extension;
  }
}

TEST_F(Installation, StartedFromAnotherFolderFindsItsDataAndOpensTheExample) {
  const CommandResult check = RunInstalled("--check 2>&1");
  EXPECT_EQ(check.status, 0) << check.output;
  const std::string folder = (Share() / "orso").string() + "/";
  EXPECT_NE(check.output.find("Installation folder: " + folder + "\n"), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("Opened: " + folder + "files/examples/48Ca_9Be_42S.zad\n"), std::string::npos)
      << check.output;
}

TEST_F(Installation, AFileThatDoesNotOpenFailsTheCheck) {
  const CommandResult check = RunInstalled("--check missing.zad 2>&1");
  EXPECT_EQ(check.status, 1) << check.output;
  EXPECT_NE(check.output.find("Not opened: missing.zad\n"), std::string::npos) << check.output;
}

// The MIME types the desktop entry offers the program for and the file name patterns of each.
std::map<std::string, std::set<std::string>> OfferedTypes(const fs::path& desktopEntry, const fs::path& mimeInfo) {
  std::map<std::string, std::set<std::string>> types;
  std::smatch match;
  const std::string entry = TemporaryFolder::ReadFile(desktopEntry);
  const std::regex mimeTypes("\nMimeType=([^\n]*)");
  if (!std::regex_search(entry, match, mimeTypes)) return types;
  const std::string list = match[1];
  const std::regex item("[^;]+");
  for (std::sregex_iterator type(list.begin(), list.end(), item), end; type != end; ++type) types[type->str()];
  const std::string info = TemporaryFolder::ReadFile(mimeInfo);
  const std::regex typeBlock("<mime-type type=\"([^\"]+)\">([^]*?)</mime-type>");
  const std::regex glob("<glob pattern=\"\\*\\.([^\"]+)\"/>");
  for (std::sregex_iterator block(info.begin(), info.end(), typeBlock), end; block != end; ++block) {
    const std::string type = (*block)[1];
    if (!types.count(type)) continue;
    const std::string body = (*block)[2];
    for (std::sregex_iterator g(body.begin(), body.end(), glob), gEnd; g != gEnd; ++g) types[type].insert((*g)[1]);
  }
  return types;
}

TEST_F(Installation, TheDesktopOffersTheProgramForExactlyTheFileKindsItOpens) {
  const auto types = OfferedTypes(Share() / "applications/orso.desktop", Share() / "mime/packages/orso.xml");
  ASSERT_FALSE(types.empty());
  std::set<std::string> offered;
  for (const auto& [type, extensions] : types) {
    EXPECT_FALSE(extensions.empty()) << type << " is not defined by the program's MIME types";
    for (const std::string& extension : extensions) {
      EXPECT_NE(StartKindFromArgument("file." + extension), StartKind::OtherFile) << extension;
      offered.insert(extension);
    }
  }
  for (const StartFileKind& kind : StartFileKinds()) EXPECT_TRUE(offered.count(kind.extension)) << kind.extension;
}

// The main categories of desktop menus (freedesktop.org): an entry names one, so that menus show the
// program in one place (further categories are additional ones, such as Physics).
TEST_F(Installation, TheDesktopEntryNamesOneMainCategory) {
  const std::set<std::string> mainCategories = {"AudioVideo", "Audio",    "Video",   "Development", "Education",
                                                "Game",       "Graphics", "Network", "Office",      "Science",
                                                "Settings",   "System",   "Utility"};
  const std::string entry = TemporaryFolder::ReadFile(Share() / "applications/orso.desktop");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(entry, match, std::regex("\nCategories=([^\n]*)")));
  const std::string list = match[1];
  std::vector<std::string> named;
  const std::regex item("[^;]+");
  for (std::sregex_iterator category(list.begin(), list.end(), item), end; category != end; ++category)
    if (mainCategories.count(category->str())) named.push_back(category->str());
  EXPECT_EQ(named, std::vector<std::string>{"Science"}) << list;
}

}  // namespace
