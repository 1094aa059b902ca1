// A custom-shape degrader of 1024 points computed with the program's transport: every point
// searches the thickness of an achromatic image with three transports of the setting fragment.
// Line: target (9Be, 100 mg/cm2), stripper of thickness 0, dipole (20 mm/% at the wedge), wedge
// (aluminium, 1 mm), dipole ((x|x) = -1, 15 mm/%), drift; 46Ar from 48Ca at 140 MeV/u.

#include <benchmark/benchmark.h>

#include "distributions/DistributionDefaults.h"
#include "physics/Globals.h"
#include "physics/matter/RangeTables.h"
#include "separator/BlockCible.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockLine.h"
#include "separator/BlockWedge.h"
#include "separator/CalcBlock.h"
#include "separator/CurvedProfile.h"
#include "separator/LineBeam.h"
#include "separator/LineOptics.h"
#include "separator/Sections.h"
#include "separator/WedgeEditCompanion.h"
#include "settings/MechanismOptions.h"
#include "transport/InstalledServices.h"
#include "transport/SettingFragmentTuning.h"
#include "transport/wedge/CustomShapeComputation.h"
#include "transport/wedge/SettingFragmentProbe.h"

namespace {

constexpr int kPoints = 1024;

void SetOptics(OPTICAL_MATRIX& m, double magnification, double dispersion) {
  for (int i = 0; i < OPTICAL_MATRIX::kSize; ++i)
    for (int j = 0; j < OPTICAL_MATRIX::kSize; ++j) m[i][j] = i == j ? 1.0 : 0.0;
  m[0][0] = magnification;
  m[1][1] = 1.0 / magnification;
  m[0][5] = dispersion;
}

// The line tuned on the setting fragment; returns the wedge, the last drift in image.
BLOCK_Wedge* BuildLine(BLOCK*& image) {
  ResetPhysicsGlobals();
  CreateRangeTableStore();
  CreateLineHead();
  InstallTransportServices();
  GlobalProjectile.SetNuclide(20, 28, 20);
  GlobalProjectile.SetEnergy(140.0);
  MechanismOptions.reaction = 0;
  MechanismOptions.chargeStateOption = 0;
  BlockLine.target->SetThicknessInUnit(100.0, kMgCm2);
  BlockLine.stripper->SetThicknessInUnit(0.0, kMgCm2);
  auto* first = new BLOCK_D(kBlockDipole, nullptr, LineStripper());
  auto* wedge = new BLOCK_Wedge("Wedge", 13, first);
  wedge->SetThicknessInUnit(1000.0, kMicron);
  auto* second = new BLOCK_D(kBlockDipole, nullptr, wedge);
  image = new BLOCK_Drift(nullptr, second);
  NumberSections();
  for (int& e : MechanismOptions.sectionElectrons) e = 0;
  BlockLine.columnMap->Refresh();
  LineInitialBeam[0][0] = 0.01;  // a small spot [mm]
  LineInitialBeam[2][0] = 0.01;
  SettingFragment.AssignFullyStripped(Celement(18, 28));
  CalcSettingFragmentTransport();
  SetOptics(first->OwnMatrix(), 1.0, 20.0);
  SetOptics(second->OwnMatrix(), -1.0, 15.0);
  RecomputeLineOptics();
  return wedge;
}

void CustomShapeOf1024Points(benchmark::State& state) {
  BLOCK* image = nullptr;
  BLOCK_Wedge* wedge = BuildLine(image);
  NP = kPoints;
  GetDistributionDefaults().pointCount = kPoints;
  BLOCK_Wedge_Dlg record(wedge);
  record.ComputeAngleLimits();
  record.settingBlock = image;
  const auto probe = MakeLineTransportProbe();
  double angle = 0.0;
  for (auto _ : state) {
    CustomShapeComputation computation(record, *probe, nullptr);
    CustomShape shape;
    computation.ComputeShape(shape, kShapeAchromatic, 10.0, 20.0, 1000.0);
    angle = computation.AngleAtCentre();
    benchmark::DoNotOptimize(angle);
  }
  state.counters["angle_mrad"] = angle;
  ResetDistributionDefaults();
  ResetBlockLine();
}

}  // namespace

BENCHMARK(CustomShapeOf1024Points)->Unit(benchmark::kSecond)->Iterations(1);
