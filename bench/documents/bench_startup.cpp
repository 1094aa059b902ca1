// The start-up of the calculation model from the build's installation into a fresh user folder:
// work folder, global objects, stages 2 to 9 on the program's data, and the teardown.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "documents/startup/FileNameTable.h"
#include "documents/startup/ModelStartup.h"
#include "documents/startup/StartupStages.h"
#include "documents/startup/WorkFolder.h"
#include "physics/NuclideDatabase.h"
#include "settings/MakeDefaultMask.h"

namespace {

void BM_ModelStartupAndTeardown(benchmark::State& state) {
  std::string home = (std::filesystem::temp_directory_path() / "orso-bench-XXXXXX").string();
  if (!mkdtemp(home.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  setenv("HOME", home.c_str(), 1);
  for (auto _ : state) {
    SetUpWorkFolder();
    NameNuclearDatabases();
    CreateGlobalObjects();
    if (StartModel() != 0) {
      state.SkipWithError("the start-up failed");
      break;
    }
    CloseNuclearDatabases();
    ResetMakeDefaultMask();
    ReleaseGlobalObjects();
    FreeFileNameTable();
  }
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_ModelStartupAndTeardown)->Unit(benchmark::kMillisecond);

}  // namespace
