// Matrix files (*.mat) of the matrix editors.

#include "fuzz/support/FuzzDriver.h"
#include "separator/Matrix.h"
#include "separator/MatrixFile.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  MATRIX optical(6, 6);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) optical[i][j] = i == j ? 1.0 : 0.125 * (i - j) * (j + 1) * 100.0;
  WriteMatrixFile(folder / "optical.mat", optical);
  MATRIX small(3, 3);
  small[0][0] = -2.5e-7;
  small[2][1] = 1234.5;
  WriteMatrixFile(folder / "three.mat", small);
}

void Read(const std::filesystem::path& file) {
  MATRIX matrix(6, 6);
  ReadMatrixFile(file, false, matrix);
  ReadMatrixFile(file, true, matrix);
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.mat", nullptr, WriteSeeds, Read};
