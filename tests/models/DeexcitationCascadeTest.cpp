// Nuclei prepared for decay, their channel widths, and the de-excitation cascade over the nodes
// of a run.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "distributions/distribution2.h"
#include "models/AbraAbla.h"
#include "models/CascadeRun.h"
#include "models/DecayChannels.h"
#include "models/FissionDynamics.h"
#include "models/LevelDensity.h"
#include "models/SCelement.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"
#include "tests/models/CascadeTestSupport.h"

namespace {

class ChannelWidthsTest : public CascadeTest {};

TEST_F(ChannelWidthsTest, ChannelsCloseByTheNeutronsOfTheNucleus) {
  // Tritium can lose two neutrons (a proton is left); an emitting nucleus needs the particle's
  // neutrons, not as many protons.
  const SCelement triton(1, 2, 0);
  EXPECT_GT(triton.particleMass[kChannel2n], 0.0);
  EXPECT_GT(triton.separation[kChannel2n], 0.0);
  EXPECT_EQ(triton.particleMass[kChannelT], 0.0);      // nothing would be left
  EXPECT_EQ(triton.particleMass[kChannelAlpha], 0.0);  // no two protons to give
  const SCelement proton(1, 0, 0);
  EXPECT_EQ(proton.particleMass[kChannel1n], 0.0);
  // Open for a nucleus with the neutrons: 6He loses 2n, t.
  const SCelement helium6(2, 4, 0);
  EXPECT_GT(helium6.particleMass[kChannel2n], 0.0);
  EXPECT_EQ(helium6.particleMass[kChannel2n], 4 * 931.494061);
}

TEST_F(ChannelWidthsTest, TwoNeutronChannelOffLetsOneNeutronGoAsIfUnbound) {
  // 6He: S2n = 0.975 MeV below Sn = 1.71 MeV (5He is unbound).
  SCelement helium6(2, 4, 0);
  const double Sn = helium6.separation[kChannel1n];
  const double S2n = helium6.separation[kChannel2n];
  ASSERT_GT(Sn, S2n);
  ASSERT_GT(S2n, 0.0);
  const double E = (Sn + S2n) / 2;
  helium6.ChannelWidths(E, kWidthsAsSwitched);
  EXPECT_GT(helium6.width[kChannel1n], 0.0L);
  EXPECT_GT(helium6.branchingRatio[kChannel1n], 0.99);
  EXPECT_EQ(helium6.separation[kChannel1n], Sn) << "Sn is restored";
  // Below S2n nothing is open: everything stays (pure gamma for the ratios).
  EXPECT_EQ(helium6.ChannelWidths(0.9 * S2n, kWidthsAsSwitched), 0.0);
  EXPECT_EQ(helium6.branchingRatio[kChannelGamma], 1.0);
  // With the 2n channel on, it takes the decay itself.
  EvaporationSettings.channels[kChannel2n] = 1;
  helium6.ChannelWidths(E, kWidthsAsSwitched);
  EXPECT_EQ(helium6.width[kChannel1n], 0.0L);
  EXPECT_GT(helium6.branchingRatio[kChannel2n], 0.99);
}

TEST_F(ChannelWidthsTest, BreakupOnlyNearTheLimitingTemperature) {
  SCelement tin(50, 70, 0);
  const double cold = EnergyAtTemperature(tin, 2.0);
  tin.ChannelWidths(cold, kWidthsAsSwitched);
  EXPECT_EQ(tin.width[kChannelBreakup], 0.0L);
  EXPECT_EQ(tin.branchingRatio[kChannelBreakup], 0.0);
  const double T = LimitingTemperature(120);
  tin.ChannelWidths(EnergyAtTemperature(tin, T), kWidthsAsSwitched);
  EXPECT_NEAR(tin.branchingRatio[kChannelBreakup], 0.5, 0.15);
}

// The break-up ratio alone, without the other widths where it does not need them, is the one
// of the full width evaluation to the last bit: closed, open with most surviving, open with
// most breaking up, and past the 20 MeV temperature cap; finely around the limiting
// temperature, where the survival runs from 1 to 0.
TEST_F(ChannelWidthsTest, BreakupRatioAloneEqualsTheFullEvaluation) {
  for (const auto& [Z, N] : {std::pair{6, 6}, {20, 28}, {50, 70}, {92, 146}}) {
    SCelement nucleus(Z, N, 0);
    std::vector<double> temperatures = {0.5, 2, 25};
    const double limiting = LimitingTemperature(Z + N);
    for (double dT = -1; dT < 1.5; dT += 0.01) temperatures.push_back(limiting + dT);
    for (const double T : temperatures) {
      const double E = EnergyAtTemperature(nucleus, T);
      nucleus.ChannelWidths(E, kWidthsAsSwitched);
      const double expected = nucleus.branchingRatio[kChannelBreakup];
      EXPECT_EQ(nucleus.BreakupBranchingRatio(E, kWidthsAsSwitched), expected)
          << "Z " << Z << " N " << N << " T " << T;
    }
  }
}

TEST_F(ChannelWidthsTest, RatiosAddUpAndFissionWaitsForItsTransientTime) {
  SCelement uranium(92, 146, 0);
  uranium.ChannelWidths(40, kWidthsAsSwitched);
  double sum = 0;
  for (double ratio : uranium.branchingRatio) sum += ratio;
  EXPECT_NEAR(sum, 1, 1e-12);
  EXPECT_GT(uranium.branchingRatio[kChannel1n], 0.0);
  EXPECT_GT(uranium.branchingRatio[kChannelFission], 0.0);
  const long double delayed = uranium.width[kChannelFission];
  MechanismOptions.dissipationStepFunction = 0;
  uranium.ChannelWidths(40, kWidthsAsSwitched);
  EXPECT_GT(uranium.width[kChannelFission], delayed);
  // Mode 0 closes fission.
  uranium.ChannelWidths(40, kWidthsWithoutFission);
  EXPECT_EQ(uranium.width[kChannelFission], 0.0L);
}

// A run of one nucleus with a given initial state.
class CascadeRunTest : public CascadeTest {
 protected:
  AbraAbla& Start(int Z, int N, double low, double high, double crossSection) {
    run_ = std::make_unique<CascadeRun>(kRunOneNucleus, 0, 0);
    return *run_->AddNode(std::make_unique<AbraAbla>(*run_, Z, N, 0, low, high, crossSection, 0));
  }
  // What a processed node held against what left it.
  static double Outgoing(const AbraAbla& node) {
    double out = node.residualCrossSection + node.lostCrossSection;
    for (int channel = 0; channel <= kChannelBreakup; ++channel)
      out += node.emittedPerChannel[channel];
    return out;
  }
  std::unique_ptr<CascadeRun> run_;
};

TEST_F(CascadeRunTest, DistributionBelowEveryThresholdStaysWhole) {
  AbraAbla& lead = Start(82, 126, 1, 3, 2.5);  // Sn = 7.37 MeV
  lead.Deexcite();
  EXPECT_NEAR(lead.summedCrossSection, 2.5, 1e-9);
  EXPECT_DOUBLE_EQ(lead.residualCrossSection, lead.summedCrossSection);
  EXPECT_EQ(lead.evaporatedCrossSection, 0.0);
  for (int channel = 0; channel < kEvaporationChannelCount; ++channel)
    EXPECT_EQ(lead.emittedPerChannel[channel], 0.0)
        << kDecayChannels[static_cast<std::size_t>(channel)].key;
}

// A second initial state of the nucleus adds to the first: both excitation ranges hold their
// own cross section [mb] and the node starts from their sum.
TEST_F(CascadeRunTest, SecondInitialStateAddsToTheFirst) {
  AbraAbla& tin = Start(50, 70, 20, 30, 2.0);
  tin.AddGivenInitialState(60, 70, 1.0, 1);
  EXPECT_DOUBLE_EQ(tin.initialCrossSection, 3.0);
  EXPECT_DOUBLE_EQ(tin.excitationLow, 20.0);
  EXPECT_DOUBLE_EQ(tin.excitationHigh, 70.0);
  ASSERT_NE(tin.Initial(), nullptr);
  distribution2 initial(*tin.Initial());
  EXPECT_NEAR(initial.Integral(), 3.0, 0.03);
  // The rectangle's steep edges, resampled onto the common grid, move a few per cent across
  // its bounds.
  EXPECT_NEAR(initial.IntegralBetween(55, 75, false), 1.0, 0.08);
  EXPECT_NEAR(initial.IntegralBetween(15, 35, false), 2.0, 0.08);
  tin.Deexcite();
  EXPECT_NEAR(tin.summedCrossSection, 3.0, 0.03);
}

TEST_F(CascadeRunTest, OnlyGammaEmissionKeepsEverything) {
  EvaporationSettings.channels = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  AbraAbla& tin = Start(50, 70, 20, 30, 1.0);
  tin.Deexcite();
  EXPECT_NEAR(tin.residualCrossSection, tin.summedCrossSection, 1e-9 * tin.summedCrossSection);
  for (int channel = 0; channel < kEvaporationChannelCount; ++channel)
    EXPECT_EQ(tin.emittedPerChannel[channel], 0.0)
        << kDecayChannels[static_cast<std::size_t>(channel)].key;
  EXPECT_EQ(run_->Nodes().size(), 1u);
}

TEST_F(CascadeRunTest, DaughterFreesWhatItsParentHandedDown) {
  AbraAbla& tin = Start(50, 70, 15, 25, 1.0);
  tin.Deexcite();
  const AbraAbla* daughter = run_->Node(50, 69);
  ASSERT_NE(daughter, nullptr);
  EXPECT_EQ(tin.ChannelDistribution(kChannel1n), nullptr) << "the parent keeps no reference";
  ASSERT_NE(daughter->Feeding(kChannel1n), nullptr);
  EXPECT_NEAR(daughter->Feeding(kChannel1n)->Integral(), tin.emittedPerChannel[kChannel1n],
              1e-6 * tin.emittedPerChannel[kChannel1n]);
  run_->FindFragment(50, 69, false)->Deexcite();
  EXPECT_EQ(daughter->Feeding(kChannel1n), nullptr);
  EXPECT_NEAR(daughter->receivedPerChannel[kChannel1n], tin.emittedPerChannel[kChannel1n],
              1e-6 * tin.emittedPerChannel[kChannel1n]);
}

TEST_F(CascadeRunTest, EveryNodeGivesAwayWhatItHeldAndTheRunKeepsTheTotal) {
  // 120Sn at 60 MeV with the default channels, and the same with every particle channel on.
  for (bool allChannels : {false, true}) {
    if (allChannels) EvaporationSettings.channels = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    Start(50, 70, 55, 65, 10.0);
    run_->ProcessAll();
    double residues = 0;
    double ends = 0;  // fission, break-up and losses end a chain
    for (const auto& [key, node] : run_->Nodes()) {
      ASSERT_TRUE(node->processed) << key;
      EXPECT_NEAR(Outgoing(*node), node->summedCrossSection, 1e-9 * 10) << "node " << key;
      residues += node->residualCrossSection;
      ends += node->emittedPerChannel[kChannelFission] + node->emittedPerChannel[kChannelBreakup] +
              node->lostCrossSection;
    }
    EXPECT_NEAR(residues + ends, 10.0, 1e-6) << (allChannels ? "all channels" : "default channels");
    EXPECT_GT(run_->Nodes().size(), 10u);
    EXPECT_GT(run_->FragmentCrossSection(114, 50), 0.0);
  }
}

TEST_F(CascadeRunTest, ShortLivedUnboundNucleusKeepsNothing) {
  // 5He: unbound (Sn < 0), no measured half-life in the table.
  AbraAbla& helium5 = Start(2, 3, 0.5, 1.5, 1.0);
  ASSERT_LT(helium5.lowestSeparation, 0.0);
  helium5.Deexcite();
  EXPECT_EQ(helium5.residualCrossSection, 0.0);
  EvaporationSettings.avoidUnboundCS = 0;
  AbraAbla& kept = Start(2, 3, 0.05, 0.1, 1.0);
  kept.Deexcite();
  EXPECT_GE(kept.residualCrossSection + kept.emittedPerChannel[kChannel1n], 0.99);
}

}  // namespace

