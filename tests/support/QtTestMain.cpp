// Main of the GUI tests: one QApplication for all tests, offscreen when there is no display,
// on the screen of a common laptop (1366 x 768 at 96 dpi), where every window must fit.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/owl/DecimalPoint.h"
#include "tests/support/TestScripts.h"

namespace {

// Drops the dialog scripts a test queued but never ran, when the test ends.
class UnrunScriptsDropper : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { DropUnrunTestScripts(); }
};

// The offscreen platform's screen set to the laptop's; returns the screen file to remove once
// the application has read it (empty for another platform).
std::filesystem::path UseLaptopScreenOffscreen() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!platform || std::string(platform) != "offscreen") return {};
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("orso-test-screen-" + std::to_string(getpid()) + ".json");
  std::ofstream(file) << R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                      << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file.string()).c_str(), 1);
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::filesystem::path screenFile = UseLaptopScreenOffscreen();
  QApplication application(argc, argv);
  KeepDecimalPointNumbers();
  // The system's reasons in messages ("No such file or directory") as the tests spell them, on
  // a desktop in any language; numbers keep the desktop's locale.
  std::setlocale(LC_MESSAGES, "C");
  if (!screenFile.empty()) std::filesystem::remove(screenFile);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new UnrunScriptsDropper);
  return RUN_ALL_TESTS();
}
