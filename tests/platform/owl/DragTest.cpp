// The drag protocol and the rubber band: the finished rectangle, normalised, whatever the
// direction of the drag; a press during a drag ignored; the band gone after the release.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <optional>

#include "platform/owl/Drag.h"
#include "platform/owl/Messages.h"
#include "tests/support/WindowClicks.h"

namespace {

class RecordingRubber final : public TRubber {
 public:
  RecordingRubber() : TRubber(nullptr, "band") { MoveWindow(TRect(0, 0, 200, 150)); }
  std::vector<TRect> done;
  std::vector<unsigned> moveKeys;  // the key-state word of every move heard
  int leaves = 0;

  void EvMouseMove(unsigned modKeys, const TPoint& point) override {
    moveKeys.push_back(modKeys);
    TRubber::EvMouseMove(modKeys, point);
  }
  void EvMouseLeave() override { ++leaves; }

 protected:
  void RubberBandDone(const TRect& rect, unsigned) override { done.push_back(rect); }
};

// Whether any pixel of the window's client layer has been drawn.
bool OverlayHasInk(TWindow& window) {
  const QImage* overlay = window.ClientOverlay();
  if (!overlay) return false;
  for (int y = 0; y < overlay->height(); ++y)
    for (int x = 0; x < overlay->width(); ++x)
      if (qAlpha(overlay->pixel(x, y)) != 0) return true;
  return false;
}

class RubberBand : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window_.Create()); }
  void Drag(TPoint from, TPoint to) {
    window_.EvLButtonDown(MK_LBUTTON, from);
    window_.EvMouseMove(MK_LBUTTON, to);
    window_.EvLButtonUp(0, to);
  }
  RecordingRubber window_;
};

TEST_F(RubberBand, BothDirectionsGiveTheSameRectangle) {
  Drag({20, 30}, {120, 100});
  Drag({120, 100}, {20, 30});
  Drag({120, 30}, {20, 100});
  ASSERT_EQ(window_.done.size(), 3u);
  for (const TRect& rect : window_.done) EXPECT_EQ(rect, TRect(20, 30, 120, 100));
}

TEST_F(RubberBand, PressAndReleaseWithoutMoveReportsAnEmptyRectangle) {
  window_.EvLButtonDown(MK_LBUTTON, {40, 50});
  EXPECT_TRUE(window_.HasCapture());
  window_.EvLButtonUp(0, {40, 50});
  ASSERT_EQ(window_.done.size(), 1u);
  EXPECT_EQ(window_.done[0], TRect(40, 50, 40, 50));
  EXPECT_FALSE(window_.HasCapture());
  EXPECT_FALSE(OverlayHasInk(window_));
}

TEST_F(RubberBand, TheBandShowsWhileDraggingAndIsGoneAfterwards) {
  window_.EvLButtonDown(MK_LBUTTON, {10, 10});
  window_.EvMouseMove(MK_LBUTTON, {60, 40});
  window_.EvMouseMove(MK_LBUTTON, {90, 70});
  EXPECT_TRUE(window_.IsDragging());
  EXPECT_TRUE(OverlayHasInk(window_));
  window_.EvLButtonUp(0, {90, 70});
  EXPECT_FALSE(window_.IsDragging());
  EXPECT_FALSE(OverlayHasInk(window_)) << "every band drawn was erased";
}

TEST_F(RubberBand, ASecondPressDuringADragIsIgnored) {
  window_.EvLButtonDown(MK_LBUTTON, {10, 10});
  window_.EvMouseMove(MK_LBUTTON, {50, 50});
  window_.EvLButtonDown(MK_LBUTTON, {150, 120});
  window_.EvMouseMove(MK_LBUTTON, {60, 70});
  window_.EvLButtonUp(0, {60, 70});
  ASSERT_EQ(window_.done.size(), 1u);
  EXPECT_EQ(window_.done[0], TRect(10, 10, 60, 70)) << "the anchor stays at the first press";
  window_.EvMouseMove(0, {100, 100});
  EXPECT_EQ(window_.done.size(), 1u) << "moves after the release are no drag";
}

// The mouse as it arrives through the window: moves with no button held reach the window too,
// a drag gives its rectangle, and the mouse leaving the window is heard.
TEST_F(RubberBand, MovesDragAndLeavingThroughTheWindow) {
  window_.Show(true);
  QApplication::processEvents();
  const QWidget& shown = *window_.GetWidget();
  MoveThroughWindow(shown, {5, 5});  // the mouse comes into the window
  MoveThroughWindow(shown, {30, 40});
  ASSERT_FALSE(window_.moveKeys.empty());
  EXPECT_EQ(window_.moveKeys.back(), 0u) << "a move without a button";
  PressThroughWindow(shown, {20, 30});
  MoveThroughWindow(shown, {120, 100});
  EXPECT_EQ(window_.moveKeys.back(), static_cast<unsigned>(MK_LBUTTON));
  ReleaseThroughWindow(shown, {120, 100});
  EXPECT_EQ(window_.done, std::vector<TRect>{TRect(20, 30, 120, 100)});
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(PlatformWindow(shown), &leave);
  EXPECT_EQ(window_.leaves, 1);
}

}  // namespace
