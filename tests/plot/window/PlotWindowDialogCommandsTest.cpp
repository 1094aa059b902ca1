// The plot window's commands that open option dialogs, the statistics and text exports, pane
// windows and projections.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <filesystem>
#include <fstream>

#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/PlotFlags.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "plot/pane/LegendMode29.h"
#include "plot/window/GraphTool.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Clicks the button captioned text in the modal dialog, then its OK.
void ChooseInNextModal(const QString& text) {
  OnNextModal([text](QDialog& dialog) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
      if (button->text() == text && button->isEnabled()) button->click();
    dialog.accept();
  });
}

class DialogCommandsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CloseOpenPlotWindows();
    ResetPlotFlags();
  }
  TWindow parent_;
};

TEST_F(DialogCommandsTest, DrawingMethodKeepsAPaneOwnMethodAndQuitSetsTheDefaultThickness) {
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  graph.CreatePanes(2, false);
  graph.panes[0]->drawMethod = 3;
  graph.panes[0]->lineThickness = 4;
  graph.panes[1]->ownDrawMethod = true;
  graph.panes[1]->drawMethod = 5;
  OnNextModal([](QDialog& dialog) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
      if (button->text() == "Simple Line" || button->text() == "Symbols") button->click();
    dialog.accept();
  });
  graph.CmDrawingMethod();
  EXPECT_EQ(graph.panes[0]->drawMethod, 0);
  EXPECT_EQ(graph.panes[1]->drawMethod, 5);
  EXPECT_TRUE(graph.panes[1]->drawSymbols);
  EXPECT_EQ(graph.panes[1]->lineThickness, 4);
  EXPECT_EQ(DefaultLineThickness, 4);

  graph.panes[0]->lineThickness = 6;
  CloseNextModal(false);
  graph.CmDrawingMethod();
  EXPECT_EQ(DefaultLineThickness, 6);
}

TEST_F(DialogCommandsTest, EditZScaleGivesEveryPaneTheThresholdsOfTheFirst) {
  TGraph graph(nullptr, kPlotCellMap, 1, false);
  graph.CreatePanes(3, false);
  for (auto& pane : graph.panes) pane->logColourScale = true;
  graph.panes[0]->logStep = 0.7;
  graph.panes[2]->logFloor = 5;
  CloseNextModal(true);
  graph.CmEditZScale();
  for (auto& pane : graph.panes) {
    EXPECT_EQ(pane->logStep, 0.5);
    EXPECT_EQ(pane->logFloor, graph.panes[0]->logFloor);
  }
}

TEST_F(DialogCommandsTest, LogLinOfKindEightTogglesOnlyTheChangedAxisOfEveryPane) {
  TGraph graph(nullptr, kPlotDialogScales, 1, false);
  graph.CreatePanes(2, false);
  for (auto& pane : graph.panes) pane->SetFrameAndRanges(0, 1000, 1000, 0, 2, 1, 100, 1, 1000, false, false, false);
  OnNextModal([](QDialog& dialog) {
    const auto buttons = dialog.findChildren<QAbstractButton*>();
    // The first "log" button is that of x.
    for (QAbstractButton* button : buttons)
      if (button->text() == "log") {
        button->click();
        break;
      }
    dialog.accept();
  });
  graph.CmLogLin();
  for (auto& pane : graph.panes) {
    EXPECT_TRUE(pane->xLog);
    EXPECT_FALSE(pane->yLog);
    EXPECT_TRUE(pane->scale.IsXLog());
    EXPECT_FALSE(pane->scale.IsYLog());
  }
}

TEST_F(DialogCommandsTest, AxisScalesSetTheTypedRangesAsTheHomeView) {
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  graph.CreatePanes(1, false);
  graph.panes[0]->SetFrameAndRanges(0, 1000, 1000, 0, 0, 0, 10, 0, 100, false, true, false);
  OnNextModal([](QDialog& dialog) {
    const auto edits = dialog.findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 4);
    // Y max, Y min, X min, X max.
    edits[0]->setText("50");
    edits[1]->setText("5");
    edits[2]->setText("2");
    edits[3]->setText("8");
    dialog.accept();
  });
  graph.CmAxisScales();
  const TMyPlot& pane = *graph.panes[0];
  EXPECT_EQ(pane.xMin, 2);
  EXPECT_EQ(pane.xMax, 8);
  EXPECT_EQ(pane.yMin, 5);
  EXPECT_EQ(pane.yMax, 50);
  EXPECT_EQ(pane.scale.X2(), 8);
}

