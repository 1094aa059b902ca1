// The spectrum panes' view of a spectrum file: the readers of documents/spectra behind the
// SpectrumReader interface.

#include <algorithm>
#include <filesystem>

#include "documents/spectra/Spectrum.h"
#include "documents/spectra/SpectrumFiles.h"
#include "plot/pane/SpectrumFile.h"

namespace {

class SpectrumFileReader final : public SpectrumReader {
 public:
  explicit SpectrumFileReader(G_spectre& spectrum) : spectrum_(spectrum) {}

  bool ReadHeader(SpectrumPaneHeader& header, SpectrumFileHeader& fileHeader) override {
    spectrum_.CloseFile();
    SpectrumHeader read;
    if (spectrum_.SetHandle(ReadSpectrumHeader(spectrum_, range_, read)) < 0) return false;
    header = {range_.xCount, std::max<unsigned short>(1, range_.yCount), range_.xMin, range_.xMax,
              range_.yMin, range_.yMax};
    fileHeader = {read.RunNumber(), read.TextAt(66, 12), read.XCount(), read.YCount(),
                  read.XMin(),      read.XMax(),         read.YMin(),   read.YMax()};
    blockPosition_ = 0;
    return true;
  }
  int DataKind() const override { return spectrum_.IsRoot() ? kSpectrumDataEdges : kSpectrumDataPlain; }
  bool IsBinary() const override { return spectrum_.IsBinary(); }
  bool ReadsWholeFile() const override { return spectrum_.Is2D() && spectrum_.IsText(); }
  int ReadWholeFile(std::vector<short>& counts) override {
    return ReadTextMatrix2D(nullptr, spectrum_, counts.data(), range_);
  }
  int ReadBinaryRow(int, short* counts) override {
    std::vector<unsigned char> raw(RowBytes());
    return ReadBinaryRowShort(nullptr, spectrum_, counts, raw.data(), RowBytes(), blockPosition_);
  }
  int ReadTextRow(int row, short* counts) override { return ReadTextRow2D(nullptr, spectrum_, counts, row, range_); }
  int ReadFloats(std::vector<float>& values) override {
    values.assign(range_.xCount, 0.0f);
    if (spectrum_.IsBinary()) {
      std::vector<unsigned char> raw(RowBytes());
      const int read = ReadBinaryRowFloat(nullptr, spectrum_, values.data(), raw.data(), RowBytes(), blockPosition_);
      return read < 0 ? read : static_cast<int>(values.size());
    }
    std::vector<float> x(range_.xCount);
    const int result = ReadSpectrumRootMacro(nullptr, spectrum_, x.data(), values.data(), 0, range_);
    return result == kSpectrumOk ? static_cast<int>(values.size()) : result;
  }
  void Close() override { spectrum_.CloseFile(); }

 private:
  int RowBytes() const { return range_.xCount * spectrum_.GetBytesPerValue(); }

  G_spectre& spectrum_;
  SpectrumRange range_;
  int blockPosition_ = 0;  // place in the current block of the TORVA form
};

}  // namespace

std::unique_ptr<SpectrumReader> OpenSpectrumReader(G_spectre& spectrum) {
  return std::make_unique<SpectrumFileReader>(spectrum);
}

int SpectrumFormOfName(const std::string& name) {
  const std::string extension = std::filesystem::path(name).extension().string();
  if (extension == ".spa") return spectrum_form::k2dVedrAscii;
  if (extension == ".dat") return spectrum_form::k2dAsciiDat;
  return spectrum_form::k2dAsciiTxt;
}
