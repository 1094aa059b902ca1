// Depth distributions of the ions of a record in a block of matter on the short line: a thin
// layer they pass, a thick one that stops them, the two straggling methods; a layer about as
// thick as the range passes the ions that the depth distribution puts beyond it, also when they
// enter at wide angles and when its thickness error is as wide as the range straggling.

#include <gtest/gtest.h>

#include "distributions/DistributionDefaults.h"
#include "distributions/distribution.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/RangeDistribution.h"
#include "numerics/ScopedValue.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/LineBeam.h"
#include "tests/physics/matter/FreshMatterState.h"
#include "transport/Rates.h"
#include "transport/SecondaryTargetLists.h"
#include "transport/TransportDriver.h"
#include "transport/TransportLoss.h"

namespace {

class RangeDistributionTest : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    thin_ = Material(50.0);
    dipole_ = Dipole();
    thick_ = Material(40000.0);
    Finish();
    ScratchCalc = Nucleus(16, 18, 1.0);
  }

  double Share(BLOCK* block, distribution& depth, int method, double& rate) {
    return RangeDistributionInBlock(block, -1, depth, rate, false, false, method);
  }

  BLOCK_M* thin_ = nullptr;
  BLOCK* dipole_ = nullptr;
  BLOCK_M* thick_ = nullptr;
};

TEST_F(RangeDistributionTest, StartsWithTheMethodOfAWidthPerPoint) { EXPECT_EQ(rangeStragglingMode, 1); }

TEST_F(RangeDistributionTest, IonsPassingAThinLayerStopNone) {
  distribution depth(-1, 1, -1);
  double rate = 0;
  EXPECT_EQ(Share(thin_, depth, 1, rate), 0.0);
  EXPECT_DOUBLE_EQ(rate, RateUpToBlock(thin_, -1, false));
  EXPECT_GT(rate, 0.0);
}

TEST_F(RangeDistributionTest, IonsStopEntirelyInAThickLayer) {
  distribution depth(-1, 1, -1);
  double rate = 0;
  EXPECT_EQ(Share(thick_, depth, 0, rate), 1.0);
  EXPECT_GT(depth.GetXLow(), 0.0);
  EXPECT_LT(depth.GetXHigh(), thick_->GetBeamPathThickness());
  EXPECT_GT(depth.Integral(), 0.0);
}

TEST_F(RangeDistributionTest, StragglingFoldsKeepTheContent) {
  // The beam itself: a narrow energy spread, so that the range straggling shapes the depths.
  ScratchCalc = Nucleus(GlobalProjectile.GetZ(), GlobalProjectile.GetN(), 0.0);
  GetDistributionDefaults().pointCount = 256;
  distribution one(-1, 1, -1), perPoint(-1, 1, -1);
  double rate = 0;
  ASSERT_EQ(Share(thick_, one, 0, rate), 1.0);
  ASSERT_EQ(Share(thick_, perPoint, 1, rate), 1.0);
  EXPECT_NEAR(perPoint.Integral(), one.Integral(), 1e-3 * one.Integral());
  EXPECT_NE(perPoint.GetMaxValue(), one.GetMaxValue()) << "a width per point differs from one width";
}

// The scratch record, the calculation in progress, keeps the transmissions of the transport
// that finds its depths: the rate at the block is the one the line delivers (the thin layer and
// the dipole before it lose), not the production rate; however far below the display threshold,
// and without a word to the secondary-target records or the rate commands' report of the last
// loss.
TEST_F(RangeDistributionTest, RateAtTheBlockIsTheOneTheLineDelivers) {
  thin_->SetProductionTarget(true);
  Finish();
  const double production = RateUpToBlock(thick_, -1, false);  // every column still 1 [pps]
  TransportNucleus(ScratchCalc, nullptr, nullptr, true, false);
  const double delivered = RateUpToBlock(thick_, -1, false);
  ASSERT_GT(delivered, 0.0);
  ASSERT_LT(delivered, 0.999 * production);
  ASSERT_EQ(SecondaryArrivals[0].Count(), 1) << "a rate calculation records it at the production target";
  ClearSecondaryTargetLists();

  ScratchCalc = Nucleus(16, 18, 1.0);
  const ScopedValue<double> threshold(MechanismOptions.minimalRate, 10 * production);
  LastTransportLoss = {};
  LastTransportLoss.kind = TransportLoss::kNotMade;
  LastTransportLoss.Z = 92;
  distribution depth(-1, 1, -1);
  double rate = 0;
  EXPECT_EQ(Share(thick_, depth, 1, rate), 1.0);
  EXPECT_NEAR(rate, delivered, 1e-9 * delivered);
  EXPECT_NEAR(RateUpToBlock(thick_, -1, false), delivered, 1e-9 * delivered) << "the row keeps them";
  EXPECT_EQ(RateUpToBlock(thick_, -1, true), 0.0) << "all stop in the thick layer";
  EXPECT_EQ(LastTransportLoss.kind, TransportLoss::kNotMade);
  EXPECT_EQ(LastTransportLoss.Z, 92);
  EXPECT_EQ(SecondaryArrivals[0].Count(), 0);
}

