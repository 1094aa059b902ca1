#include "fuzz/support/FuzzDriver.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/win/MessageBox.h"

namespace fuzz {
namespace {

void RemoveScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(ScratchFolder(), ignored);
}

// The readers' messages would fill the output: each is answered with its default button.
void AnswerMessagesSilently() {
  win::SetMessageBoxHandler([](const win::MessageRequest& request) { return win::DefaultButtonOfStyle(request.style); });
}

// The CPU time each input may take [s]: the environment variable ORSO_FUZZ_CPU_SECONDS, none
// when it is unset or 0. CPU time rather than wall-clock time: on a machine loaded several times
// over an input takes several times longer to read, but no more CPU time.
unsigned CpuSecondsPerInput() {
  static const unsigned seconds = [] {
    const char* text = std::getenv("ORSO_FUZZ_CPU_SECONDS");
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 0u;
  }();
  return seconds;
}

// An input beyond its CPU time ends the process as a crash, which both engines keep as a finding.
void OnCpuTimeSpent(int) {
  static const char kText[] = "orso fuzz: an input took more CPU time than ORSO_FUZZ_CPU_SECONDS allows\n";
  [[maybe_unused]] const ssize_t written = ::write(2, kText, sizeof kText - 1);
  std::abort();
}

// Counts the CPU time of the process (ITIMER_PROF) while one input is read.
class CpuTimeLimit {
 public:
  explicit CpuTimeLimit(unsigned seconds) : armed_(seconds > 0) {
    if (armed_) Arm(seconds);
  }
  ~CpuTimeLimit() {
    if (armed_) Arm(0);
  }
  CpuTimeLimit(const CpuTimeLimit&) = delete;
  CpuTimeLimit& operator=(const CpuTimeLimit&) = delete;

 private:
  static void Arm(unsigned seconds) {
    itimerval timer{};
    timer.it_value.tv_sec = static_cast<time_t>(seconds);
    ::setitimer(ITIMER_PROF, &timer, nullptr);
  }
  bool armed_;
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "orso-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("orso fuzz: no temporary folder");
      std::exit(2);
    }
    return std::filesystem::path(pattern);
  }();
  return folder;
}

bool WriteSeed(const std::filesystem::path& folder, std::string_view name, std::string_view text) {
  std::ofstream out(folder / name, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out.flush());
}

void CopySeed(const std::filesystem::path& file, const std::filesystem::path& folder, std::string_view name) {
  std::error_code error;
  std::filesystem::copy_file(file, folder / name, std::filesystem::copy_options::overwrite_existing, error);
  if (error) std::cerr << "orso fuzz: no seed " << name << " (" << file << " not written)\n";
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchFolder();  // made before anything is read, removed at the end
  std::atexit(fuzz::RemoveScratchFolder);
  fuzz::AnswerMessagesSilently();
  if (fuzz::CpuSecondsPerInput() > 0) {
    struct sigaction action {};
    action.sa_handler = fuzz::OnCpuTimeSpent;
    ::sigaction(SIGPROF, &action, nullptr);
  }
  if (fuzz::kDriver.prepare) fuzz::kDriver.prepare();
  if (const char* seeds = std::getenv("ORSO_FUZZ_SEEDS"); seeds && *seeds) {
    std::filesystem::create_directories(seeds);
    fuzz::kDriver.writeSeeds(seeds);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path input = fuzz::ScratchFolder() / fuzz::kDriver.inputName;
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const fuzz::CpuTimeLimit limit(fuzz::CpuSecondsPerInput());
  fuzz::kDriver.read(input);
  return 0;
}
