// Model spectra of a search: the sum of the Gaussians of the good peaks, in the output form.

#include <algorithm>
#include <cmath>
#include <unistd.h>

#include "documents/spectra/SpectrumFiles.h"
#include "tools/utilities/peaksearch/ModelOutput.h"
#include "tools/utilities/peaksearch/PeakSearch.h"

namespace {

// Writes zero rows of the binary forms; false when a write fails.
bool WriteZeroRows(win::HWND owner, G_spectre& output, std::vector<float>& row,
                   std::vector<unsigned char>& raw, int rows, int& blockPosition) {
  // The row is cleared once and written repeatedly, so the caller's row contents are lost. A row
  // count of zero or less writes nothing and succeeds.
  std::fill(row.begin(), row.end(), 0.0f);
  const int bytes = static_cast<int>(row.size()) * output.GetBytesPerValue();
  for (int r = 0; r < rows; ++r)
    if (WriteBinaryRow(owner, output, row.data(), raw.data(), bytes, blockPosition) < 0) return false;
  return true;
}

}  // namespace

// Sums the Gaussians into the row buffer and the plot curve first, then writes the row in the
// output's form. A cleared outputFlag skips the file but not the curve; a failure on the way
// clears the flag for the caller.
int PeakSearch::WriteModelSpectrum1D(win::HWND owner, G_spectre& output,
                                     const SpectrumHeader& header, distribution2& model,
                                     int& outputFlag) {
  // The VEDR binary form has no header this system could write.
  if (output.IsVedrBinary()) outputFlag = 0;
  ModelOutput file(output);
  if (outputFlag && !file.Open()) outputFlag = 0;
  std::FILE* text = outputFlag ? file.Text() : nullptr;
  if (text) {
    if (output.IsVedrAscii())
      WriteVedrAsciiHeader(text, output, header);
    else if (output.IsRoot())
      WriteRootMacroBegin(text, output, header);
    else
      std::fprintf(text, "%s Events\n", header.XTitle().c_str());
  }

  std::fill(rowBuffer.begin(), rowBuffer.end(), 0.0f);
  // Peaks may overlap, so their values are added, not assigned. Edges and coordinates count from
  // the window's first channel, hence the shift by firstX: with firstX 20, point 3 lands in
  // channel 23.
  for (int i = 0; i <= work.LastLinePeak(); ++i) {
    if (!IsGoodLinePeak(i)) continue;
    const LinePeak& p = work.linePeaks[i];
    for (int k = p.leftEdge; k <= p.rightEdge; ++k) {
      const double d = std::abs(p.centroid - work.coordinates[k]);
      // A Gaussian is cut off at three sigmas, even inside the peak's edges. With centroid 100 and
      // sigma 2, a point at 107 adds nothing, and one at 102 adds the maximum times exp(-0.5),
      // about 0.61 of it.
      if (d > 3 * p.sigma) continue;
      const double v = p.maximum * std::exp(-d * d / (2 * p.sigma * p.sigma));
      const int channel = firstX + k;
      rowBuffer[channel] = static_cast<float>(rowBuffer[channel] + v);
      model.SetValue(channel, model.GetValue(channel) + v);
    }
  }
  // The model curve is complete at this point, so the plot has its data even when no file is
  // written.
  if (!outputFlag) return outputFlag;

  const int xCount = range.xCount;
  if (text) {
    for (int c = 0; c < xCount; ++c) {
      const double v = rowBuffer[c];
      if (output.IsVedrAscii()) {
        // Clamping comes before the cast because converting a real outside the integer's range is
        // undefined. The cast drops the fraction, so a value of 0.9 becomes 0 and gets no line.
        const long value = static_cast<long>(std::clamp(v, -2147483648.0, 2147483647.0));
        const int channel = static_cast<int>(std::clamp<double>(channelCoordinates[c], -2147483648.0, 2147483647.0));
        if (value != 0) std::fprintf(text, "(%d) %ld\n", channel, value);
      } else if (output.IsRoot()) {
        // Bin numbers start at 1 because ROOT keeps bin 0 for underflow.
        if (v != 0) WriteRootMacroBin(text, output, c + 1, v);
      } else {
        std::fprintf(text, "%f %f\n", channelCoordinates[c], v);
      }
    }
    if (output.IsVedrAscii()) std::fprintf(text, "(-1) -1\n");
    if (output.IsRoot()) WriteRootMacroEnd(text, output);
  } else {
    std::vector<unsigned char> raw(static_cast<std::size_t>(xCount) * 8 + 1);
    int blockPosition = 0;
    const bool written =
        ::write(output.GetHandle(), header.bytes.data(), SpectrumHeader::kSize) == SpectrumHeader::kSize &&
        WriteBinaryRow(owner, output, rowBuffer.data(), raw.data(), xCount * output.GetBytesPerValue(),
                       blockPosition) >= 0;
    // With the flag cleared, Commit is skipped and the destructor of file discards the partial
    // output.
    if (!written) outputFlag = 0;
  }
  if (outputFlag && !file.Commit()) outputFlag = 0;
  return outputFlag;
}

