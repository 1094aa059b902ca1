// The abrasion-ablation run of a reaction: 238U at 1000 MeV/u on the 9Be target of the line
// head fragmented down to Z = 1, every counted nucleus of the chart below the projectile
// de-excited in turn, in spectrum mode with 32 and 128 points per excitation axis
// ("NPevaporation") and with the FAST option (8 points, ending after a hundred empty nodes).
// The chart classes of the build's "table2016.iso" decide which nuclei are listed.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/models/BenchMasses.h"
#include "models/IsoTableFiles.h"
#include "models/ManagementAbrationAblation.h"
#include "models/NuclideCodeTables.h"
#include "models/ReactionModelObjects.h"
#include "physics/Globals.h"
#include "physics/MassTables.h"
#include "physics/NuclideDatabase.h"
#include "separator/BlockLine.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"

namespace {

// Masses, chart classes, the line head and the reaction-model objects, once.
void PrepareReaction() {
  if (GlobalMass) return;
  LoadBenchMasses("bench_abrasion_user.vur");
  LoadBenchChartClasses();
  CreateLineHead();
  GlobalProjectile.SetNuclide(92, 146, 92);
  GlobalProjectile.SetEnergy(1000);
  CreateReactionModelObjects();
}

void FragmentUranium(benchmark::State& state, bool fast) {
  PrepareReaction();
  const EvaporationSettingsGuard keepSettings(EvaporationSettings);
  MechanismOptions.fastAbrasionMode = fast ? 1 : 0;
  if (fast) {
    EvaporationSettings.pointCount = 8;
    EvaporationSettings.evaporationVelocity = 0;
  } else {
    EvaporationSettings.pointCount = static_cast<int>(state.range(0));
  }
  int processed = 0;
  double residual = 0;
  for (auto _ : state) {
    const ManagementAbrationAblation run(GlobalProjectile,
                                         {.runMode = kRunPrefragments, .lowestZ = 1});
    processed = run.GetCount() - 1;
    residual = run.ResidualSum();
    benchmark::DoNotOptimize(run.FragmentCrossSection(132, 50));
  }
  MechanismOptions.fastAbrasionMode = 0;
  state.counters["processed"] = processed;
  state.counters["residual_mb"] = residual;
}

}  // namespace

static void AbrasionAblationOfUranium238OnBeryllium(benchmark::State& state) {
  FragmentUranium(state, false);
}
BENCHMARK(AbrasionAblationOfUranium238OnBeryllium)->Arg(32)->Arg(128)->Unit(benchmark::kSecond)->Iterations(1);

static void AbrasionAblationOfUranium238OnBerylliumFast(benchmark::State& state) {
  FragmentUranium(state, true);
}
BENCHMARK(AbrasionAblationOfUranium238OnBerylliumFast)->Unit(benchmark::kSecond)->Iterations(1);
