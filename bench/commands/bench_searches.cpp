// The searches of one fragment on the short line: the optimum-target scan of the setting
// fragment (N + 1 = 33 points, each with a retune, and the optimum), and the charge-state
// combination search of a heavy fragment behind a target, a stripper and a wedge; one point of
// the target-wedge grid (the default rectangle of +/- 3 protons and neutrons, each nucleus of it
// calculated, as the previous-area command does, and the primary beam). The counter
// "transports" gives the number of transmission calculations of one run.
//   Optimum target: 48Ca on 9Be at 140 MeV/u, fragment 44S, EPAX 3.1a.
//   Charge states: 238U on 9Be at 345 MeV/u, fragment 208Pb, carbon stripper 10 mg/cm2 and a
//   carbon wedge of 300 mg/cm2 between two dipoles.

#include <benchmark/benchmark.h>

#include "commands/core/ChargeStateCombinationSearch.h"
#include "commands/core/OptimumTargetScan.h"
#include "commands/core/SearchState.h"
#include "commands/core/TargetWedgeGrid.h"
#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "physics/matter/RangeTables.h"
#include "separator/BlockCible.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/CalcBlock.h"
#include "separator/LineOptics.h"
#include "separator/Sections.h"
#include "settings/MechanismOptions.h"
#include "transport/CalcListOperations.h"
#include "transport/InstalledServices.h"
#include "transport/NucleusTransmission.h"
#include "transport/SettingFragmentTuning.h"

namespace {

// Target, stripper, dipole, [wedge,] drift, dipole, Faraday cup.
void BuildLine(int Zp, int Np, double energy, double stripper, double wedge, int Zs, int Ns) {
  ResetPhysicsGlobals();
  CreateRangeTableStore();
  CreateLineHead();
  InstallTransportServices();
  GlobalProjectile.SetNuclide(Zp, Np, Zp);
  GlobalProjectile.SetEnergy(energy);
  MechanismOptions.reaction = 0;
  MechanismOptions.crossSectionModel = 4;  // EPAX 3.1a
  BlockLine.target->SetThicknessInUnit(500.0, kMgCm2);
  BlockLine.stripper->SetThicknessInUnit(stripper, kMgCm2);
  BLOCK* last = new BLOCK_D(kBlockDipole, nullptr, LineStripper());
  if (wedge > 0) {
    auto* layer = new BLOCK_M(kBlockMaterial, nullptr, 6, last);
    layer->SetThicknessInUnit(wedge, kMgCm2);
    last = layer;
  }
  auto* drift = new BLOCK_Drift(nullptr, last);
  auto* second = new BLOCK_D(kBlockDipole, nullptr, drift);
  new BLOCK_FC(nullptr, second);
  NumberSections();
  for (int& e : MechanismOptions.sectionElectrons) e = 0;
  BlockLine.columnMap->Refresh();
  SettingFragment.AssignFullyStripped(Celement(Zs, Ns));
  SetIsoTableCode(SettingFragment, 3);
  CalcSettingFragmentTransport();
  RecomputeLineOptics();
}

void OptimumTargetOfTheSettingFragment(benchmark::State& state) {
  BuildLine(20, 28, 140.0, 0.0, 0.0, 16, 28);
  MechanismOptions.chargeStateOption = 0;
  OptimumTargetServices services = DefaultOptimumTargetServices();
  int transports = 0;
  services.calculate = [&transports] {
    ++transports;
    CalcNucleusTransmission(nullptr, 0, false);
  };
  OptimumTargetScan scan;
  for (auto _ : state) {
    transports = 0;
    CurrentNucleus.Assign(SettingFragment);
    scan = RunOptimumTargetSearch({}, services);
  }
  state.counters["transports"] = transports;
  state.counters["optimum_mgcm2"] = scan.optimumThickness;
  state.counters["rate_pps"] = scan.events;
  ResetBlockLine();
}

void ChargeStatesOfAHeavyFragment(benchmark::State& state) {
  BuildLine(92, 146, 345.0, 10.0, 300.0, 82, 126);
  MechanismOptions.chargeStateOption = 1;
  OptimumTargetMode = kOptimumTargetBatch;  // no gauge
  int transports = 0;
  const CombinationTransport counted = [&transports](Ccalc& record) {
    ++transports;
    return TransportCombination(record);
  };
  double rate = 0.0;
  for (auto _ : state) {
    transports = 0;
    Creglage nucleus(SettingFragment);
    rate = OptimizeChargeStateCombination(nullptr, nucleus, false, counted);
  }
  state.counters["transports"] = transports;
  state.counters["rate_pps"] = rate;
  ResetSearchState();
  ResetBlockLine();
}

void OneTargetWedgeGridPoint(benchmark::State& state) {
  BuildLine(20, 28, 140.0, 0.0, 0.0, 16, 28);
  MechanismOptions.chargeStateOption = 0;
  TargetWedgeRequest request;
  request.x = {500.0, 500.0, 1, 1.0};
  request.y = {0.0, 0.0, 1, 1.0};
  request.rectangle = RectangleAroundFragment(16, 28, 3, 3, 20, 28, 2);
  for (int Z = request.rectangle.zLow; Z <= request.rectangle.zHigh; ++Z)
    for (int N = request.rectangle.nLow; N <= request.rectangle.nHigh; ++N) SetIsoTableCode(Celement(Z, N), 3);
  int transports = 0;
  TargetWedgeServices services = DefaultTargetWedgeServices();
  services.enableChargeStates = services.resetFragment = services.setupChanged = [] {};
  services.pause = [](unsigned) {};
  services.progress = [](int, const std::string&) {};
  services.calculateArea = [&transports](const NuclideRectangle& r) {
    for (int Z = r.zHigh; Z >= r.zLow; --Z) {
      for (int N = r.nHigh; N >= r.nLow; --N) {
        CurrentNucleus.SetFullyStripped(Z, N, Z);
        CalcNucleusTransmission(nullptr, 1, false);
        ++transports;
      }
    }
  };
  services.calculateBeam = [&transports] {
    CurrentNucleus.AssignFullyStripped(Celement(20, 28));
    CalcNucleusTransmission(nullptr, 1, false);
    ++transports;
  };
  TargetWedgeResults results;
  for (auto _ : state) {
    transports = 0;
    CurrentNucleus.Assign(SettingFragment);
    results = RunTargetWedgeGrid(request, services, {1.0, 1.0, 0.1});
  }
  state.counters["transports"] = transports;
  state.counters["rate_pps"] = results.points[0].rate;
  ResetBlockLine();
}

}  // namespace

BENCHMARK(OneTargetWedgeGridPoint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OptimumTargetOfTheSettingFragment)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ChargeStatesOfAHeavyFragment)->Unit(benchmark::kMillisecond)->Iterations(1);
