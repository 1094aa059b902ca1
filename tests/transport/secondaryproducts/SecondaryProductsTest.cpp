// Products that an arrival makes in a production target down the line.

#include <gtest/gtest.h>

#include <cmath>

#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"
#include "tests/transport/engine/FreshTransportState.h"
#include "transport/D2calc.h"
#include "transport/P2calc.h"
#include "transport/SecondaryProducts.h"
#include "transport/Trans2block.h"
#include "transport/distrFour.h"

namespace {

TEST(NuclideWindowTest, BoundsIncludedInEitherCornerOrder) {
  SecTargetOptions window;
  window.daughters = {8, 5, 4, 9};
  const struct {
    int Z, N;
    bool inside;
  } cases[] = {{5, 4, true}, {8, 9, true}, {6, 6, true}, {4, 6, false},
               {9, 6, false}, {6, 3, false}, {6, 10, false}};
  for (const auto& c : cases)
    EXPECT_EQ(IsInNuclideWindow(window, c.Z, c.N), c.inside) << c.Z << " " << c.N;
}

TEST(DaughterRectangleTest, StartUpLimits) {
  const struct {
    int firstZ, secondZ, firstN, secondN;
    DaughterRectangle limited;
  } cases[] = {{1, 20, 0, 28, {1, 20, 0, 28}},
               {0, 1, -3, 0, {1, 1, 0, 0}},
               {-5, 0, 2, -1, {1, 1, 2, 0}},
               {3, 2, 5, 1, {3, 2, 5, 1}}};
  for (const auto& c : cases) {
    const DaughterRectangle r = LimitedDaughterRectangle(c.firstZ, c.secondZ, c.firstN, c.secondN);
    EXPECT_EQ(r.firstZ, c.limited.firstZ);
    EXPECT_EQ(r.secondZ, c.limited.secondZ);
    EXPECT_EQ(r.firstN, c.limited.firstN);
    EXPECT_EQ(r.secondN, c.limited.secondN);
  }
}

TEST(ReactionAngleDensityTest, PublishedShapeAndUnitWidthsForNonPositiveOnes) {
  // Reference values of sqrt(K) exp(-K ((1 - cos)^2 / a + sin^2 / b)), K = m 931.494061 T,
  // evaluated independently in double precision.
  EXPECT_NEAR(ReactionAngleDensity(12, 100, 200, 1, 0.1), 60.40201547302441, 1e-9);
  EXPECT_NEAR(ReactionAngleDensity(40, 0, -3, 0.5, 0.01), 21.18489540333253, 1e-9);
  EXPECT_NEAR(ReactionAngleDensity(40, 5, 5, 0.5, 0.0), std::sqrt(40 * 931.494061 * 0.5), 1e-9);
}

// 18O arriving at 100 MeV/u with 1e6 pps at the line's target (500 mg/cm2 of 9Be), the chart
// filled for Z 1 to 8 from N = Z - 2 to Z + 4.
class SecondaryProductsTest : public TransportLine {
 protected:
  void SetUp() override {
    TransportLine::SetUp();
    for (int Z = 1; Z <= 8; ++Z)
      for (int N = std::max(Z - 2, 0); N <= Z + 4; ++N) SetIsoTableCode(Celement(Z, N), 1);
    BlockLine.target->SetThicknessInUnit(500.0, kMgCm2AlongBeam);
    SecTarget.threshold = 1e-5;
  }

  // An arrival with Gaussian distributions made for the current method.
  std::unique_ptr<P2calc> Arrival() const {
    auto q = std::make_unique<P2calc>(Creglage(8, 10), 0, 0);
    q->E0 = 100.0;
    q->dE0 = 1.0;
    q->rate = 1e6;
    const struct {
      int slot;
      double mean, sigma;
    } shapes[] = {{kSlotAngleX, 0, 5}, {kSlotAngleY, 0, 5}, {kSlotX, 0, 2}, {kSlotY, 0, 2},
                  {kSlotEnergy, 100, 1}};
    for (const auto& s : shapes) {
      distribution d(s.mean - 4 * s.sigma, s.mean + 4 * s.sigma, 32);
      d.SetGaussian(s.mean - 4 * s.sigma, s.mean + 4 * s.sigma, s.mean, s.sigma);
      StoreDistributionInTrans2block(q->Distributions(), d, s.slot);
    }
    return q;
  }

  int Produce(P2calc& q) { return ProduceSecondaryReactionProducts(products, q, BlockLine.target); }

  static int ParentCount(D2calcArray& list) {
    int count = 0;
    for (int i = 0; i < list.Count(); ++i) count += list.At(i).GetParentCount();
    return count;
  }

