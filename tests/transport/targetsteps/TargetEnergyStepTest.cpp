// The target energy step against the range tables: the primary beam and fragments behind the
// target, stopping, straggling shapes, charge-state weighting, the reaction's momentum spread
// and the scattered beam.

#include <gtest/gtest.h>

#include <cmath>

#include "distributions/distribution.h"
#include "physics/Kinematics.h"
#include "physics/matter/AngularStraggling.h"
#include "physics/matter/AxisConverters.h"
#include "physics/matter/RangeEnergy.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "tests/transport/targetsteps/TargetStepsSupport.h"
#include "transport/EnergyStepServices.h"
#include "transport/MatrixKinem.h"
#include "transport/TargetEnergyStep.h"
#include "transport/TargetStep.h"

namespace {

class TargetEnergyStepTest : public TargetSteps {};

// The energy step of the exit momentum distribution's grid at its low end [MeV/u].
double EnergyGridStep(const Celement& ion) {
  const distribution& p = *BlockLine.target->GetExitMomentum();
  return EnergyFromMomentum(ion, p.GetXLow() + std::fabs(p.GetBinWidth()), 0) -
         EnergyFromMomentum(ion, p.GetXLow(), 0);
}

TEST_F(TargetEnergyStepTest, PrimaryBeamLeavesWithTheEnergyOfTheRangeTables) {
  for (const int shape : {0, 1, 2}) {
    MechanismOptions.energyStragglingShape = shape;
    Ccalc beam = Beam();
    ASSERT_EQ(ComputeTargetEnergyStep(beam, false), 1.0);
    const double expected = EnergyAfterThickness(GlobalProjectile, GlobalProjectile.GetEnergy(),
                                                 Target().GetMaterial(), Target().GetThickness());
    EXPECT_NEAR(beam.GetResult(kColumnEnergyAfterTarget), expected, EnergyGridStep(beam))
        << "shape " << shape;
    // Only reactions remove the beam: nothing stops in the target.
    EXPECT_EQ(Target().GetUnstoppedFactor(), 1.0);
    EXPECT_LT(Target().GetUnreactedFactor(), 1.0);
    EXPECT_GT(Target().GetUnreactedFactor(), 0.9);
  }
}

TEST_F(TargetEnergyStepTest, FragmentLeavesBetweenTheEnergiesOfFragmentsMadeAtEntranceAndExit) {
  // Velocity model 0 with ratio 1: a fragment takes the projectile's energy per nucleon.
  const Compound& material = Target().GetMaterial();
  const double t = Target().GetThickness();
  const double E = GlobalProjectile.GetEnergy();
  Ccalc fragment = Fragment(18, 26);
  ASSERT_EQ(ComputeTargetEnergyStep(fragment, false), 1.0);
  const double madeAtEntrance = EnergyAfterThickness(fragment, E, material, t);
  const double madeAtExit = EnergyAfterThickness(GlobalProjectile, E, material, t);
  ASSERT_GT(madeAtEntrance, madeAtExit + 0.1);  // 44Ar loses less per nucleon than 48Ca
  const double mean = fragment.GetResult(kColumnEnergyAfterTarget);
  EXPECT_LT(mean, madeAtEntrance);
  EXPECT_GT(mean, madeAtExit);
  EXPECT_GT(fragment.GetResult(kColumnEnergyDeviation), 0.0);
  // The survival weights the fragment's own reactions over part of the target.
  EXPECT_LT(Target().GetUnreactedFactor(), 1.0);
}

TEST_F(TargetEnergyStepTest, FragmentStoppedAtEveryDepthLeavesNothing) {
  Ccalc fragment = Fragment(18, 26);
  // Thicker than the fragment's range at the beam's energy.
  Target().SetThicknessInUnit(
      1.3 * RangeFromEnergy(fragment, GlobalProjectile.GetEnergy(), Target().GetMaterial()),
      kMgCm2);
  fragment.SetResult(kColumnEnergyAfterTarget, 123.0);
  fragment.SetResult(kColumnEnergyDeviation, 4.5);
  EXPECT_EQ(ComputeTargetEnergyStep(fragment, false), 0.0);
  EXPECT_EQ(Target().GetUnstoppedFactor(), 0.0);
  EXPECT_EQ(fragment.GetResult(kColumnEnergyAfterTarget), 123.0);
  EXPECT_EQ(fragment.GetResult(kColumnEnergyDeviation), 4.5);
}

// The share of the target's depth from which a fragment made there still leaves, by bisection
// on the depth of reaction (velocity ratio 1): made near the entrance, the fragment leaves with
// its longer range; made deeper, from a slower projectile, it stops.
double ShareOfDepthsThatLeave(const Celement& fragment) {
  const Compound& material = BlockLine.target->GetMaterial();
  const double t = BlockLine.target->GetThickness();
  const double E = GlobalProjectile.GetEnergy();
  auto leaves = [&](double d) {
    const double Ep = EnergyAfterThickness(GlobalProjectile, E, material, d);
    return Ep > 0 && RangeFromEnergy(fragment, Ep, material) > t - d;
  };
  double lo = 0;  // leaves
  double hi = t;  // stops
  for (int k = 0; k < 60; ++k) {
    const double d = (lo + hi) / 2;
    (leaves(d) ? lo : hi) = d;
  }
  return lo / t;
}

TEST_F(TargetEnergyStepTest, InATargetBeyondTheBeamRangeOnlyPartOfTheDepthsLeave) {
  Ccalc fragment = Fragment(18, 26);
  Target().SetThicknessInUnit(1.05 * RangeFromEnergy(GlobalProjectile, GlobalProjectile.GetEnergy(),
                                                     Target().GetMaterial()),
                              kMgCm2);
  const double share = ShareOfDepthsThatLeave(fragment);
  ASSERT_GT(share, 0.2);
  ASSERT_LT(share, 0.9);
  distribution square(0, 1, -1);
  double E = 0;
  // Slices of 1/65 of the target: the count is within one slice of the share.
  EXPECT_NEAR(BuildTargetSquareDistribution(fragment, E, square), share, 1.0 / 65);
  ASSERT_EQ(ComputeTargetEnergyStep(fragment, false), 1.0);
  // After the spreads, the part of the energy distribution below 0 is what stops.
  EXPECT_NEAR(Target().GetUnstoppedFactor(), share, 0.05);
}

TEST_F(TargetEnergyStepTest, BeamSquareDistributionIsANarrowBandWithZeroEnds) {
  Ccalc beam = Beam();
  distribution square(0, 1, -1);
  double E = 0;
  EXPECT_EQ(BuildTargetSquareDistribution(beam, E, square), 1.0);
  const int n = square.GetLastIndex();
  const double exit = EnergyAfterThickness(GlobalProjectile, GlobalProjectile.GetEnergy(),
                                           Target().GetMaterial(), Target().GetThickness());
  EXPECT_NEAR(square.GetXHigh() - square.GetXLow(), n * 1e-9 * exit, 1e-3 * n * 1e-9 * exit);
  EXPECT_NEAR(E, exit, 1e-6 * exit);
  EXPECT_EQ(square.GetValue(0), 0.0);
  EXPECT_EQ(square.GetValue(n), 0.0);
  EXPECT_GT(square.GetValue(n / 2), 0.0);
}

// In a thin target the exit energy falls linearly with the depth of birth, and the reaction's
// momentum spread is symmetric: the fragment leaves with the mean momentum of one made at
// mid-target, whatever the straggling shape (a narrow Moyal kernel has its mean, not the middle
// of its range, at 0). 0.02 % is a tenth of the momentum spread's grid step.
TEST_F(TargetEnergyStepTest, AThinTargetsFragmentLeavesWithTheMomentumOfOneMadeAtMidTarget) {
  struct Row {
    double thickness;  // [mg/cm2]
    int shape;         // energy straggling: 0 Gaussian, 1 Moyal
  };
  const Compound& material = Target().GetMaterial();
  const double E = GlobalProjectile.GetEnergy();
  for (const Row& row : {Row{1, 1}, Row{10, 1}, Row{100, 1}, Row{100, 0}}) {
    MechanismOptions.energyStragglingShape = row.shape;
    Target().SetThicknessInUnit(row.thickness, kMgCm2);
    Ccalc fragment = Fragment(16, 26);  // 42S; made at the projectile's velocity
    ASSERT_EQ(ComputeTargetEnergyStep(fragment, false), 1.0);
    const double half = row.thickness / 2;
    const double midTarget = EnergyAfterThickness(GlobalProjectile, E, material, half);
    const double expected =
        MomentumFromEnergy(fragment, EnergyAfterThickness(fragment, midTarget, material, half), 0);
    EXPECT_NEAR(Target().GetExitMomentum()->GetMeanFresh(), expected, 2e-4 * expected)
        << row.thickness << " mg/cm2, shape " << row.shape;
  }
}

TEST_F(TargetEnergyStepTest, StragglingShapesGaussianMoyalOrNone) {
  struct Result {
    double width;  // TargetEnergyWidth
    double sigma;  // column 8
    double skew;   // peak minus mean of the exit energy
  };
  auto run = [this](int shape) {
    MechanismOptions.energyStragglingShape = shape;
    Ccalc beam = Beam();
    EXPECT_EQ(ComputeTargetEnergyStep(beam, false), 1.0);
    distribution energy(0, 1, -1);
    MomentumToEnergyDistribution(beam, *Target().GetExitMomentum(), energy);
    return Result{TargetEnergyWidth, beam.GetResult(kColumnEnergyDeviation),
                  energy.GetXAtMax() - energy.GetMean()};
  };
  const Result gaussian = run(0);
  const Result moyal = run(1);
  const Result none = run(2);
  // Shape 0 folds the straggling into the width the stripper uses; 1 and 2 do not.
  EXPECT_GT(gaussian.width, 2 * none.width);
  EXPECT_DOUBLE_EQ(moyal.width, none.width);
  // Without a straggling term the beam keeps only its tiny momentum spread.
  EXPECT_LT(none.sigma, 0.5 * gaussian.sigma);
  EXPECT_LT(none.sigma, 0.5 * moyal.sigma);
  // The Moyal shape has its tail towards low energies: the peak lies above the mean.
  EXPECT_GT(moyal.skew, 0.1 * moyal.sigma);
  EXPECT_LT(std::fabs(gaussian.skew), 0.1 * gaussian.sigma);
}

struct ChargeCase {
  const char* name;
  double energy;  // beam energy [MeV/u]
  int useCharge;  // "UseChargeForEnergy"
  bool weighted;  // the factor is the charge-weighted area ratio
};
PRINT_CASE_AS_NAME(ChargeCase)

class TargetChargeState : public TargetSteps, public testing::WithParamInterface<ChargeCase> {};

TEST_P(TargetChargeState, WeightedBelowTheAutomaticEnergyElseTheFractionAtTheMean) {
  const ChargeCase& c = GetParam();
  // Without a stripper the charge state behind the target is the one the dipole selects.
  MechanismOptions.chargeStateOption = 1;
  Stripper().SetThicknessInUnit(0.0, kMgCm2);
  Target().SetThicknessInUnit(20.0, kMgCm2);
  Finish();
  ASSERT_EQ(BlockLine.columnMap->GetColumn(Target().GetFirstColumn() + 6).state, kColumnInUse);
  MechanismOptions.useChargeForEnergy = c.useCharge;
  GlobalProjectile.SetEnergy(c.energy);
  Ccalc beam = Beam();
  ASSERT_EQ(ComputeTargetEnergyStep(beam, false), 1.0);
  const double mean = beam.GetResult(kColumnEnergyAfterTarget);
  const double atMean = ChargeFractionBehind(beam, mean, Target().GetMaterial(), true);
  const double factor = Target().GetChargeRatioFactor();
  ASSERT_GT(atMean, 0.0);
  ASSERT_LT(atMean, 0.9999);
  if (c.weighted) {
    EXPECT_NE(factor, atMean);
    EXPECT_NEAR(factor, atMean, 0.05);
  } else {
    EXPECT_DOUBLE_EQ(factor, atMean);
  }
}

const ChargeCase kChargeCases[] = {
    {"Automatic25MeV", 27.0, 2, true},  // about 25 MeV/u behind the target
    {"Automatic40MeV", 42.0, 2, false},
    {"Never25MeV", 27.0, 0, false},
    {"Always40MeV", 42.0, 1, true},
};
INSTANTIATE_TEST_SUITE_P(UseChargeForEnergy, TargetChargeState, testing::ValuesIn(kChargeCases),
                         CaseName());

TEST_F(TargetEnergyStepTest, AsymmetryWidensTheLowMomentumSide) {
  Ccalc fragment = Fragment(18, 26);
  const double E = 130.0;
  const ReactionMomentumSpread symmetric = ComputeReactionMomentumSpread(fragment, E);
  MechanismOptions.momentumAsymmetry = 2.0;
  const ReactionMomentumSpread asymmetric = ComputeReactionMomentumSpread(fragment, E);
  ASSERT_GT(symmetric.low, 1.0);
  EXPECT_DOUBLE_EQ(symmetric.low, symmetric.high);
  EXPECT_DOUBLE_EQ(asymmetric.low, 1.02 * symmetric.low);
  EXPECT_DOUBLE_EQ(asymmetric.high, 0.98 * symmetric.high);
  EXPECT_EQ(symmetric.energyShift, 0.0);
  EXPECT_NE(asymmetric.energyShift, 0.0);
}

// The scattered primary beam ("Scattering" 1, as documents, option files and Preferences set it)
// used to end the step before its exit distributions were made, so the stripper read those of
// the nucleus transported before. Switched off again, the beam has its plain spread.
TEST_F(TargetEnergyStepTest, ScatteredBeamGetsItsOwnExitDistributionsWithTheReactionSpread) {
  Ccalc fragment = Fragment(16, 22);  // 38S, far below the beam's momentum
  ASSERT_EQ(ComputeTargetEnergyStep(fragment, false), 1.0);

  Ccalc plain = Beam();
  ASSERT_EQ(ComputeTargetEnergyStep(plain, false), 1.0);
  const double plainSigma = plain.GetResult(kColumnEnergyDeviation);

  MechanismOptions.primaryBeamScattering = 1;
  Ccalc scattered = Beam();
  EXPECT_GT(ComputeReactionMomentumSpread(scattered, 130.0).low, 1.0);
  ASSERT_EQ(ComputeTargetEnergyStep(scattered, false), 1.0);
  const double exit = EnergyAfterThickness(GlobalProjectile, GlobalProjectile.GetEnergy(),
                                           Target().GetMaterial(), Target().GetThickness());
  const double p = MomentumFromEnergy(GlobalProjectile, exit, 0);
  EXPECT_NEAR(Target().GetExitMomentum()->GetMean(), p, 0.01 * p);
  EXPECT_NEAR(scattered.GetResult(kColumnEnergyAfterTarget), exit, 0.01 * exit);
  EXPECT_GT(scattered.GetResult(kColumnEnergyDeviation), 3 * plainSigma);

  MechanismOptions.primaryBeamScattering = 0;
  Ccalc again = Beam();
  ASSERT_EQ(ComputeTargetEnergyStep(again, false), 1.0);
  EXPECT_DOUBLE_EQ(again.GetResult(kColumnEnergyDeviation), plainSigma);
}

}  // namespace

