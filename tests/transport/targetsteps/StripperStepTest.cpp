// The stripper step: the pass-through of a stripper of thickness 0, the stripper's own
// products, stopping in it, and the component set the block walk starts from.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "distributions/distribution.h"
#include "physics/Kinematics.h"
#include "physics/matter/AngularStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "tests/transport/targetsteps/TargetStepsSupport.h"
#include "transport/MatrixKinem.h"
#include "transport/StripperStep.h"
#include "transport/TargetEnergyStep.h"
#include "transport/TargetStep.h"
#include "transport/distrFour.h"

namespace {

class StripperStepTest : public TargetSteps {
 protected:
  // The target's steps for the record as the transport takes them (the reaction angles and
  // source positions, then the energy), then the stripper step's result.
  static double BothSteps(Ccalc& record) {
    EXPECT_GT(ComputeReactionAngles(record), 0.0);
    EXPECT_EQ(ComputeTargetEnergyStep(record, false), 1.0);
    return ComputeStripperEnergyStep(record);
  }
  // The energy distribution behind the stripper of the record after the target step.
  static distribution SquareBehindStripper(Ccalc& record) {
    EXPECT_EQ(ComputeTargetEnergyStep(record, false), 1.0);
    distribution out(0, 1, -1);
    double exit = 0;
    double entrance = 0;
    BuildStripperSquareDistribution(record, exit, out, entrance);
    return out;
  }
};

struct PassThroughCase {
  const char* name;
  double thickness;  // of the stripper [mg/cm2]
  int mechanism;
};
PRINT_CASE_AS_NAME(PassThroughCase)

class StripperPassThrough : public StripperStepTest,
                            public testing::WithParamInterface<PassThroughCase> {};

TEST_P(StripperPassThrough, CopiesTheTargetsExitAndStillFillsTheComponentSet) {
  const PassThroughCase& c = GetParam();
  Stripper().SetThicknessInUnit(c.thickness, kMgCm2);
  MechanismOptions.reaction = c.mechanism;
  SetSourcePositions(1.5);
  Ccalc fragment = Fragment(18, 26);
  ASSERT_EQ(BothSteps(fragment), 1.0);
  const distribution& targetExit = *Target().GetExitMomentum();
  const distribution& stripperExit = *Stripper().GetExitMomentum();
  ASSERT_EQ(stripperExit.GetLastIndex(), targetExit.GetLastIndex());
  EXPECT_EQ(stripperExit.GetXMin(), targetExit.GetXMin());
  EXPECT_EQ(stripperExit.GetXmax(), targetExit.GetXmax());
  for (int i = 0; i <= targetExit.GetLastIndex(); ++i)
    EXPECT_EQ(stripperExit.GetValue(i), targetExit.GetValue(i)) << i;
  for (int plane = 0; plane < 2; ++plane) {
    EXPECT_EQ(Stripper().GetComponent(plane).ou_S->GetSigma(),
              Target().GetComponent(plane).ou_S->GetSigma());
    EXPECT_NEAR(Stripper().GetComponent(plane).spread[0], 1.5, 0.1);
  }
  const distrFour& set = TargetComponentSet(kFirstTargetSet);
  EXPECT_TRUE(set.HasIntensity());
  EXPECT_EQ(set.GetComponentIndex(), kFourMomentum);
  EXPECT_DOUBLE_EQ(set.Component(kFourMomentum).GetX(0), targetExit.GetXMin());
}

const PassThroughCase kPassThroughCases[] = {
    {"NoStripper", 0.0, 0},
    {"Isol", 10.0, 8},
};
INSTANTIATE_TEST_SUITE_P(ThicknessZeroOrIsol, StripperPassThrough,
                         testing::ValuesIn(kPassThroughCases), CaseName());

TEST_F(StripperStepTest, SlowsTheTargetsProductsDownAndStoresTheEnergyBehindIt) {
  Stripper().SetThicknessInUnit(200.0, kMgCm2);
  Ccalc fragment = Fragment(18, 26);
  fragment.SetResult(kColumnCrossSectionStripper, 0.0);
  ASSERT_EQ(ComputeTargetEnergyStep(fragment, false), 1.0);
  const double behindTarget = fragment.GetResult(kColumnEnergyAfterTarget);
  ASSERT_EQ(ComputeStripperEnergyStep(fragment), 1.0);
  const double expected =
      EnergyAfterThickness(fragment, behindTarget, Stripper().GetMaterial(), 200.0);
  // Within the straggling width, which the mean of a thick layer's exit need not match exactly.
  EXPECT_NEAR(fragment.GetResult(kColumnEnergyAfterTarget), expected,
              0.5 * fragment.GetResult(kColumnEnergyDeviation));
  EXPECT_LT(Stripper().GetUnreactedFactor(), 1.0);
  EXPECT_EQ(Stripper().GetUnstoppedFactor(), 1.0);
}

// The straggling functions follow the slowing down through the stripper from the energy they
// are given: the stripper spreads the source positions by the lateral straggling of its layer
// from the entrance energy. A stripper that takes a third of the fragment's energy: from the
// exit energy the ion was slowed down twice and the spread came out four times as wide.
TEST_F(StripperStepTest, SpreadsThePositionsByTheLayerFromItsEntranceEnergy) {
  Ccalc fragment = Fragment(18, 26);
  fragment.SetResult(kColumnCrossSectionStripper, 0.0);
  SetSourcePositions(0.0003);
  ASSERT_EQ(ComputeTargetEnergyStep(fragment, false), 1.0);
  const double entrance = fragment.GetResult(kColumnEnergyAfterTarget);
  const double exit = 2 * entrance / 3;
  const Compound& carbon = Stripper().GetMaterial();
  const double t = RangeFromEnergy(fragment, entrance, carbon) - RangeFromEnergy(fragment, exit, carbon);
  Stripper().SetThicknessInUnit(t, kMgCm2);
  const double before = std::pow(SourcePosition(0).GetSigmaFresh(), 2);
  ASSERT_EQ(ComputeStripperEnergyStep(fragment), 1.0);
  const double added = std::sqrt(std::pow(Stripper().GetComponent(0).ou_S->GetSigmaFresh(), 2) - before);
  const double layer = LateralStraggling(fragment, entrance, carbon, t, -1);
  EXPECT_NEAR(added, layer, 0.03 * layer);
}

TEST_F(StripperStepTest, OnlyAStripperThatIsNotNegligibleAddsItsOwnProducts) {
  auto meanBehind = [this](double stripperThickness, double stripperCrossSection) {
    Stripper().SetThicknessInUnit(stripperThickness, kMgCm2);
    Ccalc fragment = Fragment(18, 26);
    fragment.SetResult(kColumnCrossSectionStripper, stripperCrossSection);
    return SquareBehindStripper(fragment).GetMean();
  };
  // 0.5 mg/cm2 of carbon holds about a 270th of the atoms of 100 mg/cm2 of beryllium.
  EXPECT_DOUBLE_EQ(meanBehind(0.5, 0.0), meanBehind(0.5, 100.0));
  // 50 mg/cm2: its own products (made by the beam behind the target, at the velocity of
  // Morrissey's model) move the mean, the more so the larger their cross section.
  const double targetOnly = meanBehind(50.0, 0.0);
  const double some = meanBehind(50.0, 1.0);
  const double many = meanBehind(50.0, 100.0);
  EXPECT_GT(std::fabs(some - targetOnly), 0.1);
  EXPECT_GT(std::fabs(many - targetOnly), std::fabs(some - targetOnly) + 0.1);
}

TEST_F(StripperStepTest, NucleusStoppedInTheStripperLeavesNothing) {
  Ccalc fragment = Fragment(18, 26);
  Stripper().SetThicknessInUnit(
      2 * RangeFromEnergy(fragment, GlobalProjectile.GetEnergy(), Stripper().GetMaterial()),
      kMgCm2);
  EXPECT_EQ(BothSteps(fragment), 0.0);
  EXPECT_EQ(Stripper().GetUnstoppedFactor(), 0.0);
}

TEST_F(StripperStepTest, ComponentSetCarriesTheMomentumAndRisesAroundTheMeanPositions) {
  Ccalc fragment = Fragment(18, 26);
  for (int plane = 0; plane < 2; ++plane)
    SourcePosition(plane).SetGaussian(-2, 2, 0.5 + plane, 0.5);  // spots centred at 0.5, 1.5
  ASSERT_EQ(BothSteps(fragment), 1.0);
  const distrFour& set = TargetComponentSet(kFirstTargetSet);
  const distribution& momentum = *Stripper().GetExitMomentum();
  const int np = set.GetLastIndex();
  ASSERT_EQ(np, momentum.GetLastIndex());
  const double meanX = Target().GetTargetComponent(0).head.first;
  const double meanY = Target().GetTargetComponent(1).head.first;
  EXPECT_NEAR(meanX, 0.5, 0.01);
  EXPECT_NEAR(meanY, 1.5, 0.01);
  EXPECT_NEAR(SourcePosition(0).GetMean(), 0.0, 1e-9);  // centred
  for (int i = 0; i <= np; ++i) {
    const double r = (i - np / 2.0) * 1e-5;
    EXPECT_DOUBLE_EQ(set.Component(kFourIntensity).GetValue(i), momentum.GetValue(i));
    EXPECT_DOUBLE_EQ(set.Component(kFourX).GetValue(i), meanX + r);
    EXPECT_DOUBLE_EQ(set.Component(kFourY).GetValue(i), meanY + r);
    EXPECT_EQ(set.Component(kFourMomentumLow).GetValue(i), 0.0);
  }
  // The energy component is that of the momentum.
  const double p = set.Component(kFourMomentum).GetX(np / 2);
  EXPECT_NEAR(set.Component(kFourEnergy).GetValue(np / 2), EnergyFromMomentum(fragment, p, 0),
              1e-9 * p);
}

}  // namespace

