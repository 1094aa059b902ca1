// Slowing down, straggling and reaction losses of the fragment in matter blocks and in the gas
// of gas-filled dipoles.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "physics/Kinematics.h"
#include "physics/matter/AngularStraggling.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/reactions/ReactionCrossSections.h"
#include "separator/BlockWedge.h"
#include "tests/transport/blocksteps/BlockStepsSupport.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/BlockMomentum.h"
#include "transport/MatterSteps.h"
#include "transport/RunState.h"

namespace {

class MatterSteps : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    nucleus_.SetResult(kColumnEnergyAfterTarget, 100.0);
    TransportAlive = true;
  }

  // The entrance momentum distribution of the block made from the set, as the transport
  // leaves it before the slowing down.
  static void Enter(BLOCK* block, Ccalc& nucleus) {
    BuildBlockMomentumDistribution(block, nucleus, kEntranceMomentum);
  }

  static distribution& SourceAngle(int plane) {
    return *BlockLine.target->GetTargetComponent(plane).distributions[kSourceAngle];
  }
  static distribution& SourcePosition(int plane) {
    return *BlockLine.target->GetTargetComponent(plane).distributions[kSourcePosition];
  }

  // Spread (max - min) of the energies of the set's points [MeV/u].
  static double EnergySpreadOverPoints() {
    const distribution2& E = TargetComponentSet(kFirstTargetSet).Component(kFourEnergy);
    return E.GetMaxValue() - E.GetMinValue();
  }

  Ccalc nucleus_ = Nucleus(20, 28, 1.0);
};

TEST_F(MatterSteps, ZeroThicknessPassesTheMomentumUnchangedWithoutStraggling) {
  BLOCK_M* layer = Material(0.0);
  Finish();
  FillGaussianSpectrum(nucleus_, 100.0, 1.0, 0.2);
  Enter(layer, nucleus_);
  SourceAngle(0).SetGaussian(-15, 15, 0, 5);
  const double angleSigma = SourceAngle(0).GetSigmaFresh();
  EXPECT_EQ(SlowDownInMatterBlock(layer, nucleus_), 1.0);
  AddAngularStragglingInMatter(layer, nucleus_);
  const distribution& in = *layer->GetEntranceMomentum();
  const distribution& out = *layer->GetExitMomentum();
  EXPECT_EQ(out.GetXMin(), in.GetXMin());
  EXPECT_EQ(out.GetXmax(), in.GetXmax());
  for (int i = 0; i <= in.GetLastIndex(); ++i) ASSERT_EQ(out.GetValue(i), in.GetValue(i));
  EXPECT_EQ(SourceAngle(0).GetSigmaFresh(), angleSigma);
}

TEST_F(MatterSteps, LayerSlowsDownAndStragglesTheFragment) {
  BLOCK_M* layer = Material(500.0);
  Finish();
  FillGaussianSpectrum(nucleus_, 100.0, 1.0, 0.2);
  Enter(layer, nucleus_);
  SourceAngle(0).SetGaussian(-15, 15, 0, 5);
  const double angleSigma = SourceAngle(0).GetSigmaFresh();
  ASSERT_EQ(SlowDownInMatterBlock(layer, nucleus_), 1.0);
  AddAngularStragglingInMatter(layer, nucleus_);
  // The mean energy behind the layer is the energy loss of the mean (the spectrum is narrow).
  const double Eexit = EnergyFromMomentum(nucleus_, layer->GetExitMomentum()->GetMean(), 0);
  const double expected = EnergyAfterThickness(nucleus_, 100.0, layer->GetMaterial(), 500.0);
  EXPECT_NEAR(Eexit, expected, 0.01 * (100.0 - expected));
  EXPECT_LT(layer->GetUnreactedFactor(), 1.0);
  EXPECT_GT(layer->GetUnreactedFactor(), 0.9);
  EXPECT_GT(SourceAngle(0).GetSigmaFresh(), angleSigma);
}

