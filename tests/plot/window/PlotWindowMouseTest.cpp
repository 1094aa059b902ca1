// The plot window's mouse and run control: activation clicks, the rubber band and its zoom
// request, the threshold buttons, the run button and its states, the right button, and the
// overlay-only repaint of mouse moves (on the window rendered offscreen).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "montecarlo/MonteCarloTracker.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Messages.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/PlotFlags.h"
#include "plot/window/GraphTool.h"
#include "plot/window/PlotWindow.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WindowClicks.h"

namespace {

const TRect kPlotArea{100, 100, 500, 400};

class PlotWindowMouseTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetPlotFlags(); }

  // A window of one pane whose plot area is kPlotArea, activated.
  static std::unique_ptr<TGraph> Window(int kind) {
    auto graph = std::make_unique<TGraph>(nullptr, kind, 1, false);
    graph->CreatePanes(1, false);
    graph->panes[0]->plotAreaDevice = kPlotArea;
    graph->EvSize(0, TSize{800, 600});
    graph->EvActivate(true);
    return graph;
  }
};

TEST_F(PlotWindowMouseTest, ActivatingClickStartsNoBandTheNextOneDoes) {
  auto graph = Window(kPlotOrdinary);
  graph->EvLButtonDown(0, TPoint{200, 200});
  EXPECT_FALSE(graph->IsDragging());
  EXPECT_EQ(graph->mouseArm, 1);
  graph->EvLButtonDown(0, TPoint{200, 200});
  EXPECT_TRUE(graph->IsDragging());
  EXPECT_EQ(graph->zoomPane, 0);
}

TEST_F(PlotWindowMouseTest, ThreeMovesAfterActivationArmTheFirstClick) {
  auto graph = Window(kPlotOrdinary);
  for (int i = 0; i < 3; ++i) graph->EvMouseMove(0, TPoint{150 + i, 150});
  graph->EvLButtonDown(0, TPoint{200, 200});
  EXPECT_TRUE(graph->IsDragging());
}

TEST_F(PlotWindowMouseTest, InactiveWindowTakesNoClick) {
  auto graph = Window(kPlotOrdinary);
  graph->EvActivate(false);
  graph->EvLButtonDown(0, TPoint{200, 200});
  graph->EvLButtonDown(0, TPoint{200, 200});
  EXPECT_FALSE(graph->IsDragging());
}

TEST_F(PlotWindowMouseTest, BandIsClampedToThePlotAreaAndBecomesTheZoomRequest) {
  auto graph = Window(kPlotOrdinary);
  graph->mouseArm = 1;
  graph->EvLButtonDown(0, TPoint{200, 200});
  graph->EvMouseMove(MK_LBUTTON, TPoint{900, 900});
  graph->EvLButtonUp(0, TPoint{900, 900});
  const TMyPlot& pane = *graph->panes[0];
  EXPECT_TRUE(pane.zoomPending);
  EXPECT_EQ(pane.plotAreaDevice, TRect(200, 200, 500, 400));
  EXPECT_EQ(graph->zoomPane, -1);
  EXPECT_FALSE(graph->fullyPainted);
}

TEST_F(PlotWindowMouseTest, ReleaseWithoutAMoveIsAZoomRequestThatChangesNothing) {
  auto graph = Window(kPlotOrdinary);
  TMyPlot& pane = *graph->panes[0];
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 100, 0, 50, false, false, false);
  graph->mouseArm = 1;
  graph->EvLButtonDown(0, TPoint{200, 200});
  graph->EvLButtonUp(0, TPoint{200, 200});
  EXPECT_TRUE(pane.zoomPending);
  QImage image(800, 600, QImage::Format_RGB32);
  {
    TDC dc(image);
    graph->Paint(dc, true, TRect(0, 0, 800, 600));
  }
  EXPECT_FALSE(pane.zoomPending);
  EXPECT_FALSE(pane.zoomed);
  EXPECT_DOUBLE_EQ(pane.LogicalToX(pane.frameLogical.right), 100);
}

