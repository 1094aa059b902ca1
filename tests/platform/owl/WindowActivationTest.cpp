// A window hears its top-level window becoming active and inactive.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <vector>

#include "platform/owl/Window.h"

namespace {

// Keeps each flag EvActivate receives, in order, so the test can hand Qt's activation events
// straight to the widget and compare the whole sequence.
class ActivationWindow final : public TWindow {
 public:
  void EvActivate(bool active) override { heard.push_back(active); }
  std::vector<bool> heard;
};

TEST(WindowActivation, ActivateAndDeactivateReachEvActivate) {
  ActivationWindow window;
  ASSERT_TRUE(window.Create());
  QEvent activate(QEvent::WindowActivate), deactivate(QEvent::WindowDeactivate);
  // sendEvent delivers before it returns and leaves the event to its caller, so stack events serve
  // and no event loop need run.
  QCoreApplication::sendEvent(window.GetWidget(), &activate);
  QCoreApplication::sendEvent(window.GetWidget(), &deactivate);
  EXPECT_EQ(window.heard, (std::vector<bool>{true, false}));
}

}  // namespace