// A layer crossed backwards (of negative thickness, as a reversed line holds it) gives back the
// energy that the layer of the same thickness takes, and loses no ion: its unreacted and
// unstopped factors are 1, never above (the reaction loss of the forward layer turned into a gain
// of ions counted the wedge of a reversed line at 100.29 %, and one of -1e6 micron at 9e5 %).
TEST_F(MatterSteps, LayerCrossedBackwardsGivesTheEnergyBackAndLosesNoIon) {
  BLOCK_M* layer = Material(-500.0);
  Finish();
  const double Ein = EnergyAfterThickness(nucleus_, 100.0, layer->GetMaterial(), 500.0);
  ASSERT_LT(Ein, 90.0);
  FillGaussianSpectrum(nucleus_, Ein, 1.0, 0.2);
  Enter(layer, nucleus_);
  ASSERT_EQ(SlowDownInMatterBlock(layer, nucleus_), 1.0);
  const double Eexit = EnergyFromMomentum(nucleus_, layer->GetExitMomentum()->GetMean(), 0);
  EXPECT_NEAR(Eexit, 100.0, 0.01 * (100.0 - Ein));
  EXPECT_EQ(layer->GetUnreactedFactor(), 1.0);
  EXPECT_EQ(layer->GetUnstoppedFactor(), 1.0);
}

// A layer that takes 30 % of the ion's energy: the angular straggling integrates the slowing
// down through the layer from the entrance energy (taken from the exit energy the ion was
// slowed down twice: the added variance 1.7 times too large).
TEST_F(MatterSteps, AngularStragglingStartsFromTheEntranceEnergy) {
  const double Ein = 100.0;
  const double Eexit = 70.0;
  BLOCK_M* layer = Material(1.0);
  const Compound& carbon = layer->GetMaterial();
  const double t =
      RangeFromEnergy(nucleus_, Ein, carbon) - RangeFromEnergy(nucleus_, Eexit, carbon);
  layer->SetThicknessInUnit(t, kMgCm2);
  Finish();
  FillGaussianSpectrum(nucleus_, Ein, 1.0, 0.2);
  Enter(layer, nucleus_);
  SourceAngle(0).SetGaussian(-15, 15, 0, 5);
  const double before = std::pow(SourceAngle(0).GetSigmaFresh(), 2);
  ASSERT_EQ(SlowDownInMatterBlock(layer, nucleus_), 1.0);
  AddAngularStragglingInMatter(layer, nucleus_);
  const double added = std::pow(SourceAngle(0).GetSigmaFresh(), 2) - before;
  const double a = AngularStraggling(nucleus_, Ein, carbon, t, -1);
  ASSERT_GT(a, 1.0);
  // The straggling kernel is a Gaussian cut at +-2 sigma (variance 0.78 sigma^2 on its grid);
  // 15 % for the folding on the grids. From the exit energy: 3.1.
  EXPECT_NEAR(added / (a * a), 0.78, 0.12);
}

// Ions crossing a layer at an angle a travel 1 / cos a of its thickness: with angles of 60 mrad
// r.m.s. in both planes before it, a layer of 500 mg/cm2 slows the fragment as 500 (1 + 3.6e-3)
// would. (Slowed at the thickness along the beam, the images behind the example's wedge, where
// the angles reach 22 mrad r.m.s., lay 0.13 mm off the Monte Carlo's at the second dipole.)
TEST_F(MatterSteps, IonsCrossingAtAnAngleTravelTheLongerPath) {
  BLOCK_M* layer = Material(500.0);
  Finish();
  for (const int plane : {0, 1}) LineStripper()->GetComponent(plane).o_A->SetGaussian(-300, 300, 0, 60);
  FillFragmentSet(nucleus_, [](int j, int n) { return SetPoint{99.0 + 2.0 * j / n, 0.0, 0.0, 1.0}; });
  Enter(layer, nucleus_);
  ASSERT_EQ(SlowDownInMatterBlock(layer, nucleus_), 1.0);
  const double Eexit = EnergyFromMomentum(nucleus_, layer->GetExitMomentum()->GetMean(), 0);
  const Compound& carbon = layer->GetMaterial();
  const double alongTheBeam = EnergyAfterThickness(nucleus_, 100.0, carbon, 500.0);
  const double alongThePath = EnergyAfterThickness(nucleus_, 100.0, carbon, 500.0 * (1 + 3.6e-3));
  EXPECT_NEAR(Eexit, alongThePath, 0.2 * (alongTheBeam - alongThePath))
      << "along the beam " << alongTheBeam << " MeV/u";
}

