/*
 * Drives MechanismReactions from construction over the user's clicks to OK or Cancel. The
 * constructor takes the selection from MechanismOptions and rebuilds its bit mask, so Start has to
 * run before the object is made. Mechanisms 4, 5 and 6 are the regions of abrasion-fission and
 * appear as the single choice 4. ConfirmMechanismChoice ends a session by notifying the opener,
 * RestoreOnCancel by putting back the mechanism and mask found at the start.
 */
#include "dialogs/models/settings/MechanismReactions.h"

#include <gtest/gtest.h>

#include "dialogs/models/settings/SettingsNotifications.h"
#include "numerics/ScopedValue.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"
#include "transport/ReactionSelection.h"

namespace {

// Builds a mask with one bit per mechanism number, as reactionSelection holds it: {0, 2, 3} gives
// 1 + 4 + 8 = 13.
int Bits(std::initializer_list<int> mechanisms) {
  int mask = 0;
  for (int m : mechanisms) mask |= 1 << m;
  return mask;
}

class MechanismReactionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetReactionSelectionState(); }
  void TearDown() override { ResetReactionSelectionState(); }
  // The regions are a mask of their own, where bits 0, 1 and 2 stand for mechanisms 4, 5 and 6.
  // The default 7 selects all three.
  void Start(int mechanism, std::initializer_list<int> mask, int regions = 7) {
    MechanismOptions.reaction = mechanism;
    MechanismOptions.reactionSelection = Bits(mask);
    MechanismOptions.abrasionFissionRegions = regions;
  }
  int Mask() const { return MechanismOptions.reactionSelection; }

  // These hold the options from before the test and are destroyed after TearDown, so the changes
  // made by Start don't reach later tests.
  ScopedValue<int> reaction_{MechanismOptions.reaction};
  ScopedValue<int> mask_{MechanismOptions.reactionSelection};
  ScopedValue<int> regions_{MechanismOptions.abrasionFissionRegions};
};

TEST_F(MechanismReactionsTest, AdditionalBoxesExtendTheMask) {
  Start(2, {2});
  MechanismReactions reactions;
  // The box of the main mechanism is checked but locked, so the user can't remove its bit from the
  // mask.
  EXPECT_FALSE(reactions.IsAdditionalEnabled(2));
  EXPECT_TRUE(reactions.IsAdditionalChecked(2));
  reactions.SetAdditional(0, true);
  reactions.SetAdditional(3, true);
  EXPECT_EQ(Mask(), Bits({0, 2, 3}));
  EXPECT_EQ(CountSelectedReactions(), 3);
}

TEST_F(MechanismReactionsTest, MiddleAbrasionFissionRegionShowsAsTheOneChoice) {
  Start(5, {5}, 7);
  MechanismReactions reactions;
  EXPECT_EQ(reactions.CheckedChoice(), 4);
  // The region counts from mechanism 4, so mechanism 5 is region 1.
  EXPECT_EQ(AbrasionFissionRegion, 1);
  EXPECT_TRUE(reactions.IsAdditionalChecked(4));
  EXPECT_FALSE(reactions.IsAdditionalEnabled(4));
  EXPECT_EQ(Mask(), Bits({4, 5, 6}));
  // Three bits are set, yet the regions of abrasion-fission count as one reaction.
  EXPECT_EQ(CountSelectedReactions(), 1);
  EXPECT_EQ(reactions.ShownPicture(), 4);
  EXPECT_TRUE(reactions.IsSettingsEnabled(4));
}

TEST_F(MechanismReactionsTest, RebuildFollowsTheAbrasionFissionRegions) {
  // Region mask 2 allows the middle region only, so the rebuilt mask holds bit 5 although
  // mechanism 4 was asked for.
  Start(4, {4}, 2);
  MechanismReactions reactions;
  EXPECT_EQ(Mask(), Bits({5}));
}

TEST_F(MechanismReactionsTest, RegionIsTheLowestOneOfTheSettingsOtherwise) {
  // Region mask 6 is binary 110, whose lowest set bit is 1. Choosing abrasion-fission therefore
  // selects 4 + 1 = 5 and not mechanism 4.
  Start(0, {0}, 6);
  MechanismReactions reactions;
  EXPECT_EQ(AbrasionFissionRegion, 1);
  reactions.ChooseMechanism(4);
  EXPECT_EQ(MechanismOptions.reaction, 5);
  EXPECT_EQ(Mask(), Bits({5, 6}));  // the new main mechanism alone, with its regions
}

