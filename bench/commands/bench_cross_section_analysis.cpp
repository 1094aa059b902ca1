// One point of the abrasion-ablation parameter analysis: the model run again for new <E*> and
// sigma (a full abrasion-ablation run of the projectile down to Z = 1, default settings) and
// compared with a user list of the carbon and nitrogen isotopes. 48Ca at 140 MeV/u on the 9Be
// target of the line head. A default grid is "E_N" x "S_N" = 9 x 13 such points.

#include <benchmark/benchmark.h>

#include "bench/models/BenchMasses.h"
#include "commands/core/CrossSectionAnalysis.h"
#include "models/CSfile.h"
#include "models/ReactionModelObjects.h"
#include "physics/Globals.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"

namespace {

void PrepareReaction() {
  if (GlobalMass) return;
  LoadBenchMasses("bench_analysis_user.vur");
  LoadBenchChartClasses();
  CreateLineHead();
  GlobalProjectile.SetNuclide(20, 28, 20);
  GlobalProjectile.SetEnergy(140);
  CreateReactionModelObjects();
  MechanismOptions.reaction = 0;
  MechanismOptions.crossSectionModel = 0;
  MechanismOptions.excitation.method = 2;
  for (int Z = 6; Z <= 7; ++Z)
    for (int N = Z - 1; N <= Z + 4; ++N) UserCrossSectionList.AddRow(Celement(Z, N), 1.0, 0.0, 0);
}

}  // namespace

static void CrossSectionAnalysisPoint(benchmark::State& state) {
  PrepareReaction();
  CrossSectionAnalysisServices services = DefaultCrossSectionAnalysisServices();
  services.pause = [](unsigned) {};
  CrossSectionAnalysisRequest request;
  request.line = {0, 6};
  double energy = 10.0;
  int valid = 0;
  for (auto _ : state) {
    request.energy = {energy, energy, 1, 1.0};  // a new <E*> each time: the run is not reused
    request.sigma = {7.0, 7.0, 1, 1.0};
    energy += 0.5;
    const CrossSectionAnalysisResults r = RunCrossSectionAnalysis(request, services);
    valid = r.points[0].figures[kFitCombined] != kNoFitValue ? 1 : 0;
  }
  state.counters["valid"] = valid;
}
BENCHMARK(CrossSectionAnalysisPoint)->Unit(benchmark::kSecond)->Iterations(2);
