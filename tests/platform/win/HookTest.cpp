// Hooks: the fallback until something is installed, the installed function afterwards, the
// fallback again when the installed one is taken back, and the list of hooks left unset.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/win/Hook.h"

namespace {

Hook<std::function<int(int)>> doubling("doubling in the test", [](int x) { return 2 * x; });
Hook<std::shared_ptr<int>> sharedNumber("shared number in the test");

bool Listed(const std::string& name) {
  const std::vector<std::string> left = HooksLeftAtFallback();
  return std::find(left.begin(), left.end(), name) != left.end();
}

TEST(Hook, CallsTheFallbackUntilInstalledAndAfterTheInstalledOneIsTakenBack) {
  EXPECT_EQ(doubling(4), 8);
  EXPECT_TRUE(Listed("doubling in the test"));

  const auto previous = doubling.Install([](int x) { return x + 1; });
  EXPECT_FALSE(previous) << "nothing was installed before";
  EXPECT_EQ(doubling(4), 5);
  EXPECT_FALSE(Listed("doubling in the test"));

  doubling.Install(previous);
  EXPECT_EQ(doubling(4), 8);
  EXPECT_TRUE(Listed("doubling in the test"));
}

TEST(Hook, AnObjectHookWithoutFallbackGivesNullUntilInstalled) {
  EXPECT_EQ(sharedNumber.Get(), nullptr);
  sharedNumber.Install(std::make_shared<int>(7));
  ASSERT_NE(sharedNumber.Get(), nullptr);
  EXPECT_EQ(*sharedNumber.Get(), 7);
  sharedNumber.Install(nullptr);
  EXPECT_TRUE(Listed("shared number in the test"));
}

TEST(Hook, EveryHookOfTheProgramIsListedOnceByItsName) {
  const std::vector<const HookSlot*>& hooks = ProgramHooks();
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), &doubling), 1);
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), &sharedNumber), 1);
  EXPECT_EQ(doubling.Name(), "doubling in the test");
}

}  // namespace
