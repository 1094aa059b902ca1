// The two-dimensional peak search over a large spectrum (1024 x 1024 channels, 36 Gaussian
// peaks on a background) and the reading of that spectrum in each form; and the search of a
// huge sparse text spectrum (1000 counts scattered over 4096 x 4096 channels), whose work
// follows its counts.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <random>
#include <filesystem>
#include <string>
#include <vector>

#include "documents/spectra/SpectrumFiles.h"
#include "tools/utilities/peaksearch/PeakSearch.h"

namespace {

constexpr int kSize = 1024;

std::vector<float> PeakMatrix() {
  std::vector<float> cells(static_cast<std::size_t>(kSize) * kSize, 2.0f);
  for (int py = 0; py < 6; ++py)
    for (int px = 0; px < 6; ++px) {
      const double cx = 80 + px * 170, cy = 90 + py * 165, amplitude = 200 + 50 * ((px + py) % 5);
      for (int y = static_cast<int>(cy) - 25; y <= cy + 25; ++y)
        for (int x = static_cast<int>(cx) - 25; x <= cx + 25; ++x) {
          const double d2 = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / (2 * 4.0 * 4.0);
          cells[static_cast<std::size_t>(y) * kSize + x] += static_cast<float>(std::round(amplitude * std::exp(-d2)));
        }
    }
  return cells;
}

// The files written by this process, removed at its end.
struct WrittenFiles {
  std::vector<std::string> paths;
  ~WrittenFiles() {
    std::error_code ignored;
    for (const std::string& path : paths) {
      std::filesystem::remove(path, ignored);
      std::filesystem::remove(path + ".bir", ignored);
    }
  }
};

// The spectrum in one form, written once per process into the temporary folder.
std::string SpectrumFile(int form) {
  static const std::vector<float> cells = PeakMatrix();
  static WrittenFiles written;
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("orso_bench_peaks_" + std::to_string(::getpid()) + "_" + std::to_string(form))).string();
  if (std::filesystem::exists(path)) return path;
  written.paths.push_back(path);
  G_spectre spectrum(2, 0, kKindWord);
  spectrum.SetForm(form);
  spectrum.SetFileNameString(path);
  SpectrumHeader header;
  BuildSpectrumHeader(header, spectrum);
  SpectrumRange range;
  range.xCount = range.yCount = kSize;
  range.xMax = range.yMax = kSize - 1;
  header.SetCountsAndLimits(range);
  if (spectrum.IsBinary()) {
    const int handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    spectrum.SetHandle(handle);
    if (spectrum.IsTorva()) {
      (void)!::write(handle, header.bytes.data(), SpectrumHeader::kSize);
    } else {
      unsigned char bytes[SpectrumRange::kSize];
      range.ToBytes(bytes);
      (void)!::write(handle, bytes, SpectrumRange::kSize);
    }
    std::vector<unsigned char> raw(kSize * 8);
    int position = 0;
    for (int y = 0; y < kSize; ++y)
      WriteBinaryRow(nullptr, spectrum, cells.data() + static_cast<std::size_t>(y) * kSize, raw.data(),
                     kSize * spectrum.GetBytesPerValue(), position);
    spectrum.CloseFile();
  } else if (spectrum.IsRoot()) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    range.xMax = range.yMax = kSize;
    header.SetCountsAndLimits(range);
    WriteRootMacroBegin(file, spectrum, header);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        WriteRootMacroBin(file, spectrum, (x + 1) + static_cast<long>(kSize + 2) * (y + 1),
                          cells[static_cast<std::size_t>(y) * kSize + x]);
    WriteRootMacroEnd(file, spectrum);
    std::fclose(file);
  } else {
    WriteSpectrumAsciiReal(nullptr, spectrum, cells.data(), header, &range);
  }
  return path;
}

