// The fusion dialog's own decomposition: the first-step channels over L with their rule above
// the vanishing angular momentum and their Esc exit, and the eight partial channels, checked
// for the exact sums at every L on real reactions (light and heavy, below, near and far above
// the barrier, both barrier shapes and potentials) and on the edge cases of the cut-offs.

#include <gtest/gtest.h>

#include <ostream>
#include <cmath>

#include "dialogs/models/settings/FusionPartialCrossSections.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/reactions/FusionBarrier.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "platform/win/EscapeKey.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/reactions/ReactionTestSupport.h"

namespace {

// Checks the first-step channels over L and the partial cross sections built on them.
// CalcDeexcitationChannels asks a callback for the shares at each L, and
// ComputePartialCrossSections takes the resulting channels to weight the compound part; an empty
// set is passed where only the partial channels matter. ExpectChannelsAddUp holds the sums that
// must be exact at every L, for synthetic inputs and for real reactions alike. The Esc poller,
// StopRequested and MechanismOptions are global, so the fixtures that touch them put them back.
FirstStepAtL Constant(FirstStepShares shares) {
  return [shares](int) { return shares; };
}

// One row of limits with the expected last L. lCritical is stored in lCriticalReaction, the
// critical value that ChannelLastL works with here.
struct ChannelEndCase {
  double lMax;
  int lVanishing;
  int lCritical;
  int lastL;
};
// Printed by its case, not by its bytes (padding included).
void PrintTo(const ChannelEndCase& c, std::ostream* out) {
  *out << "lMax " << c.lMax << ", lVanishing " << c.lVanishing << ", lCritical " << c.lCritical;
}

class ChannelLastLTest : public testing::TestWithParam<ChannelEndCase> {};

TEST_P(ChannelLastLTest, RunsFiveBeyondTheSmallerOfLmaxAndTheCutAndNeverBelowTen) {
  const ChannelEndCase& c = GetParam();
  FusionAngularLimits limits;
  limits.lMax = c.lMax;
  limits.lVanishing = c.lVanishing;
  limits.lCriticalReaction = c.lCritical;
  EXPECT_EQ(ChannelLastL(limits), c.lastL);
}

// The cut is the larger of the vanishing and critical values: 40 with 30 and 30 with 40 both give
// 40 + 5 = 45. With lMax = 20.7 below the cut of 40 the end is 25.7, truncated to 25. With lMax =
// 3 it would be 8 and is raised to 10.
INSTANTIATE_TEST_SUITE_P(Cases, ChannelLastLTest,
                         testing::Values(ChannelEndCase{3, 50, 50, 10}, ChannelEndCase{100, 2, 5, 10},
                                         ChannelEndCase{0, 0, 0, 10}, ChannelEndCase{100, 40, 30, 45},
                                         ChannelEndCase{100, 30, 40, 45}, ChannelEndCase{20.7, 40, 0, 25}));

class DeexcitationChannelsTest : public testing::Test {
 protected:
  // The Esc test installs a poller that refers to its own local counter, so it has to be removed
  // before another calculation polls. StopRequested stays set after an Esc and would otherwise
  // leak into the next test.
  void TearDown() override {
    win::SetEscapeKeyPoller({});
    StopRequested = false;
  }
  FusionAngularLimits limits_{60, 40, 8, 30, 40};  // LB = 8, Lch = 40 + 5
};

TEST_F(DeexcitationChannelsTest, BelowTheVanishingLTheFirstStepAboveItFissionOrBreakup) {
  struct Case {
    double breakupBelow;
    int fissionAbove;
    int breakupAbove;
  };
  // The breakup share below the vanishing L decides what happens above it: 0.51 gives breakup,
  // while exactly 0.5 still gives fission. It is not a matter of the largest share, since 0.5
  // already exceeds the 0.2 and 0.1 of the others.
  for (const Case c : {Case{0.5, 1, 0}, Case{0.51, 0, 1}}) {
    DeexcitationChannels channels;
    ASSERT_TRUE(CalcDeexcitationChannels(limits_, Constant({0.2, 0.1, c.breakupBelow}), channels));
    EXPECT_EQ(channels.lastL, 45);
    EXPECT_EQ(channels.At(kFirstStepEvaporation, 7), 0.2);
    EXPECT_EQ(channels.At(kFirstStepBreakup, 7), c.breakupBelow);
    // L = 8 is the vanishing value itself and already follows the rule for the upper range, while
    // L = 7 is the last with the callback's shares. 45 is the last L stored.
    for (int L : {8, 45}) {
      EXPECT_EQ(channels.At(kFirstStepEvaporation, L), 0);
      EXPECT_EQ(channels.At(kFirstStepFission, L), c.fissionAbove);
      EXPECT_EQ(channels.At(kFirstStepBreakup, L), c.breakupAbove);
    }
    // Zeros do not count for the minimum: in the second case fission is 0 from L = 8 on, yet its
    // minimum stays 0.1.
    EXPECT_DOUBLE_EQ(channels.minimum[kFirstStepFission], 0.1);
    EXPECT_DOUBLE_EQ(channels.maximum[kFirstStepEvaporation], 0.2);
  }
}

TEST_F(DeexcitationChannelsTest, NoCompoundFormedGivesZeroBelowTheVanishingL) {
  DeexcitationChannels channels;
  // Value-initialised shares are all 0, the case of no compound nucleus at any L.
  ASSERT_TRUE(CalcDeexcitationChannels(limits_, Constant({}), channels));
  for (int c = 0; c < kFusionChannelCount; ++c) EXPECT_EQ(channels.At(c, 0), 0);
  // No nonzero evaporation value ever lowers the minimum, so it keeps its starting value of 1.
  EXPECT_EQ(channels.minimum[kFirstStepEvaporation], 1);
  EXPECT_EQ(channels.At(kFirstStepFission, 8), 1);
}

TEST_F(DeexcitationChannelsTest, EscStopsAndLeavesNoChannels) {
  int polls = 0;
  // The third poll reports Esc, and by then the callback must have run exactly three times.
  win::SetEscapeKeyPoller([&polls] { return ++polls == 3; });
  int steps = 0;
  DeexcitationChannels channels;
  EXPECT_FALSE(CalcDeexcitationChannels(limits_, [&steps](int) { ++steps; return FirstStepShares{1, 0, 0}; },
                                        channels));
  // What was computed before the Esc is discarded, so a caller never sees channels that end too
  // early; StopRequested stays set to tell it why.
  EXPECT_TRUE(channels.Empty());
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(StopRequested);
}

// ---- Partial cross sections

FusionPartialInputs SyntheticInputs() {
  FusionPartialInputs in;
  in.k = 2.0;
  // lMax 30.5, critical 20, vanishing 25 and direct 28 all differ, so there are whole values of L
  // between each pair of neighbouring limits and each region contributes.
  in.limits = {30.5, 20, 25, 28, 20};
  in.diffuseness = 1;
  in.transmission = [](int L) { return FermiFunction((L - 26.0) / 2); };
  // Starts at 0.3 for L = 0 and falls by a factor e every 50 units of L, so it stays between 0 and
  // 1.
  in.formationProbability = [](int L) { return 0.3 * std::exp(-L / 50.0); };
  return in;
}

// The exact relations at every L.
void ExpectChannelsAddUp(const PartialCrossSections& p, double k) {
  // pi / k^2 in fm^2 times 10 gives millibarns. For k = 2 this is about 7.854, so L = 3 has a
  // geometrical value of 7 * 7.854 = 54.98.
  const double F = 10 * M_PI / (k * k);
  for (std::size_t L = 0; L < p.perL[0].size(); ++L) {
    auto v = [&](int i) { return p.perL[static_cast<std::size_t>(i)][L]; };
    const double sigmaL = (2.0 * static_cast<double>(L) + 1) * F;
    // The tolerance scales with the geometrical value of this L, which is never 0 because 2L + 1
    // is at least 1. Small channels are thus judged against the whole partial wave and not against
    // themselves.
    EXPECT_NEAR(v(kPartialInteraction) + v(kPartialElastic), sigmaL, 1e-12 * sigmaL) << "L=" << L;
    EXPECT_NEAR(v(kPartialInteraction),
                v(kPartialCompound) + v(kPartialQuasiFission) + v(kPartialFastFission) + v(kPartialDeepInelastic) +
                    v(kPartialDirect),
                1e-12 * sigmaL)
        << "L=" << L;
    // Capture is a sum of channels already counted in the interaction, so adding it to the
    // relation above would count them twice.
    EXPECT_NEAR(v(kPartialCapture), v(kPartialFastFission) + v(kPartialCompound) + v(kPartialQuasiFission),
                1e-12 * sigmaL);
  }
}

TEST(FusionPartialTest, ClassicalSharpCutOffSumsToTheGeometricalValue) {
  FusionPartialInputs in = SyntheticInputs();
  in.quantumBarrier = false;
  // Together with the half-integer lMax values this makes the cut sharp: the nearest whole L lies
  // 0.5 / 0.01 = 50 widths from the edge, so each L counts fully or not at all.
  in.diffuseness = 0.01;
  for (double lMax : {0.5, 7.5, 30.5, 61.5}) {
    in.limits.lMax = lMax;
    const PartialCrossSections p = ComputePartialCrossSections(in, {});
    // The sum of 2L + 1 for L = 0 to n - 1 is n^2. For lMax = 7.5, n is 8 and the interaction sum
    // is 64 * 7.854, about 502.7.
    const double n = std::trunc(lMax) + 1;
    EXPECT_NEAR(p.sum[kPartialInteraction], 10 * M_PI * n * n / (in.k * in.k), 1e-9) << lMax;
    ExpectChannelsAddUp(p, in.k);
  }
}

TEST(FusionPartialTest, WithoutVanishingTheVanishingLStillCutsButNoFastFission) {
  FusionPartialInputs in = SyntheticInputs();
  in.vanishing = false;
  in.limits.lVanishing = 12;  // below L critical and L direct: the cut
  const PartialCrossSections off = ComputePartialCrossSections(in, {});
  EXPECT_EQ(off.sum[kPartialFastFission], 0);
  EXPECT_FALSE(off.shown[kPartialFastFission]);
  in.limits.lVanishing = 200;  // no cut by the vanishing: more compound
  // Raising the limit from 12 to 200 must add well over half of the compound again, which shows
  // that 12 did cut although the vanishing is switched off.
  EXPECT_GT(ComputePartialCrossSections(in, {}).sum[kPartialCompound], 1.5 * off.sum[kPartialCompound]);
  in.vanishing = true;
  // Back to 12, so that only the vanishing flag differs from the first calculation; now fast
  // fission appears.
  in.limits.lVanishing = 12;
  EXPECT_GT(ComputePartialCrossSections(in, {}).sum[kPartialFastFission], 0);
}

TEST(FusionPartialTest, DirectLimitBelowCriticalMovesDeepInelasticToDirect) {
  FusionPartialInputs in = SyntheticInputs();
  const PartialCrossSections above = ComputePartialCrossSections(in, {});
  // Deep inelastic lives between the critical and the direct limit, 20 to 28 in the synthetic
  // inputs. Equal limits already leave no L for it, and the channel is then hidden as well.
  in.limits.lDirect = in.limits.lCritical;
  const PartialCrossSections p = ComputePartialCrossSections(in, {});
  EXPECT_EQ(p.sum[kPartialDeepInelastic], 0);
  EXPECT_FALSE(p.shown[kPartialDeepInelastic]);
  EXPECT_GT(p.sum[kPartialDirect], 0);
  EXPECT_GT(above.sum[kPartialDeepInelastic], 0);
  ExpectChannelsAddUp(p, in.k);
}

TEST(FusionPartialTest, ClassicalBarrierWithoutMaximumIsAllElastic) {
  FusionPartialInputs in = SyntheticInputs();
  in.quantumBarrier = false;
  // For the classical barrier 0 means that there is no maximum, not a cut after L = 0: that cut
  // would leave one partial wave, as lMax = 0.5 does in the sharp cut-off test.
  in.limits.lMax = 0;
  const PartialCrossSections p = ComputePartialCrossSections(in, {});
  // The loop relies on kPartialElastic coming after the other partial channels in the enumeration.
  for (int i = 0; i < kPartialElastic; ++i) EXPECT_EQ(p.sum[static_cast<std::size_t>(i)], 0);
  EXPECT_GT(p.sum[kPartialElastic], 0);
  // The interaction stays shown even with a sum of 0.
  EXPECT_TRUE(p.shown[kPartialInteraction]);
  EXPECT_FALSE(p.shown[kPartialCapture]);
  EXPECT_EQ(p.plotFloor, 0);
}

TEST(FusionPartialTest, PlotFloorOnlyForSmallCaptureOrCompoundSums) {
  FusionPartialInputs in = SyntheticInputs();
  EXPECT_GE(ComputePartialCrossSections(in, {}).sum[kPartialCompound], 1);
  EXPECT_EQ(ComputePartialCrossSections(in, {}).plotFloor, 0);
  in.k = 300;  // 10 pi / k^2 tiny: every sum below 1
  const PartialCrossSections small = ComputePartialCrossSections(in, {});
  // These two checks keep the capture sum in the range where a floor is expected; outside it the
  // comparison below would say nothing about the rule.
  ASSERT_GT(small.sum[kPartialCapture], 1e-6);
  ASSERT_LT(small.sum[kPartialCapture], 1);
  EXPECT_DOUBLE_EQ(small.plotFloor, 0.01 * small.sum[kPartialCapture]);
}

TEST(FusionPartialTest, ChannelCrossSectionsWeightTheCompoundUpToTheChannelEnd) {
  FusionPartialInputs in = SyntheticInputs();
  DeexcitationChannels channels;
  // The channels end at 10 while the compound goes on beyond, so only L = 0 to 10 may enter the
  // channel cross sections. Each probability vector needs 11 entries for that.
  channels.lastL = 10;
  channels.probability = {std::vector<double>(11, 0.25), std::vector<double>(11, 0.75), std::vector<double>(11, 0)};
  const PartialCrossSections p = ComputePartialCrossSections(in, channels);
  double compoundTo10 = 0;
  for (int L = 0; L <= 10; ++L) compoundTo10 += p.perL[kPartialCompound][static_cast<std::size_t>(L)];
  EXPECT_NEAR(p.channelCrossSection[kFirstStepEvaporation], 0.25 * compoundTo10, 1e-12 * compoundTo10);
  EXPECT_NEAR(p.channelCrossSection[kFirstStepFission], 0.75 * compoundTo10, 1e-12 * compoundTo10);
  EXPECT_EQ(p.channelCrossSection[kFirstStepBreakup], 0);
}

// Real reactions through the dialog's inputs.
struct ReactionCase {
  int Zp, Np, Zt, Nt;
  double E;  // [MeV/u]
  int barrierShape;
  // 0 is the Bass potential, 1 the Woods-Saxon one.
  int potential;
  int compoundFormation;
};

class FusionPartialReactionTest : public EvaluatedMassesWithParam<ReactionCase> {
 protected:
  // Overriding TearDown replaces that of the base class, so it has to be called explicitly after
  // the options are put back.
  void TearDown() override {
    ResetMechanismOptions();
    EvaluatedMasses::TearDown();
  }
};

TEST_P(FusionPartialReactionTest, ChannelsAddUpAtEveryAngularMomentum) {
  const ReactionCase& c = GetParam();
  // The options are set before the reaction is made, so that everything from its constructor to
  // PartialInputsOf runs under the settings of this case.
  MechanismOptions.barrierShape = c.barrierShape;
  MechanismOptions.nuclearPotential = c.potential;
  MechanismOptions.compoundFormationProbability = c.compoundFormation;
  ReactionNew reaction(Celement(c.Zp, c.Np, -1, 1), Celement(c.Zt, c.Nt, -1, 1), c.E, false);
  // Has to come before the critical and contact values are read from the reaction below.
  reaction.ComputeAngularMomenta();
  FusionAngularLimits limits;
  limits.lMax = reaction.GetMaxAngularMomentum();
  limits.lCritical = limits.lCriticalReaction = reaction.lCritical;
  // A fixed value keeps the cut the same for every reaction; the sums have to hold wherever it
  // falls.
  limits.lVanishing = 40;
  limits.lDirect = reaction.lContact;
  const FusionPartialInputs in = PartialInputsOf(reaction, limits);
  const PartialCrossSections p = ComputePartialCrossSections(in, {});
  ExpectChannelsAddUp(p, reaction.k);
  EXPECT_GE(p.sum[kPartialCompound], 0);
  EXPECT_FALSE(p.shown[kPartialCapture]);
}

INSTANTIATE_TEST_SUITE_P(
    Reactions, FusionPartialReactionTest,
    testing::Values(ReactionCase{8, 8, 6, 6, 3.0, 1, 1, 0},      // 16O + 12C, above the barrier
                    ReactionCase{8, 8, 6, 6, 0.5, 0, 0, 0},      // below it, classical
                    ReactionCase{20, 28, 82, 126, 4.4, 1, 1, 1},  // 48Ca + 208Pb near the barrier
                    ReactionCase{20, 28, 82, 126, 4.0, 0, 1, 0},  // below it
                    ReactionCase{20, 28, 82, 126, 15, 1, 0, 1},   // far above, Bass potential
                    ReactionCase{28, 36, 92, 146, 6.0, 1, 1, 1}));  // 64Ni + 238U

}  // namespace
