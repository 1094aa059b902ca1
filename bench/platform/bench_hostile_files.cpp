// Files made to stall a reader: a text file of nothing but byte order marks, of 1 to 8 MiB, read
// by the one opener of text files (whole and line by line). Both take the time of the file's size.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/FileLines.h"
#include "platform/win/UserFileReading.h"

namespace {

std::filesystem::path MarksFile(std::int64_t mebibytes) {
  const auto file = std::filesystem::temp_directory_path() / "orso-bench-marks.txt";
  std::string text;
  for (std::int64_t i = 0; i < (mebibytes << 20) / 3; ++i) text += win::kByteOrderMark;
  std::ofstream(file, std::ios::binary) << text << "[A]\nkey=1\n";
  return file;
}

void ReadFileOfByteOrderMarks(benchmark::State& state) {
  const auto file = MarksFile(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(win::ReadUserFile(file));
  std::filesystem::remove(file);
}
BENCHMARK(ReadFileOfByteOrderMarks)->RangeMultiplier(2)->Range(1, 8)->Unit(benchmark::kMillisecond);

void OpenFileOfByteOrderMarks(benchmark::State& state) {
  const auto file = MarksFile(state.range(0));
  for (auto _ : state) {
    const win::UserTextFile opened = win::OpenUserTextFile(file);
    std::string line;
    benchmark::DoNotOptimize(opened && win::ReadFileLine(opened.get(), line));
  }
  std::filesystem::remove(file);
}
BENCHMARK(OpenFileOfByteOrderMarks)->RangeMultiplier(2)->Range(1, 8)->Unit(benchmark::kMillisecond);

}  // namespace
