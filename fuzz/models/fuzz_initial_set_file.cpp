// The initial-set file of the evaporation calculator (*.csev): the excited nuclei a run starts
// from. The seeds are files of the documented form (the calculator's pick-up writes them
// through its dialog).

#include "fuzz/support/FuzzDriver.h"
#include "models/InitialSetFile.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  fuzz::WriteSeed(folder, "set.csev",
                  "! initial set\n92 146 1.5 0.1 0 20 40\n82 126 2e-3 0 R1 5 15\n50 70 10, 1, r3, 0, 30\n");
}

void Read(const std::filesystem::path& file) { ReadInitialSetFile(file.string()); }

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.csev", nullptr, WriteSeeds, Read};
