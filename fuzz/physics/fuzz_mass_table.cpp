// Mass-excess files (*.vur): the user's mass table, and the form of the half-life and
// branching tables.

#include "fuzz/support/FuzzDriver.h"
#include "fuzz/support/FuzzProgram.h"
#include "physics/MassTable.h"
#include "physics/MassTables.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  s_me_table table(nullptr, kActiveMassTable, true);
  table.Set(48, 20, -44.22, 0.001);
  table.Set(208, 82, -21.75, 0.0012);
  table.Set(12, 6, 0.0, -777);
  table.SetMarked(100, 50, -56.5, 0.3, 0);
  table.Write(folder / "user.vur");
}

void Read(const std::filesystem::path& file) {
  s_me_table table(GlobalMass.get(), kActiveMassTable, true);
  if (!table.Read(file)) return;
  double error = 0;
  table.Get(48, 20, error);
  table.Get(300, 120, error);
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.vur", fuzz::StartProgramModel, WriteSeeds, Read};
