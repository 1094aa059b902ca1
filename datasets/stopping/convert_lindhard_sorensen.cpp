// Writes bin/stopping/lindhard_sorensen.dat: the Lindhard-Sorensen corrections dL_LS and X of
// every ion Z = 1 .. 120 at the energies of the table, by the direct evaluation from the Dirac
// phase shifts (platform/atima/LindhardSorensen.h). No public data set is read: the table only
// spares the program that evaluation (about 4 ms per Z) at run time.

#include "ConverterText.h"
#include "platform/atima/LindhardSorensen.h"

using namespace stopping_converter;

namespace {

std::string Tabulate(const std::vector<std::filesystem::path>&) {
  std::string text =
      "! Lindhard-Sorensen corrections of a bare point nucleus (J. Lindhard, A.H. Sorensen,\n"
      "! Phys. Rev. A 53 (1996) 2443), computed from the exact Dirac phase shifts.\n"
      "! Energies log-spaced over the grid [MeV/u]; per line: Z, dL_LS at each energy, X at each.\n";
  text += LindhardSorensenGridLine() + '\n';
  for (int z = 1; z <= kLindhardSorensenTableLastZ; ++z)
    text += LindhardSorensenDataLine(z, ComputeLindhardSorensenColumns(z)) + '\n';
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  return RunConverter(argc, argv, 0, "<output lindhard_sorensen.dat>", Tabulate);
}
