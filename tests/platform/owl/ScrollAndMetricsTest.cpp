// Scroller clamping, device-to-logical conversion, clip boxes, text metrics and the Qt form
// of file filters.

#include <gtest/gtest.h>

#include <QPainter>

#include "platform/owl/DeviceMetrics.h"
#include "platform/owl/FileDialogs.h"
#include "platform/owl/Scroller.h"
#include "tests/platform/owl/OffscreenImage.h"

namespace {

TEST(Scroller, PositionsStayBetweenZeroAndRangeLessPage) {
  TScroller scroller(8, 16, 100, 50);
  scroller.SetPageSize(10, 20);
  int scrolls = 0;
  scroller.OnScroll = [&scrolls] { ++scrolls; };
  scroller.ScrollTo(500, 500);
  EXPECT_EQ(scroller.XPos, 90);
  EXPECT_EQ(scroller.YPos, 30);
  scroller.ScrollBy(-1000, 3);
  EXPECT_EQ(scroller.XPos, 0);
  EXPECT_EQ(scroller.YPos, 30);
  EXPECT_EQ(scrolls, 2);
  scroller.SetPageSize(0, 0);  // a page is never below one unit
  EXPECT_EQ(scroller.XPage, 1);
  scroller.SetRange(5, 5);
  EXPECT_EQ(scroller.YPos, 4);
}

TEST(DeviceMetrics, DeviceToLogicalInvertsTheAnisotropicMapping) {
  QImage image = WhiteImage(400, 200);
  TDC dc(image);
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt({100, 100});
  dc.SetViewportExt({400, -200});
  dc.SetViewportOrg({0, 200});
  EXPECT_EQ(DPtoLP(dc, TPoint{200, 100}), (TPoint{50, 50}));
  IntersectClipRect(dc, TRect(0, 0, 50, 50));
  EXPECT_EQ(GetClipBox(dc), TRect(0, 0, 50, 50));
}

TEST(DeviceMetrics, ClipBoxWithoutClippingIsTheWholeDevice) {
  QImage image = WhiteImage(120, 80);
  TDC dc(image);
  EXPECT_EQ(GetClipBox(dc), TRect(0, 0, 120, 80));
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 120);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 80);
}

TEST(DeviceMetrics, FixedPitchFontHasEqualAverageAndMaximumWidthsAndALeading) {
  QImage image = WhiteImage();
  TDC dc(image);
  TFont font{"Courier New", -20, 0, FW_NORMAL};
  font.fixedPitch = true;
  dc.SelectObject(font);
  const TTextMetric metric = GetTextMetrics(dc);
  EXPECT_EQ(metric.tmAveCharWidth, metric.tmMaxCharWidth);
  EXPECT_GE(metric.tmHeight, 20);
  EXPECT_EQ(metric.tmInternalLeading, metric.tmHeight - 20);
  EXPECT_EQ(dc.GetTextExtent("0123456789").cx, 10 * metric.tmAveCharWidth);
}

TEST(DeviceMetrics, FocusRectangleIsDrawnInsideTheRectangle) {
  QImage image = WhiteImage(60, 40);
  {
    TDC dc(image);
    DrawFocusRect(dc, TRect(5, 5, 55, 35));
  }
  const InkBox ink = FindInk(image);
  EXPECT_EQ(ink.left, 5);
  EXPECT_EQ(ink.top, 5);
  EXPECT_LE(ink.right, 54);
  EXPECT_LE(ink.bottom, 34);
}

TEST(FileDialogs, FiltersBecomeQtNameFilters) {
  EXPECT_EQ(QtNameFilters("Text files (*.txt)|*.txt|All files (*.*)|*.*|"),
            "Text files (*.txt);;All files (*.*)");
  EXPECT_EQ(QtNameFilters("Set-ups|*.zad;*.lpp|"), "Set-ups (*.zad *.lpp)");
}

}  // namespace
