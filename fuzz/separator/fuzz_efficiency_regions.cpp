// Efficiency files (*.eff) of the delay block's regions. The program writes none; the seeds
// are files of the documented form.

#include "fuzz/support/FuzzDriver.h"
#include "separator/EfficiencyRegions.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  fuzz::WriteSeed(folder, "linear.eff", "4 0 0\n0.1 0.05\n1 0.5\n10 0.9\n100 0.99\n");
  fuzz::WriteSeed(folder, "logarithmic.eff", "3 1 1 ; log x, log y\n1e-3 1e-4\n1 0.2\n1e3 1\n");
}

void Read(const std::filesystem::path& file) {
  EfficiensyRegionFile efficiency;
  if (efficiency.SetFileName(file.c_str(), true) != kEfficiencyFileRead) return;
  for (const double x : {-1.0, 0.0, 0.5, 50.0, 1e9}) efficiency.ValueAt(x);
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.eff", nullptr, WriteSeeds, Read};
