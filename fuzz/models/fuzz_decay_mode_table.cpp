// Decay-mode tables of the isotope-table editor: "ZZZNNN code" lines. The seeds are files of
// the documented form.

#include "fuzz/support/FuzzDriver.h"
#include "fuzz/support/FuzzProgram.h"
#include "models/IsotopeTableEdits.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  fuzz::WriteSeed(folder, "modes.txt", "! decay modes\n50125 3\n82126 1\n8008 -777\n92146 5\n200500 16\n0 5\n");
}

void Read(const std::filesystem::path& file) { LoadDecayModeFile(file); }

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.txt", fuzz::StartProgramModel, WriteSeeds, Read};
