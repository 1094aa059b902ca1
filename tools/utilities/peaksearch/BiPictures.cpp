/*
 * Draws the peak-search dialog's pictures with plain painter calls on a 20 x 20 canvas and
 * registers each drawing under its picture id. y grows downwards, so a peak rises by subtracting
 * from the base line.
 */
#include "tools/utilities/peaksearch/BiPictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "platform/owl/Pictures.h"

namespace {

// A Gaussian over a base line on the 20 x 20 canvas.
void DrawLinePeak(QPainter& p) {
  p.setPen(QPen(QColor(40, 40, 40), 1));
  p.drawLine(1, 18, 19, 18);
  QPainterPath curve;
  // The 37 points run from x = 1 to x = 19 in half steps. The top is at i = 18, where x = 10 and y
  // = 18 - 15 = 3.
  for (int i = 0; i <= 36; ++i) {
    const double x = 1 + i * 0.5;
    const double y = 18 - 15 * std::exp(-0.5 * std::pow((x - 10) / 2.8, 2));
    if (i == 0)
      curve.moveTo(x, y);
    else
      curve.lineTo(x, y);
  }
  p.setPen(QPen(QColor(200, 30, 30), 1.5));
  p.drawPath(curve);
}

// Three peaks seen from above: nested rings.
void DrawMapPeaks(QPainter& p) {
  p.fillRect(1, 1, 18, 18, QColor(20, 20, 90));
  const struct {
    double x, y, r;
  } peaks[] = {{6, 6, 4}, {14, 8, 3}, {9, 14, 3.5}};
  for (const auto& peak : peaks)
    for (int ring = 0; ring < 3; ++ring) {
      // Rings go from large to small, since each covers the one before: radius 4 gives 4, 2.67 and
      // 1.33. Hue falls 60, 30, 0 and brightness reaches 250 of 255, so a fourth ring would leave
      // both ranges.
      const double r = peak.r * (1 - ring / 3.0);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor::fromHsv(60 - ring * 30, 220, 170 + ring * 40));
      p.drawEllipse(QPointF(peak.x, peak.y), r, r);
    }
}

void DrawMagnifier(QPainter& p) {
  p.setPen(QPen(QColor(30, 30, 30), 2));
  p.setBrush(QColor(200, 230, 255));
  p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
  // The handle starts at the rim: 8 + 5.5 / 1.414 is about 11.9.
  p.drawLine(12, 12, 18, 18);
}

void DrawTable(QPainter& p) {
  p.setPen(QPen(QColor(30, 30, 30), 1));
  p.setBrush(Qt::white);
  p.drawRect(2, 2, 16, 16);
  for (int y = 6; y < 18; y += 4) p.drawLine(2, y, 18, y);
  p.drawLine(8, 2, 8, 18);
}

}  // namespace

void RegisterBiPictures() {
  RegisterPicture(kPicturePlot, DrawLinePeak);
  RegisterPicture(kPictureSearch, DrawMagnifier);
  RegisterPicture(kPictureResults, DrawTable);
  RegisterPicture(kPictureSearch2D, DrawMapPeaks);
  RegisterPicture(kPictureSearch1D, DrawLinePeak);
}
