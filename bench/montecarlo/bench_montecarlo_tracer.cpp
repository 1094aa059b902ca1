// Ions traced per second by the Monte Carlo tracer: 48Ca at 140 MeV/u (Gaussian spot of 1 mm and
// 2 mrad) through a thin beryllium target (100 mg/cm2) and a carbon stripper (10 mg/cm2), then
// 1, 10 or 64 drifts of first order (1 m); default Monte Carlo options, fixed seed, one core.
// The traced ion is either the fragment 44Ar of projectile fragmentation, born from the tables
// built at the set-up (BM_Fragment*), or the primary beam itself (BM_Beam*). The counters give
// events and passed ions per second; the cost per block is the slope between the runs of 1, 10
// and 64 blocks.
// Variants: second-order optics, a thick target (1 g/cm2: many slices), straggling off,
// reaction losses off, the product-angle table of the set-up ("reaction_ang" on).
// The tables of a run (straggling widths, cross sections, momentum model) fill during its first
// events: a short run measures their making too (--benchmark_min_time of a few seconds).
// The counter allocs/event counts the heap allocations of the traced events (operator new is
// counted in this program).
// BM_Checksum_* trace a fixed number of events of each variant and show a checksum of every
// event's code, plotted values, energy and ray as their label: a change of speed must leave it
// as it was (same draws in the same order, same results to the last bit).
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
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

// The replaced operator new takes its memory from malloc, so freeing it is right: GCC's
// pairing check does not see the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::int64_t allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Variant {
  int highOrder = 1;
  double targetMgCm2 = 100.0;
  bool straggling = true;
  bool reactionLosses = true;
  bool fragment = true;
  bool setupAngles = false;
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
  MonteCarloOptions.reactionMiddleAngles = v.setupAngles ? 1 : 0;
  InitMCGates();
}

std::unique_ptr<MC_TransPlot> ReadyRecord(benchmark::State& state, const Variant& v) {
  const int blocks = static_cast<int>(state.range(0));
  BuildLine(blocks, v);
  TransPlot_component x;
  TransPlot_component y;
  InitTransPlotComponent(x, 0, BlockLine.last, LineStripper(), BlockLine.last);
  InitTransPlotComponent(y, 2, BlockLine.last, LineStripper(), BlockLine.last);
  auto record = std::make_unique<MC_TransPlot>(v.fragment ? Ccalc(18, 26) : Ccalc(20, 28), 0, x, y, nullptr,
                                               false, false);
  const int init = record->InitIsotope();
  if (init != (v.fragment ? kInitReady : kInitBeamItself) || !record->ready)
    state.SkipWithError("the record is not ready");
  return record;
}

