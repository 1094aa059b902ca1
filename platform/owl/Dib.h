#pragma once
// TDib: a device-independent bitmap, read from a BMP file or made from a picture in memory.
// A file that cannot be read as a BMP gives a bitmap that is not OK (no exception), so that the
// caller tells the user in its own words.

#include <QImage>
#include <string>

class TDib {
 public:
  // Reads the BMP file; IsOK() is false when it is missing or not a readable BMP.
  explicit TDib(const std::string& fileName);
  explicit TDib(QImage image) : image_(std::move(image)) {}

  bool IsOK() const { return !image_.isNull(); }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
};
