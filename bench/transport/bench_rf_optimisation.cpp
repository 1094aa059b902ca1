// The RF separator's intensity-and-purity optimisation at the dialog's first-use grid: 20 phase
// shifts x 5 slit widths, at every point the rates of the 7 x 7 nuclei around the setting
// fragment recalculated (100 area calculations of 49 nuclei). The scan's services are those of
// the main window without its windows: no pause, no progress.
// Line: target (9Be, 500 mg/cm2), stripper of thickness 0, dipole, RF separator, dipole,
// Faraday cup; 44S from 48Ca at 140 MeV/u, projectile fragmentation with EPAX 3.1a.

#include <benchmark/benchmark.h>

#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "physics/matter/RangeTables.h"
#include "separator/BlockCible.h"
#include "separator/BlockDipole.h"
#include "separator/BlockKicker.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/CalcBlock.h"
#include "separator/LineOptics.h"
#include "separator/RFOptimisation.h"
#include "separator/RFSeparatorTable.h"
#include "separator/Sections.h"
#include "settings/MechanismOptions.h"
#include "settings/OptimisationSettings.h"
#include "transport/CalcListOperations.h"
#include "transport/InstalledServices.h"
#include "transport/NucleusTransmission.h"
#include "transport/SettingFragmentTuning.h"
#include "transport/records/CalcList.h"

namespace {

BLOCK_Kicker* BuildLine() {
  ResetPhysicsGlobals();
  CreateRangeTableStore();
  CreateLineHead();
  InstallTransportServices();
  GlobalProjectile.SetNuclide(20, 28, 20);
  GlobalProjectile.SetEnergy(140.0);
  MechanismOptions.reaction = 0;
  MechanismOptions.crossSectionModel = 4;  // EPAX 3.1a
  MechanismOptions.chargeStateOption = 0;
  BlockLine.target->SetThicknessInUnit(500.0, kMgCm2);
  BlockLine.stripper->SetThicknessInUnit(0.0, kMgCm2);
  auto* first = new BLOCK_D(kBlockDipole, nullptr, LineStripper());
  auto* kicker = new BLOCK_Kicker("RF separator", first);
  kicker->TuningMode = 0;
  auto* second = new BLOCK_D(kBlockDipole, nullptr, kicker);
  new BLOCK_FC(nullptr, second);
  NumberSections();
  for (int& e : MechanismOptions.sectionElectrons) e = 0;
  BlockLine.columnMap->Refresh();
  SettingFragment.AssignFullyStripped(Celement(16, 28));
  CalcSettingFragmentTransport();
  RecomputeLineOptics();
  return kicker;
}

void FirstUseGrid(benchmark::State& state) {
  BLOCK_Kicker* kicker = BuildLine();
  BlockRef block(LineTarget());
  block.Set(kicker);
  ResetOptimisationSettings();
  ResetRFOptimisationLastMode();
  const RFTraceAtBlock trace = TraceToRFBlock(SettingFragment, *kicker);
  SetDefaultRFRanges(TwoWedgeSettings, LargestRFDeflection(*kicker, SettingFragment, trace.E, trace.T), 0);
  TwoWedgeSettings.primaryBeam = 0;
  for (int Z = 13; Z <= 19; ++Z)
    for (int N = 25; N <= 31; ++N) SetIsoTableCode(Creglage(Z, N), 3);

  int areas = 0;
  RFOptimisationServices s;
  s.setupChanged = [] {};
  s.retune = [](BLOCK_Kicker& b) { TuneBlockFromPreviousDispersive(&b); };
  s.pause = [](int) {};
  s.calculateArea = [&areas](int Zhigh, int Nhigh, int Zlow, int Nlow) {
    ++areas;
    ClearAllCalculations();
    for (int Z = Zlow; Z <= Zhigh; ++Z)
      for (int N = Nlow; N <= Nhigh; ++N) {
        CurrentNucleus = Creglage(Z, N);
        CalcNucleusTransmission(nullptr, 0, false);
      }
  };
  s.calculatePrimaryBeam = [] {};
  s.fragmentRate = [] {
    const auto indices = CalcList.IndicesOfNuclide(SettingFragment);
    if (indices.empty()) return -1.0;
    double rate = 0.0;
    for (int i : indices) rate += CalcList.At(i)->GetResult(0);
    return rate;
  };
  s.sumOfRates = [] { return CalcList.RateSum(); };
  s.escapeWaiting = [] { return false; };
  s.clockSeconds = [] { return 0.0; };
  s.fragmentZ = 16;
  s.fragmentN = 28;
  double bestRate = 0.0;
  for (auto _ : state) {
    RFOptimisationResults r = RunRFOptimisation(block, TwoWedgeSettings, s);
    bestRate = r.rateTracker.largest.value;
    benchmark::DoNotOptimize(r.rate.data());
  }
  state.counters["areas"] = areas;
  state.counters["best_rate_pps"] = bestRate;
  ClearAllCalculations();
  ResetBlockLine();
}

}  // namespace

BENCHMARK(FirstUseGrid)->Unit(benchmark::kSecond)->Iterations(1);