TEST_F(MatterSteps, MoyalShapeGivesTheLowerWidthTwiceTheStraggling) {
  struct Row {
    const char* name;
    int shape;
    double lowOverHigh;
  };
  for (const Row& row : {Row{"Moyal", 1, 2.0}, Row{"Gaussian", 0, 1.0}}) {
    MechanismOptions.energyStragglingShape = row.shape;
    BLOCK_M* layer = Material(500.0);
    Finish();
    // Points without widths of their own: every width behind the layer is straggling.
    FillFragmentSet(nucleus_, [](int j, int n) {
      return SetPoint{99.0 + 2.0 * j / n, 0.0, 0.0, 1.0};
    });
    Enter(layer, nucleus_);
    ASSERT_EQ(SlowDownInMatterBlock(layer, nucleus_), 1.0) << row.name;
    const distrFour& set = TargetComponentSet(kFirstTargetSet);
    const int mid = set.GetLastIndex() / 2;
    const double low = set.Component(kFourEnergyLow).GetValue(mid);
    const double high = set.Component(kFourEnergyHigh).GetValue(mid);
    ASSERT_GT(high, 0.0) << row.name;
    // 2 % for the momentum round trip of the widths.
    EXPECT_NEAR(low / high, row.lowOverHigh, 0.02 * row.lowOverHigh) << row.name;
  }
}

TEST_F(MatterSteps, WedgeSlowsPointsAtDifferentPositionsDifferently) {
  struct Row {
    const char* name;
    bool wedge;
  };
  for (const Row& row : {Row{"wedge", true}, Row{"plain", false}}) {
    auto* layer = new BLOCK_Wedge(nullptr, 6, LineStripper());
    layer->SetThicknessInUnit(500.0, kMgCm2);
    layer->SetShapeKind(row.wedge ? kWedgeSlope : kWedgeHomogeneous);
    layer->SetSlopeAngle(50.0);
    layer->SetThicknessError(0.0, 0);
    Finish();
    // Nearly equal energies, positions across 20 mm.
    FillFragmentSet(nucleus_, [](int j, int n) {
      return SetPoint{100.0 + 0.01 * j / n, 0.1, 0.1, 1.0, -10.0 + 20.0 * j / n, 0.0};
    });
    Enter(layer, nucleus_);
    ASSERT_EQ(SlowDownInMatterBlock(layer, nucleus_), 1.0) << row.name;
    if (row.wedge) {
      EXPECT_GT(EnergySpreadOverPoints(), 2.0) << row.name;
    } else {
      EXPECT_LT(EnergySpreadOverPoints(), 0.1) << row.name;
    }
    delete layer;
  }
}

TEST_F(MatterSteps, LayerWithoutReactionsStillLosesTheFloorCrossSection) {
  // 238U at 4 MeV/u in gold lies below the Coulomb barrier (about 5.8 MeV/u): no reaction
  // cross section.
  Ccalc uranium = Nucleus(92, 146, 1.0);
  uranium.SetResult(kColumnEnergyAfterTarget, 4.0);
  auto* gold = new BLOCK_M(kBlockMaterial, nullptr, 79, LineStripper());
  gold->SetThicknessInUnit(3.0, kMgCm2);
  Finish();
  ASSERT_EQ(ReactionCrossSectionInMaterial(uranium, gold->GetMaterial(), 4.0), 0.0);
  FillGaussianSpectrum(uranium, 4.0, 0.01, 0.001);
  Enter(gold, uranium);
  ASSERT_EQ(SlowDownInMatterBlock(gold, uranium), 1.0);
  // NP slices of 1e-5 mb each: exp(-atoms per millibarn x 1e-5); the factor differs from 1 by
  // about 1e-13, so its logarithm is compared to 1 %.
  ASSERT_LT(gold->GetUnreactedFactor(), 1.0);
  EXPECT_NEAR(-std::log(gold->GetUnreactedFactor()), gold->GetAtomsPerMillibarn() * 1e-5,
              0.01 * gold->GetAtomsPerMillibarn() * 1e-5);
}

// Ions of one energy (a spread of 0.01 MeV/u) into a layer one width of their range straggling
// beyond their range, then a second layer of one more width. The first passes the share of
// their Gaussian range distribution beyond it, 1/2 erfc(1 / sqrt 2) = 0.159 (within 0.01); of
// the ions that leave it with the residual ranges of the Gaussian's part above zero, the second
// passes those beyond its thickness, Q(2) / Q(1) = 0.143, within 10 % (their spread is taken as
// two half Gaussians about the median energy, which come within 1 % of it here; about the mean
// residual range and its standard deviation they passed 3 times too few). Both leave their ions
// above zero energy.
TEST_F(MatterSteps, IonsAtTheEndOfTheirRangeLeaveAsTheirRangesStraggle) {
  BLOCK_M* first = Material(1.0);
  BLOCK_M* second = Material(1.0);
  Finish();
  const Compound& carbon = first->GetMaterial();
  const double E = 100.0;
  const double range = RangeFromEnergy(nucleus_, E, carbon);
  const double sigma = RangeStraggling(nucleus_, E, carbon);
  first->SetThicknessInUnit(range + sigma, kMgCm2);
  second->SetThicknessInUnit(sigma, kMgCm2);
  FillGaussianSpectrum(nucleus_, E, 0.01, 0.0);
  Enter(first, nucleus_);
  ASSERT_EQ(SlowDownInMatterBlock(first, nucleus_), 1.0);
  EXPECT_NEAR(first->GetUnstoppedFactor(), 0.5 * std::erfc(1 / std::sqrt(2.0)), 0.01);
  EXPECT_GE(first->GetExitMomentum()->GetXLow(), 0.0);
  Enter(second, nucleus_);
  ASSERT_EQ(SlowDownInMatterBlock(second, nucleus_), 1.0);
  const double expected = std::erfc(2 / std::sqrt(2.0)) / std::erfc(1 / std::sqrt(2.0));
  EXPECT_NEAR(second->GetUnstoppedFactor(), expected, 0.1 * expected);
  EXPECT_GE(second->GetExitMomentum()->GetXLow(), 0.0);
}

