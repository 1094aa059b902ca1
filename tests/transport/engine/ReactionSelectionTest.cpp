#include "transport/ReactionSelection.h"

#include <gtest/gtest.h>

#include "numerics/ScopedValue.h"
#include "settings/MechanismOptions.h"

namespace {

int Bits(std::initializer_list<int> mechanisms) {
  int mask = 0;
  for (int m : mechanisms) mask |= 1 << m;
  return mask;
}

class ReactionSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetReactionSelectionState(); }
  void TearDown() override { ResetReactionSelectionState(); }
  ScopedValue<int> reaction_{MechanismOptions.reaction, 0};
  ScopedValue<int> mask_{MechanismOptions.reactionSelection, 1};
};

TEST_F(ReactionSelectionTest, SelectingAndDeselectingAreIdempotent) {
  MechanismOptions.reactionSelection = Bits({2});
  SelectReaction(0);
  SelectReaction(3);
  SelectReaction(3);
  EXPECT_EQ(MechanismOptions.reactionSelection, Bits({0, 2, 3}));
  EXPECT_EQ(CountSelectedReactions(), 3);
  DeselectReaction(1);
  DeselectReaction(0);
  EXPECT_EQ(MechanismOptions.reactionSelection, Bits({2, 3}));
  EXPECT_FALSE(IsReactionSelected(-1));
  EXPECT_FALSE(IsReactionSelected(40));
}

TEST_F(ReactionSelectionTest, AbrasionFissionRegionsCountAsOneReaction) {
  MechanismOptions.reactionSelection = Bits({0, 4, 5, 6, 7, 8});
  EXPECT_TRUE(IsAbrasionFissionSelected());
  EXPECT_EQ(CountSelectedReactions(), 4);
  MechanismOptions.reactionSelection = Bits({0, 1, 2, 3, 7});
  EXPECT_FALSE(IsAbrasionFissionSelected());
  EXPECT_EQ(CountSelectedReactions(), 5);
}

TEST_F(ReactionSelectionTest, MainReactionIsKeptOrMadeTheOnlyOne) {
  MechanismOptions.reaction = 3;
  MechanismOptions.reactionSelection = Bits({0, 3});
  EnsureMainReactionSelected();
  EXPECT_EQ(MechanismOptions.reactionSelection, Bits({0, 3}));
  MechanismOptions.reactionSelection = Bits({0, 1});
  EnsureMainReactionSelected();
  EXPECT_EQ(MechanismOptions.reactionSelection, Bits({3}));
  MechanismOptions.reactionSelection = Bits({0, 3, 7});
  SelectMainReactionOnly();
  EXPECT_EQ(MechanismOptions.reactionSelection, Bits({3}));
}

TEST_F(ReactionSelectionTest, SavedCopyBracketsAChange) {
  MechanismOptions.reactionSelection = Bits({0, 2, 7});
  SaveReactionSelection();
  SelectMainReactionOnly();
  RestoreReactionSelection();
  EXPECT_EQ(MechanismOptions.reactionSelection, Bits({0, 2, 7}));
}

TEST_F(ReactionSelectionTest, UserDatabaseHookReturnsItsArgument) { EXPECT_EQ(UserDatabaseChanged(76), 76); }

}  // namespace
