// The plot window's own commands: font sizes, the every-pane switches, names, the optimum's
// materials, the contribution report, help, and printing on a whole or half page (into a PDF
// file through a scripted print dialog, and onto a page image for its placement).

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "physics/Compound.h"
#include "platform/owl/Messages.h"
#include "platform/owl/Printouts.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/owl/HelpPages.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/PlotFlags.h"
#include "plot/window/GraphTool.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"
#include "transport/ContributionReport.h"

namespace {

class PlotWindowCommandsTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetPlotFlags(); }
};

TEST_F(PlotWindowCommandsTest, LargerFontsStepByFiveUpToSeventySmallerDownToTen) {
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  std::vector<int> caps;
  for (int press = 0; press < 8; ++press) {
    graph.EvCommand(kCmFontLarger);
    caps.push_back(PlotFontSizeCap);
  }
  EXPECT_EQ(caps, (std::vector<int>{40, 45, 50, 55, 60, 65, 70, 70}));
  PlotFontSizeCap = 12;
  graph.EvCommand(kCmFontSmaller);
  EXPECT_EQ(PlotFontSizeCap, 10);
}

TEST_F(PlotWindowCommandsTest, LargerFontsGiveTheCapEvenInASmallWindow) {
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  graph.EvSize(0, TSize{300, 150});
  ASSERT_EQ(graph.baseFontSize, 15);
  graph.EvCommand(kCmFontLarger);
  EXPECT_EQ(graph.baseFontSize, 40);
}

struct SwitchCase {
  const char* name;
  int command;
  bool TMyPlot::*field;
};
PRINT_CASE_AS_NAME(SwitchCase)

