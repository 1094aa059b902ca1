// The notice to the windows that show results: changes are counted at once, and every watcher
// hears of the changes counted since the last telling once, also when a watcher goes meanwhile.

#include "separator/SetupChange.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SetupChange, ChangesAreCountedAtOnceAndToldOnce) {
  int heard = 0;
  const SetupWatch watch([&heard] { ++heard; });
  TellSetupWatchers();  // what earlier tests counted
  heard = 0;
  const unsigned before = SetupChangeCount();
  CountSetupChange();
  CountSetupChange();
  EXPECT_EQ(SetupChangeCount(), before + 2);
  EXPECT_EQ(heard, 0) << "counted, not yet told";
  TellSetupWatchers();
  EXPECT_EQ(heard, 1) << "two changes, one telling";
  TellSetupWatchers();
  EXPECT_EQ(heard, 1) << "nothing new to tell";
}

TEST(SetupChange, AWatcherThatGoesWhileTheOthersAreToldHearsNothing) {
  auto later = std::make_unique<int>(0);
  std::unique_ptr<SetupWatch> second;
  // The first watcher closes the window of the second one.
  const SetupWatch first([&second] { second.reset(); });
  second = std::make_unique<SetupWatch>([&later] { ++*later; });
  int third = 0;
  const SetupWatch last([&third] { ++third; });
  CountSetupChange();
  TellSetupWatchers();
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(*later, 0);
  EXPECT_EQ(third, 1);
}

}  // namespace
