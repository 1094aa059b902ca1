// Reading settings keys: option files have a few hundred keys, read one by one at start-up.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/win/Profile.h"

namespace {

// 30 sections of 20 keys.
void WriteLargeProfile(const std::filesystem::path& file) {
  std::ofstream out(file);
  for (int s = 0; s < 30; ++s) {
    out << "[Section" << s << "]\n";
    for (int k = 0; k < 20; ++k) out << "key" << k << "=" << s * k << "\n";
  }
}

// A file written just before its keys are read (the file is compared with its kept parse).
void ReadKeyOfLargeProfile(benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() / "orso-bench.lopt";
  WriteLargeProfile(file);
  for (auto _ : state) benchmark::DoNotOptimize(win::GetPrivateProfileInt("section29", "KEY19", 0, file));
  std::filesystem::remove(file);
}
BENCHMARK(ReadKeyOfLargeProfile);

// A file written seconds before, as the option files read at start-up are (written once per
// process, removed at its end).
struct SettledProfile {
  std::filesystem::path file = std::filesystem::temp_directory_path() / "orso-bench-settled.lopt";
  SettledProfile() {
    WriteLargeProfile(file);
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // past the recent window
  }
  ~SettledProfile() { std::filesystem::remove(file); }
};

void ReadKeyOfSettledProfile(benchmark::State& state) {
  static const SettledProfile settled;
  for (auto _ : state)
    benchmark::DoNotOptimize(win::GetPrivateProfileInt("section29", "KEY19", 0, settled.file));
}
BENCHMARK(ReadKeyOfSettledProfile);

}  // namespace
