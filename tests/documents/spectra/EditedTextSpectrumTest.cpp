// A spectrum in a text form as a text editor leaves it: every ordinary edit reads with the range
// and the cells of the file as written, and without a message.
#include <gtest/gtest.h>

#include <vector>

#include "documents/spectra/SpectrumFiles.h"
#include "tests/support/OrdinaryEdits.h"

namespace {

using namespace spectrum_form;

// Flattens a reading into one list of numbers: the handle, both counts, the four limits, the
// result of the matrix reader, then each cell. An edit that shifts a limit or a single cell
// therefore shows up in the list.
FileReading ReadTextSpectrum(const std::filesystem::path& file) {
  ResetCurrentSpectrum();
  G_spectre spectrum(2, k2dAsciiTxt, kKindWord);
  spectrum.SetFileNameString(file.string());
  SpectrumRange range;
  SpectrumHeader header;
  const int handle = spectrum.SetHandle(ReadSpectrumHeader(spectrum, range, header));
  FileReading reading{ExactNumbers({static_cast<double>(handle), static_cast<double>(range.xCount),
                                    static_cast<double>(range.yCount), range.xMin, range.xMax, range.yMin, range.yMax}),
                      {}};
  // After a refused header the counts are no size for a buffer, so the reading ends with the seven
  // numbers gathered so far.
  if (handle < 0) return reading;
  std::vector<std::int16_t> cells(static_cast<std::size_t>(range.xCount * range.yCount));
  reading.values += ExactNumbers({static_cast<double>(ReadTextMatrix2D(nullptr, spectrum, cells.data(), range))});
  for (const std::int16_t cell : cells) reading.values += ExactNumbers({static_cast<double>(cell)});
  return reading;
}

const std::vector<EditableFile>& SpectrumFiles() {
  static const std::vector<EditableFile> files = {
      {"TwoDimensionalText", "cells.txt",
       [] {
         // The header declares 3 x 2 channels, x 10 to 12 and y 20 to 21. The three data lines
         // fill (10,20), (12,21) and (11,20), the second with decimals in its coordinates; the
         // other three cells have no line.
         return std::string(
             "3 2 0 - header: dimension x,y\n"
             "10.0 12.0 0 - header: x-axis (min,max)\n"
             "20 21 0 - header: y-axis (min,max)\n"
             "10 20 5\n12.0 21.0 7\n11 20 3\n");
       },
       ReadTextSpectrum},
  };
  return files;
}

class EditedTextSpectrum : public testing::TestWithParam<EditedFileCase> {
 protected:
  void TearDown() override { ResetCurrentSpectrum(); }
};

TEST_P(EditedTextSpectrum, ReadsAsTheOriginal) { ExpectEditedFileReadsAsTheOriginal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, EditedTextSpectrum, testing::ValuesIn(EditedFileCases(SpectrumFiles())),
                         EditedFileCaseName);

}  // namespace
