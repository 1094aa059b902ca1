// Ions traced per second by the Monte Carlo tracer: 48Ca at 140 MeV/u (the primary beam itself,
// Gaussian spot of 1 mm and 2 mrad) through a thin beryllium target (100 mg/cm2) and a carbon
// stripper (10 mg/cm2), then 1, 10 or 64 drifts of first order (1 m, slits +-20 mm); default
// Monte Carlo options, fixed seed, one core. The counters give events and passed ions per
// second; the cost per block is the slope between the runs of 1, 10 and 64 blocks.
// Variants: second-order optics, a thick target (1 g/cm2: many slices), straggling off,
// reaction losses off.
#include <benchmark/benchmark.h>

#include <memory>

#include "montecarlo/MC_TransPlot.h"
#include "montecarlo/MonteCarloSettings.h"
#include "montecarlo/TraceParticle.h"
#include "numerics/RandomSource.h"
#include "physics/Globals.h"
#include "physics/matter/RangeTables.h"
#include "physics/matter/StragglingSamplers.h"
#include "separator/BlockCible.h"
#include "separator/BlockDrift.h"
#include "separator/BlockLine.h"
#include "separator/CalcBlock.h"
#include "separator/LineBeam.h"
#include "separator/Sections.h"
#include "settings/MechanismOptions.h"
#include "transport/InstalledServices.h"

namespace {

struct Variant {
  int highOrder = 1;
  double targetMgCm2 = 100.0;
  bool straggling = true;
  bool reactionLosses = true;
};

void BuildLine(int blocks, const Variant& v) {
  ResetBlockLine();
  ResetPhysicsGlobals();
  CreateRangeTableStore();
  CreateStragglingSamplers();
  CreateLineHead();
  InstallTransportServices();
  GlobalProjectile.SetNuclide(20, 28, 20);
  GlobalProjectile.SetEnergy(140.0);
  MechanismOptions.chargeStateOption = 0;
  BlockLine.target->SetThicknessInUnit(v.targetMgCm2, kMgCm2AlongBeam);
  BlockLine.stripper->SetThicknessInUnit(10.0, kMgCm2AlongBeam);
  BLOCK* after = LineStripper();
  for (int i = 0; i < blocks; ++i) {
    auto* drift = new BLOCK_Drift(nullptr, after);
    drift->SetLength(1.0, false);
    after = drift;
  }
  NumberSections();
  BlockLine.columnMap->Refresh();
  ResetLossCounters();
  LineInitialBeam[0][0] = 1.0;  // x [mm]
  LineInitialBeam[1][0] = 2.0;  // x' [mrad]
  LineInitialBeam[2][0] = 1.0;
  LineInitialBeam[3][0] = 2.0;
  LineInitialBeam[5][0] = 0.1;  // dp/p [%]
  ResetMonteCarloSettings();
  MonteCarloOptions.highOrder = v.highOrder;
  MonteCarloOptions.energyStraggling = v.straggling ? 1 : 0;
  MonteCarloOptions.angularStraggling = v.straggling ? 1 : 0;
  MonteCarloOptions.reactionLosses = v.reactionLosses ? 1 : 0;
  InitMCGates();
}

void TraceThroughBlocks(benchmark::State& state, const Variant& v) {
  const int blocks = static_cast<int>(state.range(0));
  BuildLine(blocks, v);
  TransPlot_component x;
  TransPlot_component y;
  InitTransPlotComponent(x, 0, BlockLine.last, LineStripper(), BlockLine.last);
  InitTransPlotComponent(y, 2, BlockLine.last, LineStripper(), BlockLine.last);
  MC_TransPlot record(Ccalc(20, 28), 0, x, y, nullptr, false, false);
  if (record.InitIsotope() != kInitBeamItself) state.SkipWithError("the beam record is not ready");
  FixedSeedRandomSource random(4711);
  ScopedRandomSource scope(random);
  std::int64_t passed = 0;
  for (auto _ : state) {
    double px = 0.0;
    double py = 0.0;
    if (TraceParticle(record, px, py) == kTracePassed) ++passed;
    benchmark::DoNotOptimize(px);
  }
  state.counters["events/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["passed/s"] = benchmark::Counter(static_cast<double>(passed), benchmark::Counter::kIsRate);
  ResetBlockLine();
}

void BM_TraceFirstOrder(benchmark::State& state) { TraceThroughBlocks(state, {}); }
void BM_TraceSecondOrder(benchmark::State& state) { TraceThroughBlocks(state, {.highOrder = 2}); }
void BM_TraceThickTarget(benchmark::State& state) { TraceThroughBlocks(state, {.targetMgCm2 = 1000.0}); }
void BM_TraceStragglingOff(benchmark::State& state) { TraceThroughBlocks(state, {.straggling = false}); }
void BM_TraceReactionLossesOff(benchmark::State& state) { TraceThroughBlocks(state, {.reactionLosses = false}); }

BENCHMARK(BM_TraceFirstOrder)->Arg(1)->Arg(10)->Arg(64);
BENCHMARK(BM_TraceSecondOrder)->Arg(10);
BENCHMARK(BM_TraceThickTarget)->Arg(10);
BENCHMARK(BM_TraceStragglingOff)->Arg(10);
BENCHMARK(BM_TraceReactionLossesOff)->Arg(10);

}  // namespace
