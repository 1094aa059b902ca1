// A momentum plot of 30 records at the dipole of a short line (target, stripper, degrader,
// dipole, detector): one transport per record, the curves scaled to the rates at the block.

#include <benchmark/benchmark.h>

#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "physics/matter/RangeTables.h"
#include "plot/blockplots/BlockPlotBuilder.h"
#include "separator/BlockCible.h"
#include "separator/BlockDipole.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/CalcBlock.h"
#include "separator/Sections.h"
#include "settings/MechanismOptions.h"
#include "transport/CalcListOperations.h"
#include "transport/InstalledServices.h"
#include "transport/TransportDriver.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kRecords = 30;

BLOCK* BuildLineAndRecords() {
  ResetPhysicsGlobals();
  CreateRangeTableStore();
  CreateLineHead();
  InstallTransportServices();
  MechanismOptions.reaction = 0;
  BlockLine.target->SetThicknessInUnit(100.0, kMgCm2);
  BlockLine.stripper->SetThicknessInUnit(10.0, kMgCm2);
  auto* degrader = new BLOCK_M(kBlockMaterial, nullptr, 6, LineStripper());
  degrader->SetThicknessInUnit(50.0, kMgCm2);
  auto* dipole = new BLOCK_D(kBlockDipole, nullptr, degrader);
  dipole->SetBrho(3.0);
  new BLOCK_M(kBlockMaterial, nullptr, 14, dipole);
  NumberSections();
  for (int& e : MechanismOptions.sectionElectrons) e = 0;
  BlockLine.columnMap->Refresh();
  ClearAllCalculations();
  for (int i = 0; i < kRecords; ++i) {
    Ccalc record(12 + i % 8, 14 + i % 9);
    record.SetResultsToOne();
    record.SetReactionMechanism(0);
    record.SetResult(kColumnCrossSectionTarget, 1.0 + i);
    record.SetResult(kColumnCrossSectionStripper, 0.0);
    TransportNucleus(record, nullptr, nullptr, true, false);
    CalcList.Append(record);
  }
  return dipole;
}

void BM_MomentumPlotOf30Records(benchmark::State& state) {
  BLOCK* dipole = BuildLineAndRecords();
  for (auto _ : state) {
    BlockDistributionPlot plot = BuildBlockDistributionPlot({dipole, kPlotMomentum}, kRecords);
    benchmark::DoNotOptimize(plot.panes.data());
  }
}
BENCHMARK(BM_MomentumPlotOf30Records)->Unit(benchmark::kMillisecond);

}  // namespace
