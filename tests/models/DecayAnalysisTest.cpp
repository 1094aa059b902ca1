/*
 * Checks how the open decay channels of a nuclide are thinned out, turned into a decay code and
 * compared with the code stored for it. The first tests feed hand-made channel sets to the single
 * steps, so they need no nuclide data. The later ones run the whole analysis, and the walk to the
 * next conflict, on real nuclides through the HalfLifeData fixture.
 */
#include "models/DecayAnalysis.h"

#include <gtest/gtest.h>

#include "models/NuclideCodeTables.h"
#include "physics/reactions/NuclideProperties.h"
#include "tests/models/HalfLifeTestSupport.h"

namespace {

// Shortest and longest half-life in seconds, then the weakest branch in per cent: 5 % allows a
// channel 100 / 5 = 20 times the half-life handed to SelectBranches.
constexpr DecayThresholds kDefaults{1e-9, 1e14, 5.0};

// Channels left out of the list keep their default state, which the tests count as closed.
DecayChannels Channels(std::initializer_list<std::pair<int, double>> open) {
  DecayChannels c;
  for (const auto& [channel, T] : open) c[static_cast<std::size_t>(channel)] = {true, T};
  return c;
}

bool IsOpen(const DecayChannels& c, int channel) { return c[static_cast<std::size_t>(channel)].open; }

TEST(DecayModeComponents, CodesHoldTheirChannels) {
  EXPECT_TRUE(DecayModeHasComponent(7, kDecayChannelBetaMinus));
  EXPECT_TRUE(DecayModeHasComponent(7, kDecayChannelAlpha));
  EXPECT_FALSE(DecayModeHasComponent(7, kDecayChannelBetaPlus));
  EXPECT_TRUE(DecayModeHasComponent(18, kDecayChannelBetaPlus));
  EXPECT_TRUE(DecayModeHasComponent(14, kDecayChannelFission));
  EXPECT_FALSE(DecayModeHasComponent(16, kDecayChannelAlpha));
  EXPECT_FALSE(DecayModeHasComponent(5, 7));
}

TEST(BetaCompetition, TheFarHigherQWins) {
  struct Case {
    double qMinus, qPlus;
    bool minusOpen, plusOpen;
  };
  // A lead of 1.0 (4.5 against 3.5) already closes the weaker side, while 0.9 (4.4 against 3.5)
  // leaves both open.
  for (const Case& c : {Case{3.0, 5.0, false, true}, Case{3.0, 3.5, true, true}, Case{4.5, 3.5, true, false},
                        Case{4.4, 3.5, true, true}}) {
    DecayChannels ch = Channels({{kDecayChannelBetaMinus, 1.0}, {kDecayChannelBetaPlus, 1.0}});
    ResolveBetaCompetition(ch, c.qMinus, c.qPlus);
    EXPECT_EQ(IsOpen(ch, kDecayChannelBetaMinus), c.minusOpen) << c.qMinus << " " << c.qPlus;
    EXPECT_EQ(IsOpen(ch, kDecayChannelBetaPlus), c.plusOpen) << c.qMinus << " " << c.qPlus;
  }
}

TEST(BranchSelection, WeakBranchAndThirdChannelClose) {
  DecayChannels two = Channels({{kDecayChannelBetaPlus, 1.0}, {kDecayChannelAlpha, 1000.0}});
  SelectBranches(two, 1.0, {1e-9, 1e14, 0.5});  // limit 200 s
  EXPECT_TRUE(IsOpen(two, kDecayChannelBetaPlus));
  EXPECT_FALSE(IsOpen(two, kDecayChannelAlpha));
  // Being within the limit is not enough: only the two fastest channels stay, so the proton
  // channel with 3 s closes behind 1 s and 2 s.
  DecayChannels three = Channels({{kDecayChannelBetaPlus, 1.0}, {kDecayChannelProton, 3.0}, {kDecayChannelAlpha, 2.0}});
  SelectBranches(three, 1.0, kDefaults);  // limit 20 s: all within
  EXPECT_TRUE(IsOpen(three, kDecayChannelBetaPlus));
  EXPECT_TRUE(IsOpen(three, kDecayChannelAlpha));
  EXPECT_FALSE(IsOpen(three, kDecayChannelProton));
  DecayChannels longLived = Channels({{kDecayChannelAlpha, 1e15}});
  SelectBranches(longLived, 1.0, kDefaults);
  EXPECT_FALSE(IsOpen(longLived, kDecayChannelAlpha));
}

TEST(DecayConflict, StoredCodeAgainstPrediction) {
  const DecayChannels alpha = Channels({{kDecayChannelAlpha, 1.0}});
  EXPECT_TRUE(DecayTableConflict(1, alpha, true, kDecayAlpha, 1e20, 1e-9));  // stable with an open alpha channel
  EXPECT_FALSE(DecayTableConflict(5, alpha, true, kDecayAlpha, 1e20, 1e-9));
  // Code 6 means alpha and beta plus, so a lone alpha channel does not satisfy it.
  EXPECT_TRUE(DecayTableConflict(6, alpha, true, kDecayAlpha, 1e20, 1e-9));
  EXPECT_TRUE(DecayTableConflict(0, DecayChannels{}, true, kDecayStable, 1e20, 1e-9));
  // Code 0 normally contradicts a bound nuclide, but here the half-life of 1e-12 s lies below the
  // 1e-9 s limit.
  EXPECT_FALSE(DecayTableConflict(0, DecayChannels{}, true, kProtonEmitter, 1e-12, 1e-9));  // short proton emitter
  // Code 16 names no decay mode: it agrees with a bound nuclide and conflicts only with an unbound
  // one.
  EXPECT_FALSE(DecayTableConflict(16, alpha, true, kDecayAlpha, 1e20, 1e-9));
  EXPECT_TRUE(DecayTableConflict(16, alpha, false, kUnbound1n, 1e20, 1e-9));
  EXPECT_EQ(PredictedDecayCode(alpha, true), 5);
  EXPECT_EQ(PredictedDecayCode(Channels({{kDecayChannelAlpha, 1.0}, {kDecayChannelBetaPlus, 2.0}}), true), 6);
  EXPECT_EQ(PredictedDecayCode(DecayChannels{}, true), 1);
  EXPECT_EQ(PredictedDecayCode(alpha, false), 0);
}

using DecayAnalysisOfNuclides = HalfLifeData;

// 212Po: alpha decay, 294 ns (NUBASE2020); 208Pb stable; 10Li neutron unbound.
TEST_F(DecayAnalysisOfNuclides, MeasuredNuclidesAgreeWithTheirCodes) {
  const DecayAnalysisResult po = AnalyseDecay(Celement(84, 128), 5, kDefaults);
  EXPECT_TRUE(po.bound);
  EXPECT_EQ(po.predictedCode, 5);
  EXPECT_FALSE(po.conflict);
  EXPECT_NEAR(po.halfLives[kHalfLifeExperimental], 2.94e-7, 0.05e-7);
  EXPECT_EQ(po.indicators[kRowQAlpha], kIndicatorOpen);
  const DecayAnalysisResult pb = AnalyseDecay(Celement(82, 126), 1, kDefaults);
  EXPECT_EQ(pb.predictedCode, 1);
  EXPECT_FALSE(pb.conflict);
  EXPECT_TRUE(AnalyseDecay(Celement(82, 126), 0, kDefaults).conflict);
  const DecayAnalysisResult li = AnalyseDecay(Celement(3, 7), 0, kDefaults);
  EXPECT_FALSE(li.bound);
  EXPECT_EQ(li.indicators[kRowS1n], kIndicatorUnbound);
  EXPECT_FALSE(li.conflict);
}

TEST_F(DecayAnalysisOfNuclides, ConflictWalkStopsAtTheEndsAndAtAConflict) {
  int Z = 200, N = 500;
  // A walk that finds nothing must leave Z and N as they were.
  EXPECT_FALSE(FindDecayConflict(Z, N, true, kDefaults, {}));
  EXPECT_EQ(Z, 200);
  EXPECT_EQ(N, 500);
  // Every bound nuclide missing from the (empty) table conflicts: 1H is the first after (1, 0)
  // that the mass model calls bound.
  SetIsoTableCode(Celement(1, 0), 1);
  Z = 1;
  N = 0;
  ASSERT_TRUE(FindDecayConflict(Z, N, true, kDefaults, {}));
  EXPECT_EQ(Z, 1);
  EXPECT_EQ(N, 1);  // 2H
  // 2H itself conflicts, yet the backward walk from it finds nothing: the starting nuclide is not
  // tested.
  int back = 1, backN = 1;
  EXPECT_FALSE(FindDecayConflict(back, backN, false, kDefaults, {}));  // 1H agrees: no conflict before
}

}  // namespace
