// Calibration files of magnets (*.cal): current against field. The program writes none; the
// seeds are files of the documented form.

#include "fuzz/support/FuzzDriver.h"
#include "separator/MagnetCalibrationFile.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  fuzz::WriteSeed(folder, "two-columns.cal", "2 4\n0 0\n50 0.41\n100 0.83\n150 1.2\n");
  fuzz::WriteSeed(folder, "three-columns.cal", "3 3\n0, 0, 0\n100, 1.01, 1.0\n(200) [2.05] {2.0} comment\n");
}

void Read(const std::filesystem::path& file) {
  MagnetCalibrationTable table;
  if (ReadMagnetCalibration(file.string(), table) != CalibrationFileStatus::kRead) return;
  for (const double current : {-120.0, 0.0, 75.0, 1e6}) SignedCalibrationLookup(table, 0, 1, current);
  CalibrationLookup(table, 1, 0, 0.5);
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.cal", nullptr, WriteSeeds, Read};
