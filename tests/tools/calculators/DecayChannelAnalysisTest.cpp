// The decay-channel analysis: the rules between channel, value and ratio, the mode text, and
// maps whose cells are the run's cross sections unchanged.

#include <gtest/gtest.h>

#include "models/AbraAbla.h"
#include "settings/EvaporationSettings.h"
#include "tests/models/abrasionrun/AbrasionRunSupport.h"
#include "tools/calculators/DecayChannelAnalysis.h"

namespace {

TEST(DecayChannelChoiceRules, OutputAndInputChannelsRestrictTheValue) {
  struct Case {
    DecayChannelChoiceRecord in;
    int value, ratioTo;
  };
  const Case cases[] = {
      {{kChannelFission, kValueResidue, kRatioValue, kRatioParent}, kValueOutgoing, kRatioOutgoingTotal},
      {{kChannelBreakup, kValueParent, kRatioValue, kRatioResidueTotal}, kValueOutgoing, kRatioResidueTotal},
      {{kDecayChannelInitial, kValueOutgoing, kAbsoluteValue, kRatioParent}, kValueParent, kRatioParent},
      {{kChannel1p, kValueOutgoing, kAbsoluteValue, kRatioParent}, kValueOutgoing, kRatioParent},
  };
  for (const Case& c : cases) {
    DecayChannelChoiceRecord choice = c.in;
    ApplyChannelDirection(choice);
    EXPECT_EQ(choice.value, c.value) << c.in.channel;
    EXPECT_EQ(choice.ratioTo, c.ratioTo) << c.in.channel;
  }
}

TEST(DecayChannelChoiceRules, AChannelSwitchedOffFallsBackToOneNeutron) {
  ResetEvaporationSettings();  // 2n is off
  DecayChannelChoiceRecord choice{kChannel2n, kValueParent, kAbsoluteValue, kRatioParent};
  ApplyChannelSwitches(choice);
  EXPECT_EQ(choice.channel, kChannel1n);
  choice.channel = kDecayChannelInitial;
  ApplyChannelSwitches(choice);
  EXPECT_EQ(choice.channel, kDecayChannelInitial);
}

TEST(DecayChannelChoiceRules, ModeText) {
  EXPECT_EQ(DecayChannelModeText({kChannelAlpha, kValueEvaporated, kAbsoluteValue, kRatioResidueTotal}),
            "Current mode:  a  ->    [ S evap ]");
  EXPECT_EQ(DecayChannelModeText({kDecayChannelInitial, kValueResidue, kRatioValue, kRatioIncomingTotal}),
            "Current mode:  Initial CS  ->    [ S residue ] / [ Si total ]");
}

class DecayChannelMapTest : public AbrasionRunTest {};

TEST_F(DecayChannelMapTest, CellsAreTheRunsCrossSectionsOrTheirRatios) {
  const Celement initial(10, 10);
  AbrasionAblationRunArguments arguments;
  arguments.runMode = kRunFusion;
  arguments.lowestZ = 6;
  arguments.excitationLow = 30;
  arguments.excitationHigh = 40;
  arguments.initialCrossSection = 100;
  ManagementAbrationAblation run(initial, arguments);
  const EvaporationCalculatorState state{kEvaporateExcitedNucleus, initial, Celement(9, 9), {30, 40, 100}, {}, &run};

  const DecayChannelChoiceRecord absolute{kChannel1n, kValueParent, kAbsoluteValue, kRatioParent};
  const CrossSectionListChart parents = DecayChannelMap(state, absolute, "title");
  EXPECT_EQ(parents.valueUnit, "mb");
  EXPECT_EQ(parents.title, "title");
  ASSERT_FALSE(parents.cells.empty());
  for (const ChartCell& cell : parents.cells)
    EXPECT_EQ(cell.value, run.Node(static_cast<int>(cell.z), static_cast<int>(cell.n))->receivedPerChannel[kChannel1n]);

  // Ratio of the residue of the initial channel to the residue total: nuclei without residue
  // have no cell, the compound nucleus's own share lies in 0..1.
  const DecayChannelChoiceRecord ratio{kDecayChannelInitial, kValueResidue, kRatioValue, kRatioResidueTotal};
  const CrossSectionListChart shares = DecayChannelMap(state, ratio, "title");
  EXPECT_EQ(shares.valueUnit, " ");
  int withResidue = 0;
  for (const auto& [key, node] : run.Nodes()) withResidue += node->residualCrossSection >= 1e-50;
  EXPECT_EQ(static_cast<int>(shares.cells.size()), withResidue);
  for (const ChartCell& cell : shares.cells) {
    const AbraAbla& node = *run.Node(static_cast<int>(cell.z), static_cast<int>(cell.n));
    EXPECT_DOUBLE_EQ(cell.value, node.initialLeftAsResidue / node.residualCrossSection);
  }

  // The residue of the 1n channel over "S parent" is the share of what came in through 1n that
  // stays as residue: the channel's own parent, not the sum over every incoming channel.
  const DecayChannelChoiceRecord perParent{kChannel1n, kValueResidue, kRatioValue, kRatioParent};
  int fedThroughOthers = 0;
  for (const ChartCell& cell : DecayChannelMap(state, perParent, "title").cells) {
    const AbraAbla& node = *run.Node(static_cast<int>(cell.z), static_cast<int>(cell.n));
    const double parent = node.receivedPerChannel[kChannel1n];
    EXPECT_DOUBLE_EQ(cell.value, node.feedingLeftAsResidue[kChannel1n] / parent);
    double incoming = 0;
    for (int c = 0; c <= kChannelBreakup; ++c) incoming += node.receivedPerChannel[static_cast<std::size_t>(c)];
    fedThroughOthers += incoming > 1.01 * parent;
  }
  EXPECT_GT(fedThroughOthers, 0) << "the case where the two ratios differ";
}

}  // namespace
