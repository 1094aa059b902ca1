// The secondary-reaction options as the dialog stores them: dimension entry, the filter set of
// the main mechanism, Apply's fields and notifications.

#include <gtest/gtest.h>

#include "dialogs/models/settings/SecondaryReactionOptions.h"
#include "platform/win/MainWindowCommands.h"
#include "separator/TransportServices.h"
#include "settings/DistributionSizes.h"

namespace {

// The options live in three separate globals, and applying the edits writes to them, so all are
// reset around each test.
class SecondaryReactionOptionsTest : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    ResetSecondaryReactionSettings();
    ResetDistributionSizes();
    TransportServices.secondaryReactionsOption = 0;
  }
  // The edits of the dialog as it opens for the mechanism.
  static SecondaryReactionEdits Shown(int mechanism) {
    // Filled from the stored settings, these edits change nothing when applied as they are. A test
    // alters just the fields it is about, and any further notification then comes from that
    // alteration.
    SecondaryReactionEdits edits;
    edits.secondaryReactions = TransportServices.secondaryReactionsOption != 0;
    edits.fields = SecondaryFilterFieldTexts(SecondaryFilterInUse(mechanism));
    edits.filterUse = SecondaryFilterInUse(mechanism).use;
    edits.dimensionIndex = SecondaryDimensionIndex(DistributionSizes.secondaryReactions);
    return edits;
  }
};

TEST_F(SecondaryReactionOptionsTest, DimensionEntryIsTheFirstNotSmallerElseSixtyFour) {
  const struct {
    int stored;
    // A stored 17 moves up to 32 and 1 up to 16. Above the largest entry there is nothing to move
    // up to, so 2000 falls back to 64 and not to 1024.
    int shown;
  } cases[] = {{16, 16}, {17, 32}, {100, 128}, {1024, 1024}, {2000, 64}, {1, 16}};
  for (const auto& c : cases)
    EXPECT_EQ(kSecondaryReactionDimensions[static_cast<std::size_t>(SecondaryDimensionIndex(c.stored))], c.shown)
        << c.stored;
}

TEST_F(SecondaryReactionOptionsTest, FragmentationSetOnlyForMechanismZero) {
  // Addresses are compared because the function must return the stored set itself: a copy with
  // equal values would lose what is written through it.
  EXPECT_EQ(&SecondaryFilterInUse(0), &SecondaryReactionSettings.fragmentation);
  EXPECT_STREQ(SecondaryFilterModeText(0), "FRAGMENTATION mode");
  for (int mechanism : {1, 3, 5, 8}) {
    EXPECT_EQ(&SecondaryFilterInUse(mechanism), &SecondaryReactionSettings.fission);
    EXPECT_STREQ(SecondaryFilterModeText(mechanism), "FISSION mode");
  }
  // Top N, top Z, bottom N, bottom Z, diagonal width of the fission defaults.
  const std::array<std::string, 5> expected{"0", "0", "25", "20", "5"};
  EXPECT_EQ(SecondaryFilterFieldTexts(SecondaryReactionSettings.fission), expected);
}

TEST_F(SecondaryReactionOptionsTest, UnchangedSwitchAndDimensionSendOnlySetupChanged) {
  // The setup message goes out even when nothing was edited; the mechanism message needs a real
  // difference from the stored values.
  const SecondaryReactionApplied applied = ApplySecondaryReactionEdits(Shown(0), 0);
  EXPECT_EQ(applied.Commands(), std::vector<int>{kCmSetupChanged});
  EXPECT_FALSE(applied.negativeValue);
}

TEST_F(SecondaryReactionOptionsTest, SwitchOrDimensionChangeAddsMechanismChanged) {
  SecondaryReactionEdits edits = Shown(0);
  edits.secondaryReactions = true;
  EXPECT_EQ(ApplySecondaryReactionEdits(edits, 0).Commands(), (std::vector<int>{kCmSetupChanged, kCmMechanismChanged}));
  EXPECT_EQ(TransportServices.secondaryReactionsOption, 1);
  // The switch was already stored by the first call, so the new dimension is the only difference
  // here and has to trigger the mechanism message by itself. Index 3 stands for 128.
  edits.dimensionIndex = 3;
  EXPECT_EQ(ApplySecondaryReactionEdits(edits, 0).Commands(), (std::vector<int>{kCmSetupChanged, kCmMechanismChanged}));
  EXPECT_EQ(DistributionSizes.secondaryReactions, 128);
}

TEST_F(SecondaryReactionOptionsTest, NegativeFieldsKeepTheirValuesOthersAreStored) {
  SecondaryReactionEdits edits = Shown(3);
  // The texts are in the order top N, top Z, bottom N, bottom Z, diagonal width. Negative entries
  // are skipped one by one, while "abc" reads as 0 and replaces the default 25, and "12xyz" gives
  // its leading 12.
  edits.fields = {"-2", "7", "abc", "-1", "12xyz"};
  edits.filterUse = {2, 0, 3};
  const SecondaryReactionApplied applied = ApplySecondaryReactionEdits(edits, 3);
  EXPECT_TRUE(applied.negativeValue);
  const SecondaryReactionFilter& fission = SecondaryReactionSettings.fission;
  EXPECT_EQ(fission.nDeltaTop, 0);      // kept
  EXPECT_EQ(fission.zDeltaTop, 7);
  EXPECT_EQ(fission.nDeltaBottom, 0);   // no number reads 0
  EXPECT_EQ(fission.zDeltaBottom, 20);  // kept
  EXPECT_EQ(fission.ellipse, 12);
  // The filter switches are stored even though two of the number fields were refused.
  EXPECT_EQ(fission.use, (std::array<int, 3>{2, 0, 3}));
  EXPECT_EQ(SecondaryReactionSettings.fragmentation.nDeltaTop, 5) << "the other set is untouched";
}

}  // namespace