// The beam itself, whose range the straggling spreads, into a layer of its mean range and -1 to
// 2 widths of its depth distribution: the transport's share of the ions that leave the layer
// (the unstopped factor of the matter step) is the share of the depth distribution beyond the
// layer, within 0.005 + 3 % of it (both cut their Gaussians at a few widths, on other grids).
// Layers from their range on passed nothing when the straggling of the exit energy was taken at
// the stopping power of 0.001 MeV/u, 0.1 MeV/u or so for every such layer.
TEST_F(RangeDistributionTest, LayerPassesTheIonsThatTheDepthDistributionPutsBeyondIt) {
  ScratchCalc = Nucleus(GlobalProjectile.GetZ(), GlobalProjectile.GetN(), 0.0);
  distribution depth(-1, 1, -1);
  double rate = 0;
  ASSERT_EQ(RangeDistributionInBlock(thick_, -1, depth, rate, true, false, 1), 1.0);
  const double range = depth.GetMeanFresh();  // [mg/cm2]
  const double width = depth.GetSigmaFresh();
  ASSERT_GT(width, 0.0);
  for (const double k : {-1.0, 0.0, 1.0, 1.2, 2.0}) {
    thick_->SetThicknessInUnit(range + k * width, kMgCm2);
    const double beyond = 1 - Share(thick_, depth, 1, rate);
    EXPECT_NEAR(thick_->GetUnstoppedFactor(), beyond, 0.005 + 0.03 * beyond) << k << " widths beyond the range";
    EXPECT_GT(thick_->GetUnstoppedFactor(), 0.0) << k;
  }
}

TEST_F(RangeDistributionTest, BlockWithoutMatterGivesNoShare) {
  distribution depth(-1, 1, -1);
  double rate = 0;
  EXPECT_EQ(Share(dipole_, depth, 1, rate), 0.0);
}

// The beam alone on the line, into one layer behind the stripper.
class RangeDistributionOfABeam : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    layer_ = Material(1.0);
    Finish();
  }

  // The layer of the material, the beam of the nucleus arriving with about the given range in it
  // [mg/cm2] (the target and the stripper take some), and the beam's record.
  void UseBeam(int Z, int N, const Compound& material, double range) {
    layer_->GetMaterial().Assign(material);
    GlobalProjectile.SetNuclide(Z, N, Z);
    GlobalProjectile.SetEnergy(EnergyFromRange(GlobalProjectile, range, material));
    ScratchCalc = Nucleus(Z, N, 0.0);
  }

  BLOCK_M* layer_ = nullptr;
};

// Ions of a beam 30 mrad wide in both planes (1 / cos a = 1.0009 on average behind the stripper)
// into a layer as thick as the mean of their depth distribution, or as that mean and two of its
// widths, taken without the layer's thickness error, which then decides as much as the
// straggling: the depth distribution's share beyond the layer is the share the layer passes (the
// matter step's unstopped factor), within 0.01 (both cut their Gaussians at a few widths, on other
// grids). With the depths taken along the beam instead of the ions' path and without the
// thickness error, 0.50 of the depths lay beyond the layer where it passed 0.42 of 7Li, 0.40 of
// 12C and 0.35 of 42S, and 0.015 where it passed 0.046 of 132Sn (the path alone: 0.015 where it
// passed 0.091).
TEST_F(RangeDistributionOfABeam, ShareBeyondTheLayerIsTheShareItPassesAtWideAngles) {
  struct Row {
    const char* name;
    int Z, N;
    Compound material;
    double range;         // [mg/cm2]
    double widths;        // of the depth distribution without the thickness error, beyond its mean
    double errorPercent;  // the layer's thickness error
  };
  const Row rows[] = {
      {"7Li in polyethylene", 3, 4, Polyethylene(), 9000.0, 0.0, 0.1},
      {"12C in Mylar", 6, 6, MoleculeLayer({{6, 10}, {1, 8}, {8, 4}}), 4000.0, 0.0, 0.1},
      {"42S in silicon", 16, 26, ElementLayer(14), 2000.0, 0.0, 0.1},
      {"132Sn in gold", 50, 82, ElementLayer(79), 1000.0, 2.0, 0.2},
  };
  for (const int plane : {1, 3}) LineInitialBeam[plane][0] = 30.0;  // [mrad]
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    UseBeam(row.Z, row.N, row.material, row.range);
    layer_->SetThicknessError(0.0, 0);
    layer_->SetThicknessInUnit(2 * row.range, kMgCm2);
    distribution depth(-1, 1, -1);
    double rate = 0;
    ASSERT_EQ(RangeDistributionInBlock(layer_, -1, depth, rate, true, false, 1), 1.0);
    layer_->SetThicknessInUnit(depth.GetMeanFresh() + row.widths * depth.GetSigmaFresh(), kMgCm2);
    layer_->SetThicknessError(row.errorPercent, 0);
    const double beyond = 1 - RangeDistributionInBlock(layer_, -1, depth, rate, false, false, 1);
    ASSERT_GT(beyond, 0.01);
    EXPECT_NEAR(layer_->GetUnstoppedFactor(), beyond, 0.01);
  }
}

}  // namespace
