// The picture window opener: a plain message until the application installs its window.
#include <gtest/gtest.h>

#include "platform/owl/PictureWindows.h"
#include "platform/win/ScriptedMessageBox.h"

namespace {

TEST(PictureWindows, StandInTellsUntilAnOpenerIsInstalled) {
  win::ScriptedMessageBox messages;
  OpenPictureWindow(nullptr, "Scheme", kPictureKindDeflectorScheme);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, "Scheme");

  std::string caption;
  int kind = -1;
  SetPictureWindowOpener([&](TWindow*, const std::string& c, int k) {
    caption = c;
    kind = k;
  });
  OpenPictureWindow(nullptr, "Scheme", kPictureKindDeflectorScheme);
  EXPECT_EQ(caption, "Scheme");
  EXPECT_EQ(kind, 7);
  EXPECT_EQ(messages.Messages().size(), 1u);

  SetPictureWindowOpener(nullptr);
  OpenPictureWindow(nullptr, "Scheme", kPictureKindDeflectorScheme);
  EXPECT_EQ(messages.Messages().size(), 2u);
}

}  // namespace
