// Marked-up text on offscreen pictures: the raised and lowered runs at their offsets, widths,
// alignment, clipping, and the device context left as it was.

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "platform/owl/DeviceContext.h"
#include "plot/MarkedText.h"
#include "tests/platform/owl/OffscreenImage.h"
#include "tests/support/ParamCases.h"

namespace {

const TFont kFont{"Sans Serif", -40};
const TFont kSmall{"Sans Serif", -30};  // 0.75 x 40

// Sets the device context of a picture to screen pixels (y down) or to a chart with y up
// (logical (0, 0) at the bottom left, one logical unit per pixel).
void SetAxis(TDC& dc, bool yUp, const QImage& image) {
  if (!yUp) return;
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt({image.width(), -image.height()});
  dc.SetViewportExt({image.width(), image.height()});
  dc.SetViewportOrg({0, image.height()});
}

struct OffsetCase {
  const char* name;
  bool yUp;
  const char* markedText;
  // The same text as runs drawn one by one: characters, small font, logical y offset.
  std::vector<std::tuple<std::string, bool, int>> runs;
};
PRINT_CASE_AS_NAME(OffsetCase)

// Raised by round(0.07 x 30) = 2 and lowered by round(0.3 x 40) = 12 units, toward the top of
// the picture in both axis directions.
const OffsetCase kOffsetCases[] = {
    {"RaisedMassNumberYDown", false, "$48$Ca", {{"48", true, -2}, {"Ca", false, 0}}},
    {"LoweredIndexYDown", false, "X~2~Y", {{"X", false, 0}, {"2", true, 12}, {"Y", false, 0}}},
    {"RaisedAndLoweredYUp",
     true,
     "A$b$~c~d",
     {{"A", false, 0}, {"b", true, 2}, {"c", true, -12}, {"d", false, 0}}},
    {"DollarWhileLoweredSwitchesToRaised", false, "~1$2", {{"1", true, 12}, {"2", true, -2}}},
};

class MarkedTextOffsets : public testing::TestWithParam<OffsetCase> {};

TEST_P(MarkedTextOffsets, RunsAreDrawnAtTheirOffsetsInTheSmallFont) {
  const OffsetCase& c = GetParam();
  const int x = 20, y = 60;
  QImage marked = WhiteImage();
  int end = 0;
  {
    TDC dc(marked);
    SetAxis(dc, c.yUp, marked);
    end = DrawMarkedText(dc, x, y, c.markedText, kFont, kMarkedTextLeft);
  }
  QImage composed = WhiteImage();
  int composedEnd = x;
  {
    TDC dc(composed);
    SetAxis(dc, c.yUp, composed);
    for (const auto& [characters, small, dy] : c.runs) {
      dc.SelectObject(small ? kSmall : kFont);
      for (char ch : characters) {
        const std::string one(1, ch);
        dc.TextOut(composedEnd, y + dy, one);
        composedEnd += dc.GetTextExtent(one).cx;
      }
    }
  }
  EXPECT_EQ(end, composedEnd) << "left alignment returns the x after the text";
  EXPECT_EQ(marked, composed);
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkedTextOffsets, testing::ValuesIn(kOffsetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a reader sees: the raised run sits above the plain text's baseline, the lowered run
// below it, whatever the sign of the font height and the direction of the axis.
TEST(MarkedText, RaisedRunsLieAboveAndLoweredRunsBelowThePlainText) {
  for (const int height : {-40, 40}) {
    for (const bool yUp : {false, true}) {
      SCOPED_TRACE(testing::Message() << "height " << height << (yUp ? " y up" : " y down"));
      QImage image = WhiteImage();
      int plainEnd = 0, raisedEnd = 0;
      {
        TDC dc(image);
        SetAxis(dc, yUp, image);
        dc.SetBkMode(TRANSPARENT);
        const TFont font{"Sans Serif", height};
        plainEnd = DrawMarkedText(dc, 10, 70, "H", font, kMarkedTextLeft);
        raisedEnd = DrawMarkedText(dc, plainEnd, 70, "$H$", font, kMarkedTextLeft);
        DrawMarkedText(dc, raisedEnd, 70, "~H~", font, kMarkedTextLeft);
      }
      const InkBox plain = FindInk(image, 0, plainEnd - 1);
      const InkBox raised = FindInk(image, plainEnd, raisedEnd - 1);
      const InkBox lowered = FindInk(image, raisedEnd);
      ASSERT_FALSE(plain.Empty() || raised.Empty() || lowered.Empty());
      EXPECT_LT(raised.bottom, plain.bottom - 5);  // baselines are the bottoms of "H"
      EXPECT_GT(lowered.bottom, plain.bottom);
      EXPECT_LT(raised.bottom - raised.top, plain.bottom - plain.top) << "small font";
    }
  }
}

TEST(MarkedText, CentredTextSpansTheRaisedNumberAndTheSymbol) {
  QImage image = WhiteImage();
  TDC dc(image);
  dc.SelectObject(kSmall);
  const int width48 = dc.GetTextExtent("4").cx + dc.GetTextExtent("8").cx;
  dc.SelectObject(kFont);
  const int widthCa = dc.GetTextExtent("C").cx + dc.GetTextExtent("a").cx;
  const int width = width48 + widthCa;
  EXPECT_EQ(DrawMarkedText(dc, 120, 40, "$48$Ca", kFont, kMarkedTextCentre), 120 + width / 2);
  EXPECT_EQ(DrawMarkedText(dc, 120, 40, "$48$Ca", kFont, kMarkedTextRight), 120);
  EXPECT_EQ(DrawMarkedText(dc, 120, 40, "$48$Ca", kFont, kMarkedTextLeft), 120 + width);
}

TEST(MarkedText, CentredInkIsCentredOnX) {
  QImage image = WhiteImage();
  {
    TDC dc(image);
    DrawMarkedText(dc, 120, 40, "$48$Ca", kFont, kMarkedTextCentre);
  }
  const InkBox ink = FindInk(image);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 120, 4);  // side bearings of "4" and "a"
}

TEST(MarkedText, ClippingByCharacterOrWholeText) {
  const struct {
    const char* name;
    int clipMode;
    bool withRect;
    bool firstDrawn;
    bool lastDrawn;
  } cases[] = {
      {"none", kClipNone, true, true, true},
      {"characters", kClipCharacters, true, true, false},
      {"whole text", kClipWholeText, true, false, false},
      {"no rectangle", kClipWholeText, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = WhiteImage();
    int firstEnd = 0;
    {
      TDC dc(image);
      dc.SelectObject(kFont);
      firstEnd = 10 + dc.GetTextExtent("A").cx;
      const TRect clip(5, 5, firstEnd + 3, 130);  // holds "A" but not "B"
      DrawMarkedText(dc, 10, 20, "AB", kFont, kMarkedTextLeft, c.clipMode,
                     c.withRect ? &clip : nullptr);
    }
    EXPECT_EQ(!FindInk(image, 0, firstEnd - 1).Empty(), c.firstDrawn);
    EXPECT_EQ(!FindInk(image, firstEnd).Empty(), c.lastDrawn);
  }
}

TEST(MarkedText, DeviceContextKeepsItsFontAndAlignment) {
  QImage image = WhiteImage();
  TDC dc(image);
  const TFont own{"Serif", -10};
  dc.SelectObject(own);
  dc.SetTextAlign(TA_CENTER | TA_BASELINE);
  DrawMarkedText(dc, 50, 50, "m$2$", kFont, kMarkedTextLeft);
  EXPECT_EQ(dc.GetFont(), own);
  EXPECT_EQ(dc.GetTextAlign(), TA_CENTER | TA_BASELINE);
}

TEST(MarkedText, SmallFontScalesHeightAndAGivenWidth) {
  EXPECT_EQ(MarkedTextSmallFont(TFont{"Serif", -40, 0}), (TFont{"Serif", -30, 0}));
  EXPECT_EQ(MarkedTextSmallFont(TFont{"Serif", 20, 10, FW_BOLD}), (TFont{"Serif", 15, 8, FW_BOLD}));
}

}  // namespace
