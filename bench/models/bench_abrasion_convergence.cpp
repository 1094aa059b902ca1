// The abrasion-ablation run of 48Ca at 140 MeV/u on the 9Be target of the line head down to
// Z = 14 with 32, 64, 128 and 256 points per excitation axis ("NPevaporation", spectrum mode):
// its time and the cross sections [mb] of the rare fragments 42S, 40P and 38Si, to see what a
// point count costs and how far from converged it leaves them.

#include <benchmark/benchmark.h>

#include "bench/models/BenchMasses.h"
#include "models/ManagementAbrationAblation.h"
#include "models/ReactionModelObjects.h"
#include "physics/Globals.h"
#include "separator/BlockLine.h"
#include "settings/EvaporationSettings.h"

namespace {

void PrepareCalciumReaction() {
  if (GlobalMass) return;
  LoadBenchMasses("bench_abrasion_convergence_user.vur");
  LoadBenchChartClasses();
  CreateLineHead();
  GlobalProjectile.SetNuclide(20, 28, 20);
  GlobalProjectile.SetEnergy(140);
  CreateReactionModelObjects();
}

}  // namespace

static void AbrasionAblationOfCalcium48OnBeryllium(benchmark::State& state) {
  PrepareCalciumReaction();
  const EvaporationSettingsGuard keepSettings(EvaporationSettings);
  EvaporationSettings.pointCount = static_cast<int>(state.range(0));
  double sulfur42 = 0;
  double phosphorus40 = 0;
  double silicon38 = 0;
  for (auto _ : state) {
    const ManagementAbrationAblation run(GlobalProjectile, {.runMode = kRunPrefragments, .lowestZ = 14});
    sulfur42 = run.FragmentCrossSection(42, 16);
    phosphorus40 = run.FragmentCrossSection(40, 15);
    silicon38 = run.FragmentCrossSection(38, 14);
  }
  state.counters["42S_mb"] = sulfur42;
  state.counters["40P_mb"] = phosphorus40;
  state.counters["38Si_mb"] = silicon38;
}
BENCHMARK(AbrasionAblationOfCalcium48OnBeryllium)->Arg(32)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);
