// The pause of long calculations: nothing to wait for headless, the installed pauser otherwise.

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/Pause.h"

namespace {

TEST(Pause, HeadlessReturnsAndAnInstalledPauserIsAskedWithTheTime) {
  win::Pause(2000);  // no pauser: nothing happens
  std::vector<unsigned> asked;
  const win::Pauser previous = win::SetPauser([&asked](unsigned milliseconds) { asked.push_back(milliseconds); });
  win::Pause(200);
  EXPECT_EQ(asked, std::vector<unsigned>{200});
  win::SetPauser(previous);
  win::Pause(50);
  EXPECT_EQ(asked.size(), 1u);
}

}  // namespace
