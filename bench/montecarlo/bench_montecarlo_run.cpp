// The preparation of a Monte Carlo transmission run: records made and prepared (InitIsotope) for
// a group of every fragment of a calculated area, and the pre-run that fixes the axes on an open
// line (ends at 50 passed ions) and on a closed one (gives up after 11 % of 50000 tries).
// 48Ca at 140 MeV/u through beryllium (100 mg/cm2) and a carbon stripper, then ten drifts of
// 1 m, first order, default Monte Carlo options, fixed seed, one core.
#include <benchmark/benchmark.h>

#include "montecarlo/McRunPlan.h"
#include "montecarlo/MonteCarloSettings.h"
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
#include "transport/records/CalcList.h"

namespace {

// closed: the slits of the last drift are 1 um wide, so no ion passes.
void BuildLine(bool closed) {
  ResetBlockLine();
  ResetPhysicsGlobals();
  CreateRangeTableStore();
  CreateStragglingSamplers();
  CreateLineHead();
  InstallTransportServices();
  GlobalProjectile.SetNuclide(20, 28, 20);
  GlobalProjectile.SetEnergy(140.0);
  MechanismOptions.chargeStateOption = 0;
  BlockLine.target->SetThicknessInUnit(100.0, kMgCm2AlongBeam);
  BlockLine.stripper->SetThicknessInUnit(10.0, kMgCm2AlongBeam);
  BLOCK* after = LineStripper();
  for (int i = 0; i < 10; ++i) {
    auto* drift = new BLOCK_Drift(nullptr, after);
    drift->SetLength(1.0, false);
    after = drift;
  }
  if (closed)
    for (int plane : {0, 1}) {
      after->GetComponent(plane).slit.SetUse(true);
      after->GetComponent(plane).slit.SetInterval(-0.0005, 0.0005, false, 0);
    }
  NumberSections();
  BlockLine.columnMap->Refresh();
  ResetLossCounters();
  LineInitialBeam[0][0] = 1.0;
  LineInitialBeam[1][0] = 2.0;
  LineInitialBeam[2][0] = 1.0;
  LineInitialBeam[3][0] = 2.0;
  LineInitialBeam[5][0] = 0.1;
  ResetMonteCarloSettings();
  InitMCGates();
}

TransPlot_component AtLastBlock(int kind) {
  TransPlot_component c;
  InitTransPlotComponent(c, kind, BlockLine.last, LineStripper(), BlockLine.last);
  return c;
}

// A calculated area of n fragments below the projectile (Z 10..20, every N of the row), the
// projectile itself first.
void FillArea(int n) {
  ClearCalcList();
  Ccalc beam(20, 28);
  beam.SetResultsToOne();
  beam.SetReactionMechanism(0);
  CalcList.Append(beam);
  for (int i = 1; i < n; ++i) {
    Ccalc fragment(10 + i % 11, 10 + (i / 11) % 20);
    fragment.SetResultsToOne();
    fragment.SetReactionMechanism(0);
    CalcList.Append(fragment);
  }
}

void BM_InitIsotopeGroup(benchmark::State& state) {
  BuildLine(false);
  FillArea(static_cast<int>(state.range(0)));
  McIsotopeSource source;
  source.mode = kMcIsotopeGroup;
  int ready = 0;
  for (auto _ : state) {
    auto records = MakeMcIsotopeRecords(source, AtLastBlock(0), AtLastBlock(2));
    ready = 0;
    for (auto& r : records) ready += r->InitIsotope() > 0 ? 1 : 0;
    benchmark::DoNotOptimize(records.data());
  }
  state.counters["records"] = static_cast<double>(state.range(0));
  state.counters["ready"] = ready;
  ClearCalcList();
  ResetBlockLine();
}

void PreRun(benchmark::State& state, bool closed) {
  BuildLine(closed);
  Ccalc beam(20, 28);
  McIsotopeSource source;
  source.nucleus = &beam;
  auto records = MakeMcIsotopeRecords(source, AtLastBlock(0), AtLastBlock(2));
  if (records.empty() || records[0]->InitIsotope() != kInitBeamItself) state.SkipWithError("beam not ready");
  FixedSeedRandomSource random(4711);
  ScopedRandomSource scope(random);
  McPreRunResult run;
  for (auto _ : state) {
    run = RunMcPreRun(1, false, [&](int, McExtent& e) { return TraceForPreRun(*records[0], e); }, nullptr);
    benchmark::DoNotOptimize(run.extent.xMax);
  }
  state.counters["tries"] = run.tries;
  state.counters["passed"] = run.passed;
  ResetBlockLine();
}

void BM_PreRunOpenLine(benchmark::State& state) { PreRun(state, false); }
void BM_PreRunClosedLine(benchmark::State& state) { PreRun(state, true); }

BENCHMARK(BM_InitIsotopeGroup)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreRunOpenLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreRunClosedLine)->Unit(benchmark::kMillisecond);

}  // namespace
