// The device context on pictures and printouts: mapping, pixel coverage of shapes, text
// placement and sizes in logical units.

#include <gtest/gtest.h>

#include <QImage>
#include <QPdfWriter>

#include "OffscreenImage.h"
#include "platform/owl/DeviceContext.h"
#include "tests/support/TemporaryFolder.h"

namespace {

const TColor kRed{255, 0, 0};
const TColor kGreen{0, 255, 0};
const TColor kBlue{0, 0, 255};

TEST(DeviceContext, MappingOfChartCoordinatesWithYUp) {
  QImage image = WhiteImage();
  TDC dc(image);
  EXPECT_FALSE(dc.IsYAxisUp());
  dc.SetWindowExt({1000, -1000});  // ignored in MM_TEXT
  EXPECT_EQ(dc.GetWindowExt(), (TSize{1, 1}));
  EXPECT_EQ(dc.LogicalToDevice(10, 20), QPointF(10, 20));

  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetViewportExt({200, 100});
  dc.SetViewportOrg({0, 100});
  EXPECT_EQ(dc.GetWindowExt(), (TSize{1000, -1000}));
  EXPECT_TRUE(dc.IsYAxisUp());
  EXPECT_EQ(dc.LogicalToDevice(0, 0), QPointF(0, 100));
  EXPECT_EQ(dc.LogicalToDevice(1000, 1000), QPointF(200, 0));
  dc.SetWindowOrg({500, 0});
  EXPECT_EQ(dc.LogicalToDevice(500, 500), QPointF(0, 50));
  EXPECT_EQ(dc.SetWindowExt({0, 5}), (TSize{1000, -1000})) << "a zero extent is refused";
  EXPECT_EQ(dc.GetWindowExt(), (TSize{1000, -1000}));
}

TEST(DeviceContext, FillAndRectangleLeaveOutTheRightAndBottomEdges) {
  QImage image = WhiteImage();
  {
    TDC dc(image);
    dc.FillRect(TRect(2, 3, 6, 8), TBrush{kRed});
    dc.SelectObject(TPen{kBlue});
    dc.SelectObject(TBrush{kGreen});
    dc.Rectangle(TRect(20, 20, 30, 26));
    dc.SelectObject(TBrush::Hollow());
    dc.Rectangle(TRect(40, 40, 44, 44));
  }
  EXPECT_TRUE(IsColor(image, 2, 3, kRed));
  EXPECT_TRUE(IsColor(image, 5, 7, kRed));
  EXPECT_TRUE(IsColor(image, 6, 7, TColor::White));
  EXPECT_TRUE(IsColor(image, 5, 8, TColor::White));

  EXPECT_TRUE(IsColor(image, 20, 20, kBlue));
  EXPECT_TRUE(IsColor(image, 29, 25, kBlue));
  EXPECT_TRUE(IsColor(image, 25, 23, kGreen));
  EXPECT_TRUE(IsColor(image, 30, 25, TColor::White));
  EXPECT_TRUE(IsColor(image, 29, 26, TColor::White));

  EXPECT_TRUE(IsColor(image, 43, 43, kBlue));
  EXPECT_TRUE(IsColor(image, 41, 41, TColor::White)) << "a hollow brush fills nothing";
}

TEST(DeviceContext, SelectingReturnsThePreviousObject) {
  QImage image = WhiteImage();
  TDC dc(image);
  const TFont big{"Sans Serif", -30};
  const TFont before = dc.SelectObject(big);
  EXPECT_EQ(dc.SelectObject(before), big);
  EXPECT_EQ(dc.SelectObject(TPen{kRed, 3}), TPen{});
  EXPECT_EQ(dc.SetTextAlign(TA_BASELINE | TA_RIGHT), TA_TOP | TA_LEFT);
}

// Where the ink of a text lies against its reference point, for each vertical alignment.
TEST(DeviceContext, VerticalTextAlignment) {
  const struct {
    const char* name;
    unsigned align;
    bool inkBelowY;
  } cases[] = {
      {"top", TA_TOP, true}, {"bottom", TA_BOTTOM, false}, {"baseline", TA_BASELINE, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = WhiteImage();
    {
      TDC dc(image);
      dc.SetBkMode(TRANSPARENT);
      dc.SelectObject(TFont{"Sans Serif", -30});
      dc.SetTextAlign(c.align);
      dc.TextOut(10, 60, "HEH");
    }
    const InkBox ink = FindInk(image);
    ASSERT_FALSE(ink.Empty());
    EXPECT_EQ(ink.top >= 60, c.inkBelowY);
    EXPECT_EQ(ink.bottom < 60, !c.inkBelowY);
  }
}

// A chart with y up draws the same upright text as the screen mapping at the mapped point,
// its font scaled by the y scale.
TEST(DeviceContext, TextOnAChartIsUprightAndScaled) {
  QImage onScreen = WhiteImage();
  int screenWidth = 0;
  {
    TDC dc(onScreen);
    dc.SelectObject(TFont{"Sans Serif", -24});
    dc.TextOut(40, 30, "Ca48");
    screenWidth = dc.GetTextExtent("Ca48").cx;
  }
  QImage onChart = WhiteImage();
  {
    TDC dc(onChart);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt({100, -100});
    dc.SetViewportExt({200, 200});
    dc.SetViewportOrg({0, 120});
    dc.SelectObject(TFont{"Sans Serif", -12});  // 12 logical units = 24 pixels
    dc.TextOut(20, 45, "Ca48");                 // at device (40, 30)
    EXPECT_NEAR(dc.GetTextExtent("Ca48").cx, screenWidth / 2.0, 0.5);
  }
  EXPECT_EQ(onChart, onScreen);
}

TEST(DeviceContext, PositiveHeightIsTheCellHeightNegativeTheCharacterHeight) {
  QImage image = WhiteImage();
  TDC dc(image);
  dc.SelectObject(TFont{"Sans Serif", 30});
  EXPECT_NEAR(dc.GetTextExtent("Hg").cy, 30, 1);
  dc.SelectObject(TFont{"Sans Serif", -30});
  EXPECT_GT(dc.GetTextExtent("Hg").cy, 30);  // the cell adds the leading above the characters
  const int normalWidth = dc.GetTextExtent("MMMM").cx;
  dc.SelectObject(TFont{"Sans Serif", -30, 4});
  EXPECT_LT(dc.GetTextExtent("MMMM").cx, normalWidth / 2) << "a narrow width compresses the text";
}

TEST(DeviceContext, DrawsIntoAPdfPrintout) {
  TemporaryFolder folder;
  const std::filesystem::path file = folder / "printout.pdf";
  {
    QPdfWriter writer(QString::fromStdString(file.string()));
    TDC dc(writer);
    ASSERT_TRUE(dc.IsValid());
    dc.SelectObject(TFont{"Sans Serif", -200});
    EXPECT_TRUE(dc.TextOut(1000, 1000, "Printout"));
    EXPECT_GT(dc.GetTextExtent("Printout").cx, 0);
    EXPECT_TRUE(dc.FillRect(TRect(1000, 2000, 3000, 2500), TBrush{kRed}));
  }
  EXPECT_EQ(TemporaryFolder::ReadFile(file).substr(0, 5), "%PDF-");
}

TEST(DeviceContext, NotXorPenDrawsInItsColourOnWhiteAndAFigureDrawnTwiceIsGone) {
  QImage image = WhiteImage();
  TDC dc(image);
  dc.SetROP2(R2_NOTXORPEN);
  dc.SelectObject(TPen{kBlue, 1, PS_SOLID});
  dc.SelectObject(TBrush::Hollow());
  dc.Rectangle(TRect(20, 20, 80, 60));
  EXPECT_TRUE(IsColor(image, 20, 40, kBlue));
  EXPECT_TRUE(IsColor(image, 50, 40, TColor(255, 255, 255))) << "an outline";
  dc.Rectangle(TRect(20, 20, 80, 60));
  EXPECT_TRUE(FindInk(image).Empty());
  EXPECT_EQ(dc.SetROP2(R2_COPYPEN), R2_NOTXORPEN);
}

TEST(DeviceContext, NothingIsDrawnWithoutAPaintDevice) {
  QImage none;
  TDC dc(none);
  EXPECT_FALSE(dc.IsValid());
  EXPECT_FALSE(dc.TextOut(0, 0, "x"));
  EXPECT_FALSE(dc.FillRect(TRect(0, 0, 1, 1), TBrush{}));
}

}  // namespace
