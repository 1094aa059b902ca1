// The rates of every nucleus of the chart below the beam through the shipped example set-up
// (48Ca on 9Be 1800 mg/cm2, tuned on 42S, with its degrader and detectors), one nucleus after
// the other as the all-nuclei command calculates them: Z from the beam's + 1 down to 1, N from
// the beam's + 2 down to 0. The model starts from the build's installation into a fresh user
// folder, and the example document is read as the program opens it.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "documents/setup/FileVersion.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupFileText.h"
#include "documents/setup/SetupIo.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ModelStartup.h"
#include "documents/startup/StartupStages.h"
#include "documents/startup/WorkFolder.h"
#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "physics/NuclideDatabase.h"
#include "separator/BlockLine.h"
#include "separator/CalcBlock.h"
#include "separator/LineOptics.h"
#include "settings/MakeDefaultMask.h"
#include "transport/CalcListOperations.h"
#include "transport/NucleusTransmission.h"
#include "transport/RunState.h"
#include "transport/records/CalcList.h"

namespace {

namespace fs = std::filesystem;

// The example document of the user folder read as the document command reads it, the column
// map and the optics of the line brought up to date as the main window does after it.
bool OpenExample() {
  std::optional<SetupFileReader> in =
      SetupFileReader::Open(FileNameText(kSlotWorkFolder) + "files/examples/48Ca_9Be_42S.zad");
  if (!in) return false;
  std::string versionLine;
  in->ReadLine(versionLine);
  const std::optional<FileVersion> version = VersionOfLine(versionLine);
  if (!version || ReadSetupFile(*in, kSetupModeDocument, version->Pack(), false) != 1) return false;
  ClearAllCalculations();
  BlockLine.columnMap->Refresh();
  ScratchCalc.EnsureResultRow();
  RecomputeLineOptics();
  return true;
}

void BM_ExampleAllNuclei(benchmark::State& state) {
  std::string home = (fs::temp_directory_path() / "orso-bench-XXXXXX").string();
  if (!mkdtemp(home.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  setenv("HOME", home.c_str(), 1);
  SetUpWorkFolder();
  NameNuclearDatabases();
  CreateGlobalObjects();
  if (StartModel() != 0 || !OpenExample()) {
    state.SkipWithError("the example could not be opened");
  } else {
    for (auto _ : state) {
      ClearAllCalculations();
      for (int Z = GlobalProjectile.GetZ() + 1; Z >= 1; --Z) {
        for (int N = GlobalProjectile.GetN() + 2; N >= 0; --N) {
          if (GetIsoTableCodeZN(Z, N) < 1) continue;
          CurrentNucleus.AssignFullyStripped(Celement(Z, N));
          CalcNucleusTransmission(nullptr, 1, false);
        }
      }
      benchmark::DoNotOptimize(CalcList.Last());
    }
    state.counters["stored"] = static_cast<double>(CalcList.Last() + 1);
    state.counters["rate_sum_pps"] = CalcList.RateSum();
  }
  CloseNuclearDatabases();
  ResetMakeDefaultMask();
  ReleaseGlobalObjects();
  FreeFileNameTable();
  fs::remove_all(home);
}
BENCHMARK(BM_ExampleAllNuclei)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
