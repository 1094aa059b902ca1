// The program's command line: the file to open, --help and --version before anything else, the
// installation check, and the mistakes told instead of being taken for a file.

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <csignal>

#include <string>
#include <vector>

#include "app/App.h"
#include "documents/startup/StartFileKinds.h"

namespace {

using Action = CommandLine::Action;

struct LineCase {
  const char* name;
  std::vector<const char*> arguments;  // after the program name
  Action action;
  const char* file;
  const char* mistake;
};

class ProgramCommandLine : public testing::TestWithParam<LineCase> {};

TEST_P(ProgramCommandLine, MeansWhatTheUserAskedFor) {
  const LineCase& c = GetParam();
  std::vector<const char*> argv = {"orso"};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(line.action, c.action);
  EXPECT_EQ(line.file, c.file);
  EXPECT_EQ(line.mistake, c.mistake);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, ProgramCommandLine,
    testing::Values(
        LineCase{"Nothing", {}, Action::kStart, "", ""},
        LineCase{"SetupDocument", {"run.zad"}, Action::kStart, "run.zad", ""},
        LineCase{"Help", {"--help"}, Action::kHelp, "", ""},
        LineCase{"ShortHelp", {"-h"}, Action::kHelp, "", ""},
        LineCase{"HelpWinsOverAMistake", {"--colour", "--help"}, Action::kHelp, "", ""},
        LineCase{"Version", {"run.zad", "--version"}, Action::kVersion, "", ""},
        LineCase{"CheckOfTheExample", {"--check"}, Action::kCheck, "", ""},
        LineCase{"CheckOfAFile", {"--check", "run.zad"}, Action::kCheck, "run.zad", ""},
        LineCase{"UnknownOption", {"--colour"}, Action::kMistake, "", "unknown option '--colour'"},
        LineCase{"TwoFiles", {"a.zad", "b.zad"}, Action::kMistake, "a.zad", "one file at a time: 'a.zad' and 'b.zad'"},
        LineCase{"FileAfterTheEndOfOptions", {"--", "-odd.zad"}, Action::kStart, "-odd.zad", ""}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(CommandLineTexts, UsageNamesEveryFileKindTheStartOpensAndVersionTheProgramsVersion) {
  const std::string usage = UsageText();
  EXPECT_EQ(usage.rfind("Usage: orso [FILE]\n", 0), 0u);
  for (const StartFileKind& kind : StartFileKinds())
    EXPECT_NE(usage.find(std::string("  *.") + kind.extension + " "), std::string::npos) << kind.extension;
  EXPECT_EQ(VersionText(), "ORSO++ 10.0.10\n");
}

// Whatever the program is asked, it first lets a write beyond the file-size limit (ulimit -f)
// fail with its reason, which a save reports, instead of the signal SIGXFSZ ending it.
TEST(ProgramStart, LetsWritesFailAtTheFileSizeLimitInsteadOfEnding) {
  struct sigaction before {};
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  ::sigaction(SIGXFSZ, &byDefault, &before);
  const char* argv[] = {"orso", "--version"};
  testing::internal::CaptureStdout();
  EXPECT_EQ(ProgramMain(2, const_cast<char**>(argv)), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), VersionText());
  struct sigaction now {};
  ::sigaction(SIGXFSZ, &before, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
}

}  // namespace
