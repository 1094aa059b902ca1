// The application's text windows behind the commands' opener.

#include <gtest/gtest.h>

#include "app/CommandWindows.h"
#include "app/ListWindows.h"
#include "app/ProgramHooks.h"
#include "platform/owl/StyledLinesWindows.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "separator/BlockLine.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Checks that the openers set by the program hooks lead to the real windows. A test installs the
// hooks, calls one free opener function and then sets that opener back to null, so that the hook
// does not stay set for later tests. The text windows are looked for among the parent's children,
// while the calculator is recognised by the message it gives.
TEST(CommandWindows, AFileOpensInATextWindowOfItsParentAtTheFrame) {
  TemporaryFolder folder;
  const auto path = folder.WriteFile("LevMar 4 01.log", "first line\nsecond line\n");
  TWindow parent;
  ASSERT_TRUE(parent.Create());
  InstallProgramHooks();
  // The rectangle is given by its corners, so the window must be 440 - 40 = 400 wide and 330 - 30
  // = 300 high.
  OpenTextFileWindow(&parent, path.string(), TRect(40, 30, 440, 330));
  SetTextFileWindowOpener(nullptr);

  ASSERT_EQ(parent.Children().size(), 1u);
  auto* window = dynamic_cast<TListWin*>(parent.Children()[0]);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsWindowVisible());
  EXPECT_EQ(window->GetFileName(), path.string());
  EXPECT_EQ(window->Lines(), (std::vector<std::string>{"first line", "second line"}));
  const TRect frame = window->GetWindowRect();
  EXPECT_EQ(frame.Width(), 400);
  EXPECT_EQ(frame.Height(), 300);
}

TEST(CommandWindows, TheFusionPlotDialogReachesTheFusionCalculator) {
  ResetBlockLine();  // no target: the calculator says so instead of opening
  win::ScriptedMessageBox box;
  InstallProgramHooks();
  OpenFusionCalculator(nullptr);
  SetFusionCalculatorOpener(nullptr);
  // Asserted before the indexing below, which would read past the end if the calculator had said
  // nothing.
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].caption, "Fusion-Residue calculator");
  EXPECT_EQ(box.Messages()[0].text, "The line has no production target.");
}

TEST(CommandWindows, StyledLinesOpenInAListShowWindowOfTheirParent) {
  TWindow parent;
  ASSERT_TRUE(parent.Create());
  InstallProgramHooks();
  OpenStyledLinesWindow(&parent, "Fusion Details", {"_+bold red title", "  plain row"});
  SetStyledLinesWindowOpener(nullptr);

  ASSERT_EQ(parent.Children().size(), 1u);
  // The cast tells the list-show window from any other kind of child; a wrong kind gives null and
  // stops the test.
  auto* window = dynamic_cast<TListShowWindow*>(parent.Children()[0]);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsWindowVisible());
  EXPECT_EQ(window->Lines().size(), 2u);
  EXPECT_EQ(window->GetMode(), 1);
}

}  // namespace
