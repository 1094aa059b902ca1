#pragma once
// What the tests of the analytical transport against the Monte Carlo tracer share beside the runs
// of both engines (EngineRuns.h): the head and the tuning of a short line and the fixture that
// starts both engines fresh, the tracer without detector resolutions and with a fixed seed.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/montecarlo/engines/EngineRuns.h"
#include "montecarlo/MonteCarloRecords.h"
#include "montecarlo/MonteCarloSettings.h"
#include "models/NuclideCodeTables.h"
#include "montecarlo/ParameterKinds.h"
#include "numerics/RandomSource.h"
#include "physics/matter/StragglingSamplers.h"
#include "separator/OpticalMatrix.h"
#include "settings/StragglingSettings.h"
#include "separator/LineOptics.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/InstalledServices.h"
#include "transport/NucleusTransmission.h"
#include "transport/SettingFragmentTuning.h"
#include "transport/records/CalcList.h"

// The head of a short line: projectile fragmentation with EPAX 3.1a, one charge state, the
// beam (Zp, Np) at its energy [MeV/u] on 9Be of the thickness [mg/cm2], a stripper of no
// thickness. The blocks behind are the test's own.
inline void StartShortLine(int Zp, int Np, double energy, double target) {
  InstallTransportServices();
  GlobalProjectile.SetNuclide(Zp, Np, Zp);
  GlobalProjectile.SetEnergy(energy);
  MechanismOptions.reaction = 0;
  MechanismOptions.crossSectionModel = 4;  // EPAX 3.1a
  MechanismOptions.chargeStateOption = 0;
  BlockLine.target->SetThicknessInUnit(target, kMgCm2);
  BlockLine.stripper->SetThicknessInUnit(0, kMgCm2);
}

// The short line as built: its sections numbered (no electrons at the stripper), its columns
// mapped, tuned on the fragment (Z, N).
inline void TuneShortLine(int Z, int N) {
  NumberSections();
  for (int& e : MechanismOptions.sectionElectrons) e = 0;
  BlockLine.columnMap->Refresh();
  SettingFragment.AssignFullyStripped(Celement(Z, N));
  CalcSettingFragmentTransport();
  RecomputeLineOptics();
}

// Both engines from a fresh start on the line fixture Line: the tracer without detector
// resolutions, with a fixed seed.
template <typename Row, typename Line = TransportLine>
class TwoEngines : public Line, public testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    Line::SetUp();
    ResetStragglingSettings();
    CreateStragglingSamplers();
    ResetMonteCarloSettings();
    MonteCarloOptions.detectorResolution = 0;
    MonteCarloOptions.spatialResolution = 0;
    InitMCGates();
    scope_.emplace(random_);
  }
  void TearDown() override {
    scope_.reset();
    MCGates = {};
    ResetMonteCarloSettings();
    Line::TearDown();
  }

  FixedSeedRandomSource random_{4711};
  std::optional<ScopedRandomSource> scope_;
};

// The first-order map of the shipped example's first dipole: point to point in both planes,
// (x|x) -0.783, the dispersion (x|d) below, (a|d) 3.51 mrad/%, (y|y) -4.26.
inline constexpr double kExampleFirstDipoleDispersion = 17.3;  // [mm/%]

inline void SetExampleFirstDipoleMap(OPTICAL_MATRIX& r) {
  r[0][0] = -0.783;
  r[0][5] = kExampleFirstDipoleDispersion;
  r[1][0] = 0.267;
  r[1][1] = -1.284;
  r[1][5] = 3.51;
  r[2][2] = -4.26;
  r[3][2] = -0.858;
  r[3][3] = -0.273;
}