class EveryPaneSwitchTest : public PlotWindowCommandsTest,
                            public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(EveryPaneSwitchTest, CommandTogglesTheFieldOfEveryPane) {
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  graph.CreatePanes(3, false);
  graph.panes[1].get()->*GetParam().field = !(graph.panes[0].get()->*GetParam().field);
  std::vector<bool> before;
  for (const auto& pane : graph.panes) before.push_back(pane.get()->*GetParam().field);
  graph.EvCommand(GetParam().command);
  for (std::size_t i = 0; i < graph.panes.size(); ++i)
    EXPECT_NE(graph.panes[i].get()->*GetParam().field, before[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EveryPaneSwitchTest,
    ::testing::Values(SwitchCase{"FillCircles", kCmFillCircles, &TMyPlot::fillEllipses},
                      SwitchCase{"Names", kCmIdentification, &TMyPlot::showNames},
                      SwitchCase{"Colours", kCmColours, &TMyPlot::useColours},
                      SwitchCase{"Realistic", kCmRealisticPicture, &TMyPlot::realisticPicture},
                      SwitchCase{"SizedCells", kCmSizedCells, &TMyPlot::sizedCells}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotWindowCommandsTest, LegendCommandCyclesEveryPane) {
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  graph.CreatePanes(2, false);
  graph.panes[0]->legendMode = 2;
  graph.panes[1]->legendMode = 0;
  graph.EvCommand(kCmLegend);
  EXPECT_EQ(graph.panes[0]->legendMode, 0);
  EXPECT_EQ(graph.panes[1]->legendMode, 1);
}

TEST_F(PlotWindowCommandsTest, OptimalMaterialsGoToTargetAndStripperAndTheMainWindowIsTold) {
  CreateLineHead();
  std::vector<int> commands;
  SetMainWindowCommandSink([&](int id, CommandDelivery) { commands.push_back(id); });
  TGraph graph(nullptr, kPlotOptimumTarget, 1, false);
  graph.SetOptimalCompounds(Compound(13, 120, 0), Compound(79, 3, 0));
  graph.EvCommand(kCmOptimum);
  EXPECT_EQ(BlockLine.target->GetMaterial().GetIngredientZ(0), 13);
  EXPECT_EQ(BlockLine.stripper->GetMaterial().GetIngredientZ(0), 79);
  EXPECT_EQ(commands, (std::vector<int>{kCmSetupChanged, 26209}));
  SetMainWindowCommandSink({});
  ResetBlockLine();
}

TEST_F(PlotWindowCommandsTest, ContributionReportIsReadFromTheWorkFolder) {
  std::string opened;
  const TextFileWindowOpener previous = SetTextFileWindowOpener(
      [&](TWindow*, const std::string& path, const TRect&) { opened = path; });
  TGraph graph(nullptr, kPlotReactionFragments, 1, false);
  graph.EvCommand(kCmContribution);
  SetTextFileWindowOpener(previous);
  EXPECT_EQ(opened, ContributionReportPath());
}

TEST_F(PlotWindowCommandsTest, MonteCarloStatisticsGoToTheInstalledOpener) {
  TGraph graph(nullptr, kPlotTransmissionMonteCarlo, 1, false);
  graph.EvCommand(kCmMonteCarloWindow);  // no opener: nothing
  TGraph* opened = nullptr;
  const MonteCarloStatisticsOpener previous =
      SetMonteCarloStatisticsOpener([&](TGraph& window) { opened = &window; });
  graph.EvCommand(kCmMonteCarloWindow);
  SetMonteCarloStatisticsOpener(previous);
  EXPECT_EQ(opened, &graph);
}

TEST_F(PlotWindowCommandsTest, F1OpensThePlotWindowPageOfTheManual) {
  TemporaryFolder folder;
  const std::string base = GetDocumentationBase();
  SetDocumentationBase(folder.Path().string() + "/");
  win::ScriptedMessageBox boxes;
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  graph.EvKeyDown(VK_F1);
  SetDocumentationBase(base);
  ASSERT_EQ(boxes.Messages().size(), 1u);
  EXPECT_NE(boxes.Messages()[0].text.find("plots.md"), std::string::npos) << "no manual installed";
}

// Printing: the printer and the print dialog of a test.
class PlotWindowPrintTest : public PlotWindowCommandsTest {
 protected:
  void SetUp() override {
    SetPrinterSource([this] { return &printer_; });
    previous_ = SetPrintDialogHandler([this](TPrinter&, TPrintDialogData& data) {
      ++dialogs_;
      counterInDialog_ = PrintCounter;
      data.outputFile = (folder_.Path() / "plot.pdf").string();
      return true;
    });
    graph_.CreatePanes(1, false);
    graph_.panes[0]->SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 10, 0, 10, false, false, false);
    graph_.SetTitle("Printed plot");
    graph_.MoveWindow(TRect(0, 0, 800, 600));
    graph_.EvSize(0, TSize{800, 600});
  }
  void TearDown() override {
    SetPrintDialogHandler(previous_);
    SetPrinterSource({});
    PlotWindowCommandsTest::TearDown();
  }

  TemporaryFolder folder_;
  TPrinter printer_;
  PrintDialogHandler previous_;
  int dialogs_ = 0;
  int counterInDialog_ = 0;
  TGraph graph_{nullptr, kPlotOrdinary, 1, false};
};

TEST_F(PlotWindowPrintTest, WholePageUsesLandscapePaperHalfPagePortrait) {
  graph_.EvCommand(kCmPrintPortrait);
  EXPECT_EQ(PrintMode, 1);
  EXPECT_EQ(printer_.GetOrientation(), DMORIENT_LANDSCAPE);
  graph_.EvCommand(kCmPrintLandscape);
  EXPECT_EQ(PrintMode, 2);
  EXPECT_EQ(printer_.GetOrientation(), DMORIENT_PORTRAIT);
  EXPECT_EQ(dialogs_, 2);
  EXPECT_EQ(counterInDialog_, 1);
  EXPECT_EQ(PrintCounter, 0);
  const std::string pdf = TemporaryFolder::ReadFile(folder_.Path() / "plot.pdf");
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  EXPECT_FALSE(PrintingFlag);
}

TEST_F(PlotWindowPrintTest, NoPrinterPrintsNothing) {
  SetPrinterSource({});
  graph_.EvCommand(kCmPrintPortrait);
  EXPECT_EQ(dialogs_, 0);
}

// The half page: the window inside the 1/40 margins of the upper half of the page.
TEST_F(PlotWindowPrintTest, HalfPageDrawsIntoTheUpperHalfInsideTheMargins) {
  PrintMode = 2;
  QImage page(800, 1000, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    TDC dc(page);
    TWindowPrintout printout("plot", graph_);
    printout.SetScaling(false);
    printout.SetPrintParams(&dc, TSize{800, 1000});
    TRect rect(0, 0, 800, 1000);
    printout.PrintPage(1, rect, 0);
  }
  const TRect area = TWindowPrintout::PrintArea(TRect(0, 0, 800, 1000), 2);
  ASSERT_EQ(area, TRect(20, 25, 760, 475));  // 1/40 margins, another 1/40 right, half the height off
  int left = page.width(), top = page.height(), right = -1, bottom = -1;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (page.pixel(x, y) != qRgb(255, 255, 255)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "nothing printed";
  EXPECT_GE(left, area.left);
  EXPECT_GE(top, area.top);
  EXPECT_LT(right, area.right);
  EXPECT_LT(bottom, area.bottom);
  EXPECT_GT(bottom, area.top + area.Height() / 2) << "the pane fills the area";
  EXPECT_GT(right, area.left + area.Width() / 2);
}

}  // namespace
