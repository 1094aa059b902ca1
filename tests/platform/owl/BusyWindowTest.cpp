// The busy window: shown, with its text and without buttons, while its scope lasts.

#include "platform/owl/BusyWindow.h"

#include <gtest/gtest.h>

#include "platform/owl/Dialog.h"

namespace {

TEST(BusyWindow, ShownOnlyWhileItsScopeLasts) {
  {
    TBusyWindow busy(nullptr);
    TDialog* shown = TBusyWindow::Current();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsWindowVisible());
    EXPECT_FALSE(shown->GetControl(win::IDOK)->IsWindowVisible());
  }
  EXPECT_EQ(TBusyWindow::Current(), nullptr);
}

}  // namespace