TEST_F(DialogCommandsTest, SigmaAndChartOptionsGoToEveryPane) {
  TGraph graph(nullptr, kPlotCellMap, 1, false);
  graph.CreatePanes(2, false);
  ChooseInNextModal("4 sigmas");
  graph.CmEllipseWidth();
  EXPECT_EQ(graph.panes[1]->sigmaCount, 4);
  EXPECT_TRUE(graph.fullyPainted);
  graph.panes[0]->hasBackground = false;
  ChooseInNextModal("Use \"Table of Isotopes\"\n background");
  graph.CmChartOptions();
  EXPECT_TRUE(graph.panes[1]->hasBackground);
  CloseNextModal(false);
  graph.CmEllipseWidth();
  EXPECT_EQ(graph.panes[0]->sigmaCount, 4);
}

TEST_F(DialogCommandsTest, StatisticsListTheChosenPaneUnderItsCaption) {
  std::vector<std::string> lines;
  std::string caption;
  SetTextLinesWindowOpener([&](TWindow*, const std::string& c, const std::vector<std::string>& l, bool) {
    caption = c;
    lines = l;
  });
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  graph.SetTitle("Momentum");
  graph.SetHeaderText("header", 1);
  graph.CreatePanes(2, false);
  distribution2 curve(0, 4, 4);
  for (int i = 0; i <= 4; ++i) curve.SetPoint(i, i, 1);
  graph.panes[1]->SetSingleCurve(curve, "$48$Ca", 0, false, 0, false);
  OnNextModal([](QDialog& dialog) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
      if (button->text() == "2") button->click();
  });
  graph.CmStatistics();
  SetTextLinesWindowOpener({});
  EXPECT_EQ(caption, "Statistics");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Momentum");
  EXPECT_EQ(lines[1], "header");
  EXPECT_EQ(lines[2], "Plot 2");
  EXPECT_EQ(lines[6].substr(0, 9), "01|  48Ca");
}

TEST_F(DialogCommandsTest, SaveTextWritesTheCurveTableInPlaceOfALinkAndReportsAFileItCannotOpen) {
  TemporaryFolder folder;
  win::ScriptedFileChoice files;
  win::ScriptedMessageBox boxes;
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  graph.CreatePanes(1, false);
  distribution2 curve(0, 2, 2);
  for (int i = 0; i <= 2; ++i) curve.SetPoint(i, i, 1);
  graph.panes[0]->SetSingleCurve(curve, "c", 0, false, 0, false);
  const std::string path = (folder / "table.txt").string();
  files.Answer(path);
  graph.CmSaveText();
  EXPECT_EQ(graph.lastFileName, path);
  std::ifstream in(path);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "X-Axis\tc\t");
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));

  // A link at the chosen name is replaced by the table; the file it points to stays.
  const auto victim = folder.WriteFile("victim", "the victim's own text");
  const std::string linked = (folder / "linked.txt").string();
  std::filesystem::create_symlink(victim, linked);
  files.Answer(linked);
  graph.CmSaveText();
  EXPECT_FALSE(std::filesystem::is_symlink(linked));
  EXPECT_EQ(TemporaryFolder::ReadFile(victim), "the victim's own text");
  EXPECT_EQ(TemporaryFolder::ReadFile(linked).substr(0, 9), "X-Axis\tc\t");

  const std::string missing = (folder / "no" / "table.txt").string();
  files.Answer(missing);
  graph.CmSaveText();
  ASSERT_EQ(boxes.Messages().size(), 1u);
  EXPECT_EQ(boxes.Messages()[0].text, missing + "\nNo such file or directory");
  EXPECT_EQ(boxes.Messages()[0].caption, "Can't open file!");
}

TEST_F(DialogCommandsTest, MonteCarloSaveDoesNothingInAWindowOfTwoPanes) {
  win::ScriptedFileChoice files;
  TGraph graph(nullptr, kPlotTransmissionMonteCarlo, 1, false);
  graph.CreatePanes(2, false);
  graph.CmSaveMonteCarlo();
  EXPECT_TRUE(files.Requests().empty());
}

