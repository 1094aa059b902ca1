// The decay tables named in the program settings: beta and alpha half-lives and branching
// ratios (the *.vur form), read as the start-up reads them.

#include "fuzz/support/FuzzDriver.h"
#include "fuzz/support/FuzzProgram.h"
#include "physics/DecayTables.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  s_me_table table(nullptr, kActiveMassTable, false);
  table.DisableModelFill();
  table.Set(60, 27, 1.66e8, 0);
  table.Set(212, 84, 2.99e-7, 2e-9);
  table.Write(folder / "halflives.vur");
}

void Read(const std::filesystem::path& file) {
  ReadDecayTables(file, file, file);
  double error = 0;
  if (BetaHalfLifeTable) BetaHalfLifeTable->Get(60, 27, error);
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.vur", fuzz::StartProgramModel, WriteSeeds, Read};