TEST_F(PlotWindowMouseTest, MouseMoveSetsTheReadoutPointOfThePaneUnderIt) {
  auto graph = Window(kPlotOrdinary);
  graph->fullyPainted = true;
  graph->EvMouseMove(0, TPoint{300, 300});
  EXPECT_EQ(graph->panes[0]->readoutPoint, TPoint(300, 300));
  EXPECT_TRUE(graph->overlayOnly);
  graph->EvMouseMove(0, TPoint{50, 300});
  EXPECT_EQ(graph->panes[0]->readoutPoint, TPoint(0, 0));
}

struct ThresholdCase {
  const char* name;
  bool logScale;
  int button;
  double floor;  // logFloor or linMin after the click
};

class ThresholdButtonTest : public PlotWindowMouseTest,
                            public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(ThresholdButtonTest, ClickMovesTheFloorByOneStep) {
  auto graph = Window(kPlotCellMap);
  graph->mouseArm = 1;
  TMyPlot& pane = *graph->panes[0];
  pane.logColourScale = GetParam().logScale;
  pane.logFloor = 1e-3;
  pane.logStep = 1;
  pane.linMin = 0;
  pane.linStep = 2.5;
  pane.scaleButtonDeviceRect = {TRect(600, 100, 620, 120), TRect(600, 130, 620, 150)};
  graph->EvLButtonDown(0, GetParam().button == 0 ? TPoint{610, 110} : TPoint{610, 140});
  EXPECT_DOUBLE_EQ(GetParam().logScale ? pane.logFloor : pane.linMin, GetParam().floor);
  EXPECT_FALSE(graph->IsDragging());
}

