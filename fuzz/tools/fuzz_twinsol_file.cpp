// The settings file of the twin-solenoid utility (*.twnsl), read as the utility's Open does.

#include "fuzz/support/FuzzDriver.h"
#include "separator/TwinSolenoid.h"
#include "tools/utilities/twinsol/TwinsolFile.h"
#include "tools/utilities/twinsol/TwinsolState.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  TwinsolState state;
  G_twinsol system;
  std::string name = (folder / "default.twnsl").string();
  WriteTwinsolFile(state, &system, name);
  system.absorberInUse = true;
  system.coils[1].inUse = true;
  system.coils[1].electrode.inUse = true;
  system.projectile.Assign(Cproj(92, 146, 60, 8.5, 1e10, kIntensityPps));
  name = (folder / "absorber-and-electrode.twnsl").string();
  WriteTwinsolFile(state, &system, name);
}

void Read(const std::filesystem::path& file) {
  TwinsolState state;
  G_twinsol system;
  std::string name = file.string();
  ReadTwinsolFile(state, system, name);
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.twnsl", nullptr, WriteSeeds, Read};
