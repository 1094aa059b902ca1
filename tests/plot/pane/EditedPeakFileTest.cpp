// The peak file as a text editor leaves it: every ordinary edit of a file as the program writes
// it reads with the peaks of the file as written, and without a refused line.
#include <gtest/gtest.h>

#include "plot/pane/PlotPane.h"
#include "tests/support/OrdinaryEdits.h"

namespace {

FileReading ReadPeaks(const std::filesystem::path& file) {
  TMyPlot read(nullptr);
  FileReading reading{read.LoadPeakFile(10, file.string()) ? "read\n" : "not read\n", {}};
  for (const PanePeak& p : read.peaks) {
    // The label is the text the file shows for the peak, as it stands there, blanks and sign.
    reading.values += p.name + " ";
    reading.values += ExactNumbers({p.value, p.amplitude, p.xMean, p.yMean, p.sigmaX, p.sigmaY,
                                    static_cast<double>(p.count), static_cast<double>(p.good)});
  }
  return reading;
}

const std::vector<EditableFile>& PeakFiles() {
  static const std::vector<EditableFile> files = {
      {"PeakFile", "peaks.txt",
       [] {
         return std::string(
             " N ,   Area   ,   Amp   ,  xmean ,  ymean ,  Sigx  ,  Sigy  , nb,   Name,  Good\n"
             "  2,      20.0,      0.0,     3.0,     4.0,    0.50,    0.50,  0,   40Ca,  1\n"
             "  4,      40.0,      2.5,     7.0,     8.0,    0.50,    0.50, 17,   42S,  1\n"
             "  1,      10.0,      0.0,     1.0,     2.0,    0.25,    0.25,  0,   38Ar,  0");
       },
       ReadPeaks},
  };
  return files;
}

class EditedPeakFile : public testing::TestWithParam<EditedFileCase> {};

TEST_P(EditedPeakFile, ReadsAsTheOriginal) { ExpectEditedFileReadsAsTheOriginal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, EditedPeakFile, testing::ValuesIn(EditedFileCases(PeakFiles())), EditedFileCaseName);

}  // namespace
