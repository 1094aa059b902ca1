#include "platform/owl/DibSprites.h"

#include <algorithm>
#include <cstring>

namespace {

QList<QRgb> ColorTable(const TPalette& palette) {
  QList<QRgb> table;
  for (const TColor& c : palette.Entries()) table.push_back(qRgb(c.Red(), c.Green(), c.Blue()));
  // Every index of an 8-bit pixel has a colour: missing entries are black.
  while (table.size() < 256) table.push_back(qRgb(0, 0, 0));
  return table;
}

}  // namespace

TPalette::TPalette(std::vector<TColor> entries) : entries_(std::move(entries)) {
  if (entries_.size() > 256) entries_.resize(256);
}

TDiBitmap::TDiBitmap(int width, int height, const TPalette& palette)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_Indexed8) {
  image_.setColorTable(ColorTable(palette));
  image_.fill(0);
}

std::uint8_t TDiBitmap::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  return image_.constScanLine(y)[x];
}

void TDiBitmap::SetPixel(int x, int y, std::uint8_t index) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  image_.scanLine(y)[x] = index;
}

void TDiBitmap::FillRect(const TRect& rect, std::uint8_t index) {
  const int left = std::max(rect.left, 0), right = std::min(rect.right, Width());
  const int top = std::max(rect.top, 0), bottom = std::min(rect.bottom, Height());
  if (left >= right) return;
  for (int y = top; y < bottom; ++y) std::memset(image_.scanLine(y) + left, index, static_cast<std::size_t>(right - left));
}

void TDiBitmap::Fill(std::uint8_t index) { image_.fill(index); }

TPalette TDiBitmap::GetPalette() const {
  std::vector<TColor> entries;
  for (QRgb rgb : image_.colorTable()) entries.emplace_back(qRed(rgb), qGreen(rgb), qBlue(rgb));
  return TPalette(std::move(entries));
}

void TDiBitmap::SetColorTable(const TPalette& palette) { image_.setColorTable(ColorTable(palette)); }

void TDiBitmap::MultiBlt(int x, int y, const TDiBitmap& sprite, int type) {
  const int left = std::max(x, 0), right = std::min(x + sprite.Width(), Width());
  const int top = std::max(y, 0), bottom = std::min(y + sprite.Height(), Height());
  for (int row = top; row < bottom; ++row) {
    const std::uint8_t* from = sprite.image_.constScanLine(row - y);
    std::uint8_t* to = image_.scanLine(row);
    for (int column = left; column < right; ++column) {
      const std::uint8_t index = from[column - x];
      if (index != 0 || type != kMultiBltTransparent) to[column] = index;
    }
  }
}

QImage TDiBitmap::ToImage() const { return image_.convertToFormat(QImage::Format_ARGB32); }

QImage TDiBitmap::ToImage(const TRect& rect) const {
  const QRect area = QRect(rect.left, rect.top, rect.Width(), rect.Height()).intersected(image_.rect());
  return image_.copy(area).convertToFormat(QImage::Format_ARGB32);
}
