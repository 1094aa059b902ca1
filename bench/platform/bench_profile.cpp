// Reading settings keys: option files have a few hundred keys, read one by one at start-up; and
// writing a settings file whose lines a hand or a script multiplied.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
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

// The program settings' write at exit into a file whose key is given 40 000 times between comment
// lines: one set of the key and the save, which drops the 39 999 later lines.
void WriteKeyGivenManyTimes(benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() / "orso-bench-repeats.ini";
  std::string text = "[Display]\n";
  for (int i = 0; i < 40000; ++i) text += "navigation=0\n; comment\n";
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(file) << text;
    state.ResumeTiming();
    win::Profile profile(file);
    profile.SetString("Display", "navigation", "1");
    benchmark::DoNotOptimize(profile.Save());
  }
  std::filesystem::remove(file);
}
BENCHMARK(WriteKeyGivenManyTimes)->Unit(benchmark::kMillisecond);

// A full option write: 1000 keys, each new, into a file of 100 000 lines (the most a settings
// file may hold).
void WriteManyKeysIntoALongFile(benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() / "orso-bench-long.lopt";
  std::string text;
  for (int s = 0; s < 1000; ++s) {
    text += "[Section" + std::to_string(s) + "]\n";
    for (int k = 0; k < 99; ++k) text += "kept" + std::to_string(k) + "=1\n";
  }
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(file) << text;
    state.ResumeTiming();
    win::Profile profile(file);
    for (int s = 0; s < 1000; ++s) profile.SetString("Section" + std::to_string(s), "new", "2");
    benchmark::DoNotOptimize(profile.Save());
  }
  std::filesystem::remove(file);
}
BENCHMARK(WriteManyKeysIntoALongFile)->Unit(benchmark::kMillisecond);

}  // namespace
