// The one rate formula under the sort of the result list: 40000 stored records of a short line
// (target, stripper, degrader, dipole, detector) sorted by their rate up to the dipole.

#include <benchmark/benchmark.h>

#include "physics/Globals.h"
#include "separator/BlockCible.h"
#include "separator/BlockDipole.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/CalcBlock.h"
#include "separator/Sections.h"
#include "settings/MechanismOptions.h"
#include "transport/CalcListOperations.h"
#include "transport/records/CalcList.h"

namespace {

BLOCK* BuildLineAndList() {
  CreateLineHead();
  BlockLine.target->SetThicknessInUnit(100.0, kMgCm2);
  BlockLine.stripper->SetThicknessInUnit(10.0, kMgCm2);
  auto* degrader = new BLOCK_M(kBlockMaterial, nullptr, 6, LineStripper());
  degrader->SetThicknessInUnit(50.0, kMgCm2);
  auto* dipole = new BLOCK_D(kBlockDipole, nullptr, degrader);
  new BLOCK_M(kBlockMaterial, nullptr, 14, dipole);
  NumberSections();
  for (int& e : MechanismOptions.sectionElectrons) e = 0;
  BlockLine.columnMap->Refresh();
  ClearAllCalculations();
  for (int i = 0; i < kCalcListCapacity; ++i) {
    Ccalc record(10 + i % 60, 12 + i % 77);
    record.SetResultsToOne();
    record.SetReactionMechanism(i % 3);
    record.SetResult(kColumnCrossSectionTarget, 1.0 + (i * 7919) % 1000);
    record.SetResult(kColumnCrossSectionStripper, 0.0);
    record.SetResult(dipole->GetFirstColumn(), 0.001 * (i % 997));
    CalcList.Append(record);
  }
  return dipole;
}

void BM_SortByRateUpToBlock40000(benchmark::State& state) {
  BLOCK* dipole = BuildLineAndList();
  for (auto _ : state) SortCalcListByRateUpToBlock(dipole, false);
  state.SetItemsProcessed(state.iterations() * kCalcListCapacity);
}
BENCHMARK(BM_SortByRateUpToBlock40000)->Unit(benchmark::kMillisecond);

}  // namespace