namespace {

// Two-body reaction 48Ca + 9Be -> 44Ar + 13C: the product's energies span the kinematic cone.
TEST_F(TargetEnergyStepTest, TwoBodyProductLeavesWithinItsKinematicEnergies) {
  MechanismOptions.reaction = 7;
  Ccalc product = Fragment(18, 26);
  product.SetReactionMechanism(7);
  ASSERT_GT(ComputeReactionAngles(product), 0.0);
  ASSERT_EQ(ComputeTargetEnergyStep(product, false), 1.0);
  const MatrixKinem& record = TargetKinematicsRecord();
  const MatrixKinemCell& cell = record.Cell(kKinemFirstPass);
  ASSERT_LT(cell.lowestEnergy, cell.highestEnergy);
  const double slowest = EnergyAfterThickness(product, cell.lowestEnergy, Target().GetMaterial(),
                                              Target().GetThickness());
  const double mean = product.GetResult(kColumnEnergyAfterTarget);
  EXPECT_GT(mean, slowest);
  EXPECT_LT(mean, cell.highestEnergy);
  // The spread the later steps fold with is kept centred at 0.
  const distribution& spread = *TargetKinematicsRecord().GetSpreadDistribution();
  EXPECT_NEAR(spread.GetMeanFresh(), 0.0, 0.01 * spread.GetSigmaFresh());
}

}  // namespace
