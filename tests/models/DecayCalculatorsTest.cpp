/*
 * Checks the estimates behind the decay calculators: whether a fragment is bound, held by a
 * barrier or free, the half-life that follows from a width, and the energy of symmetric fission
 * and cluster emission. A cluster estimate takes its Q from the mass excesses plus the excitation
 * energy, then its half-life from a barrier penetration that depends on the radius parameter.
 */
#include "models/DecayCalculators.h"

#include <gtest/gtest.h>

#include <cmath>

#include "settings/MechanismOptions.h"
#include "tests/models/HalfLifeTestSupport.h"

namespace {

using DecayCalculators = HalfLifeData;

TEST(EmissionState, FromDecayEnergyAndBarrier) {
  struct Case {
    double Q, QOverBarrier;
    int state;
  };
  // The second number is Q less the barrier: 3 and -17 mean a barrier of 20. Q = 0 already counts
  // as decaying through the barrier, and the missing value -777 falls among the bound ones because
  // it is negative.
  for (const Case& c : {Case{-1.0, -20.0, kEmissionBound}, Case{3.0, -17.0, kEmissionThroughBarrier},
                        Case{0.0, -5.0, kEmissionThroughBarrier}, Case{25.0, 2.0, kEmissionUnbound},
                        Case{-777.0, -777.0, kEmissionBound}})
    EXPECT_EQ(EmissionStateOf(c.Q, c.QOverBarrier), c.state) << c.Q << " " << c.QOverBarrier;
}

// A negative result means unknown, so callers must test the sign before taking a logarithm.
TEST(WidthHalfLife, UnknownForNonPositiveWidth) {
  EXPECT_NEAR(HalfLifeOfWidth(1e-20), 4.575e-2, 1e-12);
  EXPECT_LT(HalfLifeOfWidth(0.0), 0);
  EXPECT_LT(HalfLifeOfWidth(kUnknownWidth), 0);
}

// Symmetric splits with AME2020 mass excesses: 16O -> 2 8Be -14.620 MeV, 24Mg -> 2 12C
// -13.933 MeV, 32S -> 2 16O -16.542 MeV (within 5 keV).
TEST_F(DecayCalculators, SymmetricFissionEnergyFromEvaluatedMasses) {
  struct Case {
    int Z, N;
    double Q;
  };
  // 12C has a mass excess of zero by definition, so the Q of 24Mg is simply its own mass excess.
  for (const Case& c : {Case{8, 8, -14.620}, Case{12, 12, -13.933}, Case{16, 16, -16.542}})
    EXPECT_NEAR(SymmetricFissionQ(Celement(c.Z, c.N)), c.Q, 0.005) << c.Z;
}

// 222Ra -> 14C + 208Pb: Q = 33.05 MeV (AME2020), measured log10 T1/2 = 11.0 (s).
// The L = 0 barrier-penetration estimate with r0 = 1.02 fm
// and the proton_f code comes within 1.2 orders of magnitude; a larger radius thins the
// barrier and shortens the half-life.
TEST_F(DecayCalculators, CarbonFourteenFromRadium222) {
  const Celement Ra222(88, 134), C14(6, 8);
  const ClusterEmissionEstimate e = EstimateClusterEmission(Ra222, C14, 0.0, 1.02);
  ASSERT_TRUE(e.residueValid);
  EXPECT_TRUE(e.residue.IsNuclide(208, 82));
  EXPECT_NEAR(e.Q, 33.05, 0.01);
  EXPECT_NEAR(e.Q, CurrentMassExcess(88, 134) - CurrentMassExcess(6, 8) - CurrentMassExcess(82, 126), 1e-9);
  EXPECT_EQ(e.state, kEmissionThroughBarrier);
  ASSERT_TRUE(e.halfLifeKnown);
  EXPECT_NEAR(e.log10HalfLife, 11.0, 1.2);
  // The margin of 1 is in log10: the larger radius must shorten the half-life at least tenfold.
  EXPECT_LT(EstimateClusterEmission(Ra222, C14, 0.0, 1.2).log10HalfLife, e.log10HalfLife - 1);
}

TEST_F(DecayCalculators, ExcitationRaisesQAndShortensTheHalfLife) {
  const Celement Ra222(88, 134), C12(6, 6);
  const ClusterEmissionEstimate ground = EstimateClusterEmission(Ra222, C12, 0.0, 1.02);
  const ClusterEmissionEstimate excited = EstimateClusterEmission(Ra222, C12, 2.0, 1.02);
  ASSERT_TRUE(ground.halfLifeKnown && excited.halfLifeKnown);
  EXPECT_NEAR(excited.Q - ground.Q, 2.0, 1e-9);
  // Excitation lifts the energy but not the barrier, so the shorter half-life comes from Q alone.
  EXPECT_DOUBLE_EQ(excited.barrier, ground.barrier);
  EXPECT_LT(excited.log10HalfLife, ground.log10HalfLife);
}

TEST_F(DecayCalculators, ImpossibleSplitHasNoResidueAndNoHalfLife) {
  // 8Be less 12C would leave Z = -2 and N = -2. The state still reads unbound, so residueValid has
  // to be looked at first.
  const ClusterEmissionEstimate e = EstimateClusterEmission(Celement(4, 4), Celement(6, 6), 0.0, 1.02);
  EXPECT_FALSE(e.residueValid);
  EXPECT_EQ(e.state, kEmissionUnbound);
  EXPECT_FALSE(e.halfLifeKnown);
}

TEST_F(DecayCalculators, RadiusOfZeroLeavesTheHalfLifeUnknown) {
  // Code 0 selects tunnel_f, which marks its widths unknown for a radius of 0. The state needs no
  // width and stays valid.
  MechanismOptions.decayModels.clusterCode = 0;
  const ClusterEmissionEstimate e = EstimateClusterEmission(Celement(88, 134), Celement(6, 8), 0.0, 0.0);
  EXPECT_EQ(e.state, kEmissionThroughBarrier);
  EXPECT_FALSE(e.halfLifeKnown);
}

}  // namespace
