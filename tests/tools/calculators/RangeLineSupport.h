#pragma once
// The range optimiser's test line: target, stripper, a carbon degrader, a dipole, a wedge and
// a carbon gas cell; the scratch record and the setting fragment are 34S with a target cross
// section of 1 mb.

#include "physics/Globals.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockWedge.h"
#include "tests/tools/calculators/CalculatorTestSupport.h"
#include "tools/calculators/RangeOptimizer.h"
#include "transport/InstalledServices.h"
#include "transport/RangeDistribution.h"
#include "transport/RunState.h"

class RangeLine : public CalculatorLine {
 protected:
  void SetUp() override {
    CalculatorLine::SetUp();
    InstallTransportServices();  // the setting fragment's run gives the reference energies
    ResetRangeOptimizerSettings();
    rangeStragglingMode = 1;
    degrader = Material(10.0);
    dipole = Dipole();
    wedge = new BLOCK_Wedge("Wedge", 13, dipole);
    wedge->SetThicknessInUnit(100.0, kMgCm2);
    wedge->SetSlopeAngle(1.5);
    cell = new BLOCK_M(kBlockMaterial, "Gas cell", 6, wedge);
    cell->SetThicknessInUnit(20.0, kMgCm2);
    Finish();
    ScratchCalc = Nucleus(16, 18, 1.0);
    SettingFragment.SetFullyStripped(16, 18, 16);
  }
  void TearDown() override {
    ResetRangeOptimizerSettings();
    CalculatorLine::TearDown();
  }

  BLOCK_M* degrader = nullptr;
  BLOCK* dipole = nullptr;
  BLOCK_Wedge* wedge = nullptr;
  BLOCK_M* cell = nullptr;
};
