// The fusion-evaporation cascade of the heaviest compound nuclei: 256No (48Ca + 208Pb) at
// 22 MeV of excitation and L = 0, as the manual describes the model there. With the default
// barrier of 2.52 MeV (the rotating liquid drop's 1.34 MeV and the mass formula's shell term of
// 1.18 MeV, where 254No's barrier is measured at 6.6 +- 0.9 MeV at spin 0: G. Henning et al.,
// Phys. Rev. Lett. 113 (2014) 262505) a residue survives only below a barrier of about 2 MeV:
// few compound nuclei survive, and those that leave by an alpha particle, which carries the most
// energy away, lead. Raised to the measured barrier, the barrier lets about 1e-2 survive, the
// alpha channel still ahead (its tunnelling Coulomb barrier is 17.25 MeV); with the plain
// Coulomb barriers as well, the 2n residue 254No leads, as the measurements have it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "models/AbraAbla.h"
#include "models/ManagementAbrationAblation.h"
#include "physics/reactions/FissionBarrier.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"
#include "tests/models/abrasionrun/AbrasionRunSupport.h"
#include "tests/support/ParamCases.h"

namespace {

struct HeavyCompoundCase {
  const char* name;
  double barrierFactor;         // "Factor" of the fission barrier
  bool plainCoulombBarriers;    // manual mode with "Tunnelling" off
  double barrier;               // of 256No at L = 0 [MeV]
  int survivalDecade;           // floor(log10(residues / compound nuclei))
  const char* largestResidue;
};
PRINT_CASE_AS_NAME(HeavyCompoundCase)

const HeavyCompoundCase kHeavyCompoundCases[] = {
    {"DefaultBarrier", 1.0, false, 2.52, -11, "251Fm"},
    {"MeasuredBarrier", 3.59, false, 6.00, -2, "251Fm"},
    {"MeasuredBarrierAndPlainCoulombBarriers", 3.59, true, 6.00, -3, "254No"},
};

class HeavyCompoundNucleus : public AbrasionRunTest, public testing::WithParamInterface<HeavyCompoundCase> {};

TEST_P(HeavyCompoundNucleus, SurvivesAtL0AsTheManualSays) {
  const HeavyCompoundCase& c = GetParam();
  EvaporationSettings.pointCount = 32;  // the default
  MechanismOptions.fissionBarrierFactor = c.barrierFactor;
  if (c.plainCoulombBarriers) {
    EvaporationSettings.modeManual = 1;
    EvaporationSettings.tunnelling = 0;
  }
  EXPECT_NEAR(FissionBarrier(256, 102, 0, -1, -1, false), c.barrier, 0.005);
  // 1 mb of 256No at 22 +- 0.5 MeV (full width at half maximum), followed down to Z = 98.
  ManagementAbrationAblation run(Celement(102, 154), {.runMode = kRunFusion,
                                                      .lowestZ = 98,
                                                      .excitationLow = 21.5,
                                                      .excitationHigh = 22.5,
                                                      .initialCrossSection = 1.0,
                                                      .shapeCode = 0});
  const double survival = run.ResidualSum() / run.InitialSum();
  ASSERT_GT(survival, 0.0);
  EXPECT_EQ(static_cast<int>(std::floor(std::log10(survival))), c.survivalDecade) << survival;
  run.ResidueStatistics();
  ASSERT_NE(run.Cursor(), nullptr);
  EXPECT_EQ(run.Cursor()->GetName(0), c.largestResidue);
}

INSTANTIATE_TEST_SUITE_P(No256At22MeV, HeavyCompoundNucleus, testing::ValuesIn(kHeavyCompoundCases), CaseName());

// Where the default barrier holds: the actinides, whose liquid drop's barrier carries them.
// 238U's default barrier (FisRot's 6.06 MeV; the shell term does not reach it) lies within 5 %
// of the evaluated inner barrier of 6.30 MeV (RIPL-3, R. Capote et al., Nucl. Data Sheets 110
// (2009) 3107); the heaviest nuclei's lie far below their measured barriers (254No above).
using FissionBarrierOfActinides = AbrasionRunTest;

TEST_F(FissionBarrierOfActinides, Uranium238sIsTheEvaluatedOne) {
  EXPECT_NEAR(FissionBarrier(238, 92, 0, -1, -1, false), 6.30, 0.05 * 6.30);
  EXPECT_NEAR(FissionBarrier(254, 102, 0, -1, -1, false), 2.02, 0.005);
}

}  // namespace