void BM_ReadSpectrum(benchmark::State& state) {
  const int form = static_cast<int>(state.range(0));
  G_spectre spectrum(2, 0, kKindWord);
  spectrum.SetForm(form);
  spectrum.SetFileNameString(SpectrumFile(form));
  std::vector<float> row(kSize);
  std::vector<std::int16_t> matrix(static_cast<std::size_t>(kSize) * kSize);
  std::vector<unsigned char> raw(kSize * 8 + 1);
  for (auto _ : state) {
    SpectrumRange range;
    SpectrumHeader header;
    spectrum.CloseFile();
    spectrum.SetHandle(ReadSpectrumHeader(spectrum, range, header));
    if (spectrum.IsBinary()) {
      int position = 0;
      for (int y = 0; y < kSize; ++y)
        ReadBinaryRowFloat(nullptr, spectrum, row.data(), raw.data(), kSize * spectrum.GetBytesPerValue(), position);
    } else {
      ReadTextMatrix2D(nullptr, spectrum, matrix.data(), range);
    }
    spectrum.CloseFile();
    benchmark::DoNotOptimize(matrix.data());
  }
}
BENCHMARK(BM_ReadSpectrum)
    ->ArgName("form")
    ->Arg(spectrum_form::k2dVedrAscii)
    ->Arg(spectrum_form::k2dSurpher)
    ->Arg(spectrum_form::k2dTorva)
    ->Arg(spectrum_form::k2dAsciiTxt)
    ->Arg(spectrum_form::k2dRoot)
    ->Unit(benchmark::kMillisecond);

void BM_PeakSearch2D(benchmark::State& state) {
  const int form = static_cast<int>(state.range(0));
  G_spectre input(2, 0, kKindWord);
  input.SetForm(form);
  input.SetFileNameString(SpectrumFile(form));
  G_spectre output(2, spectrum_form::k2dSurpher, kKindFloat);
  const std::string result = input.GetFileNameString() + ".bir";
  CurrentBiSettings() = BiSettings{};
  CurrentBiSettings().xsigma = CurrentBiSettings().ysigma = 4;
  CurrentBiSettings().level = 500;
  int found = 0;
  for (auto _ : state) {
    int outputFlag = 0;
    std::unique_ptr<distribution2> model;
    PeakSearchSummary summary;
    benchmark::DoNotOptimize(RunPeakSearch(nullptr, input, output, result, outputFlag, model, nullptr,
                                           nullptr, &summary));
    found = summary.rowsWritten;
  }
  state.counters["peaks"] = found;
}
BENCHMARK(BM_PeakSearch2D)
    ->ArgName("form")
    ->Arg(spectrum_form::k2dSurpher)
    ->Arg(spectrum_form::k2dVedrAscii)
    ->Unit(benchmark::kMillisecond);

// A text spectrum of 1000 counts scattered over 4096 x 4096 channels, written once per process.
std::string SparseSpectrumFile() {
  static WrittenFiles written;
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("orso_bench_sparse_" + std::to_string(::getpid()) + ".txt")).string();
  if (std::filesystem::exists(path)) return path;
  written.paths.push_back(path);
  std::ofstream file(path);
  std::mt19937 random(42);
  std::uniform_int_distribution<int> channel(0, 4095), count(1, 30000);
  file << "0 0 1\n4095 4095 1\n";
  for (int i = 0; i < 1000; ++i) file << channel(random) << ' ' << channel(random) << ' ' << count(random) << '\n';
  return path;
}

void BM_SparsePeakSearch2D(benchmark::State& state) {
  G_spectre input(2, spectrum_form::k2dAsciiTxt, kKindWord);
  input.SetFileNameString(SparseSpectrumFile());
  G_spectre output(2, spectrum_form::k2dAsciiTxt, kKindWord);
  output.SetFileNameString(input.GetFileNameString() + ".model");
  const std::string result = input.GetFileNameString() + ".bir";
  CurrentBiSettings() = BiSettings{};
  for (auto _ : state) {
    int outputFlag = 1;
    std::unique_ptr<distribution2> model;
    benchmark::DoNotOptimize(
        RunPeakSearch(nullptr, input, output, result, outputFlag, model, nullptr, nullptr, nullptr));
  }
  std::error_code ignored;
  std::filesystem::remove(output.GetFileNameString(), ignored);
}
BENCHMARK(BM_SparsePeakSearch2D)->Unit(benchmark::kMillisecond);

}  // namespace