  D2calcArray products;
};

TEST_F(SecondaryProductsTest, ProductsAreFiledUnderTheirEntriesButNeverTheArrival) {
  auto q = Arrival();
  const Cproj beam(GlobalProjectile);
  const int filed = Produce(*q);
  EXPECT_TRUE(GlobalProjectile.IsSameNuclide(beam));
  EXPECT_GT(filed, 5);
  EXPECT_EQ(ParentCount(products), filed);
  EXPECT_EQ(FindD2calc(products, Celement(8, 10)), nullptr);
  const D2calc* c12 = FindD2calc(products, Celement(6, 6));
  ASSERT_NE(c12, nullptr);
  const P2D& parent = c12->Parent(0);
  EXPECT_EQ(parent.parent, q.get());
  EXPECT_GT(parent.rate, SecTarget.threshold);
  EXPECT_GT(parent.crossSection, 0.0);
}

TEST_F(SecondaryProductsTest, WindowOfOneNucleusYieldsAtMostOneProduct) {
  SecTarget.daughters = {6, 6, 6, 6};
  auto q = Arrival();
  EXPECT_EQ(Produce(*q), 1);
  ASSERT_EQ(products.Count(), 1);
  EXPECT_TRUE(products.At(0).IsNuclide(12, 6));
}

TEST_F(SecondaryProductsTest, ThresholdAboveEveryRateFilesNothing) {
  SecTarget.threshold = 1e30;
  auto q = Arrival();
  EXPECT_EQ(Produce(*q), 0);
  EXPECT_EQ(products.Count(), 0);
}

TEST_F(SecondaryProductsTest, ConvolutionModelsAreReplacedInsideAndBackAfterwards) {
  MechanismOptions.velocityModel = 1;
  MechanismOptions.momentumModel = 0;
  auto q = Arrival();
  ASSERT_GT(Produce(*q), 0);
  const P2D reference = FindD2calc(products, Celement(6, 6))->Parent(0);

  D2calcArray again;
  MechanismOptions.velocityModel = 3;
  MechanismOptions.momentumModel = 3;
  ASSERT_GT(ProduceSecondaryReactionProducts(again, *q, BlockLine.target), 0);
  const P2D& replaced = FindD2calc(again, Celement(6, 6))->Parent(0);
  EXPECT_EQ(replaced.energy, reference.energy);
  EXPECT_EQ(replaced.energySigma, reference.energySigma);
  EXPECT_EQ(MechanismOptions.velocityModel, 3);
  EXPECT_EQ(MechanismOptions.momentumModel, 3);
}

TEST_F(SecondaryProductsTest, GaussianOnlyWidensTheAngleCells) {
  SecTarget.method = 1;
  auto q = Arrival();
  ASSERT_GT(Produce(*q), 0);
  const P2D& product = FindD2calc(products, Celement(6, 6))->Parent(0);
  for (int slot : {kSlotAngleX, kSlotAngleY}) {
    const distribution* angles = product.Distributions().Slot(slot);
    if (angles != nullptr) {
      EXPECT_EQ(angles->SumValues(), 0.0);
    }
    EXPECT_GT(product.Distributions().Cell(slot).sigma, q->Distributions().Cell(slot).sigma);
  }
}

TEST_F(SecondaryProductsTest, DistributionMethodBuildsTheAngleSlots) {
  auto q = Arrival();
  ASSERT_GT(Produce(*q), 0);
  const P2D& product = FindD2calc(products, Celement(6, 6))->Parent(0);
  const distribution* angles = product.Distributions().Slot(kSlotAngleX);
  ASSERT_NE(angles, nullptr);
  EXPECT_GT(angles->SumValues(), 0.0);
  // Wider than the arrival's angles: reaction angles and straggling are added.
  EXPECT_GT(angles->GetSigmaFresh(), q->Distributions().Slot(kSlotAngleX)->GetSigmaFresh());
}

TEST_F(SecondaryProductsTest, DispersionMovesTheArrivalsComponentSetToTheProduct) {
  SecTarget.method = 2;
  auto q = Arrival();
  distrFour& arriving = *q->Distributions().ComponentSet();
  for (int j = 0; j <= arriving.GetLastIndex(); ++j) {
    arriving.Component(kFourIntensity).SetValue(j, 1.0);
    arriving.Component(kFourEnergy).SetValue(j, 99.0 + 2.0 * j / arriving.GetLastIndex());
    arriving.Component(kFourEnergyLow).SetValue(j, 0.5);
    arriving.Component(kFourEnergyHigh).SetValue(j, 0.5);
  }
  ASSERT_GT(Produce(*q), 0);
  const P2D& product = FindD2calc(products, Celement(6, 6))->Parent(0);
  const distrFour* set = product.Distributions().ComponentSet();
  ASSERT_NE(set, nullptr);
  EXPECT_TRUE(set->GetNuclide().IsNuclide(12, 6));
  for (int j = 0; j <= set->GetLastIndex(); ++j) {
    // Widths in quadrature with the product's energy spread and the arrival's widths.
    EXPECT_GE(set->Component(kFourEnergyLow).GetValue(j), 0.5);
    EXPECT_GE(set->Component(kFourEnergyHigh).GetValue(j), product.energySigma * (1 - 1e-12));
  }
  const DistributionSummary& energy = product.Distributions().Cell(kSlotEnergy);
  EXPECT_LE(energy.low, energy.high);
  EXPECT_GE(energy.low, 0.0);
}

}  // namespace