TEST_F(MechanismReactionsTest, IsolClearsAndDisablesEverything) {
  Start(0, {0, 3});
  MechanismReactions reactions;
  reactions.ChooseMechanism(8);
  EXPECT_EQ(Mask(), Bits({8}));
  for (int box = 0; box < kAdditionalReactionBoxes; ++box) {
    EXPECT_FALSE(reactions.IsAdditionalChecked(box)) << box;
    EXPECT_FALSE(reactions.IsAdditionalEnabled(box)) << box;
  }
  EXPECT_EQ(reactions.ShownPicture(), -1);
  for (int choice = 0; choice < kMechanismChoices; ++choice) EXPECT_FALSE(reactions.IsSettingsEnabled(choice));
}

TEST_F(MechanismReactionsTest, CancelRestoresMechanismAndMask) {
  Start(0, {0, 7});
  MechanismReactions reactions;
  reactions.ChooseMechanism(3);
  reactions.SetAdditional(1, true);
  reactions.SetAdditional(0, false);
  EXPECT_FALSE(reactions.MainMechanismUnchanged());
  reactions.RestoreOnCancel();
  EXPECT_EQ(MechanismOptions.reaction, 0);
  EXPECT_EQ(Mask(), Bits({0, 7}));
}

TEST_F(MechanismReactionsTest, SwitchingAbrasionFissionRegionsCountsAsUnchanged) {
  Start(4, {4});
  MechanismReactions reactions;
  MechanismOptions.reaction = 6;  // as the abrasion-fission settings dialog does
  reactions.AbrasionFissionSettingsClosed();
  // Mechanism 6 minus 4 gives region 2. Moving from 4 to 6 stays within one choice, so it isn't a
  // change of the main mechanism.
  EXPECT_EQ(AbrasionFissionRegion, 2);
  EXPECT_TRUE(reactions.MainMechanismUnchanged());
}

TEST_F(MechanismReactionsTest, PictureOfTwoBodyReactionsIsTheLast) {
  Start(7, {7});
  MechanismReactions reactions;
  // Picture numbers differ from mechanism numbers: the three regions share picture 4, so mechanism
  // 7 takes picture 5.
  EXPECT_EQ(reactions.ShownPicture(), 5);
  EXPECT_TRUE(reactions.IsSettingsEnabled(7));
  EXPECT_FALSE(reactions.IsSettingsEnabled(0));
}

struct ConfirmCase {
  const char* name;
  int atOpening;
  int chosen;
  std::vector<int> sent;
};

TEST_F(MechanismReactionsTest, OkTellsTheOpenerInOrder) {
  // The first two messages are the same in each case. The third is 26202 if the main mechanism is
  // unchanged, with a switch of region counting as unchanged, and 18877 otherwise.
  const ConfirmCase cases[] = {
      {"same mechanism", 2, 2, {26203, 26208, 26202}},
      {"another mechanism", 0, 1, {26203, 26208, 18877}},
      {"another abrasion-fission region", 4, 6, {26203, 26208, 26202}},
  };
  for (const ConfirmCase& c : cases) {
    Start(c.atOpening, {c.atOpening});
    MechanismReactions reactions;
    MechanismOptions.reaction = c.chosen;
    std::vector<int> sent;
    ConfirmMechanismChoice(reactions, false, SettingsNotifier([&](int id) { sent.push_back(id); }));
    EXPECT_EQ(sent, c.sent) << c.name;
  }
}

TEST_F(MechanismReactionsTest, IsolEmptiesTargetAndStripper) {
  // The target and stripper pointers are used right below, so the head of the line has to be
  // created first. Both thicknesses start above zero so that the zeros at the end can only come
  // from the confirmation.
  CreateLineHead();
  BlockLine.target->GetMaterial().SetThickness(100);
  BlockLine.stripper->GetMaterial().SetThickness(10);
  Start(0, {0});
  MechanismReactions reactions;
  reactions.ChooseMechanism(8);
  ConfirmMechanismChoice(reactions, false, SettingsNotifier());
  EXPECT_EQ(BlockLine.target->GetMaterial().GetThickness(), 0);
  EXPECT_EQ(BlockLine.stripper->GetMaterial().GetThickness(), 0);
  ResetBlockLine();
}

}  // namespace
