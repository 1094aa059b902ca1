// Differential cross-section files: angle [deg] against dCS/dOmega [mb/sr], integrated as the
// differential cross-section dialog does. The program writes none; the seeds are files of the
// documented form.

#include "fuzz/support/FuzzDriver.h"
#include "models/DifCcross.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  fuzz::WriteSeed(folder, "measured.dcs", "! elastic, 10 MeV/u\n0 120\n15 80.5\n30 22\n; mid\n60 3.5\n120 0.2\n180 0.1\n");
  fuzz::WriteSeed(folder, "partial.dcs", "!two points\n20, 5\n40, 2.5\n");
}

void Read(const std::filesystem::path& file) {
  DifCcross record;
  if (record.ReadFile(file.string()) <= 0) return;
  record.ComputeThetaDistribution();
  record.GetThetaDistribution();
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.dcs", nullptr, WriteSeeds, Read};
