// The two passes of the radiation-residue calculation on the program's tables (the isotope chart
// and the nuclide database of the build), with the default settings: one heavy implanted
// nucleus (238U, a chain of fourteen decays), and a list of fifty fission-like fragments.
// The first pass integrates the all-nuclide model, the second the chain model it finds.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "BuildPaths.h"
#include "models/IsoTableFiles.h"
#include "models/NuclideCodeTables.h"
#include "numerics/IntegratorLimits.h"
#include "numerics/ScopedValue.h"
#include "physics/Globals.h"
#include "physics/NuclideDatabase.h"
#include "platform/dbf/Dbf.h"
#include "settings/CalculatorSettings.h"
#include "tools/calculators/Radiation.h"
#include "tools/calculators/RadiationResidues.h"

namespace {

// The tables once, and the all-nuclide model built on them.
bool LoadTables() {
  static const bool loaded = [] {
    StartupStage = 10;
    NuclideDatabase.filename = std::string(ORSO_BIN_DIR) + "/orso2013.dbf";
    if (d_open(NuclideDatabase) != kDbfOk) return false;
    if (ReadIsoTableFile(std::filesystem::path(ORSO_BIN_DIR) / "table2016.iso") <= 0) return false;
    IsoTable = IsoFileTable;
    RadiationModelAll = std::make_unique<Radiation>();
    return true;
  }();
  return loaded;
}

RadiationImplantSource Uranium238() {
  RadiationImplantSource source;
  source.Z = 92;
  source.N = 146;
  return source;
}

// Fifty neutron-rich fragments of Z 36 to 54, each at 1e4 pps.
RadiationImplantSource FiftyFragments() {
  static const std::string path = (std::filesystem::temp_directory_path() / "bench_fragments.radlist").string();
  std::ofstream file(path);
  int rows = 0;
  for (int Z = 36; Z <= 54 && rows < 50; ++Z)
    for (int N = static_cast<int>(1.5 * Z); N < static_cast<int>(1.5 * Z) + 3 && rows < 50; ++N) {
      file << Z << '\t' << N << "\t1e4\n";
      ++rows;
    }
  RadiationImplantSource source;
  source.mode = kImplantListFile;
  source.listPath = path;
  source.listRows = rows;
  return source;
}

// The build's tables loaded and the calculator settings at their defaults; false, with the
// benchmark skipped, when the tables are missing.
bool ReadyToCalculate(benchmark::State& state) {
  if (!LoadTables()) {
    state.SkipWithError("the build's tables are missing");
    return false;
  }
  ResetCalculatorSettings();
  return true;
}

// The first pass as the calculation runs it (its step limit, the all-nuclide model selected).
void BM_FirstPass(benchmark::State& state, RadiationImplantSource (*make)()) {
  if (!ReadyToCalculate(state)) return;
  const RadiationImplantSource source = make();
  RadiationResidueCalculation calculation;
  for (auto _ : state) {
    const ScopedValue<std::int32_t> limit(IntegratorMaxSteps, kFirstPassStepLimit);
    RadiationChainPhase = 0;
    RadiationModelAll->UpdateHalfLifeLimits();
    benchmark::DoNotOptimize(calculation.FindPopulatedNuclides(source));
  }
  state.counters["populated"] = calculation.populatedCount;
}

// The second pass on the chain model of one completed calculation.
void BM_SecondPass(benchmark::State& state, RadiationImplantSource (*make)()) {
  if (!ReadyToCalculate(state)) return;
  const RadiationImplantSource source = make();
  RadiationResidueCalculation calculation;
  if (calculation.Calculate(source) <= 0) {
    state.SkipWithError("the calculation failed");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(calculation.IntegrateResidues(source));
  state.counters["chain"] = RadiationModelChain->GetCount();
}

BENCHMARK_CAPTURE(BM_FirstPass, Uranium238, Uranium238)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SecondPass, Uranium238, Uranium238)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPass, FiftyFragments, FiftyFragments)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SecondPass, FiftyFragments, FiftyFragments)->Unit(benchmark::kMillisecond);

}  // namespace