TEST_F(MatterSteps, FragmentStoppedInTheLayer) {
  BLOCK_M* layer = Material(1e5);
  Finish();
  FillGaussianSpectrum(nucleus_, 100.0, 1.0, 0.2);
  Enter(layer, nucleus_);
  EXPECT_EQ(SlowDownInMatterBlock(layer, nucleus_), 0.0);
  EXPECT_EQ(layer->GetUnstoppedFactor(), 0.0);
  EXPECT_FALSE(TargetComponentSet(kFirstTargetSet).HasIntensity());
  EXPECT_EQ(layer->GetExitMomentum()->GetMaxValue(), 0.0);
}

TEST_F(MatterSteps, GasFilledDipoleWithoutGasChangesNothing) {
  BLOCK_GFS* gfs = GasFilled(2.0);
  gfs->SetGasMode(0);
  Finish();
  FillGaussianSpectrum(nucleus_, 100.0, 1.0, 0.2);
  const distrFour before(TargetComponentSet(kFirstTargetSet));
  EXPECT_EQ(SlowDownInGasFilledDipole(gfs, nucleus_), 2.0);
  const distrFour& after = TargetComponentSet(kFirstTargetSet);
  for (int j = 0; j <= after.GetLastIndex(); ++j) {
    ASSERT_EQ(after.Component(kFourEnergy).GetValue(j), before.Component(kFourEnergy).GetValue(j));
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(gfs->GetLossFactor(i), 1.0);
}

TEST_F(MatterSteps, GasSlowsDownTheFragment) {
  BLOCK_GFS* gfs = GasFilled(2.0);
  Finish();
  FillGaussianSpectrum(nucleus_, 100.0, 1.0, 0.2);
  Enter(gfs, nucleus_);
  ASSERT_GT(gfs->GetGasCompound(false)->GetBeamThicknessMgCm2(), 0.0);
  EXPECT_EQ(SlowDownInGasFilledDipole(gfs, nucleus_), 1.0);
  const double E = EnergyFromMomentum(nucleus_, gfs->GetEntranceMomentum()->GetMean(), 0);
  EXPECT_LT(E, 100.0);
  EXPECT_LT(gfs->GetLossFactor(0), 1.0);
}

TEST_F(MatterSteps, SmallLateralStragglingLeavesTheSourcePositionsAlone) {
  BLOCK_M* layer = Material(100.0);
  Finish();
  LineInitialBeam[0][0] = 1.0;  // [mm]
  LineInitialBeam[2][0] = 1.0;
  struct Row {
    const char* name;
    double r;       // [mm]
    double sigma;   // expected source sigma [mm]
  };
  // Below 0.5 % of the summed beam widths (0.01 mm) nothing happens; 1 mm adds in quadrature.
  for (const Row& row : {Row{"small", 0.009, 1.0}, Row{"large", 1.0, std::sqrt(2.0)}}) {
    SourcePosition(0).SetGaussian(-5, 5, 0, 1);
    SourcePosition(1).SetGaussian(-5, 5, 0, 1);
    const double before = SourcePosition(0).GetSigmaFresh();
    FoldStragglingIntoSourcePositions(layer, row.r);
    EXPECT_NEAR(SourcePosition(0).GetSigmaFresh() / before, row.sigma, 0.03 * row.sigma) << row.name;
    EXPECT_NEAR(SourcePosition(1).GetSigmaFresh() / before, row.sigma, 0.03 * row.sigma) << row.name;
  }
}

}  // namespace