INSTANTIATE_TEST_SUITE_P(Buttons, ThresholdButtonTest,
                         ::testing::Values(ThresholdCase{"LogUp", true, 0, 1e-2},
                                           ThresholdCase{"LogDown", true, 1, 1e-4},
                                           ThresholdCase{"LinearUp", false, 0, 2.5},
                                           ThresholdCase{"LinearBelowZero", false, 1, -2.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotWindowMouseTest, AnyClickStartsATransmissionRunOnlyTheButtonAnIdentificationRun) {
  auto transmission = Window(kPlotTransmissionMonteCarlo);
  transmission->EvLButtonDown(0, TPoint{200, 200});
  EXPECT_EQ(transmission->runState, 0);
  EXPECT_EQ(transmission->panes[0]->mcState, 0);
  EXPECT_EQ(transmission->runButtonBitmap, &*transmission->runPauseBitmap);

  auto identification = Window(kPlotIdentification);
  identification->EvLButtonDown(0, TPoint{200, 200});
  EXPECT_EQ(identification->runState, -1);
  const TRect button = identification->runButtonRect;
  identification->EvLButtonDown(0, TPoint{button.left + 1, button.top + 1});
  EXPECT_EQ(identification->runState, 0);
}

TEST_F(PlotWindowMouseTest, RunButtonStopsAndContinuesAndAPauseStops) {
  auto graph = Window(kPlotFissionMonteCarlo);
  const TPoint button{graph->runButtonRect.left + 1, graph->runButtonRect.top + 1};
  graph->EvLButtonDown(0, button);
  EXPECT_EQ(graph->runState, 0);
  graph->EvLButtonDown(0, button);
  EXPECT_EQ(graph->runState, 1);
  EXPECT_EQ(graph->runButtonBitmap, &*graph->runContinueBitmap);
  graph->EvLButtonDown(0, button);
  EXPECT_EQ(graph->runState, 2);
  EXPECT_EQ(graph->panes[0]->mcState, 2);
  graph->EvCommand(kCmPauseRun);
  EXPECT_EQ(graph->runState, 1);
  graph->EvCommand(kCmPauseRun);
  EXPECT_EQ(graph->runState, 1) << "a pause outside a run does nothing";
}

// A catcher event source whose plot spans x 2 to 8 and y -3 to 3.
class CatcherSource final : public MonteCarloIsolSource {
 public:
  int TraceIsolParticle(double& x, double& y) override {
    x = 5;
    y = 0;
    return 1;
  }
  void CatcherStatistics() override {}
  double Efficiency() const override { return 0; }
  double FragmentRate() const override { return 0; }
  double Survival() const override { return 0; }
  double XMin() const override { return 2; }
  double XMax() const override { return 8; }
  double YMin() const override { return -3; }
  double YMax() const override { return 3; }
};

class RunToolBoxTest : public PlotWindowMouseTest, public ::testing::WithParamInterface<int> {};

TEST_P(RunToolBoxTest, ToolBoxGoesDuringTheRunAndComesBackAtTheStop) {
  auto graph = Window(GetParam());
  graph->Show(true);
  ASSERT_TRUE(graph->toolBox->GetWidget()->isVisible());
  graph->EvLButtonDown(0, TPoint{graph->runButtonRect.left + 1, graph->runButtonRect.top + 1});
  ASSERT_EQ(graph->runState, 0);
  EXPECT_FALSE(graph->toolBox->GetWidget()->isVisible());
  graph->EvCommand(kCmPauseRun);
  EXPECT_TRUE(graph->toolBox->GetWidget()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(MonteCarloKinds, RunToolBoxTest,
                         ::testing::Values(kPlotFissionMonteCarlo, kPlotIsolMonteCarlo, kPlotTransmissionMonteCarlo, 29,
                                           kPlotEnvelope));

TEST_F(PlotWindowMouseTest, CatcherRunDrawsOverTheRangesOfItsEvents) {
  auto graph = Window(kPlotIsolMonteCarlo);
  graph->panes[0]->SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 1, 0, 1, false, false, false);
  graph->SetIsolPlot(std::make_unique<CatcherSource>());
  graph->EvLButtonDown(0, TPoint{200, 200});  // any click starts the run
  const TMyPlot& pane = *graph->panes[0];
  EXPECT_LE(pane.xMin, 2);
  EXPECT_GE(pane.xMax, 8);
  EXPECT_LE(pane.yMin, -3);
  EXPECT_GE(pane.yMax, 3);
}

TEST_F(PlotWindowMouseTest, RightClickDuringARunDoesNothingAfterTheStopItRestoresTheView) {
  auto graph = Window(kPlotTransmissionMonteCarlo);
  TMyPlot& pane = *graph->panes[0];
  graph->EvLButtonDown(0, TPoint{200, 200});  // starts the run
  pane.zoomed = true;
  graph->EvRButtonDown(0, TPoint{200, 200});
  EXPECT_TRUE(pane.zoomed);
  graph->EvCommand(kCmPauseRun);
  graph->EvRButtonDown(0, TPoint{200, 200});
  EXPECT_FALSE(pane.zoomed);
}

TEST_F(PlotWindowMouseTest, ClosingAContourReplacesTheDrawingInstructions) {
  auto graph = Window(kPlotSpectrum);
  graph->panes[0]->contour = std::make_unique<Contour>();
  graph->contourMode = true;
  graph->EvRButtonDown(0, TPoint{});
  EXPECT_FALSE(graph->contourMode);
  ASSERT_NE(graph->GetHeaderText(2), nullptr);
  EXPECT_EQ(*graph->GetHeaderText(2), " ");
}

// The window on the screen (offscreen platform) with a cell map.
class PlotWindowOverlayTest : public PlotWindowMouseTest {
 protected:
  void SetUp() override {
    graph_ = std::make_unique<TGraph>(nullptr, kPlotCellMap, 1, false);
    graph_->Create();
    graph_->MoveWindow(TRect(0, 0, 800, 600));
    graph_->Show();
    graph_->CreatePanes(1, false);
    std::vector<double> x, y, v, half;
    for (int i = 0; i < 20; ++i)
      for (int j = 0; j < 20; ++j) {
        x.push_back(i);
        y.push_back(j);
        v.push_back(1 + i * j);
        half.push_back(0.5);
      }
    TMyPlot& pane = *graph_->panes[0];
    pane.SetCellMap(static_cast<int>(x.size()), x.data(), half.data(), y.data(), half.data(),
                    v.data(), true, kPaneCellMap);
    pane.SetFrameAndRanges(0, 1000, 900, 0, 2, -1, 20, -1, 20, false, false, false);
    graph_->EvActivate(true);
  }
  QImage Grab() { return graph_->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  std::unique_ptr<TGraph> graph_;
};

TEST_F(PlotWindowOverlayTest, MouseMoveRepaintsOnlyTheReadoutBoxOverTheKeptRendering) {
  const QImage before = Grab();
  const qint64 rendering = graph_->FullRendering().cacheKey();
  const TRect area = graph_->panes[0]->plotAreaDevice;
  ASSERT_GT(area.Width(), 100);
  graph_->EvMouseMove(0, TPoint{(area.left + area.right) / 2, (area.top + area.bottom) / 2});
  ASSERT_TRUE(graph_->overlayOnly);
  const QImage after = Grab();
  EXPECT_EQ(graph_->FullRendering().cacheKey(), rendering) << "no new full rendering";
  // Pixels changed only right of the plot (the read-out box), none in the plot or the header.
  int changedRight = 0, changedElsewhere = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) ++(x >= area.right ? changedRight : changedElsewhere);
  EXPECT_GT(changedRight, 0);
  EXPECT_EQ(changedElsewhere, 0);
}

// The mouse as it arrives through the window, no button held: the read-out follows it over the
// pane, three moves after the activation arm the band, and the first drag zooms.
TEST_F(PlotWindowOverlayTest, MovesThroughTheWindowFollowTheReadoutAndTheFirstDragZooms) {
  QWidget& window = *graph_->GetWidget();
  ASSERT_EQ(graph_->mouseArm, 4) << "just activated";
  Grab();  // painted: the pane has its plot area
  TMyPlot& pane = *graph_->panes[0];
  const TRect area = pane.plotAreaDevice;
  const QPoint centre((area.left + area.right) / 2, (area.top + area.bottom) / 2);
  MoveThroughWindow(window, {7, 7});  // into the window
  for (int i = 0; i < 3; ++i) MoveThroughWindow(window, centre + QPoint(10 * i, 0));
  EXPECT_EQ(pane.readoutPoint, TPoint(centre.x() + 20, centre.y()));
  EXPECT_EQ(graph_->mouseArm, 1);
  const double rightBefore = pane.LogicalToX(pane.frameLogical.right);
  PressThroughWindow(window, centre);
  MoveThroughWindow(window, centre + QPoint(60, 40));
  ReleaseThroughWindow(window, centre + QPoint(60, 40));
  window.grab();  // the paint that applies the zoom
  EXPECT_TRUE(pane.zoomed);
  EXPECT_LT(pane.LogicalToX(pane.frameLogical.right), rightBefore);
}


// A double click on a painted peak, as the window system gives it, opens the editor of the peak
// under the mouse (the one the read-out names); the name typed there is the peak's, and the
// window knows its peaks edited.
TEST_F(PlotWindowMouseTest, DoubleClickOnAPaintedPeakThroughTheWindowEditsThatPeak) {
  TemporaryFolder folder;
  const auto file = folder.WriteFile(
      "peaks.txt", " N ,   Area   ,   Amp   ,  xmean ,  ymean ,  Sigx  ,  Sigy  , nb,   Name,  Good\n"
                   "  1,     500.0,     50.0,    30.0,    40.0,    2.00,    2.00, 10, first,  1\n"
                   "  2,     800.0,     80.0,    70.0,    60.0,    2.00,    2.00, 10, second,  1\n");
  win::ScriptedMessageBox boxes;  // the question about the edited peaks, if the window asks
  boxes.Answer(win::IDNO);
  TGraph graph(nullptr, kPlotSpectrumPeaks, 1, false);
  graph.Create();
  graph.MoveWindow(TRect(0, 0, 800, 600));
  graph.Show();
  graph.CreatePanes(1, false);
  TMyPlot& pane = *graph.panes[0];
  ASSERT_TRUE(pane.LoadPeakFile(2, file.string()));
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 100, 0, 100, false, false, false);
  pane.sigmaCount = 3;
  graph.EvActivate(true);
  QWidget& window = *graph.GetWidget();
  window.grab();  // painted: the pane has its plot area
  const TRect& area = pane.plotAreaDevice;
  const TRect& frame = pane.frameLogical;
  const QPoint peak(area.left + (pane.XToLogical(70) - frame.left) * area.Width() / frame.Width(),
                    area.bottom - (pane.YToLogical(60) - frame.bottom) * area.Height() / (frame.top - frame.bottom));
  MoveThroughWindow(window, {7, 7});  // into the window
  MoveThroughWindow(window, peak);
  window.grab();  // the read-out names the peak under the mouse
  ASSERT_EQ(pane.cursorPeak, 1);
  OnNextModal([](QDialog& dialog) {
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) edit->setText("renamed");
    dialog.accept();
  });
  DoubleClickThroughWindow(window, peak);
  EXPECT_EQ(pane.peaks[1].name, "renamed");
  EXPECT_EQ(pane.peaks[0].name, "first");
  EXPECT_TRUE(pane.peaksEdited);
}

// The plot window's other mouse and key handlers as the user's input arrives: F1, the two
// threshold buttons of the colour scale, contour points and the right button that closes the
// contour.
TEST_F(PlotWindowOverlayTest, KeysAndClicksThroughTheWindowReachTheirHandlers) {
  QWidget& window = *graph_->GetWidget();
  Grab();  // painted: the threshold buttons have their places
  QApplication::processEvents();  // the window system makes it the active window
  TMyPlot& pane = *graph_->panes[0];
  const auto centreOf = [](const TRect& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); };
  struct Row {
    const char* name;
    std::function<void()> input;
    std::function<void()> check;
  };
  TemporaryFolder folder;
  win::ScriptedMessageBox boxes;
  double floorBefore = 0;
  const Row rows[] = {
      {"F1 opens the manual's page of the plot window",
       [&] {
         const std::string base = GetDocumentationBase();
         SetDocumentationBase(folder.Path().string() + "/");
         KeyThroughWindow(window, Qt::Key_F1);
         SetDocumentationBase(base);
       },
       [&] {
         ASSERT_EQ(boxes.Messages().size(), 1u);
         EXPECT_NE(boxes.Messages()[0].text.find("plots.md"), std::string::npos) << "no manual installed";
       }},
      {"Increase threshold",
       [&] {
         floorBefore = pane.logColourScale ? pane.logFloor : pane.linMin;
         ClickThroughWindow(window, centreOf(pane.scaleButtonDeviceRect[0]));
       },
       [&] { EXPECT_GT(pane.logColourScale ? pane.logFloor : pane.linMin, floorBefore); }},
      {"Decrease threshold",
       [&] {
         floorBefore = pane.logColourScale ? pane.logFloor : pane.linMin;
         ClickThroughWindow(window, centreOf(pane.scaleButtonDeviceRect[1]));
       },
       [&] { EXPECT_LT(pane.logColourScale ? pane.logFloor : pane.linMin, floorBefore); }},
      {"contour points, closed by the right button",
       [&] {
         pane.contour = std::make_unique<Contour>();
         graph_->contourMode = true;
         const QPoint centre = centreOf(pane.plotAreaDevice);
         for (const QPoint step : {QPoint(0, 0), QPoint(40, 0), QPoint(20, 30)}) ClickThroughWindow(window, centre + step);
         ClickThroughWindow(window, centre, Qt::RightButton);
       },
       [&] {
         EXPECT_EQ(pane.contour->GetCount(), 3);
         EXPECT_TRUE(pane.contour->closed);
         EXPECT_FALSE(graph_->contourMode);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.input();
    row.check();
    Grab();
  }
}

}  // namespace
