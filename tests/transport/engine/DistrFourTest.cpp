// The component set of correlated distributions: choice of the common abscissa, the regular
// grid, energy-momentum conversions and resampled copies.

#include <gtest/gtest.h>

#include <cmath>

#include "physics/Kinematics.h"
#include "tests/transport/engine/FreshTransportState.h"
#include "transport/distrFour.h"

namespace {

class DistrFourTest : public TransportLine {
 protected:
  // Momentum (the abscissa) 1000 + 10 j MeV/c, energy 50 + j MeV/u, positions, angles and
  // widths of their own, intensity a bump.
  static void Fill(distrFour& set) {
    const int n = set.GetLastIndex();
    distribution2& momentum = set.Component(kFourMomentum);
    for (int j = 0; j <= n; ++j) momentum.SetX(j, 1000.0 + 10.0 * j);
    momentum.UpdateRangeFromX();
    set.ShareAbscissa();
    for (int j = 0; j <= n; ++j) {
      set.Component(kFourIntensity).SetBinValue(j, 1.0 + j * (n - j));
      set.Component(kFourEnergy).SetBinValue(j, 50.0 + j);
      for (int k = kFourX; k < kFourComponentCount; ++k) {
        set.Component(k).SetBinValue(j, 0.1 * k + 0.01 * j);
      }
    }
  }