namespace {

// The energy cells of the forward branch where it has intensity.
std::vector<double> ForwardEnergies() {
  MatrixKinem& record = TargetKinematicsRecord();
  std::vector<double> energies;
  const auto intensity = record.Matrix(kKinemIntensity1);
  const auto energy = record.Matrix(kKinemEnergy1);
  for (std::size_t k = 0; k < intensity.size(); ++k)
    if (intensity[k] > 0) energies.push_back(energy[k]);
  return energies;
}

struct KinematicsCase {
  const char* name;
  double shareOfRange;  // stripper thickness / range of the product
  bool uniformLoss;     // every cell loses the same energy
};
PRINT_CASE_AS_NAME(KinematicsCase)

class StripperKinematics : public TargetSteps,
                           public testing::WithParamInterface<KinematicsCase> {};

// Two-body reaction 48Ca + 9Be -> 44Ar + 13C: the products come out over a range of energies.
TEST_P(StripperKinematics, ThinStripperShiftsTheRecordThickOneSlowsEachCell) {
  const KinematicsCase& c = GetParam();
  MechanismOptions.reaction = 7;
  Ccalc product = Fragment(18, 26);
  product.SetReactionMechanism(7);
  ASSERT_GT(ComputeReactionAngles(product), 0.0);
  ASSERT_EQ(ComputeTargetEnergyStep(product, false), 1.0);
  const std::vector<double> before = ForwardEnergies();
  ASSERT_GT(before.size(), 10u);
  const double mean = product.GetResult(kColumnEnergyAfterTarget);
  Stripper().SetThicknessInUnit(
      c.shareOfRange * RangeFromEnergy(product, mean, Stripper().GetMaterial()), kMgCm2);
  ASSERT_EQ(ComputeStripperEnergyStep(product), 1.0);
  const std::vector<double> after = ForwardEnergies();
  ASSERT_EQ(after.size(), before.size());
  double smallestLoss = 1e50;
  double largestLoss = -1e50;
  for (std::size_t k = 0; k < before.size(); ++k) {
    smallestLoss = std::min(smallestLoss, before[k] - after[k]);
    largestLoss = std::max(largestLoss, before[k] - after[k]);
  }
  EXPECT_GT(smallestLoss, 0.0);
  if (c.uniformLoss) {
    EXPECT_NEAR(largestLoss, smallestLoss, 1e-9 * largestLoss);
  } else {
    EXPECT_GT(largestLoss, smallestLoss * 1.01);  // slower cells lose more
  }
}

const KinematicsCase kKinematicsCases[] = {
    {"ThinnerThanOnePercentOfTheRange", 0.005, true},
    {"ThickerStripper", 0.05, false},
};
INSTANTIATE_TEST_SUITE_P(FissionLike, StripperKinematics, testing::ValuesIn(kKinematicsCases),
                         CaseName());

}  // namespace
