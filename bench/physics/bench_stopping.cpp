// Speed of the range tables: building one slot (267 intervals x 11 points of stopping power and
// straggling) per stopping-power model, the first slot of each new ion, and EnergyAfterThickness
// on a built slot.

#include <benchmark/benchmark.h>

#include <string>

#include "physics/Compound.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/matter/RangeTables.h"
#include "platform/atima/LindhardSorensenTable.h"
#include "platform/misc/ProgramFolder.h"
#include "settings/MechanismOptions.h"

namespace {

// 48Ca in aluminium, the default energy-straggling model (ATIMA).
void BuildSlot(benchmark::State& state) {
  MechanismOptions.energyLossMethod = static_cast<int>(state.range(0));
  const Celement ion(20, 28, 20);
  const Compound al(13, 0.0, kMgCm2AlongBeam);
  CreateRangeTableStore();
  FindRangeTableSlot(ion, al);  // the libraries' one-time tables
  for (auto _ : state) {
    BuildRangeTable(ion, al);
    benchmark::DoNotOptimize(RangeTableStore[NextSlot].Range[kRangeGridLastRow]);
  }
  state.SetLabel(state.range(0) == 0   ? "Hubert"
                 : state.range(0) == 1 ? "Ziegler"
                 : state.range(0) == 2 ? "ATIMA with LS"
                                       : "ATIMA");
}
BENCHMARK(BuildSlot)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The first range table of each new ion, Z = 2 .. 92 in aluminium with ATIMA and the
// Lindhard-Sorensen correction: one ion per iteration, with all that the library prepares for an
// ion Z it has not met before (the proton first, for the library's one-time tables). Each ion
// is new only once per process: run with --benchmark_repetitions=1, in several processes.
void RangeTableOfEachNewIon(benchmark::State& state) {
  MechanismOptions.energyLossMethod = 2;
  const Compound al(13, 0.0, kMgCm2AlongBeam);
  CreateRangeTableStore();
  FindRangeTableSlot(Celement(1, 0, 1), al);
  int z = 1;
  for (auto _ : state) {
    ++z;
    FindRangeTableSlot(Celement(z, z + z / 4, z), al);
    benchmark::DoNotOptimize(CurrentRangeTableSlot().Range[kRangeGridLastRow]);
  }
  state.SetLabel("ATIMA with LS, Z 2 to " + std::to_string(z));
}
BENCHMARK(RangeTableOfEachNewIon)->Unit(benchmark::kMillisecond)->Iterations(91);

// The program's one-time index of the table of Lindhard-Sorensen corrections (where the line of
// each Z begins), and the read of one ion's line, as the first ion meets them.
void ReadLindhardSorensenTable(benchmark::State& state) {
  const auto file = ProgramBinFolder() / "stopping" / "lindhard_sorensen.dat";
  for (auto _ : state) {
    const LindhardSorensenTableFile table = IndexLindhardSorensenTableFile(file);
    LindhardSorensenColumns columns;
    benchmark::DoNotOptimize(ReadLindhardSorensenColumns(table, 92, columns));
  }
}
BENCHMARK(ReadLindhardSorensenTable)->Unit(benchmark::kMillisecond);

// Energies spread over a built slot's table, a target of 100 mg/cm2.
void EnergyAfterThicknessOnABuiltSlot(benchmark::State& state) {
  MechanismOptions.energyLossMethod = 0;
  const Celement ion(20, 28, 20);
  const Compound al(13, 0.0, kMgCm2AlongBeam);
  CreateRangeTableStore();
  FindRangeTableSlot(ion, al);
  double energy = 50.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EnergyAfterThickness(ion, energy, al, 100.0));
    energy = energy < 450.0 ? energy + 0.37 : 50.0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(EnergyAfterThicknessOnABuiltSlot);

}  // namespace
