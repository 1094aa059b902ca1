// Nuclide code tables (*.iso): one code character per nuclide of the chart, read into the
// table of a freely chosen isotope file.

#include "fuzz/support/FuzzDriver.h"
#include "models/IsoTableFiles.h"
#include "models/NuclideCodeTables.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  NuclideCodeTable table;
  for (int Z = 1; Z <= kCodeTableMaxZ; Z += 7)
    for (int N = Z; N <= Z + 40 && N <= kCodeTableMaxN; ++N) table.At(Z, N) = static_cast<char>('0' + N % 18);
  WriteCodeTableFile(folder / "chart.iso", table);
}

void Read(const std::filesystem::path& file) { ReadIsoTableFile(file); }

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.iso", nullptr, WriteSeeds, Read};