void TraceThroughBlocks(benchmark::State& state, const Variant& v) {
  const std::unique_ptr<MC_TransPlot> ready = ReadyRecord(state, v);
  MC_TransPlot& record = *ready;
  FixedSeedRandomSource random(4711);
  ScopedRandomSource scope(random);
  std::int64_t passed = 0;
  const std::int64_t allocationsBefore = allocations;
  for (auto _ : state) {
    double px = 0.0;
    double py = 0.0;
    if (TraceParticle(record, px, py) == kTracePassed) ++passed;
    benchmark::DoNotOptimize(px);
  }
  state.counters["events/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["passed/s"] = benchmark::Counter(static_cast<double>(passed), benchmark::Counter::kIsRate);
  state.counters["allocs/event"] = benchmark::Counter(static_cast<double>(allocations - allocationsBefore),
                                                      benchmark::Counter::kAvgIterations);
  ResetBlockLine();
}

void BM_FragmentFirstOrder(benchmark::State& state) { TraceThroughBlocks(state, {}); }
void BM_FragmentSecondOrder(benchmark::State& state) { TraceThroughBlocks(state, {.highOrder = 2}); }
void BM_FragmentThickTarget(benchmark::State& state) { TraceThroughBlocks(state, {.targetMgCm2 = 1000.0}); }
void BM_FragmentStragglingOff(benchmark::State& state) { TraceThroughBlocks(state, {.straggling = false}); }
void BM_FragmentReactionLossesOff(benchmark::State& state) {
  TraceThroughBlocks(state, {.reactionLosses = false});
}
void BM_FragmentSetupAngles(benchmark::State& state) { TraceThroughBlocks(state, {.setupAngles = true}); }
void BM_BeamFirstOrder(benchmark::State& state) { TraceThroughBlocks(state, {.fragment = false}); }

// FNV-1a over the bits of each event's results.
class Checksum {
 public:
  void Add(double value) { Add(std::bit_cast<std::uint64_t>(value)); }
  void Add(std::uint64_t bits) {
    for (int byte = 0; byte < 8; ++byte) {
      hash_ ^= (bits >> (8 * byte)) & 0xffu;
      hash_ *= 0x100000001b3u;
    }
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325u;
};

void EventsChecksum(benchmark::State& state, const Variant& v) {
  constexpr int kEvents = 20000;
  const std::unique_ptr<MC_TransPlot> ready = ReadyRecord(state, v);
  MC_TransPlot& record = *ready;
  Checksum sum;
  for (auto _ : state) {
    FixedSeedRandomSource random(4711);
    ScopedRandomSource scope(random);
    sum = Checksum{};
    for (int event = 0; event < kEvents; ++event) {
      double px = 0.0;
      double py = 0.0;
      const int code = TraceParticle(record, px, py);
      sum.Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(code)));
      for (double value : {px, py, record.E, record.position.x, record.position.y, record.velocity.x,
                           record.velocity.y, record.velocity.z, record.timeOfFlight})
        sum.Add(value);
    }
  }
  char label[32];
  std::snprintf(label, sizeof label, "%016llx", static_cast<unsigned long long>(sum.Value()));
  state.SetLabel(label);
  ResetBlockLine();
}

void BM_Checksum_FragmentFirstOrder(benchmark::State& state) { EventsChecksum(state, {}); }
void BM_Checksum_FragmentSecondOrder(benchmark::State& state) { EventsChecksum(state, {.highOrder = 2}); }
void BM_Checksum_FragmentThickTarget(benchmark::State& state) { EventsChecksum(state, {.targetMgCm2 = 1000.0}); }
void BM_Checksum_FragmentStragglingOff(benchmark::State& state) { EventsChecksum(state, {.straggling = false}); }
void BM_Checksum_FragmentReactionLossesOff(benchmark::State& state) {
  EventsChecksum(state, {.reactionLosses = false});
}
void BM_Checksum_FragmentSetupAngles(benchmark::State& state) { EventsChecksum(state, {.setupAngles = true}); }
void BM_Checksum_BeamFirstOrder(benchmark::State& state) { EventsChecksum(state, {.fragment = false}); }

BENCHMARK(BM_FragmentFirstOrder)->Arg(1)->Arg(10)->Arg(64);
BENCHMARK(BM_FragmentSecondOrder)->Arg(10);
BENCHMARK(BM_FragmentThickTarget)->Arg(10);
BENCHMARK(BM_FragmentStragglingOff)->Arg(10);
BENCHMARK(BM_FragmentReactionLossesOff)->Arg(10);
BENCHMARK(BM_FragmentSetupAngles)->Arg(10);
BENCHMARK(BM_BeamFirstOrder)->Arg(1)->Arg(10)->Arg(64);

BENCHMARK(BM_Checksum_FragmentFirstOrder)->Arg(1)->Arg(10)->Iterations(1);
BENCHMARK(BM_Checksum_FragmentSecondOrder)->Arg(10)->Iterations(1);
BENCHMARK(BM_Checksum_FragmentThickTarget)->Arg(10)->Iterations(1);
BENCHMARK(BM_Checksum_FragmentStragglingOff)->Arg(10)->Iterations(1);
BENCHMARK(BM_Checksum_FragmentReactionLossesOff)->Arg(10)->Iterations(1);
BENCHMARK(BM_Checksum_FragmentSetupAngles)->Arg(10)->Iterations(1);
BENCHMARK(BM_Checksum_BeamFirstOrder)->Arg(10)->Iterations(1);

}  // namespace
