#pragma once
// Device-independent pictures of 256 colours: TPalette, a colour table of up to 256 entries,
// and TDiBitmap, a picture whose pixels are indexes into its colour table. Sprites are such
// pictures drawn into another one by MultiBlt; palette index 0 (black) is the transparent
// colour of the sprite blit. On the screen a picture is shown as an ARGB image that looks the
// same (ToImage).

#include <QImage>
#include <cstdint>
#include <vector>

#include "platform/owl/GdiObjects.h"
#include "platform/owl/Geometry.h"

class TPalette {
 public:
  explicit TPalette(std::vector<TColor> entries = {});
  const std::vector<TColor>& Entries() const { return entries_; }
  int GetNumEntries() const { return static_cast<int>(entries_.size()); }

 private:
  std::vector<TColor> entries_;
};

// Blit types of TDiBitmap::MultiBlt.
inline constexpr int kMultiBltOpaque = 0;       // every pixel of the sprite
inline constexpr int kMultiBltTransparent = 1;  // pixels of index 0 leave the picture as it is

class TDiBitmap {
 public:
  // An 8-bit picture of the size, every pixel index 0, with the palette as colour table.
  TDiBitmap(int width, int height, const TPalette& palette);

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  std::uint8_t GetPixel(int x, int y) const;
  // Pixels outside the picture are ignored.
  void SetPixel(int x, int y, std::uint8_t index);
  // Sets every pixel of the rectangle (clipped to the picture) to the index.
  void FillRect(const TRect& rect, std::uint8_t index);
  void Fill(std::uint8_t index);

  TPalette GetPalette() const;
  void SetColorTable(const TPalette& palette);

  // Draws the sprite with its top-left corner at (x, y), clipped to this picture (blit types
  // above). The pixel indexes are copied as they are: both pictures share one colour table.
  void MultiBlt(int x, int y, const TDiBitmap& sprite, int type);

  // The picture, or the rectangle of it (clipped), as an ARGB image.
  QImage ToImage() const;
  QImage ToImage(const TRect& rect) const;

 private:
  QImage image_;  // QImage::Format_Indexed8
};
