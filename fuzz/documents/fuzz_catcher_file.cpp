// Settings files of the ISOL catcher utility (*.isol), read as the utility's Open does (an
// excitation file they name is read too).

#include "documents/catcher/CatcherFile.h"
#include "fuzz/support/FuzzDriver.h"
#include "fuzz/support/FuzzProgram.h"
#include "montecarlo/catcher/IsolCatcher.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  o_isol_catcher catcher;
  WriteCatcherFile((folder / "default.isol").string(), catcher);
  catcher.layerInUse[0] = 1;
  catcher.layerInUse[2] = 1;
  catcher.projectile.Assign(Cproj(92, 146, 60, 8.5, 2, kIntensityPnA));
  catcher.product.Set(50, 82, 50);
  WriteCatcherFile((folder / "two-layers.isol").string(), catcher);
}

void Read(const std::filesystem::path& file) { ReadCatcherFile(file.string()); }

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.isol", fuzz::StartProgramModel, WriteSeeds, Read};
