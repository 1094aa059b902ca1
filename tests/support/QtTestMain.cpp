// Main of the GUI tests: one QApplication for all tests, offscreen when there is no display.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "tests/support/TestScripts.h"

namespace {

// Drops the dialog scripts a test queued but never ran, when the test ends.
class UnrunScriptsDropper : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { DropUnrunTestScripts(); }
};

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new UnrunScriptsDropper);
  return RUN_ALL_TESTS();
}
