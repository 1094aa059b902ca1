// The chart window of a cross-section list: a missing file is told, a list is drawn.

#include <gtest/gtest.h>

#include <QScreen>
#include <QWidget>

#include "dialogs/models/CrossSectionListChartWindow.h"
#include "dialogs/models/settings/CrossSectionListChart.h"
#include "platform/owl/Controls.h"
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

// The chart fills the screen with cells sized by their values; the grey chart behind them is
// left out when the projectile is marked.
TEST(CrossSectionListChartWindowTest, EvaporationCodeFileOpensItsChart) {
  ResetMechanismOptions();
  TemporaryFolder folder;
  const std::string path = folder.WriteFile("pace.cs", "!PACE4 50 62 45.5 600 1 35\n49 60 5\n48 60 2\n").string();
  for (const bool markProjectile : {false, true}) {
    SCOPED_TRACE(markProjectile);
    ASSERT_TRUE(ReadEvaporationCodeFile(nullptr, path, 1, markProjectile));
    ASSERT_NE(NewestPlotWindow(), nullptr);
    const TGraph& window = *NewestPlotWindow();
    EXPECT_EQ(window.titleCopy, "Cross-sections (PACE4)");
    EXPECT_TRUE(window.GetWidget()->isMaximized());
    EXPECT_TRUE(window.panes[0]->sizedCells);
    EXPECT_EQ(window.panes[0]->hasBackground, !markProjectile);
    CloseOpenPlotWindows();
  }
}

// The map of the secondary-reaction factors belongs to the dialog that draws it: it closes with
// it and opens beside it, or where there is no room beside it, at its own size
// (narrowed it cut its title, header lines and scale numbers) off the dialog's buttons (it stays
// above the dialog, and would hide them); neither maximised nor with cells sized by value.
TEST(CrossSectionListChartWindowTest, AnOwnersChartIsItsWindowBesideIt) {
  CrossSectionListChart chart;
  chart.title = "factors";
  chart.cells = {{12, 10, 1.5}, {13, 10, 0.5}};
  chart.nMin = 10;
  chart.nMax = 15;
  chart.zMin = 8;
  chart.zMax = 12;
  chart.xTitle = "Neutrons(N)";
  chart.sizedCells = false;
  chart.maximised = false;
  TWindow owner;
  owner.MoveWindow(TRect(0, 100, 400, 600));  // a dialog at the screen's left, too wide for a plot beside it
  auto* apply = new TButton(&owner, 1, "Apply");
  owner.Create();
  apply->GetWidget()->setGeometry(10, 460, 100, 30);
  owner.Show(true);
  TGraph& window = OpenNuclideChartWindow(chart, &owner);
  EXPECT_EQ(OpenPlotWindowCount(), 0) << "not kept with the plots of the menus";
  EXPECT_EQ(window.GetParentO(), &owner);
  EXPECT_FALSE(window.GetWidget()->isMaximized());
  EXPECT_FALSE(window.panes[0]->sizedCells);
  EXPECT_EQ(window.panes[0]->xTitle, "Neutrons(N)");
  const QRect frame = window.GetWidget()->frameGeometry();
  EXPECT_EQ(window.GetWidget()->width(), 6 * (window.GetWidget()->screen()->geometry().width() / 8))
      << "a plot window's width";
  const QWidget& button = *apply->GetWidget();
  EXPECT_FALSE(frame.intersects(QRect(button.mapToGlobal(QPoint(0, 0)), button.size()))) << "off the buttons";
}

}  // namespace
