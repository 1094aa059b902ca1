// Repaints asked for while a window paints: they wait for the next paint instead of painting
// the backing store under the active painter (a Qt warning at scale 1, a crash on a scaled
// screen); outside a paint they still paint at once, so progress shows during a calculation.
// An error in a paint handler is told after the paint.

#include "platform/owl/Painting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWindow>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/owl/Window.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/support/QtWarnings.h"

namespace {

// Counts its paints and runs an action inside each.
class CountingWindow final : public TWindow {
 public:
  using TWindow::TWindow;
  void Paint(TDC&, bool, const TRect&) override {
    ++paints;
    if (duringPaint) duringPaint();
  }
  int paints = 0;
  std::function<void()> duringPaint;
};

// A top-level window with a chart-like child that refreshes a status-like sibling while it paints.
class RepaintInsidePaint : public testing::Test {
 protected:
  void SetUp() override {
    top.MoveWindow(TRect(0, 0, 300, 200));
    chart->MoveWindow(TRect(0, 0, 300, 150));
    status->MoveWindow(TRect(0, 150, 300, 200));
    ASSERT_TRUE(top.Create());
    top.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top.GetWidget()));
    QApplication::processEvents();
  }

  CountingWindow top;
  CountingWindow* chart = new CountingWindow(&top);
  CountingWindow* status = new CountingWindow(&top);
};

TEST_F(RepaintInsidePaint, WaitsForTheNextPaintWithoutAQtWarning) {
  const QtWarnings warnings;
  chart->duringPaint = [this] {
    EXPECT_TRUE(IsPaintInProgress());
    status->UpdateWindow();
  };
  const int statusPaints = status->paints;
  chart->UpdateWindow();
  EXPECT_EQ(status->paints, statusPaints) << "no paint inside the chart's paint";
  chart->duringPaint = nullptr;
  QApplication::processEvents();
  EXPECT_GT(status->paints, statusPaints) << "the status window is painted by the next paint";
  EXPECT_EQ(warnings.Texts(), std::vector<std::string>{});
  EXPECT_FALSE(IsPaintInProgress());
}

TEST_F(RepaintInsidePaint, OutsideAPaintTheWindowIsPaintedAtOnce) {
  const int statusPaints = status->paints;
  status->UpdateWindow();
  EXPECT_EQ(status->paints, statusPaints + 1);
}

TEST_F(RepaintInsidePaint, PendingEventsWaitUntilThePaintHasEnded) {
  bool delivered = false;
  QTimer::singleShot(0, top.GetWidget(), [&delivered] { delivered = true; });
  chart->duringPaint = [&delivered] {
    ProcessEventsOutsidePaint(QEventLoop::AllEvents);
    EXPECT_FALSE(delivered);
  };
  chart->UpdateWindow();
  chart->duringPaint = nullptr;
  ProcessEventsOutsidePaint(QEventLoop::AllEvents);
  EXPECT_TRUE(delivered);
}

TEST_F(RepaintInsidePaint, AnErrorInAPaintHandlerIsToldAfterThePaintAndPaintingGoesOn) {
  const win::ScriptedMessageBox box;
  chart->duringPaint = [] { throw std::out_of_range("no cell for Z=120"); };
  chart->UpdateWindow();
  EXPECT_FALSE(IsPaintInProgress());
  EXPECT_TRUE(box.Messages().empty()) << "no box inside the paint";
  QApplication::processEvents();
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_NE(box.Messages()[0].text.find("no cell for Z=120"), std::string::npos) << box.Messages()[0].text;

  chart->duringPaint = nullptr;
  const int paints = chart->paints;
  chart->UpdateWindow();
  EXPECT_EQ(chart->paints, paints + 1);
}

// A window opened just before a calculation that holds the event loop is on the screen and
// painted before the calculation starts.
TEST(PaintOnScreenNowTest, ANewWindowIsShownAndPaintedAtOnce) {
  CountingWindow window;
  window.MoveWindow(TRect(0, 0, 300, 200));
  ASSERT_TRUE(window.Create());
  window.Show();
  PaintOnScreenNow(window.GetWidget());
  EXPECT_TRUE(window.GetWidget()->windowHandle()->isExposed());
  EXPECT_GT(window.paints, 0);
}

}  // namespace
