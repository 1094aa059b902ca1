// The position step of a block: the copies it starts from, the slit transmission and its
// cuts, the reference momenta and the RF separator's plane; and its small tools (flattened
// gate tops, relative spread, width pairs).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "separator/BlockBuncher.h"
#include "separator/BlockElecDipole.h"
#include "separator/BlockKicker.h"
#include "tests/transport/opticssteps/OpticsStepsLine.h"
#include "transport/BlockWidthPairs.h"
#include "transport/PositionAndSlits.h"
#include "transport/SlitGateCuts.h"

namespace {

class PositionStep : public OpticsStepsLine {
 protected:
  static void UseSlit(BLOCK* block, int plane, double halfWidth) {
    s_slit_one& slit = block->GetComponent(plane).slit;
    slit.SetInterval(-halfWidth, halfWidth, false, kEdgeKeep);
    slit.TurnOn();
  }
  static void NoSlits(BLOCK* block) {
    block->GetComponentX().slit.TurnOff();
    block->GetComponentY().slit.TurnOff();
  }
  static void ExpectSameValues(const distribution& a, const distribution& b) {
    ASSERT_EQ(a.GetLastIndex(), b.GetLastIndex());
    EXPECT_DOUBLE_EQ(a.GetXMin(), b.GetXMin());
    EXPECT_DOUBLE_EQ(a.GetXmax(), b.GetXmax());
    for (int i = 0; i <= a.GetLastIndex(); ++i) EXPECT_DOUBLE_EQ(a.GetValue(i), b.GetValue(i));
  }
};

TEST_F(PositionStep, BlockWithoutOpticsOrSlitKeepsThePlanesAsCopied) {
  BLOCK_M* material = Material(10.0);
  NoSlits(material);
  Prepare();
  const double t = ComputeBlockPositionAndSlits(material, nucleus_);
  EXPECT_DOUBLE_EQ(t, 1.0);
  for (int plane = 0; plane < 2; ++plane) {
    ExpectSameValues(*material->GetComponent(plane).ou_S, *LineStripper()->GetComponent(plane).oc_S);
    ExpectSameValues(*material->GetComponent(plane).oc_S, *LineStripper()->GetComponent(plane).oc_S);
  }
  EXPECT_FALSE(PositionChangedMomentum);
}

TEST_F(PositionStep, BetweenTwoMatterBlocksTheSlitCutsTheCopiedSpectrum) {
  BLOCK_M* first = Material(10.0);
  BLOCK_M* second = Material(10.0);
  NoSlits(first);
  NoSlits(second);
  UseSlit(second, kPlaneX, kSourceSigma);
  Prepare();
  ComputeBlockPositionAndSlits(first, nucleus_);
  const double t = ComputeBlockPositionAndSlits(second, nucleus_);
  ExpectSameValues(*second->GetComponentX().ou_S, *first->GetComponentX().oc_S);
  // The copy is the stripper's Gaussian of sigma 1 mm: +-1 sigma keeps erf(1/sqrt 2) = 0.6827;
  // 1% for the 64-point grid.
  EXPECT_NEAR(second->GetComponentX().spaceFactor, 0.6827, 0.01);
  EXPECT_NEAR(t, second->GetComponentX().spaceFactor, 1e-12);
  EXPECT_LT(second->GetComponentX().oc_S->GetSigma(), second->GetComponentX().ou_S->GetSigma());
}

TEST_F(PositionStep, SlitOutsideTheWholeSpectrumTransmitsEverything) {
  BLOCK_Drift* drift = Drift();
  NoSlits(drift);
  UseSlit(drift, kPlaneX, 200.0);
  Prepare();
  EXPECT_DOUBLE_EQ(ComputeBlockPositionAndSlits(drift, nucleus_), 1.0);
  EXPECT_DOUBLE_EQ(drift->GetComponentX().spaceFactor, 1.0);
}

// Slit transmission of a Gaussian spectrum against the error function of the slit half-width
// over the spectrum's width (the image at a unit-matrix drift is the convolution of the source
// position, sigma 1 mm, with the narrow momentum terms).
TEST_F(PositionStep, SlitTransmissionOfAGaussianFollowsTheErrorFunction) {
  struct Row {
    const char* name;
    double halfWidthInSigma;
  };
  const Row rows[] = {{"half sigma", 0.5}, {"one sigma", 1.0}, {"two sigma", 2.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ResetTransportState();
    SetUp();
    BLOCK_Drift* drift = Drift();
    NoSlits(drift);
    Prepare();
    ComputeBlockPositionAndSlits(drift, nucleus_);
    const double sigma = drift->GetComponentX().ou_S->GetSigma();
    UseSlit(drift, kPlaneX, row.halfWidthInSigma * sigma);
    ComputeBlockPositionAndSlits(drift, nucleus_);
    // 2% absolute: the point count of the spectrum (64) and the soft slit edges.
    EXPECT_NEAR(drift->GetComponentX().spaceFactor, std::erf(row.halfWidthInSigma / std::sqrt(2.0)),
                0.02);
  }
}

// Behind a map that takes every position to itself (here a drift of no length) the ions the
// slits before let through meet the same slits again and all pass: the spectrum is the one those
// slits left, not one rebuilt from the sources. (A Wien filter whose quadrupoles give a unit
// matrix lost 10 to 26 % a second time behind the dipole's slits.)
TEST_F(PositionStep, SameSlitsBehindAUnitMapTransmitEverything) {
  BLOCK_D* dipole = Dipole();
  BLOCK_Drift* drift = Drift();
  NoSlits(dipole);
  NoSlits(drift);
  Prepare();
  ComputeBlockPositionAndSlits(dipole, nucleus_);
  const double halfWidth = dipole->GetComponentX().ou_S->GetSigma();
  UseSlit(dipole, kPlaneX, halfWidth);
  UseSlit(drift, kPlaneX, halfWidth);
  ComputeBlockPositionAndSlits(dipole, nucleus_);
  const double t = ComputeBlockPositionAndSlits(drift, nucleus_);
  // 0.6 % are lost to the soft edges of the cut spectrum; rebuilt from the cut sources the
  // spectrum lost another 0.5 % here.
  EXPECT_NEAR(t, 1.0, 0.008);
  ExpectSameValues(*drift->GetComponentX().ou_S, *dipole->GetComponentX().oc_S);
}

TEST_F(PositionStep, ASlitCutNarrowsTheSourcePositionsBehindIt) {
  BLOCK_Drift* drift = Drift();
  NoSlits(drift);
  UseSlit(drift, kPlaneX, 0.5 * kSourceSigma);
  Prepare();
  const double before = TargetSource(kPlaneX, kSourcePosition).GetSigma();
  ComputeBlockPositionAndSlits(drift, nucleus_);
  EXPECT_LT(TargetSource(kPlaneX, kSourcePosition).GetSigma(), before);
  EXPECT_TRUE(PositionChangedMomentum);
  // The other plane's slit is not in use: its position source is cut only through the
  // coupling terms, which a drift does not have.
  EXPECT_NEAR(TargetSource(kPlaneY, kSourcePosition).GetSigma(), kSourceSigma, 0.05);
}

TEST_F(PositionStep, DipoleUsesOneReferenceMomentumForBothPlanes) {
  BLOCK_D* dipole = Dipole();
  NoSlits(dipole);
  Prepare();
  ComputeBlockPositionAndSlits(dipole, nucleus_);
  EXPECT_GT(PlaneReferenceMomentum[kPlaneX], 1.0);
  EXPECT_DOUBLE_EQ(PlaneReferenceMomentum[kPlaneX], PlaneReferenceMomentum[kPlaneY]);
}

TEST_F(PositionStep, ElectrostaticDipoleHasAReferenceMomentumPerPlane) {
  BLOCK_D* dipole = Dipole(2.0);
  auto* ed = new BLOCK_ED(nullptr, dipole);
  ed->E_F = 4000.0;  // [kV/m]
  NoSlits(ed);
  nucleus_.SetResult(7, 10.0);
  Prepare();
  ComputeBlockPositionAndSlits(ed, nucleus_);
  const int bending = ed->Direction;
  const double inBendingPlane = ed->ReferenceMomentumInPlane(nucleus_, 10.0, bending, true);
  const double inOtherPlane = dipole->ReferenceMomentum(nucleus_, 10.0, true);
  EXPECT_GT(inBendingPlane, 1.0);
  EXPECT_DOUBLE_EQ(PlaneReferenceMomentum[bending], inBendingPlane);
  EXPECT_NE(PlaneReferenceMomentum[bending], PlaneReferenceMomentum[OtherPlane(bending)]);
  EXPECT_DOUBLE_EQ(PlaneReferenceMomentum[OtherPlane(bending)], inOtherPlane);
}

// The slit cuts the momentum-width term of the image: only a cut that narrows it by one per
// cent or more rescales the set's widths.
TEST_F(PositionStep, SmallMomentumWidthCutLeavesTheWidthsUnchanged) {
  struct Row {
    const char* name;
    double slitHalfWidth;  // [mm]
    bool rescaled;
  };
  const Row rows[] = {{"wide slit", 3.0, false}, {"narrow slit", 0.6, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ResetTransportState();
    SetUp();
    BLOCK_Drift* drift = Drift();
    NoSlits(drift);
    UseSlit(drift, kPlaneX, row.slitHalfWidth);
    Prepare();
    distrFour& set = TargetComponentSet(kFirstTargetSet);
    for (int j = 0; j <= set.GetLastIndex(); ++j) {
      set.Component(kFourXLow).SetBinValue(j, 1.0);
      set.Component(kFourXHigh).SetBinValue(j, 1.0);
    }
    ComputeBlockPositionAndSlits(drift, nucleus_);
    const double width = set.Component(kFourXHigh).GetValue(set.GetLastIndex() / 2);
    if (row.rescaled) {
      EXPECT_LT(width, 0.99);
    } else {
      EXPECT_DOUBLE_EQ(width, 1.0);
    }
  }
}

TEST_F(PositionStep, ReferenceMomentumBelowOneTakesThePreviousMeanMomentum) {
  BLOCK_M* material = Material(10.0);
  NoSlits(material);
  UseSlit(material, kPlaneX, 100.0);
  Prepare(2500.0);
  ComputeBlockPositionAndSlits(material, nucleus_);
  // The record has no energy behind the target (column 7 is 1 MeV/u): the material's reference
  // momentum is that of the energy, or the previous block's mean momentum when below 1 MeV/c.
  EXPECT_GT(PlaneReferenceMomentum[kPlaneX], 1.0);
}

TEST_F(PositionStep, KickerWidensOnlyItsDeflectionPlane) {
  struct Row {
    const char* name;
    int deflectionPlane;
  };
  for (const Row row : {Row{"deflects in X", kPlaneX}, Row{"deflects in Y", kPlaneY}}) {
    SCOPED_TRACE(row.name);
    ResetTransportState();
    SetUp();
    BLOCK_Drift* drift = Drift();
    auto* kicker = new BLOCK_Kicker(nullptr, drift);
    kicker->XYdirection = row.deflectionPlane;
    NoSlits(kicker);
    nucleus_.SetResult(7, 100.0);
    nucleus_.SetResult(8, 2.0);
    Prepare();
    ComputeBlockPositionAndSlits(kicker, nucleus_);
    const double deflected = kicker->GetComponent(row.deflectionPlane).ou_S->GetSigma();
    const double other = kicker->GetComponent(OtherPlane(row.deflectionPlane)).ou_S->GetSigma();
    EXPECT_NE(kicker->fragmentDeflection.slope, 0.0);
    EXPECT_GT(deflected, other);
  }
}

TEST_F(PositionStep, BuncherKicksTheMomentaOfTheSet) {
  BLOCK_Drift* drift = Drift();
  auto* buncher = new BLOCK_Buncher(nullptr, drift);
  NoSlits(buncher);
  nucleus_.SetResult(7, 10.0);
  nucleus_.SetResult(8, 0.2);
  Prepare(MomentumFromEnergy(nucleus_, 10.0, 0.0));
  const distrFour before = TargetComponentSet(kFirstTargetSet);
  ComputeBlockPositionAndSlits(buncher, nucleus_);
  EXPECT_TRUE(PositionChangedMomentum);
  const distrFour& after = TargetComponentSet(kFirstTargetSet);
  EXPECT_NE(after.Component(kFourMomentum).GetX(0), before.Component(kFourMomentum).GetX(0));
  // The energies follow the kicked momenta.
  const int j = after.GetLastIndex() / 2;
  EXPECT_NEAR(MomentumFromEnergy(nucleus_, after.Component(kFourEnergy).GetValue(j), 0.0),
              after.Component(kFourMomentum).GetX(j), 1e-6 * after.Component(kFourMomentum).GetX(j));
}

// --- Tools ---

TEST(FlattenGateTop, WidensTowardsTheLargerNeighbourAndFlattens) {
  distribution F(0.0, 10.0, 10);
  const double values[11] = {0, 1, 2, 5, 9, 10, 8, 4, 1, 0, 0};
  F.SetValues(values);
  double low = 0.0;
  double high = 0.0;
  FlattenGateTop(F, 3.0, low, high);  // 3 points wide: 5 (10), then 4 (9), then 6 (8)
  EXPECT_DOUBLE_EQ(low, 4.0);
  EXPECT_DOUBLE_EQ(high, 6.0);
  for (int i = 4; i <= 6; ++i) EXPECT_DOUBLE_EQ(F.GetValue(i), 8.0);
  EXPECT_DOUBLE_EQ(F.GetValue(3), 5.0);
}

TEST(FlattenGateTop, AMaximumAtTheEdgeStillGivesTwoPoints) {
  struct Row {
    const char* name;
    double values[5];
    double low;
    double high;
  };
  const Row rows[] = {{"maximum first", {9, 1, 0, 0, 0}, 0.0, 1.0},
                      {"maximum last", {0, 0, 0, 1, 9}, 3.0, 4.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    distribution F(0.0, 4.0, 4);
    F.SetValues(row.values);
    double low = 0.0;
    double high = 0.0;
    FlattenGateTop(F, 0.5, low, high);
    EXPECT_DOUBLE_EQ(low, row.low);
    EXPECT_DOUBLE_EQ(high, row.high);
  }
}

TEST(RelativeSpread, SpreadOverTheMeanMagnitudeAtLeastOne) {
  struct Row {
    const char* name;
    std::vector<double> b;
    double expected;
  };
  const std::vector<Row> rows = {
      {"around 100", {99, 100, 101}, 2.0 / 100.0},
      {"around zero uses 1", {-0.5, 0.0, 0.5}, 1.0},
      {"constant", {7, 7, 7}, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_DOUBLE_EQ(RelativeSpread(row.b.data(), row.b.data(), 2), row.expected);
  }
}

class WidthPairs : public OpticsStepsLine {};

TEST_F(WidthPairs, MeansAreIntensityWeightedAndCutsScaleThePairsBySquares) {
  BLOCK_Drift* drift = Drift();
  Prepare();
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  for (int j = 0; j <= set.GetLastIndex(); ++j) {
    set.Component(kFourMomentumHigh).SetBinValue(j, 2.0);
    set.Component(kFourMomentumLow).SetBinValue(j, -1.0);
    set.Component(kFourXHigh).SetBinValue(j, 0.4);
    set.Component(kFourYLow).SetBinValue(j, 0.3);
  }
  UpdateBlockWidthMeans(drift);
  EXPECT_NEAR(drift->MeanValues().first, 2.0, 1e-12);
  EXPECT_NEAR(drift->MeanValues().second, 1.0, 1e-12);
  EXPECT_NEAR(drift->GetComponentX().meanValues.first, 0.4, 1e-12);
  EXPECT_NEAR(drift->GetComponentY().meanValues.second, 0.3, 1e-12);

  ScaleWidthsAfterMomentumCut(drift, 0.5);
  EXPECT_NEAR(drift->MeanValues().first, 0.5, 1e-12);  // 2 x 0.5^2
  EXPECT_NEAR(set.Component(kFourMomentumHigh).GetValue(3), 1.0, 1e-12);  // 2 x 0.5

  for (int j = 0; j <= set.GetLastIndex(); ++j) set.Component(kFourIntensity).SetBinValue(j, 0.0);
  UpdateBlockWidthMeans(drift);
  EXPECT_EQ(drift->MeanValues().first, 0.0);
  EXPECT_EQ(drift->GetComponentX().meanValues.first, 0.0);
}

}  // namespace
