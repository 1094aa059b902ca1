// Fragment yields of a fissioning nucleus: the nucleus parameters, the neutron-number and
// charge yields, the odd-even factors, the energy test of the fragment pairs and the tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "models/FissionCS.h"
#include "models/FissionCSmatrix.h"
#include "settings/MechanismOptions.h"
#include "tests/models/fission/FissionTestSupport.h"

namespace {

class FissionYieldsTest : public FissionTest {
 protected:
  // A calculator of (Z, N) with the cross section [mb] at the excitation [MeV] above its barrier.
  static std::unique_ptr<FissionCS> Fissioning(int Z, int N, double crossSection,
                                               double aboveBarrier) {
    const Celement nucleus(Z, N);
    auto calculator = std::make_unique<FissionCS>(&nucleus, 3);
    calculator->SetPostScissionEvaporation(false);
    calculator->SetCrossSection(crossSection, false);
    calculator->SetExcitationEnergy(BarrierOf(nucleus) + aboveBarrier, true);
    return calculator;
  }
};

TEST_F(FissionYieldsTest, ParametersOfUranium238) {
  // Reference values of the yield model for 238U (x = Z^2/A, the asymmetry stiffness and its
  // form per neutron, a = A/8, the shell damping and the pairing gap 12/sqrt(A)).
  const Celement uranium(92, 146);
  const FissionCS u(&uranium, 3);
  EXPECT_NEAR(u.GetFissility(), 35.563, 5e-4);
  EXPECT_NEAR(u.GetAsymmetryStiffness(), 22.668, 5e-3);
  EXPECT_NEAR(u.GetStiffnessN(), 0.0085073, 5e-7);
  EXPECT_DOUBLE_EQ(u.GetLevelDensityParameter(), 29.75);
  EXPECT_NEAR(u.GetShellDamping(), 0.050436, 5e-6);
  EXPECT_NEAR(u.GetPairingGap(), 0.7778, 5e-5);
  EXPECT_DOUBLE_EQ(u.GetBarrierPlusTwoGaps(), u.GetFissionBarrier() + 2 * u.GetPairingGap());
}

TEST_F(FissionYieldsTest, NeutronYieldsAreSymmetricAndSumToTwiceTheCrossSection) {
  auto u = Fissioning(92, 146, 1000, 12);
  ASSERT_GT(u->ComputeNeutronDistribution(), 0);
  const auto& Y = u->GetNeutronNumberYields();
  double sum = 0;
  for (int n = 2; n <= 144; ++n) {
    EXPECT_NEAR(Y[n], Y[146 - n], 1e-9 * Y[n]) << n;
    sum += Y[n];
  }
  EXPECT_NEAR(sum, 2000, 1e-9 * 2000);
  // Asymmetric fission dominates at this energy: the shell channel near N = 83..90 lies above
  // the symmetric split.
  EXPECT_GT(Y[88], Y[73]);
  // The charge rows spread each Y_N without loss.
  ASSERT_GT(u->Compute(2, 200), 0);
  double charges = 0;
  for (double s : u->GetChargeSums()) charges += s;
  EXPECT_NEAR(charges, 2000, 1e-6 * 2000);
}

TEST_F(FissionYieldsTest, SymmetricFissionGrowsWithExcitation) {
  // The peak-to-valley ratio of the mass yields of actinide fission falls steeply with the
  // excitation energy as the shell effects fade (a known trend of low-energy fission of the
  // actinides). Primary masses of 238U: peak in the heavy group, valley at A = 119.
  double previousRatio = 1e300;
  for (double E : {8.0, 14.0, 30.0}) {
    const Celement uranium(92, 146);
    FissionCS u(&uranium, 3);
    u.SetPostScissionEvaporation(false);
    u.SetCrossSection(1000, false);
    u.SetExcitationEnergy(E, true);
    ASSERT_GT(u.Compute(2, 200), 0);
    const auto& masses = u.GetMassSums();
    const double peak = *std::max_element(masses.begin() + 125, masses.begin() + 155);
    const double ratio = peak / masses[119];
    EXPECT_LT(ratio, previousRatio) << E;
    previousRatio = ratio;
  }
  EXPECT_LT(previousRatio, 2) << "nearly symmetric at 30 MeV";
}

TEST_F(FissionYieldsTest, ShellChannelWidthsHaveTheirLowerBoundsForHeavyNuclei) {
  // 250Cf: x = 36.1. Channel 0 at least sqrt(21), channel 1 at least sqrt(14 (x - 33)).
  for (const auto& [Z, N] : {std::pair{92, 146}, std::pair{98, 152}}) {
    auto f = Fissioning(Z, N, 1000, 3);
    const double x = f->GetFissility();
    ASSERT_GE(x, 35);
    for (int n = N / 2; n <= N - 2; n += 3) {
      const NeutronYieldTerms terms = f->NeutronNumberYieldTerms(n);
      if (terms.shellWidth2[0] > 0) {
        EXPECT_GE(terms.shellWidth2[0], 21) << Z << " " << n;
      }
      if (terms.shellWidth2[1] > 0) {
        EXPECT_GE(terms.shellWidth2[1], 14 * (x - 33)) << Z << " " << n;
      }
    }
  }
}

TEST_F(FissionYieldsTest, OddEvenFactorsFavourEvenEvenFragments) {
  // 2 MeV above the barrier the pairing gap of 238U is still about 0.5 MeV.
  auto on = Fissioning(92, 146, 1000, 2);
  auto off = Fissioning(92, 146, 1000, 2);
  off->SetOddEvenCorrections(false);
  ASSERT_TRUE(on->HasOddEvenFactors());
  const double F = on->GetOddEvenRatio();
  const double r = 1.03 / 0.97;
  EXPECT_GT(F, 1);
  EXPECT_DOUBLE_EQ(on->GetOddEvenFactor(kEvenZEvenN), F * r);
  EXPECT_DOUBLE_EQ(on->GetOddEvenFactor(kOddZOddN), 1 / (F * r));
  for (int n : {86, 87}) {
    ASSERT_GT(on->ComputeChargeDistribution(n), 0);
    const auto rowOn = on->GetChargeRow();
    ASSERT_GT(off->ComputeChargeDistribution(n), 0);
    const auto rowOff = off->GetChargeRow();
    // The charge rows differ by the factor of each parity class and a common normalisation.
    const double evenOverOdd = (rowOn[54] / rowOff[54]) / (rowOn[55] / rowOff[55]);
    const double expected = on->GetOddEvenFactor(FragmentParityOf(54, n)) /
                            on->GetOddEvenFactor(FragmentParityOf(55, n));
    EXPECT_NEAR(evenOverOdd, expected, 1e-9 * expected) << n;
    EXPECT_NEAR(evenOverOdd, F * F, 1e-9 * F * F) << n;
    // Without corrections the charges follow one Gaussian: the second difference of the
    // logarithm is the same at even and odd charges.
    const auto curvature = [&rowOff](int z) {
      return std::log(rowOff[z - 1]) - 2 * std::log(rowOff[z]) + std::log(rowOff[z + 1]);
    };
    EXPECT_LT(curvature(54), 0);
    EXPECT_NEAR(curvature(55), curvature(54), 1e-9) << n;
  }
}

TEST_F(FissionYieldsTest, LightNucleusAtLowExcitationHasNoOddEvenFactorsButFiniteYields) {
  // 110Pd 1 MeV above its barrier: Delta = 12/sqrt(110) = 1.14 MeV, so the effective gap is
  // above 1 and F = (1 + Delta)/(1 - Delta) would be negative.
  auto pd = Fissioning(46, 64, 500, 1);
  ASSERT_TRUE(pd->GetOddEvenCorrections());
  EXPECT_GE(pd->GetEffectivePairingGap(), 1);
  EXPECT_FALSE(pd->HasOddEvenFactors());
  for (int parity = 0; parity < 4; ++parity) EXPECT_EQ(pd->GetOddEvenFactor(parity), 1);
  ASSERT_GT(pd->Compute(2, 200), 0);
  double neutronSum = 0;
  for (double y : pd->GetNeutronNumberYields()) neutronSum += y;
  EXPECT_NEAR(neutronSum, 1000, 1e-9 * 1000);
  double chargeSum = 0;
  for (double y : pd->GetChargeSums()) {
    EXPECT_TRUE(std::isfinite(y));
    EXPECT_GE(y, 0);
    chargeSum += y;
  }
  EXPECT_NEAR(chargeSum, 1000, 1e-6 * 1000);
  for (int z = 2; z <= 44; ++z)
    for (int n = 2; n <= 62; ++n) {
      const float y = pd->FissionYield(z, n, true);
      EXPECT_TRUE(std::isfinite(y));
      EXPECT_GE(y, 0);
    }
}

TEST_F(FissionYieldsTest, PairsBeyondTheAvailableMassHaveNoYield) {
  // 110Pd splits into two fragments with a Q value of either sign: the test must clear both
  // cells of every pair heavier than the nucleus plus its excitation above the barrier.
  auto pd = Fissioning(46, 64, 500, 1);
  ASSERT_GT(pd->Compute(2, 200), 0);
  const double available =
      pd->GetBareIonMass() + pd->GetExcitationAboveBarrier() * 0.0010735441500576567;
  int forbiddenWithCharge = 0;
  int allowed = 0;
  for (int z = 2; z <= 44; ++z)
    for (int n = 2; n <= 62; ++n) {
      const double pairMass =
          Celement(z, n, z).GetBareIonMass() + Celement(46 - z, 64 - n, 46 - z).GetBareIonMass();
      if (available < pairMass) {
        EXPECT_EQ(pd->FissionYield(z, n, true), 0) << z << " " << n;
        if (pd->GetChargeSums()[z] > 0) ++forbiddenWithCharge;
      } else if (pd->FissionYield(z, n, true) > 0) {
        ++allowed;
      }
    }
  EXPECT_GT(forbiddenWithCharge, 0);
  EXPECT_GT(allowed, 0);
}

TEST_F(FissionYieldsTest, YieldsOutsideTheFragmentRangeAreZero) {
  auto u = Fissioning(92, 146, 1000, 30);
  EXPECT_GT(u->FissionYield(46, 73, true), 0);
  EXPECT_EQ(u->FissionYield(1, 73, true), 0);
  EXPECT_EQ(u->FissionYield(91, 73, true), 0);
  EXPECT_EQ(u->FissionYield(46, 1, true), 0);
  EXPECT_EQ(u->FissionYield(46, 145, true), 0);
  EXPECT_EQ(u->GetPrimaryTable()->CellIndex(2, 2, true), 0) << "(2, 2) is a valid cell";
  EXPECT_EQ(u->GetPrimaryTable()->CellIndex(90, 144, true),
            88 * u->GetPrimaryTable()->GetColumns() + 142);
  // Without post-scission evaporation the final table is the primary one.
  for (int z = 30; z <= 60; z += 5)
    for (int n = 40; n <= 100; n += 7)
      EXPECT_EQ(u->FissionYield(z, n, false), u->FissionYield(z, n, true));
}

TEST_F(FissionYieldsTest, TheStoredExcitationKeepsTheTablesAnotherResetsThem) {
  auto u = Fissioning(92, 146, 1000, 10);
  u->FissionYield(46, 73, true);
  ASSERT_TRUE(u->YieldsDone());
  u->SetExcitationEnergy(u->GetExcitationEnergy(), true);
  EXPECT_TRUE(u->YieldsDone());
  u->SetCrossSection(1000, false);
  EXPECT_TRUE(u->YieldsDone());
  u->SetExcitationEnergy(u->GetExcitationEnergy() + 1, true);
  EXPECT_FALSE(u->YieldsDone());
  EXPECT_EQ(u->GetLastChargeRow(), -1);
}

TEST_F(FissionYieldsTest, NonPositiveCrossSectionGivesEmptyTables) {
  for (double cs : {0.0, -5.0}) {
    auto u = Fissioning(92, 146, cs, 10);
    EXPECT_EQ(u->Compute(2, 200), 0);
    EXPECT_TRUE(u->YieldsDone());
    EXPECT_EQ(u->FissionYield(46, 73, true), 0);
    EXPECT_EQ(u->GetFragmentCount(), 0);
  }
}

TEST_F(FissionYieldsTest, ChargeRowIsCachedByNeutronNumber) {
  auto u = Fissioning(92, 146, 1000, 10);
  const double sum = u->ComputeChargeDistribution(80);
  ASSERT_GT(sum, 0);
  EXPECT_EQ(u->ComputeChargeDistribution(80), 777);
  EXPECT_EQ(u->GetLastChargeRow(), 80);
  EXPECT_EQ(u->ComputeChargeDistribution(81) > 0, true);
}

TEST_F(FissionYieldsTest, NucleusBeyondTheTableSizesHasNoYields) {
  // Beyond N = 500 the tables have no cells: every yield reads 0 and nothing is written
  // outside the arrays of sums.
  auto heavy = Fissioning(150, 505, 100, 10);
  EXPECT_FALSE(heavy->GetPrimaryTable()->HasCells());
  EXPECT_GE(heavy->Compute(2, 200), 0);
  EXPECT_EQ(heavy->FissionYield(75, 250, true), 0);
  EXPECT_EQ(heavy->GetFragmentCount(), 0);
}

TEST(FissionCSmatrixTest, CellsOnlyWithinTheChartSizes) {
  struct Case {
    const char* name;
    int Z, N;
    bool cells;
  };
  const Case cases[] = {{"Uranium", 92, 146, true},
                        {"LargestTable", 200, 500, true},
                        {"ZTooLarge", 201, 146, false},
                        {"NTooLarge", 92, 501, false},
                        {"TooSmall", 2, 146, false}};
  for (const Case& c : cases) {
    FissionCSmatrix m(c.Z, c.N);
    EXPECT_EQ(m.HasCells(), c.cells) << c.name;
    m.Set(2, 2, 5.0f, true);
    EXPECT_EQ(m.Get(2, 2, true), c.cells ? 5.0f : 0.0f) << c.name;
  }
  FissionCSmatrix m(10, 12);
  EXPECT_EQ(m.CellIndex(1, 5, true), -2);
  EXPECT_EQ(m.CellIndex(9, 5, true), -2);
  m.Set(3, 4, -2.0f, true);
  EXPECT_EQ(m.Get(3, 4, false), 0.0f) << "guarded set refuses negative values";
  m.Set(3, 4, -1.0f, false);
  EXPECT_EQ(m.Get(3, 4, false), -1.0f);
  EXPECT_EQ(m.Get(3, 4, true), 0.0f) << "a negative cell reads 0 through the guard";
  m.Set(4, 4, 2.0f, true);
  m.Add(4, 4, 1.5f);
  m.Add(4, 4, -1.0f);
  EXPECT_EQ(m.Get(4, 4, true), 3.5f);
  m.Clear();
  EXPECT_EQ(m.Get(4, 4, false), 0.0f);
  EXPECT_EQ(m.Get(3, 4, false), -1.0f) << "Clear keeps the -1 marks";
  EXPECT_FALSE(m.Resize(10, 12, false));
  EXPECT_TRUE(m.Resize(11, 12, false));
}

}  // namespace
