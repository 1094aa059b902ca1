#include "platform/win/Shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sys/wait.h>

extern char** environ;

namespace win {
namespace {

// Started programs run on their own; finished ones are reaped at the next start so
// none stays a zombie (no global SIGCHLD setting that could disturb other code).
std::vector<pid_t>& RunningChildren() {
  static std::vector<pid_t> children;
  return children;
}

void ReapFinishedChildren() {
  std::erase_if(RunningChildren(), [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

// The argument vector of execv: the program, the arguments, a null. The texts live in `text`.
std::vector<char*> ArgumentVector(const std::string& program, const std::vector<std::string>& arguments,
                                  std::vector<std::string>& text) {
  text = {program};
  text.insert(text.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : text) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

// Starts the program; `output`, when not negative, takes its standard output and error and
// /dev/null is its input. 0 when started, else the error number.
int SpawnChild(pid_t& child, const std::string& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& workingFolder, int output = -1) {
  std::vector<std::string> text;
  std::vector<char*> argv = ArgumentVector(program, arguments, text);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  if (output >= 0) {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
  }
  // posix_spawnp reports a program that cannot be executed as an error (glibc).
  const int error = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error;
}

bool Spawn(const std::string& program, const std::vector<std::string>& arguments,
           const std::filesystem::path& workingFolder) {
  ReapFinishedChildren();
  pid_t child = 0;
  if (SpawnChild(child, program, arguments, workingFolder) != 0) return false;
  RunningChildren().push_back(child);
  return true;
}

}  // namespace

bool OpenDocument(const std::string& documentOrAddress) {
  return Spawn("xdg-open", {documentOrAddress}, {});
}

bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path& workingFolder) {
  if (program.empty()) return false;
  if (program.has_parent_path()) {
    std::error_code error;
    if (!std::filesystem::exists(program, error)) return false;
  }
  return Spawn(program.string(), arguments, workingFolder);
}

ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingFolder) {
  ProgramRun run;
  if (program.empty()) return run;
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return run;
  pid_t child = 0;
  const int error = SpawnChild(child, program.string(), arguments, workingFolder, pipeEnds[1]);
  ::close(pipeEnds[1]);  // the child holds its own copy: the end of its output is the end of the pipe
  if (error == 0) {
    run.started = true;
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
      if (n > 0) run.output.append(buffer, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR) break;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ::close(pipeEnds[0]);
  return run;
}

std::filesystem::path FindProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (name.empty() || !path) return {};
  std::string folders = path;
  std::size_t start = 0;
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    // An empty entry (the current folder for a shell) is passed over: no program is taken from
    // whatever folder the program happens to work in.
    if (end > start) {
      const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
      std::error_code e;
      if (std::filesystem::is_regular_file(candidate, e) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return {};
}

}  // namespace win
