// Settings files of the stripper-foil lifetime utility (*.foil).

#include "documents/foil/FoilFile.h"
#include "fuzz/support/FuzzDriver.h"
#include "fuzz/support/FuzzProgram.h"
#include "physics/Celement.h"
#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "physics/foil/FoilSettings.h"
#include "separator/Beam.h"

namespace {

// The utility's own copies, as its dialog holds them.
struct FoilUtility {
  Cproj projectile{18, 22, 16, 11.4, 250, kIntensityPnA};
  Compound foil{6, 0.05, kMgCm2AlongBeam};
  Celement target;
  BEAM beam{1.5, 2, 0.75, 3, 0, 0.5};
  FoilSettingsRecord settings;
  // Called again after the settings change, so that the second save receives the new values.
  FoilFileData Data() { return {projectile, foil, target, beam, settings}; }
};

void WriteSeeds(const std::filesystem::path& folder) {
  FoilUtility utility;
  SaveFoilSettings((folder / "default.foil").string(), utility.Data());
  // Values go in by position and must follow the field order of FoilSettingsRecord. The other
  // members stay as they were, so the two seeds differ in the settings alone.
  utility.settings = {3, 2, 1, 4, 0, 0.002, 12.5, 35, 7, 0.123456, 31, 44, 910, 48, -0.05, 7.83e10, 8.12e10,
                      0.71, 2.5, 300, 85};
  SaveFoilSettings((folder / "pulsed-rotating.foil").string(), utility.Data());
}

void Read(const std::filesystem::path& file) {
  // A new utility for each file keeps values of one input from becoming the starting values of the
  // next.
  FoilUtility utility;
  FoilFileData data = utility.Data();
  LoadFoilSettings(file.string(), data);
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.foil", fuzz::StartProgramModel, WriteSeeds, Read};
