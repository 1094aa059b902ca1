// The facility's mass table (*.qmass), converted into a user mass-excess file as the mass-table
// converter does. The seeds are files of the facility's form.

#include "dialogs/nuclides/QamtMassTable.h"
#include "fuzz/support/FuzzDriver.h"
#include "fuzz/support/FuzzProgram.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  fuzz::WriteSeed(folder, "table.qmass",
                  "! Z N HFB_Energy_LN Pairing_gap_P Pairing_gap_N\n"
                  "20 28 -416.0 0.0 1.2\n20 30 -427.5, 0.1, 1.1\n22 28 -437.8 1.3 0.9 a comment\n"
                  "; more\n50 82 -1102.8 0 0\n");
}

void Read(const std::filesystem::path& file) {
  CountQamtMassTable(file);
  ConvertQamtMassTable(file, fuzz::ScratchFolder() / "converted.vur");
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.qmass", fuzz::StartProgramModel, WriteSeeds, Read};
