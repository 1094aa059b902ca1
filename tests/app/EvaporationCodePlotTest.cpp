// The evaporation-code results command: the file dialog on its own record, Cancel doing
// nothing, a chosen file drawn on the chart and its folder kept for the next time.

#include "app/EvaporationCodePlot.h"

#include <gtest/gtest.h>

#include "documents/startup/FileNameTable.h"
#include "platform/win/ScriptedFileChoice.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "settings/MechanismOptions.h"
#include "tests/support/TemporaryFolder.h"

namespace {

TEST(EvaporationCodePlotTest, CancelDrawsNothing) {
  win::ScriptedFileChoice files;
  files.Cancel();
  PlotPaceGeminiResults(nullptr);
  ASSERT_EQ(files.Requests().size(), 1u);
  const win::FileDialogData& data = files.Requests()[0].data;
  EXPECT_EQ(files.Requests()[0].kind, win::FileChoiceKind::Open);
  EXPECT_EQ(data.filter, "PACE4 & GEMINI cross section files (*.cs4)|*.cs4|");
  EXPECT_EQ(data.defaultExtension, "cs4");
  EXPECT_EQ(OpenPlotWindowCount(), 0);
}

TEST(EvaporationCodePlotTest, AChosenFileIsDrawnAndItsFolderKept) {
  ResetMechanismOptions();
  TemporaryFolder folder;
  const std::string path =
      folder.WriteFile("pace.cs4", "!PACE4 50 62 45.5 600 1 35\n49 60 5\n48 60 2\n").string();
  win::ScriptedFileChoice files;
  files.Answer(path);
  PlotPaceGeminiResults(nullptr);
  ASSERT_NE(NewestPlotWindow(), nullptr);
  EXPECT_EQ(NewestPlotWindow()->titleCopy, "Cross-sections (PACE4)");
  CloseOpenPlotWindows();
  files.Cancel();
  PlotPaceGeminiResults(nullptr);
  ASSERT_EQ(files.Requests().size(), 2u);
  EXPECT_EQ(files.Requests()[1].data.initialFolder, folder.Path().string());
  EXPECT_EQ(files.Requests()[1].data.fileName, path);
}

}  // namespace
