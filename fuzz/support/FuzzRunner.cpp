// The main of the fuzz drivers in builds without libFuzzer (g++): replays the files and folders
// it is given and, when asked, mutates each of them as seeds (Mutator.h). An input that ends the
// process (a sanitizer report, a crash) or reads longer than the time-out (a hang) is saved as
// "crash-..." or "timeout-..." beside the artifact prefix, and the process ends with a failure.
//
//   fuzz_<reader> [-runs=N] [-mutations_per_seed=N] [-max_total_time=S] [-timeout=S]
//                 [-seed=N] [-max_len=N] [-artifact_prefix=P] file-or-folder ...
//
// -runs is the number of mutated inputs in all (0, the default: only replay), taken from the
// seeds in turn; -mutations_per_seed gives each seed that many. Other options of libFuzzer
// are ignored with a note, so that scripts can pass the same ones to both.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/support/FuzzDriver.h"
#include "fuzz/support/Mutator.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define ORSO_FUZZ_SANITIZED 1
#endif

namespace {

struct Options {
  long runs = 0;
  long mutationsPerSeed = 0;
  double maxTotalSeconds = 0;
  unsigned timeoutSeconds = 5;
  std::uint64_t seed = 1;
  std::size_t maxLength = 1 << 20;
  std::string artifactPrefix = "./";
  std::vector<std::filesystem::path> inputs;
};

// What the signal handlers and the sanitizer's last call need, set before each read.
const std::string* currentInput = nullptr;
char currentCrashPath[4096];
char currentTimeoutPath[4096];
const char* currentOrigin = "";

void WriteAll(int handle, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(handle, data, size);
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void Say(const char* text) { WriteAll(2, text, std::strlen(text)); }

// Only functions safe in a signal handler.
void SaveCurrentInput(const char* path) {
  if (!currentInput) return;
  const int handle = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (handle < 0) return;
  WriteAll(handle, currentInput->data(), currentInput->size());
  ::close(handle);
  Say("orso fuzz: the input (");
  Say(currentOrigin);
  Say(") is saved as ");
  Say(path);
  Say("\n");
}

void OnDeath() { SaveCurrentInput(currentCrashPath); }

void OnTimeout(int) {
  Say("orso fuzz: an input read longer than the time-out (a hang)\n");
  SaveCurrentInput(currentTimeoutPath);
  ::_exit(70);
}

void OnCrashSignal(int signal) {
  OnDeath();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void InstallHandlers() {
  ::signal(SIGALRM, OnTimeout);
  // An undefined behaviour report aborts (the options below); g++ keeps that runtime apart from
  // AddressSanitizer's, whose death callback it does not call.
  ::signal(SIGABRT, OnCrashSignal);
#ifdef ORSO_FUZZ_SANITIZED
  __sanitizer_set_death_callback(OnDeath);
#else
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(s, OnCrashSignal);
#endif
}

bool StartsWith(const std::string& text, const char* prefix, std::string& rest) {
  const std::size_t n = std::strlen(prefix);
  if (text.compare(0, n, prefix) != 0) return false;
  rest = text.substr(n);
  return true;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    std::string value;
    if (StartsWith(argument, "-runs=", value)) options.runs = std::atol(value.c_str());
    else if (StartsWith(argument, "-mutations_per_seed=", value)) options.mutationsPerSeed = std::atol(value.c_str());
    else if (StartsWith(argument, "-max_total_time=", value)) options.maxTotalSeconds = std::atof(value.c_str());
    else if (StartsWith(argument, "-timeout=", value)) options.timeoutSeconds = static_cast<unsigned>(std::atoi(value.c_str()));
    else if (StartsWith(argument, "-seed=", value)) options.seed = std::strtoull(value.c_str(), nullptr, 10);
    else if (StartsWith(argument, "-max_len=", value)) options.maxLength = std::strtoull(value.c_str(), nullptr, 10);
    else if (StartsWith(argument, "-artifact_prefix=", value)) options.artifactPrefix = value;
    else if (argument.size() > 1 && argument[0] == '-') std::fprintf(stderr, "orso fuzz: %s ignored\n", argument.c_str());
    else options.inputs.emplace_back(argument);
  }
  return options;
}

// The files named and those of the folders named, in name order within each folder.
std::vector<std::filesystem::path> InputFiles(const std::vector<std::filesystem::path>& named) {
  std::vector<std::filesystem::path> files;
  for (const auto& path : named) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
      std::vector<std::filesystem::path> inFolder;
      for (const auto& entry : std::filesystem::directory_iterator(path, error))
        if (entry.is_regular_file()) inFolder.push_back(entry.path());
      std::sort(inFolder.begin(), inFolder.end());
      files.insert(files.end(), inFolder.begin(), inFolder.end());
    } else if (std::filesystem::is_regular_file(path, error)) {
      files.push_back(path);
    } else {
      std::fprintf(stderr, "orso fuzz: %s is neither a file nor a folder\n", path.c_str());
    }
  }
  return files;
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Runner {
 public:
  explicit Runner(const Options& options) : options_(options) {}

  void Run(const std::string& input, const std::string& origin) {
    ++count_;
    std::snprintf(currentCrashPath, sizeof currentCrashPath, "%scrash-%d-%ld", options_.artifactPrefix.c_str(),
                  static_cast<int>(::getpid()), count_);
    std::snprintf(currentTimeoutPath, sizeof currentTimeoutPath, "%stimeout-%d-%ld",
                  options_.artifactPrefix.c_str(), static_cast<int>(::getpid()), count_);
    origin_ = origin;
    currentOrigin = origin_.c_str();
    currentInput = &input;
    ::alarm(options_.timeoutSeconds);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    ::alarm(0);
    currentInput = nullptr;
  }
  long Count() const { return count_; }

 private:
  const Options& options_;
  long count_ = 0;
  std::string origin_;
};

}  // namespace