  static void ExpectSame(const distrFour& a, const distrFour& b) {
    ASSERT_EQ(a.GetComponentIndex(), b.GetComponentIndex());
    ASSERT_EQ(a.IsReady(), b.IsReady());
    for (int k = 0; k < kFourComponentCount; ++k) {
      for (int j = 0; j <= a.GetLastIndex(); ++j) {
        EXPECT_EQ(a.Component(k).GetX(j), b.Component(k).GetX(j)) << "component " << k;
        EXPECT_EQ(a.Component(k).GetValue(j), b.Component(k).GetValue(j)) << "component " << k;
      }
    }
  }
};

TEST_F(DistrFourTest, NewSetHasFifteenNamedComponentsOnTheGlobalPointCount) {
  GetDistributionDefaults().pointCount = 20;
  SecTarget.pointCount = 8;
  const distrFour transport;
  const distrFour secondary(kFourComponentCount, kFourKindSecondaryTarget);
  EXPECT_EQ(transport.GetLastIndex(), 20);
  EXPECT_EQ(secondary.GetLastIndex(), 8);
  EXPECT_EQ(transport.GetComponentIndex(), kFourMomentum);
  EXPECT_STREQ(transport.Component(kFourIntensity).GetUnit(), "e4I");
  EXPECT_STREQ(transport.Component(kFourYHigh).GetUnit(), "e4dYu");
  EXPECT_EQ(transport.GetOwnerBlock(), nullptr);
}

TEST_F(DistrFourTest, ComponentsThatCannotBeTheAbscissaChangeNothingEvenWithRegrid) {
  distrFour set;
  Fill(set);
  for (const int k : {0, 7, 14, -1}) {
    const distrFour before(set);
    set.SelectComponent(k, true);
    ExpectSame(set, before);
  }
}

TEST_F(DistrFourTest, SelectingEnergyMakesItTheIdentityAndMomentumAFunctionOfIt) {
  distrFour set;
  Fill(set);
  set.SelectComponent(kFourEnergy, false);
  EXPECT_EQ(set.GetComponentIndex(), kFourEnergy);
  EXPECT_FALSE(set.IsReady());
  for (int j = 0; j <= set.GetLastIndex(); ++j) {
    const double E = 50.0 + j;
    EXPECT_DOUBLE_EQ(set.Component(kFourEnergy).GetX(j), E);
    EXPECT_DOUBLE_EQ(set.Component(kFourEnergy).GetValue(j), E);
    EXPECT_DOUBLE_EQ(set.Component(kFourMomentum).GetX(j), E);
    EXPECT_DOUBLE_EQ(set.Component(kFourMomentum).GetValue(j), 1000.0 + 10.0 * j);
    EXPECT_DOUBLE_EQ(set.Component(kFourX).GetX(j), E);
  }
  EXPECT_STREQ(set.Component(kFourMomentum).GetUnit(), "e4P");
  EXPECT_STREQ(set.Component(kFourEnergy).GetUnit(), "e4E");
}

TEST_F(DistrFourTest, SelectingTheCurrentComponentOnlyRegrids) {
  distrFour set;
  Fill(set);
  const distrFour before(set);
  set.SelectComponent(kFourMomentum, false);
  ExpectSame(set, before);
  set.SelectComponent(kFourMomentum, true);
  EXPECT_TRUE(set.IsReady());
}

TEST_F(DistrFourTest, RegularGridCoversWhereTheIntensityIsNotZero) {
  distrFour set;
  Fill(set);
  const int n = set.GetLastIndex();
  // Intensity only on points 10 .. 40: momenta 1100 .. 1400.
  for (int j = 0; j <= n; ++j) {
    if (j < 10 || j > 40) set.Component(kFourIntensity).SetBinValue(j, 0.0);
  }
  set.RegularGrid();
  ASSERT_TRUE(set.IsReady());
  const distribution2& momentum = set.Component(kFourMomentum);
  EXPECT_DOUBLE_EQ(momentum.GetX(0), 1100.0);
  EXPECT_DOUBLE_EQ(momentum.GetX(n), 1400.0);
  EXPECT_DOUBLE_EQ(momentum.GetValue(n / 2), momentum.GetX(n / 2));
  // The energy follows the momentum linearly (50 + (p - 1000) / 10).
  EXPECT_NEAR(set.Component(kFourEnergy).GetValue(n / 2), 50.0 + (momentum.GetX(n / 2) - 1000.0) / 10.0,
              1e-9);
}

// A point's intensity is its weight on the grid of the last regrid (here the momentum's). A map
// that draws the points together, as a wedge's slope does with their positions behind it,
// leaves each its ions: regridded over the mapped quantity, the intensity per unit of it gives
// the points' own mean. Map: x = 200 ln(1 + (p - 1000) / 100) [mm], whose spacing shrinks by a
// factor 7 across the momenta; weights 1 + j (n - j). (Regridded as weights, the points that lie
// far apart counted as many ions per millimetre as those close together: the mean came out
// 34 mm low.) A map that keeps the spacing even keeps the intensities as they are.
TEST_F(DistrFourTest, RegularGridKeepsTheIonsOfPointsAMapDrewTogether) {
  distrFour set;
  Fill(set);
  const int n = set.GetLastIndex();
  double weights = 0;
  double moment = 0;
  for (int j = 0; j <= n; ++j) {
    const double x = 200 * std::log(1 + (set.Component(kFourMomentum).GetX(j) - 1000) / 100);
    set.Component(kFourX).SetBinValue(j, x);
    weights += set.Component(kFourIntensity).GetValue(j);
    moment += set.Component(kFourIntensity).GetValue(j) * x;
  }
  set.SelectComponent(kFourX, true);
  const distribution2& intensity = set.Component(kFourIntensity);
  double area = 0;
  double first = 0;
  for (int j = 0; j < n; ++j) {
    const double dx = intensity.GetX(j + 1) - intensity.GetX(j);
    area += dx * (intensity.GetValue(j) + intensity.GetValue(j + 1)) / 2;
    first += dx * (intensity.GetValue(j) * intensity.GetX(j) +
                   intensity.GetValue(j + 1) * intensity.GetX(j + 1)) / 2;
  }
  // 0.1 mm: the interpolation and the trapezoids over intervals of 6 mm.
  EXPECT_NEAR(first / area, moment / weights, 0.1);

  distrFour even;
  Fill(even);
  const distrFour before(even);
  even.SelectComponent(kFourEnergy, true);
  for (int j = 0; j <= n; ++j) {
    EXPECT_DOUBLE_EQ(even.Component(kFourIntensity).GetValue(j),
                     before.Component(kFourIntensity).GetValue(j));
  }
}

TEST_F(DistrFourTest, RegularGridWithoutIntensityStaysNotReady) {
  distrFour set;
  set.RegularGrid();
  EXPECT_FALSE(set.IsReady());
}

TEST_F(DistrFourTest, EnergyToMomentumClampsANegativeEnergyToZero) {
  distrFour set;
  set.SetNuclide(Celement(6, 6));
  const int n = set.GetLastIndex();
  for (int j = 0; j <= n; ++j) {
    set.Component(kFourEnergy).SetBinValue(j, j == 3 ? -5.0 : 100.0 + j);
    set.Component(kFourEnergyLow).SetBinValue(j, 1.0);
    set.Component(kFourEnergyHigh).SetBinValue(j, 2.0);
  }
  set.EnergyToMomentum(true);
  EXPECT_EQ(set.Component(kFourMomentum).GetValue(3), 0.0);
  EXPECT_EQ(set.Component(kFourEnergy).GetValue(3), 0.0);
  EXPECT_GE(set.Component(kFourMomentumLow).GetValue(3), 0.0);
  EXPECT_GE(set.Component(kFourMomentumHigh).GetValue(3), 0.0);

  const Celement carbon(6, 6);
  const double p = MomentumFromEnergy(carbon, 110.0, 0.0);
  EXPECT_DOUBLE_EQ(set.Component(kFourMomentum).GetValue(10), p);
  EXPECT_DOUBLE_EQ(set.Component(kFourMomentumLow).GetValue(10),
                   p - MomentumFromEnergy(carbon, 109.0, 0.0));
  EXPECT_DOUBLE_EQ(set.Component(kFourMomentumHigh).GetValue(10),
                   MomentumFromEnergy(carbon, 112.0, 0.0) - p);

  // And back: the energies come out again.
  set.MomentumToEnergy(false);
  EXPECT_NEAR(set.Component(kFourEnergy).GetValue(10), 110.0, 1e-9);
  EXPECT_NEAR(set.Component(kFourEnergyLow).GetValue(10), 1.0, 1e-9);
}

TEST_F(DistrFourTest, ResampledCopyOfFourTimesThePointsTakesEveryFourthPoint) {
  GetDistributionDefaults().pointCount = 32;
  distrFour fine;
  Fill(fine);
  fine.SetNuclide(Celement(50, 82));
  GetDistributionDefaults().pointCount = 8;
  distrFour coarse;
  coarse.SetComponentIndex(kFourEnergy);
  ASSERT_EQ(coarse.AssignResampled(fine), 1.0);
  EXPECT_EQ(coarse.GetLastIndex(), 8);
  EXPECT_EQ(coarse.GetComponentIndex(), kFourMomentum);
  EXPECT_EQ(coarse.GetNuclide().GetZ(), 50);
  for (int k = 0; k < kFourComponentCount; ++k) {
    for (int j = 0; j <= 8; ++j) {
      EXPECT_EQ(coarse.Component(k).GetX(j), fine.Component(k).GetX(4 * j));
      EXPECT_EQ(coarse.Component(k).GetValue(j), fine.Component(k).GetValue(4 * j));
    }
  }
}

TEST_F(DistrFourTest, ResampledCopyOfSetsOfOtherComponentCountsIsRefused) {
  distrFour set;
  Fill(set);
  const distrFour before(set);
  const distrFour other(7, kFourKindTransport);
  EXPECT_EQ(set.AssignResampled(other), -777.0);
  ExpectSame(set, before);
}

TEST_F(DistrFourTest, CopyHasNoOwnerBlockAndAssignKeepsIt) {
  distrFour set;
  Fill(set);
  set.SetOwnerBlock(LineTarget());
  const distrFour copy(set);
  EXPECT_EQ(copy.GetOwnerBlock(), nullptr);
  GetDistributionDefaults().pointCount = 10;
  distrFour other;
  other.SetOwnerBlock(LineStripper());
  other.Assign(set);
  EXPECT_EQ(other.GetOwnerBlock(), LineStripper());
  EXPECT_EQ(other.GetLastIndex(), set.GetLastIndex());
  ExpectSame(other, set);
}

}  // namespace
