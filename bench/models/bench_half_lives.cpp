// Half-lives over the chart of nuclides: the transport asks for one per nucleus and the
// half-life maps for one per cell, from the database and, where it has none, the estimates
// (beta-decay table, alpha-decay model, proton emission through the barrier).

#include <benchmark/benchmark.h>

#include "bench/models/BenchMasses.h"
#include "models/DecayWidths.h"
#include "models/NuclideHalfLife.h"
#include "physics/Celement.h"
#include "physics/DecayTables.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kLastZ = 118;
constexpr int kLastN = 180;

void Load() {
  LoadBenchMasses("orso-bench-half-lives.vur");
  if (!BetaHalfLifeTable) CreateDecayTables();
}

template <typename HalfLife>
void SweepTheChart(benchmark::State& state, HalfLife halfLife) {
  Load();
  for (auto _ : state) {
    double sum = 0.0;
    for (int Z = 1; Z <= kLastZ; ++Z)
      for (int N = 0; N <= kLastN; ++N) sum += halfLife(Celement(Z, N));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLastZ * (kLastN + 1));
}

// The database, else the estimates.
void NuclideHalfLifeOverTheChart(benchmark::State& state) {
  SweepTheChart(state, [](const Celement& nucleus) {
    double error = 0.0;
    return NuclideHalfLife(nucleus, kHalfLifeDatabaseOrSystematics, nullptr, error);
  });
}
BENCHMARK(NuclideHalfLifeOverTheChart)->Unit(benchmark::kMillisecond);

// The proton-emission estimate alone with each barrier-penetration code (0 tunnel_f by
// Steed's continued fractions, 1 proton_f by series and quadrature).
void ProtonEstimateOverTheChart(benchmark::State& state) {
  MechanismOptions.decayModels.protonCode = static_cast<int>(state.range(0));
  SweepTheChart(state, [](const Celement& nucleus) {
    double error = 0.0;
    return EstimatedHalfLife(nucleus, kEstimateProtonEmission, true, error);
  });
  MechanismOptions.decayModels.protonCode = 1;
}
BENCHMARK(ProtonEstimateOverTheChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One width call of a proton emitter (150Yb + p, Q 1.24 MeV, L 0..8) by each code.
void ProtonWidthsOfOneEmitter(benchmark::State& state) {
  const bool tunnel = state.range(0) == 0;
  for (auto _ : state) {
    const double result = tunnel ? TunnelFWidths(150, 70, 1, 1, 8, 1.17, 1.24)
                                 : ProtonFWidths(150, 70, 1, 1, 8, 1.17, 1.24);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(DecayWidthByL);
  }
}
BENCHMARK(ProtonWidthsOfOneEmitter)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
