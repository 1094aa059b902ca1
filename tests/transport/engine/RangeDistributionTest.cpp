// Depth distributions of the ions of a record in a block of matter on the short line: a thin
// layer they pass, a thick one that stops them, the two straggling methods; a layer about as
// thick as the range passes the ions that the depth distribution puts beyond it, also when they
// enter at wide angles, when its thickness error is as wide as the range straggling and behind a
// layer that spreads their energies with the Moyal shape; in the example's wedge, flat, sloped
// and curved, the share that stops is the one the wedge does not pass.

#include <gtest/gtest.h>

#include "distributions/DistributionDefaults.h"
#include "distributions/distribution.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "tests/transport/engine/WedgeShapes.h"
#include "transport/RangeDistribution.h"
#include "numerics/ScopedValue.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockWalk.h"
#include "separator/BlockWedge.h"
#include "separator/DefaultLine.h"
#include "separator/LineBeam.h"
#include "separator/LineOptics.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/Kinematics.h"
#include "transport/InstalledServices.h"
#include "transport/SettingFragmentTuning.h"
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

// The beam behind 200 micron of aluminium (a wedge of the thickness error of a fresh one) into a
// silicon layer as thick as the mean of its depth distribution and -1 to 2 of its widths: with
// either straggling shape the depth distribution's share beyond the layer is the share the layer
// passes, within 1e-9. With the Moyal shape the aluminium spreads the energies twice as wide
// below their mean as above. The depth distribution had taken them from the momentum
// distribution of the block before, two half Gaussians with their mean at each point, where the
// slowing down takes each point's ranges as one Gaussian about its energy's: it put 0.8424,
// 0.5046, 0.1579 and 0.0210 beyond the layer where the layer passed 0.8396, 0.5054, 0.1555 and
// 0.0192 (0.8413, 0.4999, 0.1587 and 0.0228 against 0.8415, 0.4999, 0.1584 and 0.0227 with the
// Gaussian shape).
TEST_F(RangeDistributionOfABeam, ShareBeyondTheLayerIsTheShareItPassesBehindAStragglingLayer) {
  auto* wedge = new BLOCK_Wedge("Wedge", 13, LineStripper());
  wedge->SetThicknessInUnit(200, kMicron);
  Finish();
  for (const int shape : {1, 0}) {
    SCOPED_TRACE(shape == 1 ? "Moyal shape" : "Gaussian shape");
    MechanismOptions.energyStragglingShape = shape;
    UseBeam(16, 26, ElementLayer(14), 2600.0);
    const Ccalc beam = ScratchCalc;
    layer_->SetThicknessInUnit(20000, kMgCm2);
    distribution depth(-1, 1, -1);
    double rate = 0;
    ASSERT_EQ(RangeDistributionInBlock(layer_, -1, depth, rate, true, false, 1), 1.0);
    const double mean = depth.GetMeanFresh();
    const double width = depth.GetSigmaFresh();
    for (const double k : {-1.0, 0.0, 1.0, 2.0}) {
      layer_->SetThicknessInUnit(mean + k * width, kMgCm2);
      ScratchCalc = beam;
      const double beyond = 1 - RangeDistributionInBlock(layer_, -1, depth, rate, false, false, 1);
      ASSERT_GT(beyond, 0.01) << k;
      EXPECT_NEAR(layer_->GetUnstoppedFactor(), beyond, 1e-9) << k << " widths beyond the mean";
    }
  }
}

