// 256-colour pictures and the sprite blit: index 0 transparent or copied, clipping at the
// picture's edges, and the ARGB image the screen shows.

#include <gtest/gtest.h>

#include "platform/owl/DibSprites.h"

namespace {

const TPalette kPalette({TColor::Black, TColor(255, 0, 0), TColor(0, 0, 255)});

// A 3 x 3 sprite: a plus sign of index 1 on index 0.
TDiBitmap PlusSprite() {
  TDiBitmap sprite(3, 3, kPalette);
  for (int i = 0; i < 3; ++i) {
    sprite.SetPixel(1, i, 1);
    sprite.SetPixel(i, 1, 1);
  }
  return sprite;
}

TEST(DibSprites, TransparentBlitKeepsThePictureUnderIndexZero) {
  TDiBitmap picture(5, 5, kPalette);
  picture.Fill(2);
  picture.MultiBlt(1, 1, PlusSprite(), kMultiBltTransparent);
  EXPECT_EQ(picture.GetPixel(1, 1), 2);  // the sprite's corner
  EXPECT_EQ(picture.GetPixel(2, 2), 1);  // its centre
  EXPECT_EQ(picture.GetPixel(2, 1), 1);
  EXPECT_EQ(picture.GetPixel(0, 0), 2);  // outside the sprite
}

TEST(DibSprites, OpaqueBlitCopiesEveryPixel) {
  TDiBitmap picture(5, 5, kPalette);
  picture.Fill(2);
  picture.MultiBlt(1, 1, PlusSprite(), kMultiBltOpaque);
  EXPECT_EQ(picture.GetPixel(1, 1), 0);
  EXPECT_EQ(picture.GetPixel(2, 2), 1);
  EXPECT_EQ(picture.GetPixel(4, 4), 2);
}

TEST(DibSprites, BlitIsClippedAtEveryEdge) {
  TDiBitmap picture(4, 4, kPalette);
  picture.MultiBlt(-1, -1, PlusSprite(), kMultiBltOpaque);  // only its lower right part shows
  EXPECT_EQ(picture.GetPixel(0, 0), 1);
  EXPECT_EQ(picture.GetPixel(1, 1), 0);
  picture.MultiBlt(3, 3, PlusSprite(), kMultiBltTransparent);  // only its corner, index 0
  EXPECT_EQ(picture.GetPixel(3, 3), 0);
  picture.MultiBlt(10, 10, PlusSprite(), kMultiBltOpaque);  // entirely outside: nothing
}

TEST(DibSprites, FillRectStaysInsideThePicture) {
  TDiBitmap picture(4, 4, kPalette);
  picture.FillRect(TRect(2, -3, 9, 2), 1);
  EXPECT_EQ(picture.GetPixel(2, 0), 1);
  EXPECT_EQ(picture.GetPixel(3, 1), 1);
  EXPECT_EQ(picture.GetPixel(1, 0), 0);
  EXPECT_EQ(picture.GetPixel(2, 2), 0);
}

TEST(DibSprites, ImageShowsThePaletteColours) {
  TDiBitmap picture(2, 1, kPalette);
  picture.SetPixel(1, 0, 1);
  const QImage image = picture.ToImage();
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(1, 0), qRgb(255, 0, 0));
  EXPECT_EQ(picture.GetPalette().Entries()[2], TColor(0, 0, 255));
  EXPECT_EQ(picture.ToImage(TRect(1, 0, 5, 1)).size(), QSize(1, 1));
}

}  // namespace