// Writes the full spectrum, not just the search window: binary forms get zero rows before and
// after it, text forms leave out zero bins. Returns 1 after a successful Commit, otherwise 0. The
// peaks' factors and the mean sigmas must have been computed before.
int PeakSearch::WriteModelSpectrum2D(win::HWND owner, G_spectre& output, const SpectrumHeader& header) {
  if (output.IsVedrBinary()) return 0;
  ModelOutput file(output);
  if (!file.Open()) return 0;
  std::FILE* text = file.Text();
  const int xCount = range.xCount, yCount = std::max<int>(1, range.yCount);
  std::vector<unsigned char> raw(static_cast<std::size_t>(xCount) * 8 + 1);
  int blockPosition = 0;
  bool ok = true;
  if (output.IsVedrAscii()) {
    WriteVedrAsciiHeader(text, output, header);
  } else if (output.IsRoot()) {
    WriteRootMacroBegin(text, output, header);
  } else if (text) {
    // This branch takes the text forms left over by the two tests above, so the order of the tests
    // matters.
    WriteSpectrumAsciiHeader(text, header, nullptr);
  } else if (output.IsTorva()) {
    ok = ::write(output.GetHandle(), header.bytes.data(), SpectrumHeader::kSize) == SpectrumHeader::kSize;
  } else {
    unsigned char bytes[SpectrumRange::kSize];
    range.ToBytes(bytes);
    ok = ::write(output.GetHandle(), bytes, SpectrumRange::kSize) == SpectrumRange::kSize;
  }
  // Binary rows have no row number, so the rows in front of the window must be filled in. With 100
  // rows and a window from 10 to 39, 10 zero rows, 30 model rows and 60 zero rows are written,
  // with blockPosition carried through them all.
  if (!text) ok = ok && WriteZeroRows(owner, output, rowBuffer, raw, firstY, blockPosition);

  std::vector<int> good;
  for (int i = 0; i <= finalCount; ++i)
    if (IsGoodPeak2D(i)) good.push_back(i);
  // The ASCII text form writes axis values that match its header lines.
  const SpectrumRange written{.xCount = static_cast<std::uint16_t>(header.XCount()),
                              .yCount = static_cast<std::uint16_t>(header.YCount()),
                              .xMin = static_cast<double>(header.XMin()),
                              .xMax = static_cast<double>(header.XMax()),
                              .yMin = static_cast<double>(header.YMin()),
                              .yMax = static_cast<double>(header.YMax())};
  std::vector<int> reaching;
  for (int r = 0; r < height && ok; ++r) {
    const double y = rowCoordinates[r];
    std::fill(rowBuffer.begin(), rowBuffer.end(), 0.0f);
    // The good peaks whose band holds the row: a row none reaches is all zeros (nothing of it
    // is written in the text forms), however wide it is.
    reaching.clear();
    // Choosing the peaks once per row spares the inner loop the peaks too far away in y.
    for (int index : good)
      if (std::abs(y - peaks2D[index].yMean) < 3 * peaks2D[index].sigmaY) reaching.push_back(index);
    for (int i = 0; i < width && !reaching.empty(); ++i) {
      const double x = channelCoordinates[firstX + i];
      double v = 0;
      for (int index : reaching) {
        const Peak2D& p = peaks2D[index];
        const double dx = x - p.xMean, dy = y - p.yMean;
        if (std::abs(dx) < 3 * p.sigmaX && std::abs(dy) < 3 * p.sigmaY)
          v += p.amplitude * std::exp(-dx * dx * p.xFactor - dy * dy * p.yFactor);
      }
      rowBuffer[firstX + i] = static_cast<float>(v);
      if (!text) continue;
      const int xChannel = firstX + i, yChannel = firstY + r;
      // The integer is for the text forms without bins and loses the fraction; the ROOT and binary
      // forms keep the real value.
      const int value = static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0));
      if (output.IsRoot()) {
        // ROOT numbers the bins of a two-dimensional histogram in one sequence, with an underflow
        // and an overflow bin on each axis. For 100 x channels, channel (0, 0) is bin 1 + 102 * 1
        // = 103.
        if (v != 0)
          WriteRootMacroBin(text, output, (xChannel + 1) + static_cast<long>(xCount + 2) * (yChannel + 1), v);
      } else if (value != 0) {
        if (output.IsVedrAscii())
          std::fprintf(text, "(%d %d) %d\n", xChannel, yChannel, value);
        else
          std::fprintf(text, "%g %g %d\n", AsciiAxisValue(written.xMin, written.xMax, written.xCount, xChannel),
                       AsciiAxisValue(written.yMin, written.yMax, written.yCount, yChannel), value);
      }
    }
    if (!text)
      ok = WriteBinaryRow(owner, output, rowBuffer.data(), raw.data(), xCount * output.GetBytesPerValue(),
                          blockPosition) >= 0;
  }
  if (output.IsVedrAscii()) std::fprintf(text, "(-1 -1) -1\n");
  if (output.IsRoot()) WriteRootMacroEnd(text, output);
  if (!text) ok = ok && WriteZeroRows(owner, output, rowBuffer, raw, yCount - 1 - lastY, blockPosition);
  // A failed write leaves ok false, so Commit is not reached and the earlier file stays.
  return ok && file.Commit() ? 1 : 0;
}