// The Monte Carlo save writes the form of the file type chosen in the dialog: a name typed
// without an extension gets that type's, and a name with another extension keeps it.
TEST_F(DialogCommandsTest, MonteCarloSaveWritesTheFormOfTheChosenFileType) {
  TemporaryFolder folder;
  win::ScriptedFileChoice files;
  TGraph graph(nullptr, kPlotTransmissionMonteCarlo, 1, false);
  graph.CreatePanes(1, false);
  TMyPlot& pane = *graph.panes[0];
  pane.kind = kPaneTransmissionMonteCarlo;
  pane.gridColumns = 2;
  pane.gridRows = 1;
  pane.channelCount = 2;
  pane.channels16 = {3, 4};
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 2, 0, 1, false, false, false);
  struct Row {
    const char* typed;
    int filter;  // the file type chosen, from 1
    const char* written;
    bool vedr;  // "2D: VEDR ASCII", which ends with "(-1 -1) -1"
  };
  const Row rows[] = {
      {"grid", 3, "grid.dat", false},
      {"grid", 1, "grid.spa", true},
      {"counts.txt", 1, "counts.txt", true},
      {"counts", 2, "counts.txt", false},
  };
  for (const Row& row : rows) {
    files.Answer((folder / row.typed).string(), row.filter);
    graph.CmSaveMonteCarlo();
    const std::string written = (folder / row.written).string();
    EXPECT_EQ(graph.lastFileName, written) << row.typed << " " << row.filter;
    const std::string text = TemporaryFolder::ReadFile(written);
    EXPECT_EQ(text.find("(-1 -1) -1") != std::string::npos, row.vedr) << row.typed << " " << row.filter;
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "grid.*"));
}

// A chart window of four panes whose pane 3 holds a cell map with a contour.
class PaneWindowTest : public DialogCommandsTest {
 protected:
  PaneWindowTest() {
    graph_ = new TGraph(&parent_, kPlotCellMap, 1, false);
    graph_->SetTitle("Rates");
    graph_->CreatePanes(4, false);
    TMyPlot& pane = *graph_->panes[3];
    const double x[] = {1, 2}, y[] = {1, 1}, half[] = {0.5, 0.5}, v[] = {5, 7};
    pane.SetCellMap(2, x, half, y, half, v, true, kPaneCellMap);
    pane.SetFrameAndRanges(0, 500, 500, 0, 2, 0, 4, 0, 4, false, false, false);
    pane.SetSubtitle("pane three");
    pane.contour = std::make_unique<Contour>();
    for (const auto& [px, py] : {std::pair{0.0, 0.0}, {3.0, 0.0}, {3.0, 3.0}})
      pane.contour->AddPoint(px, py, true);
    pane.contour->closed = true;
  }
  TGraph* graph_;
};

TEST_F(PaneWindowTest, PaneThreeOpensAloneWithItsMapTitleAndContour) {
  TGraph* window = graph_->CmOpenPaneWindow(kPaneButtonFirstId + 3);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->paneCount, 1);
  EXPECT_EQ(window->GetCaption(), "Rates:  pane three");
  const TMyPlot& q = *window->panes[0];
  EXPECT_EQ(q.frameRect.right, 900);
  ASSERT_EQ(q.cells.size(), 2u);
  EXPECT_EQ(q.cells[1].value, 7);
  ASSERT_TRUE(q.contour);
  EXPECT_EQ(q.contour->GetX(1), 3);
  EXPECT_EQ(window->GetParentO(), &parent_);
}

TEST_F(PaneWindowTest, OnlyTwelvePaneButtonsAreAnswered) {
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  graph.CreatePanes(14, false);
  EXPECT_EQ(graph.CmOpenPaneWindow(kPaneButtonFirstId + 12), nullptr);
  graph.EvCommand(kPaneButtonFirstId + 12);
  EXPECT_EQ(OpenPlotWindowCount(), 0);
  graph.EvCommand(kPaneButtonFirstId + 11);
  EXPECT_EQ(OpenPlotWindowCount(), 1);
}

TEST_F(PaneWindowTest, ContourWithNothingInsideGivesNoProjection) {
  TMyPlot& first = *graph_->panes[0];
  first.contour = std::make_unique<Contour>(*graph_->panes[3]->contour);
  const double x[] = {10}, y[] = {10}, half[] = {0.5}, v[] = {5};
  first.SetCellMap(1, x, half, y, half, v, true, kPaneCellMap);
  first.SetFrameAndRanges(0, 500, 500, 0, 2, 0, 20, 0, 20, false, false, false);
  ChooseInNextModal("X (horizontal)");  // both X buttons: the contour one is clicked last
  EXPECT_EQ(graph_->CmProjection(), nullptr);
}

TEST_F(PaneWindowTest, CellsOfZeroWidthGiveNoProjection) {
  TMyPlot& first = *graph_->panes[0];
  const double x[] = {1}, y[] = {1}, half[] = {0}, v[] = {5};
  first.SetCellMap(1, x, half, y, half, v, true, kPaneCellMap);
  first.SetFrameAndRanges(0, 500, 500, 0, 2, 0, 4, 0, 4, false, false, false);
  CloseNextModal(true);
  EXPECT_EQ(graph_->CmProjection(), nullptr);
}

