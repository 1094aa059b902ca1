// A window with the default widget closes by its close box only when CanClose agrees, as by
// CloseWindow, which asks once.

#include <gtest/gtest.h>

#include "platform/owl/Window.h"

namespace {

class GuardedWindow final : public TWindow {
 public:
  bool CanClose() override {
    ++questions;
    return mayClose;
  }
  bool mayClose = false;
  int questions = 0;
};

TEST(WindowClose, TheCloseBoxAsksCanClose) {
  GuardedWindow window;
  ASSERT_TRUE(window.Create());
  window.Show();
  EXPECT_FALSE(window.GetWidget()->close());
  EXPECT_TRUE(window.IsWindowVisible()) << "refused";
  EXPECT_EQ(window.questions, 1);
  window.mayClose = true;
  EXPECT_TRUE(window.GetWidget()->close());
  EXPECT_FALSE(window.IsWindowVisible());
  EXPECT_EQ(window.questions, 2);
}

TEST(WindowClose, CloseWindowAsksOnce) {
  GuardedWindow window;
  ASSERT_TRUE(window.Create());
  window.Show();
  window.CloseWindow();
  EXPECT_TRUE(window.IsWindowVisible());
  window.mayClose = true;
  window.CloseWindow();
  EXPECT_FALSE(window.IsWindowVisible());
  EXPECT_EQ(window.questions, 2);
}

}  // namespace