namespace {

class FusionRouteTest : public PrefragmentTest {};

TEST_F(FusionRouteTest, InitialStateFromTheFusionOfTheBeamInTheTarget) {
  // 48Ca at 5 MeV/u on the line's 9Be target (10 micron): the compound 57Cr, whose excitation
  // falls as the beam slows down in the target.
  GlobalProjectile.SetEnergy(5);
  BlockLine.target->SetThickness(10);
  CascadeRun run(kRunFusion, 0, 0);
  AbraAbla& compound =
      *run.AddNode(std::make_unique<AbraAbla>(run, 24, 33, 0, 0, 0, kInitialStateFromFusion, 0));
  ASSERT_NE(compound.Initial(), nullptr);
  EXPECT_GT(compound.initialCrossSection, 0.0);
  EXPECT_GT(compound.Initial()->GetXmax() - compound.Initial()->GetXMin(), 1.0);
  EXPECT_NEAR(compound.Initial()->Integral(), compound.initialCrossSection,
              1e-9 * compound.initialCrossSection);
}

TEST_F(FusionRouteTest, TargetWithoutThicknessKeepsTheFusionCrossSection) {
  GlobalProjectile.SetEnergy(5);
  CascadeRun run(kRunFusion, 0, 0);
  AbraAbla& compound =
      *run.AddNode(std::make_unique<AbraAbla>(run, 24, 33, 0, 0, 0, kInitialStateFromFusion, 0));
  ASSERT_NE(compound.Initial(), nullptr);
  EXPECT_NEAR(compound.Initial()->GetXmax() - compound.Initial()->GetXMin(), 0.1, 1e-9);
  EXPECT_NEAR(compound.Initial()->Integral(), compound.initialCrossSection,
              1e-9 * compound.initialCrossSection);
}

TEST_F(CascadeRunTest, FusionWithoutTargetTakesOneMillibarn) {
  CascadeRun run(kRunFusion, 0, 0);
  AbraAbla& compound =
      *run.AddNode(std::make_unique<AbraAbla>(run, 24, 33, 0, 0, 0, kInitialStateFromFusion, 0));
  EXPECT_EQ(compound.initialCrossSection, 1.0);
  ASSERT_NE(compound.Initial(), nullptr);
  EXPECT_NEAR(compound.Initial()->Integral(), 1.0, 1e-9);
}

}  // namespace

namespace {

// On the coarse grid of high excitations (fewer than 9 points of "NPevaporation") a run with a
// given initial cross section cuts the small contributions (channels below a hundredth of it and
// the like); on the fine grid nothing is cut. The fission excitation function switches it on this
// way above Bf + 30 MeV.
class SmallContributionCutTest : public CascadeTest {};

TEST_F(SmallContributionCutTest, OnlyOnTheCoarseGrid) {
  for (int points : {8, 16}) {
    SCOPED_TRACE(points);
    EvaporationSettings.pointCount = points;
    CascadeRun run(kRunFusion, 0, 0);
    run.CutSmallContributions(10.0);
    EXPECT_EQ(run.smallContributionCut, points < 9);
    run.AddNode(std::make_unique<AbraAbla>(run, 50, 70, 0, 55, 65, 10.0, 0));
    run.ProcessAll();
    if (points < 9) {
      EXPECT_DOUBLE_EQ(run.cutThreshold, 0.1);
      EXPECT_GT(run.channelsCut + run.residuesCut, 0);
    } else {
      EXPECT_EQ(run.channelsCut + run.residuesCut, 0);
    }
  }
}

}  // namespace