// Undefined behaviour ends the run through abort(), which the runner sees.
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:abort_on_error=1"; }

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  LLVMFuzzerInitialize(&argc, &argv);
  InstallHandlers();
  const std::vector<std::filesystem::path> files = InputFiles(options.inputs);
  std::vector<std::string> seeds;
  Runner runner(options);
  for (const auto& file : files) {
    seeds.push_back(Contents(file));
    runner.Run(seeds.back(), file.string());
  }
  std::fprintf(stderr, "orso fuzz: %zu inputs replayed\n", files.size());
  const bool mutating = options.runs > 0 || options.mutationsPerSeed > 0 || options.maxTotalSeconds > 0;
  if (!mutating || seeds.empty()) return 0;

  fuzz::Mutator mutator(options.seed);
  const auto start = std::chrono::steady_clock::now();
  auto lastNote = start;
  const auto elapsed = [&start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const long perSeed = options.mutationsPerSeed > 0 ? options.mutationsPerSeed : -1;
  long mutated = 0;
  for (long round = 0;; ++round) {
    bool anyLeft = false;
    for (std::size_t s = 0; s < seeds.size(); ++s) {
      if (perSeed >= 0 && round >= perSeed) break;
      if (options.runs > 0 && mutated >= options.runs) break;
      if (options.maxTotalSeconds > 0 && elapsed() >= options.maxTotalSeconds) break;
      anyLeft = true;
      runner.Run(mutator.Mutate(seeds[s], options.maxLength),
                 "mutation " + std::to_string(round + 1) + " of " + files[s].filename().string());
      ++mutated;
      if (std::chrono::steady_clock::now() - lastNote > std::chrono::seconds(30)) {
        lastNote = std::chrono::steady_clock::now();
        std::fprintf(stderr, "orso fuzz: %ld mutated inputs read, %.0f s\n", mutated, elapsed());
      }
    }
    if (!anyLeft) break;
  }
  std::fprintf(stderr, "orso fuzz: %ld mutated inputs of %zu seeds read without a fault in %.0f s\n", mutated,
               seeds.size(), elapsed());
  return 0;
}
