// Every dialog and window of the program opened offscreen on the example set-up: it fits a
// laptop screen, every text fits its control, no control covers another, no group box stands
// empty and no text shows a "no value" marker. With ORSO_DIALOG_PICTURES set to a folder, a
// picture of each window is saved there (<class>.png), for looking at them all at once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "tests/app/AppFixture.h"
#include "tests/app/WindowCases.h"
#include "tests/app/WindowClassScan.h"
#include "tests/app/WindowLayoutChecks.h"

namespace {

// The example set-up starts without a message.
class WindowLayout : public ExampleAppFixture, public testing::WithParamInterface<WindowCase> {
 protected:
  void SetUp() override {
    ExampleAppFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(box_->Messages().empty()) << Texts()[0];
  }
};

std::string Lines(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults) text += "\n  " + fault;
  return text;
}

TEST_P(WindowLayout, FitsALaptopScreenAndShowsEveryControlAndValue) {
  WindowContext context(Main());
  const std::shared_ptr<TWindow> window = GetParam().open(context);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->Create());
  QWidget& widget = *window->GetWidget();
  widget.show();
  QApplication::processEvents();

  if (const char* folder = std::getenv("ORSO_DIALOG_PICTURES"))
    widget.grab().save(QString::fromStdString(std::string(folder) + "/" + GetParam().className + ".png"));
  EXPECT_EQ(Lines(SizeFaults(widget)), "");
  EXPECT_EQ(Lines(TextFitFaults(widget)), "");
  EXPECT_EQ(Lines(OverlapFaults(widget)), "");
  EXPECT_EQ(Lines(EmptyGroupFaults(widget)), "");
  EXPECT_EQ(Lines(MarkerTextFaults(widget)), "");
}

INSTANTIATE_TEST_SUITE_P(AllWindows, WindowLayout, testing::ValuesIn(WindowCases()),
                         [](const testing::TestParamInfo<WindowCase>& info) { return info.param.className; });

// The table names every class of the program that derives from a window class (controls
// aside), so that a new dialog or window is checked as soon as it is written.
TEST(WindowTable, NamesEveryDialogAndWindowClassOfTheProgram) {
  const auto classes = DeclaredClasses(ORSO_SOURCE_DIR, {"platform", "app", "commands", "dialogs", "plot", "tools"});
  const auto platform = DeclaredClasses(ORSO_SOURCE_DIR, {"platform"});
  std::set<std::string> windows = DerivedClasses(classes, "TWindow");
  for (const std::string& control : DerivedClasses(classes, "TControl")) windows.erase(control);

  std::set<std::string> listed(WindowBaseClasses().begin(), WindowBaseClasses().end());
  for (const WindowCase& row : WindowCases()) {
    EXPECT_TRUE(windows.count(row.className)) << row.className << " is no window class of the sources";
    EXPECT_TRUE(listed.insert(row.className).second) << row.className << " has two rows";
  }
  std::vector<std::string> missing;
  for (const std::string& name : windows)
    if (!platform.count(name) && !listed.count(name)) missing.push_back(name);
  EXPECT_EQ(missing, std::vector<std::string>{}) << "add their rows to tests/app/WindowCases*.cpp";
}

// The marker shows through however a window prints or scales it; real numbers that share its
// digits, and words, do not count.
TEST(MarkerText, IsFoundAsANumberScaledOrNotButNotInsideOtherNumbersOrWords) {
  const struct {
    const char* text;
    bool marker;
  } cases[] = {{"-777", true},          {"Energy Loss -777 MeV", true}, {"-777.000", true},
               {"-7.77e+02", true},     {"-77700", true},               {"-7.77 %", true},
               {"nan", true},           {"E = -inf", true},             {"97.777", false},
               {"-7771", false},        {"1777", false},                {"-0.7776", false},
               {"Infinity radius", false}, {"INF", false},              {"---", false}};
  for (const auto& c : cases) EXPECT_EQ(ShowsMarkerNumber(c.text), c.marker) << c.text;
}

}  // namespace
