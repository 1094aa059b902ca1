// The evaporation options as the dialog enforces them: dimension list, protected channels,
// break-up floors, the Cancel snapshot.

#include <gtest/gtest.h>

#include "dialogs/models/settings/EvaporationOptions.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"

namespace {

// Checks the functions that carry the evaporation dialog's entries to and from the settings. They
// all work on the two global settings objects, so the fixture resets both before and after each
// test. The reset beforehand matters because several expected values, such as the 12 and the 2
// after a restore, are the defaults.
class EvaporationOptionsTest : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    ResetEvaporationSettings();
    ResetMechanismOptions();
  }
};

// A stored dimension selects the first list entry that is not smaller, so 33 shows 64 and 1 shows
// 16. For 2000 no entry is large enough, and the choice falls back to 32 and not to the largest
// entry.
TEST_F(EvaporationOptionsTest, DimensionEntryIsTheFirstNotSmallerElseThirtyTwo) {
  const struct {
    int stored;
    int shown;
  } cases[] = {{16, 16}, {32, 32}, {33, 64}, {100, 128}, {1024, 1024}, {2000, 32}, {1, 16}};
  for (const auto& c : cases)
    EXPECT_EQ(kEvaporationDimensions[static_cast<std::size_t>(EvaporationDimensionIndex(c.stored))], c.shown)
        << c.stored;
}

TEST_F(EvaporationOptionsTest, ProtectedModeForcesAllButDeuteronTritonHelium3) {
  // Entries 0 to 4 and 8 to 10 start at the opposite of the value expected below, so each of them
  // shows that it was forced; entries 5 to 7 start at 1 and stay 1.
  EvaporationSettings.channels = {0, 1, 0, 1, 0, 1, 1, 1, 0, 0, 1};
  ApplyProtectedChannels();
  const std::array<int, kEvaporationChannelCount> expected{1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 0};
  EXPECT_EQ(EvaporationSettings.channels, expected);
}

TEST_F(EvaporationOptionsTest, BreakupValuesAreRaisedToTheirFloors) {
  StoreBreakupParameters(0, 5.5, -1, 0);
  EXPECT_EQ(MechanismOptions.breakupTemperature050, 0.01);
  EXPECT_EQ(MechanismOptions.breakupTemperature150, 5.5);
  EXPECT_EQ(MechanismOptions.breakupTemperature250, 0.01);
  EXPECT_EQ(MechanismOptions.breakupDiffuseness, 0.001);
}

TEST_F(EvaporationOptionsTest, CancelSnapshotRestoresLiveSettingsOnly) {
  SettingsSnapshot full = EvaporationCancelSnapshot(true);
  SettingsSnapshot brief = EvaporationCancelSnapshot(false);
  // The one additional entry is methodSearchApf: it is still 1 after the brief restore and returns
  // to 0 only with the full one.
  EXPECT_EQ(full.Size(), brief.Size() + 1);
  EvaporationSettings.methodSearchApf = 1;
  EvaporationSettings.deltaOddEven = 3;
  EvaporationSettings.channels[kChannel2n] = 1;
  MechanismOptions.dissipationBeta = 7;
  EvaporationSettings.pointCount = 64;  // taken on OK only: not part of the snapshot
  brief.Restore();
  EXPECT_EQ(EvaporationSettings.methodSearchApf, 1);
  full.Restore();
  EXPECT_EQ(EvaporationSettings.methodSearchApf, 0);
  EXPECT_EQ(EvaporationSettings.deltaOddEven, 12);
  EXPECT_EQ(EvaporationSettings.channels[kChannel2n], 0);
  EXPECT_EQ(MechanismOptions.dissipationBeta, 2);
  EXPECT_EQ(EvaporationSettings.pointCount, 64);
}

TEST_F(EvaporationOptionsTest, NecessaryChannelsAreNeutronProtonAlpha) {
  EXPECT_FALSE(NecessaryChannelClosed());
  for (int channel : {kChannel1n, kChannel1p, kChannelAlpha}) {
    // Resetting in each round reopens the channel closed before, so each of the three is shown to
    // be enough by itself.
    Reset();
    EvaporationSettings.channels[static_cast<std::size_t>(channel)] = 0;
    EXPECT_TRUE(NecessaryChannelClosed()) << channel;
  }
  Reset();
  EvaporationSettings.channels[kChannelFission] = 0;
  EXPECT_FALSE(NecessaryChannelClosed());
}

}  // namespace
