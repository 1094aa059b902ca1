// Cross-section lists (*.cs, the reduced *.cs2 and the lists of the outside evaporation codes
// *.cs4), read with and without the two extra values of tagged rows.

#include "fuzz/support/FuzzDriver.h"
#include "fuzz/support/FuzzProgram.h"
#include "models/CSfile.h"
#include "physics/Celement.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  CSfile list;
  list.AddRow(Celement(20, 28), 12.5, 0.5, 0);
  list.AddRow(Celement(16, 26), 3.25e-6, -777, 3, 12.0, 18.0);
  list.AddRow(Celement(92, 146), 1e3, 10, 11);
  list.Write((folder / "list.cs").string(), "a seed list\nof three rows");
}

void Read(const std::filesystem::path& file) {
  for (const int mode : {0, CSfile::kReadWithExtras}) {
    CSfile list;
    list.SetFileName(file.string());
    list.Read(mode);
  }
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.cs", fuzz::StartProgramModel, WriteSeeds, Read};
