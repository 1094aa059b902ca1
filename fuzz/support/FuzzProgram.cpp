#include "fuzz/support/FuzzProgram.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "documents/startup/ModelStartup.h"
#include "documents/startup/StartupStages.h"
#include "documents/startup/WorkFolder.h"
#include "fuzz/support/FuzzDriver.h"

namespace fuzz {

void StartProgramModel() {
  const std::filesystem::path home = ScratchFolder() / "home";
  std::filesystem::create_directories(home / "Documents");
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  if (SetUpWorkFolder() < 0) {
    std::fputs("orso fuzz: no user folder\n", stderr);
    std::exit(2);
  }
  NameNuclearDatabases();
  InstallDistributionPointsService();
  CreateGlobalObjects();
  if (StartModel() != 0) {
    std::fputs("orso fuzz: the calculation model did not start (are the bin files built?)\n", stderr);
    std::exit(2);
  }
}

}  // namespace fuzz
