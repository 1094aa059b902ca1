#pragma once
// Where a pane's data are drawn, pixel by pixel over a device rectangle (the frame): a box
// placed over it (a legend, a note) covers no data when none of its pixels is drawn. The data
// are drawn into it as on the screen, through a context of the screen's mapping, so every pen
// width, symbol and error bar counts.

#include <QImage>
#include <functional>

#include "platform/owl/DeviceContext.h"
#include "platform/owl/Geometry.h"

class DrawnArea {
 public:
  DrawnArea() = default;  // covers nothing
  // Nothing drawn yet over `device` [device pixels, left <= right, top <= bottom].
  explicit DrawnArea(const TRect& device);
  // Draws into the area through a context whose mapping is dc's.
  void Draw(const TDC& dc, const std::function<void(TDC&)>& paint);
  // Whether anything is drawn within the rectangle [device pixels, left <= right, top <= bottom].
  bool Covers(const TRect& device) const;

 private:
  QImage drawn_;  // white where nothing is drawn
  TPoint origin_;
};
