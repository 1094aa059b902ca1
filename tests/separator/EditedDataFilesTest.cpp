// The separator's data files as a text editor leaves them: every ordinary edit of a matrix file
// (as the program writes it, and with commas after numbers with a point), a magnet calibration,
// an efficiency-region file and a curved-degrader profile reads with the values of the file as
// written, and without a message.
#include <gtest/gtest.h>

#include "distributions/distribution.h"
#include "separator/CurvedProfile.h"
#include "separator/EfficiencyRegions.h"
#include "separator/MagnetCalibrationFile.h"
#include "separator/MatrixFile.h"
#include "tests/separator/CurvedProfileText.h"
#include "tests/support/OrdinaryEdits.h"

namespace {

FileReading ReadMatrix(const std::filesystem::path& file) {
  MATRIX matrix(1, 1);
  win::RefusedValues refused;
  const MatrixFileStatus status = ReadMatrixFile(file, false, matrix, &refused);
  FileReading reading{MatrixFileMessage(status) + "\n", refused.Texts()};
  for (int i = 0; i < matrix.GetRows(); ++i)
    for (int j = 0; j < matrix.GetColumns(); ++j) reading.values += ExactNumbers({matrix[i][j]});
  reading.values += ExactNumbers({static_cast<double>(matrix.GetUnits())});
  return reading;
}

// A matrix of the values the writer prints in both of its forms, signs and zeros among them.
std::string WrittenMatrix() {
  MATRIX matrix(6, 6);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) matrix[i][j] = (i == j ? 1.0 : 0.0) + (i - j) * 0.125 + (j == 5 ? -375.5 * i : 0.0);
  matrix[2][3] = 1.5e-7;
  return MatrixFileText(matrix);
}

FileReading ReadCalibration(const std::filesystem::path& file) {
  MagnetCalibrationTable table;
  const CalibrationFileStatus status = ReadMagnetCalibration(file.string(), table);
  FileReading reading{ExactNumbers({static_cast<double>(status), static_cast<double>(table.columns)}), {}};
  for (const auto& row : table.values) reading.values += ExactNumbers({row[0], row[1], row[2]});
  return reading;
}

FileReading ReadEfficiency(const std::filesystem::path& file) {
  EfficiensyRegionFile efficiency;
  const int code = efficiency.SetFileName(file.c_str(), true);
  FileReading reading{ExactNumbers({static_cast<double>(code), static_cast<double>(efficiency.GetPointCount()),
                                    static_cast<double>(efficiency.IsLogX()), static_cast<double>(efficiency.IsLogY())}),
                      {}};
  for (const double x : {50.0, 100.0, 550.0, 1000.0, 5000.0}) reading.values += ExactNumbers({efficiency.ValueAt(x)});
  return reading;
}

FileReading ReadProfile(const std::filesystem::path& file) {
  CurvedProfile profile;
  const int code = profile.LoadFile(nullptr, file.string(), nullptr);
  FileReading reading{ExactNumbers({static_cast<double>(code)}), {}};
  if (code != kProfileLoaded) return reading;
  reading.values += ExactNumbers({profile.GetX0(), profile.GetLength(), profile.GetMaxHeight(),
                                  profile.GetReferenceThickness()});
  for (int i = 0; i <= profile.GetThicknessDistribution()->GetLastIndex(); ++i)
    reading.values += ExactNumbers({profile.GetThicknessDistribution()->GetValue(i), profile.GetHeight()->GetValue(i),
                                    profile.GetTangent()->GetValue(i)});
  return reading;
}

const std::vector<EditableFile>& SeparatorFiles() {
  static const std::vector<EditableFile> files = {
      {"WrittenMatrix", "m.mat", WrittenMatrix, ReadMatrix},
      {"MatrixOfCommaRows", "m.mat", [] { return std::string("2 1\n0.01,0.02\n-12.5,0.5\n"); }, ReadMatrix},
      {"Calibration", "d1.cal", [] { return std::string("3 4\n0 0.0 0.0\n10.5 0.125 0.13\n20 0.25 0.26\n40.0 0.5 0.52\n"); },
       ReadCalibration, false, '!'},
      {"Efficiency", "e.eff", [] { return std::string("3 0 0\n100 0.5\n500.0 0.75\n1000 1.0\n"); }, ReadEfficiency, false,
       '!'},
      {"CurvedProfile", "p.degra", [] { return CurvedProfileText(16); }, ReadProfile},
  };
  return files;
}

class EditedSeparatorFile : public testing::TestWithParam<EditedFileCase> {};

TEST_P(EditedSeparatorFile, ReadsAsTheOriginal) { ExpectEditedFileReadsAsTheOriginal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, EditedSeparatorFile, testing::ValuesIn(EditedFileCases(SeparatorFiles())),
                         EditedFileCaseName);

}  // namespace
