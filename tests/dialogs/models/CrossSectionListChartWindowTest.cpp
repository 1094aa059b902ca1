// The chart window of a cross-section list: a missing file is told, a list is drawn.

#include <gtest/gtest.h>

#include "dialogs/models/CrossSectionListChartWindow.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "settings/MechanismOptions.h"
#include "tests/support/TemporaryFolder.h"

namespace {

TEST(CrossSectionListChartWindowTest, MissingFileIsToldAndNothingDrawn) {
  win::ScriptedMessageBox messages;
  TemporaryFolder folder;
  const std::string path = (folder.Path() / "absent.cs").string();
  EXPECT_FALSE(ReadEvaporationCodeFile(nullptr, path, 1, false));
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "File \"" + path + "\"is absent!");
  EXPECT_EQ(messages.Messages()[0].caption, "\"ORSO++\" -  Attention!");
  EXPECT_EQ(OpenPlotWindowCount(), 0);
}

TEST(CrossSectionListChartWindowTest, EvaporationCodeFileOpensItsChart) {
  ResetMechanismOptions();
  TemporaryFolder folder;
  const std::string path = folder.WriteFile("pace.cs", "!PACE4 50 62 45.5 600 1 35\n49 60 5\n48 60 2\n").string();
  ASSERT_TRUE(ReadEvaporationCodeFile(nullptr, path, 1, false));
  ASSERT_NE(NewestPlotWindow(), nullptr);
  EXPECT_EQ(NewestPlotWindow()->titleCopy, "Cross-sections (PACE4)");
  CloseOpenPlotWindows();
}

}  // namespace
