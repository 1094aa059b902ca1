// The twin-solenoid utility's calculation with its defaults (one solenoid, 7.4 m in steps of
// 2 mm: 186 grid points, 3720 steps of the ray trace); a parameter scan is 129 of these.

#include <benchmark/benchmark.h>

#include "separator/TwinSolenoid.h"
#include "tools/utilities/twinsol/TwinsolCalculation.h"
#include "tools/utilities/twinsol/TwinsolState.h"

namespace {

void BM_TraceTwinsolRay(benchmark::State& run) {
  TwinsolState state;
  G_twinsol system;
  system.initialRay = BEAM(5.0, 20.0, -5.0, 25.0, 0.0, 0.0);
  for (auto _ : run) benchmark::DoNotOptimize(TraceTwinsolRay(state, system, kTwinsolScan));
}
BENCHMARK(BM_TraceTwinsolRay)->Unit(benchmark::kMillisecond);

}  // namespace
