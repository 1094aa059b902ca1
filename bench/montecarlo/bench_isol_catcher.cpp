// Events per second of the ISOL catcher Monte Carlo with the default catcher settings (7Li at
// 35 MeV/u on 2 mm of beryllium, a 10 mm carbon catcher), straggling on, fixed seed, one core,
// in each mode: 0 the reaction place, 1 the stopping place of the product, 2 that of the
// projectile. Modes 0 and 1 rebuild the reaction-energy tables and the emission-angle table
// for every event.
#include <benchmark/benchmark.h>

#include "montecarlo/MonteCarloSettings.h"
#include "montecarlo/catcher/MonteCarloIsolPlot.h"
#include "numerics/RandomSource.h"
#include "physics/Globals.h"
#include "physics/matter/RangeTables.h"
#include "physics/matter/StragglingSamplers.h"
#include "separator/BlockLine.h"
#include "separator/LineBeam.h"
#include "transport/InstalledServices.h"

namespace {

void CatcherEvents(benchmark::State& state) {
  ResetBlockLine();
  ResetPhysicsGlobals();
  CreateRangeTableStore();
  CreateStragglingSamplers();
  CreateLineHead();
  InstallTransportServices();
  ResetMonteCarloSettings();
  FixedSeedRandomSource random(4711);
  const ScopedRandomSource scope(random);
  o_isol_catcher settings;
  settings.mode = static_cast<int>(state.range(0));
  MonteCarloIsolPlot plot(settings);
  double x = 0, y = 0;
  long points = 0;
  for (auto _ : state) points += plot.TraceIsolParticle(x, y) == kIsolPoint ? 1 : 0;
  state.counters["events/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["points"] = static_cast<double>(points);
}

BENCHMARK(CatcherEvents)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
