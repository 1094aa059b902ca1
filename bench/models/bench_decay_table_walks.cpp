// The whole-chart walks of the isotope dialogs: the particle-bound search visits every nuclide
// the isotope table does not know with its decay mode (and proton half-life), the conflict walk
// runs the whole decay analysis for every nuclide it passes. Both on the build's isotope table.

#include <benchmark/benchmark.h>

#include "bench/models/BenchMasses.h"
#include "models/DecayAnalysis.h"
#include "models/IsotopeTableEdits.h"
#include "models/NuclideCodeTables.h"
#include "physics/DecayTables.h"

namespace {

void Load() {
  LoadBenchMasses("orso-bench-decay-walks.vur");
  if (!BetaHalfLifeTable) CreateDecayTables();
}

void ParticleBoundSearch(benchmark::State& state) {
  Load();
  for (auto _ : state) {
    state.PauseTiming();
    LoadBenchChartClasses();
    state.ResumeTiming();
    benchmark::DoNotOptimize(MarkParticleBoundUnknown(true, 1e-9, [](int) { return true; }));
  }
}
BENCHMARK(ParticleBoundSearch)->Unit(benchmark::kMillisecond);

// From (1, 0) to the end of the chart with every nuclide analysed once: with an empty isotope
// table every bound nuclide conflicts, and each walk goes on from the conflict it found.
void FullForwardConflictWalk(benchmark::State& state) {
  Load();
  ResetNuclideCodeTables();
  const DecayThresholds thresholds{1e-9, 1e14, 5.0};
  for (auto _ : state) {
    int analysed = 0;
    int Z = 1, N = 0;
    while (FindDecayConflict(Z, N, true, thresholds, [](int) { return true; })) ++analysed;
    benchmark::DoNotOptimize(analysed);
  }
  state.SetItemsProcessed(state.iterations() * kCodeTableMaxZ * kCodeTableColumns);
}
BENCHMARK(FullForwardConflictWalk)->Unit(benchmark::kMillisecond);

}  // namespace
