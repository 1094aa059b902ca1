/*
 * Loads a spectrum file of a binary or text form into one set of float cells. The header comes
 * first, because its counts size the arrays and its form picks the reader: rows for binary files,
 * a channel list for one-dimensional text, a 16-bit matrix for the rest. The handle is closed
 * before the header is read and again after the contents.
 */
#include "documents/spectra/SpectrumCells.h"

#include <algorithm>
#include <cstdint>

#include "documents/spectra/SpectrumFiles.h"

bool ReadSpectrumCells(G_spectre& input, SpectrumCells& out) {
  SpectrumRange& range = out.range;
  input.CloseFile();
  if (input.SetHandle(ReadSpectrumHeader(input, range, out.header)) < 0) return false;
  out.xChannelWidth = CurrentSpectrum().xChannelWidth;
  out.yChannelWidth = CurrentSpectrum().yChannelWidth;
  const int xCount = range.xCount, yCount = std::max<int>(1, range.yCount);
  out.contents.assign(static_cast<std::size_t>(xCount) * yCount, 0.0f);
  out.x.resize(xCount);
  // Macro forms place x at bin centres: xMin 0 and width 2 give 1, 3, 5, where other forms give 0,
  // 2, 4.
  const double half = input.IsRoot() ? 0.5 : 0;
  for (int i = 0; i < xCount; ++i) out.x[i] = static_cast<float>(range.xMin + (i + half) * out.xChannelWidth);
  bool ok = true;
  if (input.IsBinary()) {
    // Eight bytes fit the widest stored kind; the extra one keeps the buffer from being empty.
    std::vector<unsigned char> raw(static_cast<std::size_t>(xCount) * 8 + 1);
    // Declared outside the loop because the block position must carry over from row to row.
    int position = 0;
    for (int y = 0; y < yCount && ok; ++y)
      ok = ReadBinaryRowFloat(nullptr, input, out.contents.data() + static_cast<std::size_t>(y) * xCount, raw.data(),
                              xCount * input.GetBytesPerValue(), position) >= 0;
  } else if (input.Is1D()) {
    ok = ReadSpectrumRootMacro(nullptr, input, out.x.data(), out.contents.data(), 0, range) == kSpectrumOk;
  } else {
    std::vector<std::int16_t> matrix(out.contents.size());
    ok = ReadTextMatrix2D(nullptr, input, matrix.data(), range) == kSpectrumOk;
    std::copy(matrix.begin(), matrix.end(), out.contents.begin());
  }
  input.CloseFile();
  return ok;
}
