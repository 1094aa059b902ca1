/*
 * Computes Gaussian test contents and writes them to disk as spectrum files. Contents are one flat
 * array with rows one after another, so channel (x, y) is at y * nx + x in both the filling and
 * the writing. The writer first builds the spectrum, its header and its axis range, then takes one
 * of three ways: a raw handle for binary forms, the library's text writer for two-dimensional
 * text, or a stdio stream for ROOT macros and one-dimensional text.
 */
#include "tests/documents/spectra/SyntheticSpectra.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "documents/spectra/SpectrumFiles.h"

std::vector<float> GaussianMatrix(int nx, int ny, const std::vector<GaussianPeak>& peaks,
                                  double background) {
  std::vector<float> cells(static_cast<std::size_t>(nx) * ny, static_cast<float>(background));
  for (int y = 0; y < ny; ++y)
    for (int x = 0; x < nx; ++x)
      for (const GaussianPeak& p : peaks) {
        const double dx = (x - p.x) / p.sigmaX;
        // With a single row dy is 0, so p.y and sigmaY are not used and sigmaY may be zero.
        const double dy = ny > 1 ? (y - p.y) / p.sigmaY : 0;
        // Peaks add up where they overlap. Amplitude 100 with sigmaX 2, two channels from the
        // centre in x, gives dx = 1 and adds about 60.7.
        cells[y * nx + x] += static_cast<float>(p.amplitude * std::exp(-0.5 * (dx * dx + dy * dy)));
      }
  return cells;
}

namespace {

SpectrumRange ChannelRange(int nx, int ny) {
  SpectrumRange range;
  range.xCount = static_cast<std::uint16_t>(nx);
  range.yCount = static_cast<std::uint16_t>(ny);
  range.xMin = 0;
  range.xMax = nx - 1;
  range.yMin = 0;
  range.yMax = ny > 1 ? ny - 1 : 0;
  return range;
}

bool WriteBinary(G_spectre& spectrum, const SpectrumHeader& header, const SpectrumRange& range,
                 int nx, int ny, const std::vector<float>& contents) {
  const int handle = ::open(spectrum.GetFileName(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (handle < 0) return false;
  spectrum.SetHandle(handle);
  bool ok = true;
  if (spectrum.IsTorva()) {
    ok = ::write(handle, header.bytes.data(), SpectrumHeader::kSize) == SpectrumHeader::kSize;
  } else {
    unsigned char bytes[SpectrumRange::kSize];
    range.ToBytes(bytes);
    ok = ::write(handle, bytes, SpectrumRange::kSize) == SpectrumRange::kSize;
  }
  // One row buffer serves all rows; it has room for values of up to 8 bytes.
  std::vector<unsigned char> raw(static_cast<std::size_t>(nx) * 8);
  int position = 0;
  for (int y = 0; y < ny && ok; ++y)
    ok = WriteBinaryRow(nullptr, spectrum, contents.data() + static_cast<std::size_t>(y) * nx,
                        raw.data(), nx * spectrum.GetBytesPerValue(), position) >= 0;
  // Reached after a failed write too, so the handle given to the spectrum is closed either way.
  spectrum.CloseFile();
  return ok;
}

}  // namespace

bool WriteSyntheticSpectrum(const std::string& path, int dimension, int form, int nx, int ny,
                            const std::vector<float>& contents) {
  G_spectre spectrum(dimension, 0, kKindWord);
  spectrum.SetForm(form);
  spectrum.SetFileNameString(path);
  SpectrumHeader header;
  BuildSpectrumHeader(header, spectrum);
  SpectrumRange range = ChannelRange(nx, dimension == 2 ? ny : 1);
  if (spectrum.IsRoot()) {  // macro limits are bin edges: one axis unit per bin
    range.xMax = nx;
    if (dimension == 2) range.yMax = ny;
  }
  // Must follow the ROOT adjustment above, or the header would keep channel limits.
  header.SetCountsAndLimits(range);
  // Refused before anything is opened, so the path is left untouched.
  if (spectrum.IsVedrBinary()) return false;
  if (spectrum.IsBinary()) return WriteBinary(spectrum, header, range, nx, dimension == 2 ? ny : 1, contents);
  if (dimension == 2 && !spectrum.IsRoot())
    return WriteSpectrumAsciiReal(nullptr, spectrum, contents.data(), header, &range) == kSpectrumOk;

  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  if (spectrum.IsRoot()) {
    WriteRootMacroBegin(file, spectrum, header);
    for (int y = 0; y < (dimension == 2 ? ny : 1); ++y)
      for (int x = 0; x < nx; ++x) {
        const double v = contents[static_cast<std::size_t>(y) * nx + x];
        if (v == 0) continue;
        // ROOT's global bin number counts an underflow and an overflow bin on each axis, hence nx
        // + 2 and the shifts by one. With nx = 10, channel (2, 1) is bin 3 + 12 * 2 = 27.
        const long bin = dimension == 2 ? (x + 1) + static_cast<long>(nx + 2) * (y + 1) : x + 1;
        WriteRootMacroBin(file, spectrum, bin, v);
      }
    WriteRootMacroEnd(file, spectrum);
  } else if (spectrum.IsVedrAscii()) {
    WriteVedrAsciiHeader(file, spectrum, header);
    // Counts are cut to whole numbers: 2.7 is written as 2, and 0.9 is left out like an empty
    // channel.
    for (int x = 0; x < nx; ++x)
      if (static_cast<long>(contents[x]) != 0) std::fprintf(file, "(%d) %ld\n", x, static_cast<long>(contents[x]));
    std::fprintf(file, "(-1) -1\n");
  } else {
    std::fprintf(file, "%s Events\n", header.XTitle().c_str());
    for (int x = 0; x < nx; ++x) std::fprintf(file, "%f %f\n", static_cast<double>(x), contents[x]);
  }
  // Buffered output may reach the disk only here, so a full disk can first show as a failing
  // close.
  return std::fclose(file) == 0;
}
