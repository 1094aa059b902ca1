// One step of the range optimiser's scan on a small line: the degrader set to the next
// thickness, the dipole between degrader and gas cell retuned, the setting fragment transported
// through the line and its stopped fraction in the gas cell read. 48Ca at 140 MeV/u on
// beryllium (100 mg/cm2), carbon stripper (10 mg/cm2), carbon degrader, a dipole, an aluminium
// wedge (100 mg/cm2) and a carbon gas cell (20 mg/cm2); the setting fragment 34S. A scan of
// 9 intervals (10 steps) per iteration: the time per step is the time per item.
#include <benchmark/benchmark.h>

#include "physics/Globals.h"
#include "physics/matter/RangeTables.h"
#include "separator/BlockCible.h"
#include "separator/BlockDipole.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockWedge.h"
#include "separator/CalcBlock.h"
#include "separator/Sections.h"
#include "settings/MechanismOptions.h"
#include "tools/calculators/RangeOptimizer.h"
#include "tools/calculators/RangeScans.h"
#include "transport/InstalledServices.h"
#include "transport/RunState.h"

namespace {

struct RangeTestLine {
  BLOCK_M* degrader = nullptr;
  BLOCK* dipole = nullptr;
  BLOCK_M* cell = nullptr;
};

RangeTestLine BuildLine() {
  ResetBlockLine();
  ResetPhysicsGlobals();
  CreateRangeTableStore();
  CreateLineHead();
  InstallTransportServices();
  GlobalProjectile.SetNuclide(20, 28, 20);
  GlobalProjectile.SetEnergy(140.0);
  BlockLine.target->SetThicknessInUnit(100.0, kMgCm2);
  BlockLine.stripper->SetThicknessInUnit(10.0, kMgCm2);
  RangeTestLine line;
  line.degrader = new BLOCK_M(kBlockMaterial, nullptr, 6, LineStripper());
  auto* dipole = new BLOCK_D(kBlockDipole, nullptr, line.degrader);
  dipole->SetBrho(3.0);
  line.dipole = dipole;
  auto* wedge = new BLOCK_Wedge("Wedge", 13, dipole);
  wedge->SetThicknessInUnit(100.0, kMgCm2);
  line.cell = new BLOCK_M(kBlockMaterial, "Gas cell", 6, wedge);
  line.cell->SetThicknessInUnit(20.0, kMgCm2);
  NumberSections();
  for (int& e : MechanismOptions.sectionElectrons) e = 0;
  BlockLine.columnMap->Refresh();
  Ccalc record(16, 18);
  record.SetResultsToOne();
  record.SetReactionMechanism(MechanismOptions.reaction);
  record.SetResult(kColumnCrossSectionTarget, 1.0);
  record.SetResult(kColumnCrossSectionStripper, 0.0);
  ScratchCalc = record;
  SettingFragment.SetFullyStripped(16, 18, 16);
  return line;
}

void BM_RangeScanStep(benchmark::State& state) {
  const RangeTestLine line = BuildLine();
  const double stopping = ComputeRangeDegraderFigures(line.degrader, line.cell).stoppingThickness;
  RangeScanSetup setup;
  setup.degrader = line.degrader;
  setup.stopper = line.cell;
  setup.xmin = 0.8 * stopping;
  setup.xmax = stopping;
  setup.steps = 9;
  setup.retuned = OpticsBetween(line.degrader, line.cell);
  for (auto _ : state) benchmark::DoNotOptimize(RangeScan1D(setup, {}).yMax);
  state.SetItemsProcessed(state.iterations() * (setup.steps + 1));
}
BENCHMARK(BM_RangeScanStep)->Unit(benchmark::kMillisecond);

}  // namespace
