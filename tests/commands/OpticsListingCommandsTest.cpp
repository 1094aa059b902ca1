// The optics listings of the line: the settings listing, 177 columns wide, fills the screen.

#include <gtest/gtest.h>

#include "commands/OpticsListingCommands.h"
#include "tests/dialogs/TextLinesRecorder.h"
#include "tests/separator/LineTestSupport.h"

namespace {

using OpticsListingCommandsTest = FreshLine;

TEST_F(OpticsListingCommandsTest, TheSettingsListingIsShownMaximisedTheMatricesAreNot) {
  TextLinesRecorder texts;
  ListQuadsAndDipoles(nullptr);
  ASSERT_NE(texts.Last(), nullptr);
  EXPECT_EQ(texts.Last()->caption, "Quads & Dipoles settings");
  EXPECT_TRUE(texts.Last()->maximised);
  ListFirstOrderMatrices(nullptr);
  EXPECT_EQ(texts.Last()->caption, "First order matrix elements");
  EXPECT_FALSE(texts.Last()->maximised);
}

}  // namespace
