// The target step: the beam spot at the target slits, the reaction angles of the beam, of
// fragments and of fission and two-body products, the charge-state factor behind a matter
// block and the snapshot of the distributions.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "distributions/distribution.h"
#include "physics/ChargeStates.h"
#include "physics/Kinematics.h"
#include "physics/matter/AngularStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockComponent.h"
#include "separator/BlockDipole.h"
#include "separator/BlockMaterial.h"
#include "separator/LineBeam.h"
#include "tests/transport/kinematics/KinematicsLine.h"
#include "transport/EnergyWindows.h"
#include "transport/TargetComponentSets.h"
#include "transport/TransportSettings.h"
#include "transport/distrFour.h"

namespace {

distribution& Source(int plane, int which) {
  return *BlockLine.target->GetTargetComponent(plane).distributions[which];
}

// Sigmas of the tabulated Gaussians within 3 % (cut at +-3 sigma, 65 points).
constexpr double kSigmaTolerance = 0.03;

// --- Beam spot ---

struct SpotCase {
  const char* name;
  bool use;
  double left;              // [mm]
  double right;             // [mm]
  double slitTransmission;  // expected; -1: between 0.3 and 0.5
};
PRINT_CASE_AS_NAME(SpotCase)

class BeamSpotAtTheSlits : public KinematicsLineWith<SpotCase> {};

TEST_P(BeamSpotAtTheSlits, CutsOnlyWithASlitInUse) {
  const SpotCase& c = GetParam();
  LineInitialBeam[0][0] = 2.0;  // X width [mm], Gaussian
  LineInitialBeam[2][0] = 0.0;  // Y width: raised to the floor
  BLOCK_Component& x = BlockLine.target->GetComponent(0);
  x.slit = s_slit_one(c.left, c.right, c.use);
  x.spaceFactor = 0.25;
  EXPECT_EQ(CutBeamSpotAtTargetSlits(), 1.0);
  const distribution& spot = Source(0, kSourcePosition);
  if (c.slitTransmission < 0) {
    EXPECT_GT(x.spaceFactor, 0.3);
    EXPECT_LT(x.spaceFactor, 0.5);
    // Soft edges reach a little beyond the slit.
    EXPECT_GE(spot.GetXLow(), c.left - 0.1);
    EXPECT_LE(spot.GetXHigh(), c.right + 0.1);
  } else {
    EXPECT_DOUBLE_EQ(x.spaceFactor, c.slitTransmission);
    EXPECT_NEAR(spot.GetSigma(), 2.0, 2.0 * kSigmaTolerance);
  }
  EXPECT_EQ(LineInitialBeam[2][0], 1e-6);
}

const SpotCase kSpots[] = {
    {"SlitNotInUse", false, -0.5, 0.5, 0.25},
    {"SlitWiderThanTheSpot", true, -20.0, 20.0, 1.0},
    // +-0.5 sigma of a Gaussian: 38 %.
    {"SlitInsideTheSpot", true, -1.0, 1.0, -1},
};
INSTANTIATE_TEST_SUITE_P(Slits, BeamSpotAtTheSlits, testing::ValuesIn(kSpots), CaseName());

// --- Reaction angles ---

class ReactionAngles : public KinematicsLine {
 protected:
  void SetUp() override {
    KinematicsLine::SetUp();
    LineInitialBeam[1][0] = 2.0;  // angle widths [mrad], Gaussian
    LineInitialBeam[3][0] = 2.0;
    CutBeamSpotAtTargetSlits();
  }
  static void FissionOfUranium(bool upToDate = true) {
    static const Celement uranium(92, 146);
    InstallFissioningSourceProvider([upToDate](int, const Ccalc&, double) {
      return FissioningSource{&uranium, 30.0, 0.0, upToDate};
    });
  }
  static double AngleSigma(int plane) { return Source(plane, kSourceAngle).GetSigma(); }
};

TEST_F(ReactionAngles, IsolTakesTheBeamDivergenceAlone) {
  MechanismOptions.reaction = 8;
  EXPECT_EQ(ComputeReactionAngles(Nucleus(20, 28, 1.0)), 1.0);
  // The divergence folded with a Gaussian of 0.001 mrad.
  EXPECT_NEAR(AngleSigma(0), 2.0, 2.0 * kSigmaTolerance);
  EXPECT_NEAR(AngleSigma(1), 2.0, 2.0 * kSigmaTolerance);
  // The first gate: a rectangle 0.001 mrad wide around 0.
  const distribution& gate = Source(0, kGateA);
  EXPECT_NEAR(gate.GetXHigh() - gate.GetXLow(), 0.001, 0.0001);
  EXPECT_NEAR(gate.GetXHigh() + gate.GetXLow(), 0.0, 1e-12);
}

TEST_F(ReactionAngles, BeamAddsTheStragglingOfTheWholeTarget) {
  Ccalc beam = Nucleus(20, 28, 1.0);
  beam.SetBeamFlag(1);
  ASSERT_EQ(ComputeReactionAngles(beam), 1.0);
  const double s = AngularStraggling(GlobalProjectile, 100.0, BlockLine.target->GetMaterial(),
                                     BlockLine.target->GetThickness(), -1);
  const double expected = std::sqrt(2.0 * 2.0 + s * s);
  EXPECT_GT(s, 0.1);
  EXPECT_NEAR(AngleSigma(0), expected, kSigmaTolerance * expected);
}

// 42S made from 48Ca at 140 MeV/u in 1.8 g/cm2 of beryllium leaves from every depth, but its
// range at its mean energy behind the target is shorter than half the target: the straggling
// follows each fragment from its birth to the exit and never runs through matter beyond its
// range (which gave the 174 mrad of the cap). Fragments made deeper are slower and straggle
// less: the angles widen by a quarter of those behind a thin target (the Monte Carlo
// comparison of the engines checks the width itself).
TEST_F(ReactionAngles, AFragmentStragglesFromItsBirthToTheExit) {
  GlobalProjectile.SetEnergy(140.0);
  const Ccalc fragment = Nucleus(16, 26, 1.0);
  ASSERT_EQ(ComputeReactionAngles(fragment), 1.0);
  const double thin = AngleSigma(0);
  BlockLine.target->SetThicknessInUnit(1800.0, kMgCm2);
  double low, high, mean, mid;
  FragmentEnergyWindowInTarget(fragment, low, high, mean, mid, false);
  ASSERT_LT(RangeFromEnergy(fragment, mean, BlockLine.target->GetMaterial()), 900.0);
  ASSERT_EQ(ComputeReactionAngles(fragment), 1.0);
  EXPECT_GT(AngleSigma(0), 1.1 * thin);
  EXPECT_LT(AngleSigma(0), 1.5 * thin);
}

// The source positions behind the target: the beam spot (here of no width) widened by the
// displacements at the exit of the angles gained on the way.
class SourcePositions : public ReactionAngles {
 protected:
  static double PositionSigma(int plane) {
    return BlockLine.target->GetComponent(plane).ou_S->GetSigmaFresh();
  }
  static double ThicknessMm() {
    return BlockLine.target->GetThickness() * 0.01 / BlockLine.target->GetMaterial().GetDensity();
  }
};

// The beam itself: its lateral straggling through the whole target and its divergence (2 mrad)
// carried over it.
TEST_F(SourcePositions, BeamTakesItsStragglingAndDivergenceOverTheTarget) {
  Ccalc beam = Nucleus(20, 28, 1.0);
  beam.SetBeamFlag(1);
  ASSERT_EQ(ComputeReactionAngles(beam), 1.0);
  const double straggling = LateralStraggling(GlobalProjectile, 100.0,
                                              BlockLine.target->GetMaterial(),
                                              BlockLine.target->GetThickness(), -1);
  const double expected = std::hypot(straggling, 2e-3 * ThicknessMm());
  for (int plane = 0; plane < 2; ++plane) {
    EXPECT_NEAR(PositionSigma(plane), expected, kSigmaTolerance * expected);
    EXPECT_EQ(BlockLine.target->GetComponent(plane).oc_S->GetSigmaFresh(), PositionSigma(plane));
    EXPECT_EQ(Source(plane, kSourcePosition).GetSigmaFresh(), PositionSigma(plane));
  }
}

// A fragment far from the projectile (emission angles of several mrad) made evenly over a thin
// target without beam divergence: its emission angle carried over the thickness left, t - d,
// gives the variance sigma^2 t^2 / 3 (the straggling adds a few per mille). The fragments made
// near the exit are barely displaced: the mixture over the depths has a central 68 % of only
// 0.80 of its root mean square, where one Gaussian of the mean variance (as the spread was
// taken before, without the emission) would have 1.
TEST_F(SourcePositions, FragmentTakesItsEmissionAngleOverTheDepthOfBirth) {
  LineInitialBeam[1][0] = 0;  // no divergence
  LineInitialBeam[3][0] = 0;
  ASSERT_EQ(ComputeReactionAngles(Nucleus(16, 24, 1.0)), 1.0);
  const double emission = AngleSigma(0);  // [mrad]
  ASSERT_GT(emission, 4.0);
  const double expected = 1e-3 * emission * ThicknessMm() / std::sqrt(3.0);
  const distribution& spot = *BlockLine.target->GetComponent(0).ou_S;
  EXPECT_NEAR(PositionSigma(0), expected, 0.03 * expected);
  EXPECT_NEAR(PositionSigma(1), PositionSigma(0), 1e-12);
  // The central width from the cumulative sum of the points, interpolated.
  double total = 0;
  for (int i = 0; i <= spot.GetLastIndex(); ++i) total += spot.GetValue(i);
  auto quantile = [&](double q) {
    double below = 0;
    for (int i = 0; i <= spot.GetLastIndex(); ++i) {
      const double next = below + spot.GetValue(i);
      if (next >= q * total) {
        const double share = (q * total - below) / spot.GetValue(i);
        return spot.GetBinX(i) + (share - 0.5) * spot.GetBinWidth();
      }
      below = next;
    }
    return spot.GetXHigh();
  };
  const double central = (quantile(0.841345) - quantile(0.158655)) / 2;
  EXPECT_NEAR(central / PositionSigma(0), 0.80, 0.04);
}

TEST_F(ReactionAngles, FragmentationWidensTheAnglesByTheMomentumWidth) {
  ASSERT_EQ(ComputeReactionAngles(Nucleus(16, 24, 1.0)), 1.0);
  // A fragment far from the projectile: emission angles of several mrad.
  EXPECT_GT(AngleSigma(0), 4.0);
  EXPECT_NEAR(AngleSigma(0), AngleSigma(1), 1e-9);
}

TEST_F(ReactionAngles, TargetThatStopsEveryFragmentClosesItsPlanes) {
  BlockLine.target->SetThicknessInUnit(1e5, kMgCm2);
  EXPECT_EQ(ComputeReactionAngles(Nucleus(16, 24, 1.0)), 0.0);
  EXPECT_EQ(BlockLine.target->GetComponent(0).angularFactor, 0.0);
  EXPECT_EQ(BlockLine.target->GetComponent(1).angularFactor, 0.0);
}

TEST_F(ReactionAngles, TwoBodyProductTakesTheConeOfTheKinematicsRecord) {
  MechanismOptions.reaction = 7;
  const double f = ComputeReactionAngles(Nucleus(19, 29, 1.0));
  EXPECT_DOUBLE_EQ(f, 1.0);
  const MatrixKinem& record = TargetKinematicsRecord();
  EXPECT_GT(record.GetPointCount(), 0);
  // The cone of 48K (about 190 mrad) dominates the divergence.
  EXPECT_GT(AngleSigma(0), 0.2 * record.GetMaxAngle());
  EXPECT_GT(record.Cell(kKinemFirstPass).lowestEnergy, 0.0);
}

TEST_F(ReactionAngles, FissionWithoutItsFissioningNucleusEndsWithTheCodes) {
  MechanismOptions.reaction = 3;
  EXPECT_EQ(ComputeReactionAngles(Nucleus(40, 60, 1.0)), -778);
  FissionOfUranium(false);
  EXPECT_EQ(ComputeReactionAngles(Nucleus(40, 60, 1.0)), -779);
  FissionOfUranium();
  EXPECT_GT(ComputeReactionAngles(Nucleus(40, 60, 1.0)), 0.0);
  EXPECT_TRUE(TargetKinematicsRecord().IsFission());
}

// "FisEXsigma" 0 fills only slots 1 and 0 of the record; above 0 also 3 and 4.
struct SigmaCase {
  const char* name;
  double sigma;  // [MeV]
  bool slotsThreeAndFour;
};
PRINT_CASE_AS_NAME(SigmaCase)

class ExcitationSlots : public KinematicsLineWith<SigmaCase> {};

TEST_P(ExcitationSlots, FilledOnlyWithASpreadOfTheExcitation) {
  static const Celement uranium(92, 146);
  InstallFissioningSourceProvider([](int, const Ccalc&, double) {
    return FissioningSource{&uranium, 30.0};
  });
  MechanismOptions.reaction = 3;
  MechanismOptions.fission.excitationSigma = GetParam().sigma;
  ASSERT_GT(ComputeReactionAngles(Nucleus(40, 60, 1.0)), 0.0);
  const MatrixKinem& record = TargetKinematicsRecord();
  EXPECT_GT(record.Cell(kKinemNominal).lowestEnergy, 0.0);
  EXPECT_GT(record.Cell(kKinemFirstPass).lowestEnergy, 0.0);
  EXPECT_EQ(record.Cell(kKinemExcitationUp).lowestEnergy > 0, GetParam().slotsThreeAndFour);
  EXPECT_EQ(record.Cell(kKinemExcitationDown).lowestEnergy > 0, GetParam().slotsThreeAndFour);
}

const SigmaCase kSigmas[] = {
    {"NoSpread", 0.0, false},
    {"DefaultSpread", 5.5, true},
};
INSTANTIATE_TEST_SUITE_P(Sigmas, ExcitationSlots, testing::ValuesIn(kSigmas), CaseName());

// The half-range search of an emission density over the angle [rad].
struct HalfRangeCase {
  const char* name;
  std::function<double(double)> density;
  double halfRange;  // [mrad]
};
PRINT_CASE_AS_NAME(HalfRangeCase)

class EmissionCone : public testing::TestWithParam<HalfRangeCase> {};

TEST_P(EmissionCone, HalfRangeOfTheSearch) {
  EXPECT_DOUBLE_EQ(EmissionHalfRange(GetParam().density), GetParam().halfRange);
}

const HalfRangeCase kHalfRanges[] = {
    // exp(-x^2 / 2 sigma^2) < 0.002 beyond 3.53 sigma.
    {"GaussianOf100Mrad", [](double t) { return std::exp(-t * t / (2 * 0.1 * 0.1)); }, 360.0},
    {"ZeroAt10MradFoundIn1MradSteps", [](double t) { return t < 0.0045 ? 1.0 : 0.0; }, 5.0},
    {"ZeroEverywhere", [](double) { return 0.0; }, 0.1},
    {"NeverFalling", [](double) { return 1.0; }, 4000.0},
};
INSTANTIATE_TEST_SUITE_P(Cones, EmissionCone, testing::ValuesIn(kHalfRanges), CaseName());

// --- Charge-state factor ---

class ChargeStateFactor : public KinematicsLine {
 protected:
  void SetUp() override {
    KinematicsLine::SetUp();
    MechanismOptions.chargeStateOption = 1;
    layer_ = Material(50.0);
  }
  // The layer leaves the nucleus at 100 MeV/u.
  void ExitAt100MeV(const Celement& nucleus) {
    const double p = MomentumFromEnergy(nucleus, 100.0, 0);
    layer_->GetExitMomentum()->SetGaussianCentred(0.99 * p, 1.01 * p, p, 0.002 * p);
  }
  // Fractions of the charge states behind the layer [by number of electrons].
  double Fraction(const Celement& nucleus, int electrons) {
    ChargeStateDistribution(nucleus, 100.0, layer_->GetMaterial(), true);
    return ChargeStateFractions[electrons];
  }
  BLOCK_M* layer_ = nullptr;
};

TEST_F(ChargeStateFactor, IsTheFractionOfTheStageCharge) {
  Dipole();
  Finish();
  Creglage nucleus(20, 28);
  nucleus.SetStageCharge(0, 20);
  ExitAt100MeV(nucleus);
  ASSERT_TRUE(ChargeStateFactorAfterBlock(layer_, nucleus, 0));
  const double expected = Fraction(nucleus, 0);
  EXPECT_GT(expected, ChargeSuppression.fragmentIndividual);
  EXPECT_NEAR(layer_->GetChargeRatioFactor(), expected, 1e-12);
  // A stage beyond the line's sections takes the last one.
  ASSERT_TRUE(ChargeStateFactorAfterBlock(layer_, nucleus, 5));
  EXPECT_NEAR(layer_->GetChargeRatioFactor(), expected, 1e-12);
}

TEST_F(ChargeStateFactor, FractionBelowTheSuppressionCountsAsZero) {
  Dipole();
  Finish();
  Creglage nucleus(20, 28);
  ExitAt100MeV(nucleus);
  // The first charge state whose fraction is positive but below the threshold of 0.001.
  int electrons = 0;
  while (electrons < 20 &&
         !(Fraction(nucleus, electrons) > 0 && Fraction(nucleus, electrons) < 0.001))
    ++electrons;
  ASSERT_LT(electrons, 20);
  nucleus.SetStageCharge(0, 20 - electrons);
  ASSERT_TRUE(ChargeStateFactorAfterBlock(layer_, nucleus, 0));
  EXPECT_EQ(layer_->GetChargeRatioFactor(), 0.0);
}

struct NoFactorCase {
  const char* name;
  bool chargeStates;
  bool matterBeforeTheDipole;
};
PRINT_CASE_AS_NAME(NoFactorCase)

class ChargeStateFactorStaysOne : public KinematicsLineWith<NoFactorCase> {};

TEST_P(ChargeStateFactorStaysOne, WhenTheChargeDoesNotCount) {
  const NoFactorCase& c = GetParam();
  MechanismOptions.chargeStateOption = c.chargeStates ? 1 : 0;
  BLOCK_M* layer = Material(50.0);
  if (c.matterBeforeTheDipole) Material(20.0);
  Dipole();
  Finish();
  Creglage nucleus(20, 28);
  nucleus.SetStageCharge(0, 15);
  const double p = MomentumFromEnergy(nucleus, 100.0, 0);
  layer->GetExitMomentum()->SetGaussianCentred(0.99 * p, 1.01 * p, p, 0.002 * p);
  layer->SetChargeRatioFactor(0.3);
  EXPECT_FALSE(ChargeStateFactorAfterBlock(layer, nucleus, 0));
  EXPECT_EQ(layer->GetChargeRatioFactor(), 1.0);
}

const NoFactorCase kNoFactor[] = {
    {"ChargeStatesOff", false, false},
    {"AnotherLayerBeforeTheNextOpticalBlock", true, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, ChargeStateFactorStaysOne, testing::ValuesIn(kNoFactor),
                         CaseName());

// --- Snapshot ---

TEST_F(KinematicsLine, SnapshotStopsAtItsBlockWithTheChosenSet) {
  BLOCK_D* dipole = Dipole();
  Finish();
  TargetComponentSet(kFirstTargetSet).SetNuclide(Celement(16, 24));
  TargetComponentSet(kSecondTargetSet).SetNuclide(Celement(18, 26));
  distrFour snapshot;
  snapshot.SetOwnerBlock(dipole);
  EXPECT_EQ(TakeDistributionSnapshot(BlockLine.stripper, &snapshot), 1);
  EXPECT_EQ(TakeDistributionSnapshot(dipole, nullptr), 1);
  dipole->GetComponent(0).spread[0] = 3.5;
  EXPECT_EQ(TakeDistributionSnapshot(dipole, &snapshot), -777);
  EXPECT_EQ(snapshot.GetNuclide().GetZ(), 16);
  EXPECT_EQ(snapshot.GetOwnerBlock(), dipole);
  EXPECT_EQ(SnapshotTitles.sigmaX, 3.5);
  SnapshotTitles.fromSecondSet = true;
  // The angular titles are the widths of the angular distributions, never their mean angles.
  BLOCK_Component& x = dipole->GetComponent(0);
  x.o_A->SetGaussian(-20, 20, -0.8, 4.0);  // [mrad]
  x.o_A->HalfMaxTriple(x.statistics[3].data(), 0);
  dipole->GetComponent(1).o_A->SetGaussian(-20, 20, 0.0, 2.5);
  EXPECT_EQ(TakeDistributionSnapshot(dipole, &snapshot), -777);
  EXPECT_EQ(snapshot.GetNuclide().GetZ(), 18);
  EXPECT_NEAR(SnapshotTitles.sigmaAngleX, 4.0, 0.02);
  EXPECT_NEAR(SnapshotTitles.sigmaAngleY, 2.5, 0.02);
}

}  // namespace
