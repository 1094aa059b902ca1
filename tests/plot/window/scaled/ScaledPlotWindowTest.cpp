// A plot window on a screen scaled by 2 (CTest sets QT_SCALE_FACTOR), framed by a real window
// manager: it is laid out as a window of the same screen pixels on an unscaled screen and drawn
// at the screen's full sharpness. Its header lines stand above the pane's frame, its legend is
// written as large on the screen as there, and its tool box shows every button, in two columns
// where the window is too low for one. The test command runs it on a virtual display of
// 1366 x 768 pixels under openbox with ORSO_WINDOW_MANAGER_TESTS=1 set; elsewhere it skips.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "distributions/distribution.h"
#include "plot/PlotFlags.h"
#include "plot/pane/PlotColours.h"
#include "plot/window/GraphTool.h"
#include "plot/window/PlotWindow.h"
#include "tests/platform/owl/RecordingDevice.h"

namespace {

constexpr int kWaitMs = 5000;

QColor Qt(TColor c) { return QColor(c.Red(), c.Green(), c.Blue()); }

class ScaledPlotWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("ORSO_WINDOW_MANAGER_TESTS") || QGuiApplication::platformName() != "xcb")
      GTEST_SKIP() << "run by scripts/test.sh on a virtual display under a window manager";
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "the test runs with QT_SCALE_FACTOR=2";
  }
  void TearDown() override { graph_.reset(); }

  // A plot as a plot command opens it: title, three header lines, one pane of three named
  // curves on a logarithmic y axis with their legend box.
  TGraph& OpenPlot() {
    graph_ = std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false);
    graph_->Create();
    graph_->SetTitle("Plot of equilibrium thickness of Be for $42$S");
    for (int line = 0; line < 3; ++line) graph_->SetHeaderText("header line " + std::to_string(line), line);
    graph_->CreatePanes(1, false);
    for (int k = 0; k < 3; ++k) {
      curves_[k] = std::make_unique<distribution>(1.0, 100.0, 99);
      for (int i = 0; i <= 99; ++i) curves_[k]->SetValue(i, (k + 1) * (i + 1.0));
    }
    const distribution* dists[] = {curves_[0].get(), curves_[1].get(), curves_[2].get()};
    const char* names[] = {"GLOBAL", "charge-changing cross sections", "third"};
    const double weights[] = {1, 1, 1};
    TMyPlot& pane = *graph_->panes[0];
    pane.SetFrameAndRanges(0, 1000, 1000, 0, 1, 1, 100, 1, 300, true, true, false);
    pane.SetDistributionCurves(3, dists, names, weights, 1, true, 1, false);
    pane.SetAxisTitles("Energy (MeV/u)", "Equilibrium thickness, mg/cm$2$");
    graph_->Show(true);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(graph_->GetWidget(), kWaitMs));
    graph_->GetWidget()->repaint();
    return *graph_;
  }

  // What the window paints, kept as drawing calls; the pane's frame is placed by it.
  std::vector<RecordedCall> RecordPaint(TGraph& graph) {
    const TRect client = graph.GetClientRect();
    RecordingDevice device(client.Width(), client.Height());
    {
      TDC dc(device);
      graph.Paint(dc, true, client);
    }
    return device.calls;
  }

  std::unique_ptr<TGraph> graph_;
  std::unique_ptr<distribution> curves_[3];
};

TEST_F(ScaledPlotWindowTest, LooksAsOnAnUnscaledScreenOfItsPixelsAtFullSharpness) {
  TGraph& graph = OpenPlot();
  QWidget& widget = *graph.GetWidget();
  const double ratio = widget.devicePixelRatioF();
  ASSERT_EQ(ratio, 2.0);
  const TRect client = graph.GetClientRect();

  // Drawn at the screen's pixels, not at half of them and stretched.
  const QImage& rendering = graph.FullRendering();
  EXPECT_EQ(rendering.devicePixelRatio(), ratio);
  EXPECT_EQ(rendering.width(), static_cast<int>(client.Width() * ratio));

  // The fonts of a window of these screen pixels: over 700 of them wide the largest there are.
  EXPECT_GE(client.Width() * ratio, 700);
  EXPECT_EQ(graph.baseFontSize, PlotFontSizeCap);

  const std::vector<RecordedCall> calls = RecordPaint(graph);
  const TMyPlot& pane = *graph.panes[0];
  // The header lines (light blue, before the date stamp in grey) end above the pane's frame.
  double headerBottom = 0;
  int headerTexts = 0;
  for (const RecordedCall& call : calls) {
    if (call.kind != RecordedCall::kText) continue;
    if (call.pen.color() == Qt(kPlotGrey)) break;
    if (call.pen.color() != Qt(kPlotLightBlue)) continue;
    ++headerTexts;
    headerBottom = std::max(headerBottom, call.points[0].y() + QFontMetricsF(call.font).descent());
  }
  EXPECT_GT(headerTexts, 0);
  EXPECT_LE(headerBottom, pane.plotAreaDevice.top) << "the last header line lies under the frame";

  // The legend's names (the texts after its box, light blue) as large on the screen as on an
  // unscaled screen of its pixels, there a good 10 of them high.
  const auto box = std::find_if(calls.begin(), calls.end(), [](const RecordedCall& call) {
    return call.kind == RecordedCall::kRect && call.pen.color() == Qt(kPlotLightBlue);
  });
  const auto name = std::find_if(box, calls.end(), [](const RecordedCall& call) { return call.kind == RecordedCall::kText; });
  ASSERT_NE(name, calls.end());
  EXPECT_GE(name->font.pixelSize() * ratio, 10);

  // Every tool button within the window, the tool box in as many columns as it needs.
  int buttons = 0;
  for (QAbstractButton* button : widget.findChildren<QAbstractButton*>()) {
    if (!graph.toolBox || !graph.toolBox->GetWidget()->isAncestorOf(button)) continue;
    ++buttons;
    const QRect place(button->mapTo(&widget, QPoint(0, 0)), button->size());
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(widget.rect().contains(place)) << button->toolTip().toStdString();
  }
  EXPECT_EQ(buttons, static_cast<int>(graph.toolBox->Gadgets().size()));
  EXPECT_GE(pane.plotAreaDevice.left, graph.toolBox->GetWindowRect().Width()) << "the drawing beside the tool box";
}

}  // namespace
