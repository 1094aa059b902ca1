// Programs run to their end: started directly with their argument list (no shell reads the
// arguments), in the folder asked for, with their output and exit status; and the search of a
// program along PATH.

#include "platform/win/Shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TemporaryFolder.h"

namespace {

TEST(RunProgram, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
  const win::ProgramRun run = win::RunProgram("printf", {"%s|%s", "a b; rm -r x", "$(echo no) *"});
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "a b; rm -r x|$(echo no) *");
}

TEST(RunProgram, OutputAndErrorInTheOrderWrittenWithTheExitStatus) {
  const win::ProgramRun run = win::RunProgram("sh", {"-c", "echo out; echo err >&2; read x; echo read=$x; exit 3"});
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.output, "out\nerr\nread=\n") << "the input is empty: nothing waits for a person";
}

TEST(RunProgram, RunsInTheFolderAskedFor) {
  const TemporaryFolder folder;
  const win::ProgramRun run = win::RunProgram("pwd", {}, folder.Path());
  ASSERT_TRUE(run.started);
  EXPECT_EQ(std::filesystem::path(run.output.substr(0, run.output.find('\n'))),
            std::filesystem::canonical(folder.Path()));
}

TEST(RunProgram, AProgramThatDoesNotExistIsNotStarted) {
  EXPECT_FALSE(win::RunProgram("/no/such/folder/program", {}).started);
  EXPECT_FALSE(win::RunProgram("", {}).started);
}

TEST(FindProgramOnPath, FindsAnExecutableFileInAFolderOfPath) {
  const TemporaryFolder folder;
  const std::filesystem::path tool = folder.WriteFile("orso-test-tool", "#!/bin/sh\n");
  folder.WriteFile("orso-test-text", "not a program\n");
  std::filesystem::permissions(tool, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  const std::string saved = std::getenv("PATH");
  ::setenv("PATH", ("::/no/such/folder:" + folder.Path().string() + ":" + saved).c_str(), 1);
  EXPECT_EQ(win::FindProgramOnPath("orso-test-tool"), tool);
  EXPECT_TRUE(win::FindProgramOnPath("orso-test-text").empty()) << "a file that may not be run";
  EXPECT_TRUE(win::FindProgramOnPath("orso-no-such-tool").empty());
  ::setenv("PATH", saved.c_str(), 1);
}

}  // namespace