// The example's line tuned on 42S, its wedge made a stopper for 42S: as thick on the beam axis as
// the range R of 42S arriving there and -20 to 20 widths s of its range straggling, flat, sloped
// at 3 mrad or with a curved profile (3 micron per mm and 0.05 micron per mm^2 across its
// dispersive plane). At the wedge the momenta of 42S are spread along that plane: sloped, the
// wedge is thicker where the faster ions cross it, so that their ranges end together, and its
// share that stops is 1 minus the wedge's unstopped factor (within 1e-9): sloped, it passes
// 0.9999 and 0.0008 at R - 20 s and R + 20 s, where the ions' ranges taken against the thickness
// on the axis put 0.749 and 0.257 beyond it, as they do and the wedge passes when flat; curved,
// 0.855 and 0. Without keeping the whole distribution, its depths are those of the ions that
// stop, each cut at the thickness at its position: where the sloped wedge is thicker than on the
// axis, beyond the axis's.
class RangeDistributionInTheExampleWedge : public TransportLine {
 protected:
  void SetUp() override {
    TransportLine::SetUp();
    InstallTransportServices();
    GlobalProjectile.SetNuclide(20, 28, 20);
    GlobalProjectile.SetEnergy(140);
    CreateDefaultLine();
    for (BLOCK* b = BlockLine.first; b != nullptr && wedge_ == nullptr; b = b->GetNext())
      wedge_ = dynamic_cast<BLOCK_Wedge*>(b);
    ASSERT_NE(wedge_, nullptr);
    SettingFragment.AssignFullyStripped(Celement(16, 26));
    CalcSettingFragmentTransport();
    RecomputeLineOptics();
    fragment_.SetResultsToOne();
    fragment_.SetReactionMechanism(MechanismOptions.reaction);
    fragment_.SetResult(kColumnCrossSectionTarget, 1.0);  // [mb]
    fragment_.SetResult(kColumnCrossSectionStripper, 0.0);
    ScratchCalc = fragment_;
    TransportNucleus(ScratchCalc, nullptr, nullptr, true, false);
    BLOCK* before = PrevActiveBlock(wedge_);
    const double E = EnergyFromMomentum(fragment_, before->GetExitMomentum()->GetMean(), 0);  // [MeV/u]
    range_ = RangeFromEnergy(fragment_, E, wedge_->GetMaterial());
    straggling_ = RangeStraggling(fragment_, E, wedge_->GetMaterial());
  }

  BLOCK_Wedge* wedge_ = nullptr;
  Ccalc fragment_{16, 26};
  double range_ = 0;       // [mg/cm2]
  double straggling_ = 0;  // [mg/cm2]
};

TEST_F(RangeDistributionInTheExampleWedge, ShareThatStopsIsTheOneTheWedgeDoesNotPassInEveryShape) {
  struct Row {
    const char* name;
    WedgeShape shape;
    double first, last;  // bounds of the share passed at R - 20 s and R + 20 s
  };
  const Row rows[] = {
      {"flat", WedgeShape::kFlat, 0.7, 0.3},
      {"sloped", WedgeShape::kSloped, 0.99, 0.01},
      {"curved", WedgeShape::kCurved, 0.8, 0.01},
  };
  ASSERT_GT(range_, 0.0);
  ASSERT_GT(straggling_, 0.0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<double> passed;
    for (const double k : {-20.0, -10.0, 0.0, 10.0, 20.0}) {
      ShapeWedge(*wedge_, row.shape, range_ + k * straggling_);
      ScratchCalc = fragment_;
      distribution depth(-1, 1, -1);
      double rate = 0;
      const double beyond = 1 - RangeDistributionInBlock(wedge_, -1, depth, rate, false, false, 1);
      ASSERT_GT(rate, 0.0);
      EXPECT_NEAR(beyond, wedge_->GetUnstoppedFactor(), 1e-9) << k << " widths beyond the range";
      passed.push_back(beyond);
      if (k == 0 && row.shape == WedgeShape::kSloped) {
        EXPECT_GT(depth.GetXHigh(), wedge_->GetBeamPathThickness()) << "the ions stop deeper where it is thicker";
      } else if (k == 0 && row.shape == WedgeShape::kFlat) {
        EXPECT_LE(depth.GetXHigh(), wedge_->GetBeamPathThickness());
      }
    }
    EXPECT_GT(passed.front(), row.first);
    EXPECT_LT(passed.back(), row.last);
    for (std::size_t i = 1; i < passed.size(); ++i) EXPECT_LE(passed[i], passed[i - 1]) << "thicker passes fewer";
  }
}

}  // namespace
