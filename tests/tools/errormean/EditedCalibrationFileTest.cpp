// The calibration file of the error-of-the-mean tool as a text editor leaves it: every ordinary
// edit reads with the points of the file as written, and without a refused line.
#include <gtest/gtest.h>

#include "tests/support/OrdinaryEdits.h"
#include "tools/errormean/ErrorMeanData.h"

namespace {

FileReading ReadTable(const std::filesystem::path& file) {
  win::RefusedValues refused;
  const std::optional<ErrorMeanTable> table = ReadErrorMeanFile(file.string(), kErrorMeanXYdY, &refused);
  FileReading reading{table ? ExactNumbers({static_cast<double>(table->rows), static_cast<double>(table->columns)})
                            : "not read\n",
                      refused.Texts()};
  if (table)
    for (const WeightedMeasurement& p : table->points)
      reading.values += ExactNumbers({p.value, p.valueError, p.weight, p.weightError});
  return reading;
}

const std::vector<EditableFile>& CalibrationFiles() {
  static const std::vector<EditableFile> files = {
      {"CalibrationPoints", "points.dat", [] { return std::string("! X Y dY\n10.5 100 1.5\n20 200.0 2\n30 0.25 0.05\n"); },
       ReadTable, false, '!'},
  };
  return files;
}

class EditedCalibrationFile : public testing::TestWithParam<EditedFileCase> {};

TEST_P(EditedCalibrationFile, ReadsAsTheOriginal) { ExpectEditedFileReadsAsTheOriginal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, EditedCalibrationFile, testing::ValuesIn(EditedFileCases(CalibrationFiles())),
                         EditedFileCaseName);

}  // namespace
