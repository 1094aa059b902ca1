// The colour swatch (its word on dark and light colours, the transfer buffer, the click to its
// dialog) and the colour dialog's handler: scripted choices, Cancel, no handler.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>

#include "platform/owl/ColorControl.h"
#include "platform/owl/ColorDialog.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/ScriptedColorChoice.h"
#include "tests/platform/owl/OffscreenImage.h"

namespace {

constexpr int kSwatchId = 5666;

// The swatch painted on an image of its size.
QImage PaintSwatch(TColorControl& swatch) {
  const TRect client = swatch.GetClientRect();
  QImage image = WhiteImage(client.Width(), client.Height());
  QPainter painter(&image);
  TDC dc(painter);
  TRect rect = client;
  swatch.Paint(dc, true, rect);
  return image;
}

// How many pixels of the image are nearer to the colour than to the swatch (the text is
// smoothed, so its ink is rarely exactly the colour).
int CountNearer(const QImage& image, TColor colour, TColor swatch) {
  const auto distance = [](const QColor& p, TColor c) {
    return std::abs(p.red() - c.Red()) + std::abs(p.green() - c.Green()) + std::abs(p.blue() - c.Blue());
  };
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor p = image.pixelColor(x, y);
      count += distance(p, colour) < distance(p, swatch);
    }
  return count;
}

struct SwatchCase {
  const char* name;
  TColor colour;
  TColor word;  // the colour of "change"
};

const SwatchCase kSwatchCases[] = {
    {"BlackWritesWhite", TColor::Black, TColor::White},
    {"YellowWritesBlack", TColor(255, 255, 0), TColor::Black},
    {"WhiteWritesBlack", TColor::White, TColor::Black},
};

class ColorControlPaint : public testing::TestWithParam<SwatchCase> {};

TEST_P(ColorControlPaint, FillsWithItsColourAndWritesChangeVisibly) {
  const SwatchCase& c = GetParam();
  TDialog dialog(nullptr);
  auto* swatch = new TColorControl(&dialog, kSwatchId, c.colour);
  const QImage image = PaintSwatch(*swatch);
  const TRect client = swatch->GetClientRect();
  EXPECT_TRUE(IsColor(image, 1, 1, c.colour));
  EXPECT_TRUE(IsColor(image, client.right - 2, client.bottom - 2, c.colour));
  // The word's ink, in the middle of the swatch.
  const int ink = CountNearer(image, c.word, c.colour);
  EXPECT_GT(ink, 10);
  EXPECT_LT(ink, client.Width() * client.Height() / 3);
}

INSTANTIATE_TEST_SUITE_P(Colours, ColorControlPaint, testing::ValuesIn(kSwatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColorControl, TransfersItsColourAsFourBytes) {
  TDialog dialog(nullptr);
  auto* swatch = new TColorControl(&dialog, kSwatchId, TColor(1, 2, 3));
  std::uint32_t buffer = 0;
  EXPECT_EQ(swatch->Transfer(&buffer, tdGetData), 4u);
  EXPECT_EQ(buffer, 0x030201u);
  buffer = 0x00FF8040u;
  EXPECT_EQ(swatch->Transfer(&buffer, tdSetData), 4u);
  EXPECT_EQ(swatch->GetColor(), TColor(0x40, 0x80, 0xFF));
  std::uint32_t untouched = 77;
  EXPECT_EQ(swatch->Transfer(&untouched, tdSizeData), 4u);
  EXPECT_EQ(untouched, 77u);
  EXPECT_STREQ(TColorControl::GetClassName(), "ColorControl");
}

TEST(ColorControl, ClickReachesTheDialogAsTheSwatchCommand) {
  TDialog dialog(nullptr);
  auto* swatch = new TColorControl(&dialog, kSwatchId, TColor::Black);
  int clicks = 0;
  dialog.SetCommandHandler(kSwatchId, [&] { ++clicks; });
  swatch->SendMessage(WM_LBUTTONDOWN, 0, MakePointParam(3, 3));
  EXPECT_EQ(clicks, 1);
}

TEST(ChooseColorDialog, ScriptedChoiceFillsTheDataAndCancelKeepsIt) {
  ScriptedColorChoice script;
  script.Answer(TColor(10, 20, 30));
  script.Cancel();
  TChooseColorDialog::TData data;
  data.Flags = CC_RGBINIT;
  data.Color = TColor::Black;
  EXPECT_EQ(TChooseColorDialog(nullptr, data).Execute(), win::IDOK);
  EXPECT_EQ(data.Color, TColor(10, 20, 30));
  EXPECT_EQ(TChooseColorDialog(nullptr, data).Execute(), win::IDCANCEL);
  EXPECT_EQ(data.Color, TColor(10, 20, 30));
  ASSERT_EQ(script.Requests().size(), 2u);
  EXPECT_EQ(script.Requests()[0].flags, CC_RGBINIT);
  EXPECT_EQ(script.Requests()[0].initial, TColor::Black);
}

TEST(ChooseColorDialog, WithoutHandlerEveryChoiceIsCancelled) {
  const ColorChoiceHandler previous = SetColorChoiceHandler({});
  TChooseColorDialog::TData data;
  data.Color = TColor(5, 5, 5);
  EXPECT_EQ(TChooseColorDialog(nullptr, data).Execute(), win::IDCANCEL);
  EXPECT_EQ(data.Color, TColor(5, 5, 5));
  SetColorChoiceHandler(previous);
}

}  // namespace