// A spectrum window of one row of two channels, at 1 and 2.
TMyPlot& LoadTwoChannels(TGraph& graph, short first, short second) {
  graph.CreatePanes(1, false);
  TMyPlot& p = *graph.panes[0];
  p.kind = kPaneSpectrum2D;
  p.spectrumColumns = 2;
  p.spectrumRows = 1;
  p.spectrumXMin = p.spectrumYMin = 1;
  p.spectrumXMax = 2;
  p.spectrumYMax = 1;
  p.channels16 = {first, second};
  p.channelCount = 2;
  p.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 4, 0, 4, false, false, false);
  return p;
}

TEST_F(DialogCommandsTest, NegativeProjectionReachesBelowItsSmallestValue) {
  TGraph graph(nullptr, kPlotSpectrum, 1, false);
  LoadTwoChannels(graph, -5, -2);
  CloseNextModal(true);
  TGraph* projection = graph.CmProjection();
  ASSERT_NE(projection, nullptr);
  const TMyPlot& q = *projection->panes[0];
  EXPECT_EQ(q.xTitle, "X-Axis:  window projection");
  EXPECT_EQ(*projection->GetHeaderText(0), "X-Axis:  window projection");
  EXPECT_EQ(projection->GetParentO(), &graph);
  // 1.2 times the smallest value below, 1e-40 above (with the automatic top margin).
  EXPECT_DOUBLE_EQ(q.yMin, -6);
  EXPECT_NEAR(q.yMax, 1.15e-40, 1e-50);
  ASSERT_EQ(q.curves.size(), 1u);
  EXPECT_EQ(q.curves[0].curve->GetValue(0), -5);
}

TEST_F(DialogCommandsTest, AProjectionKeepsTheDepositionLegendPerUnitOfItsOwnAxis) {
  TGraph graph(nullptr, kPlotSpectrum, 1, false);
  TMyPlot& p = LoadTwoChannels(graph, 3, 4);
  p.SetLegend29(ClassLegendMode29("Edeposition", "MeV/particle", "X", "mm", "Z", "mm"));
  CloseNextModal(true);  // onto x
  TGraph* projection = graph.CmProjection();
  ASSERT_NE(projection, nullptr);
  const TMyPlot& q = *projection->panes[0];
  ASSERT_NE(q.legend29, nullptr);
  EXPECT_EQ(q.subtitle, "d( Edeposition [MeV/particle] ) / d( X [mm] ) ");
  EXPECT_EQ(p.subtitle, "dd( Edeposition [MeV/particle] ) / d( X [mm] ) / d( Z [mm] ) ") << "the map keeps its own";
}

TEST_F(DialogCommandsTest, DoubleClickOnAnIdentificationPeakWithoutIsomersOnlyMarksThePaint) {
  TGraph graph(nullptr, kPlotIdentification, 2, false);
  graph.CreatePanes(1, false);
  TMyPlot& pane = *graph.panes[0];
  pane.peaks.emplace_back();
  pane.cursorPeak = 0;
  pane.plotAreaDevice = TRect(0, 0, 100, 100);
  graph.fullyPainted = false;
  graph.EvLButtonDblClk(0, TPoint(10, 10));
  EXPECT_TRUE(graph.fullyPainted);
  EXPECT_EQ(SelectedIsomer, -1);
}

TEST_F(DialogCommandsTest, DoubleClickOnAPeakEditsItAndMarksThePeaksEdited) {
  TGraph graph(nullptr, kPlotSpectrumPeaks, 1, false);
  graph.CreatePanes(1, false);
  TMyPlot& pane = *graph.panes[0];
  pane.peaks.emplace_back().name = "old";
  pane.peaks.emplace_back().name = "other";
  pane.cursorPeak = 1;
  pane.plotAreaDevice = TRect(0, 0, 100, 100);
  graph.EvLButtonDblClk(0, TPoint(200, 10));  // outside the pane: nothing opens
  OnNextModal([](QDialog& dialog) {
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) edit->setText("renamed");
    dialog.accept();
  });
  graph.EvLButtonDblClk(0, TPoint(10, 10));
  EXPECT_EQ(pane.peaks[1].name, "renamed");
  EXPECT_EQ(pane.peaks[0].name, "old");
  EXPECT_TRUE(pane.peaksEdited);
  EXPECT_TRUE(graph.fullyPainted);
}

}  // namespace
