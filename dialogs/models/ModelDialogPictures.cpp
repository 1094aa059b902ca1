/*
 * Draws small button and label pictures with QPainter, in coordinates that stay within a square of
 * about 20 units, and registers each drawing function under its picture id. The functions share no
 * data; each sets the pens and most of the brushes it needs on the painter it is given.
 */
#include "dialogs/models/ModelDialogPictures.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/owl/Pictures.h"

namespace {

// Sets no brush, so the curve stays an unfilled line only if the painter arrives without one;
// drawPath would otherwise fill the open path too.
void DrawPlot(QPainter& p) {
  p.setPen(QPen(QColor(60, 60, 60), 1.5));
  p.drawLine(3, 2, 3, 17);
  p.drawLine(3, 17, 18, 17);
  QPainterPath curve(QPointF(4, 15));
  curve.cubicTo(QPointF(8, 15), QPointF(9, 3), QPointF(12, 3));
  curve.cubicTo(QPointF(15, 3), QPointF(15, 14), QPointF(18, 14));
  p.setPen(QPen(QColor(200, 0, 0), 1.8));
  p.drawPath(curve);
}

// The half-unit offsets centre the one-unit outline on whole pixels at unit scale. The title bar
// shares the top edge and width of the frame.
void DrawWindow(QPainter& p) {
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(2.5, 3.5, 15, 13));
  p.setBrush(QColor(0, 70, 170));
  p.drawRect(QRectF(2.5, 3.5, 15, 3));
  p.setPen(QPen(QColor(120, 120, 120), 1));
  for (double y : {9.5, 12.0, 14.5}) p.drawLine(QPointF(5, y), QPointF(15, y));
}

void DrawWeb(QPainter& p) {
  p.setPen(QPen(QColor(0, 90, 160), 1.3));
  p.setBrush(QColor(170, 215, 255));
  p.drawEllipse(QRectF(2, 2, 16, 16));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(6.5, 2, 7, 16));
  p.drawLine(QPointF(2, 10), QPointF(18, 10));
  p.drawLine(QPointF(10, 2), QPointF(10, 18));
}

void DrawMap(QPainter& p) {
  const QColor colours[] = {QColor(30, 60, 200), QColor(40, 180, 220), QColor(80, 200, 80), QColor(240, 220, 40),
                            QColor(240, 120, 30), QColor(200, 30, 30)};
  p.setPen(Qt::NoPen);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      // Row plus column gives diagonal bands of one colour. The sum runs from 0 to 6, so the
      // modulo matters only for the last cell, where 3 + 3 wraps to colour 0.
      p.setBrush(colours[(row + column) % 6]);
      p.drawRect(QRectF(2 + 4 * column, 2 + 4 * row, 4, 4));
    }
}

void DrawWarning(QPainter& p) {
  QPainterPath triangle(QPointF(10, 1.5));
  triangle.lineTo(QPointF(19, 18));
  triangle.lineTo(QPointF(1, 18));
  triangle.closeSubpath();
  p.setPen(QPen(QColor(60, 40, 0), 1));
  p.setBrush(QColor(255, 200, 0));
  p.drawPath(triangle);
  p.setPen(QPen(Qt::black, 2.2));
  p.drawLine(QPointF(10, 7), QPointF(10, 12.5));
  // A point is as large as the pen is wide, so the 2.2 pen makes it a visible dot.
  p.drawPoint(QPointF(10, 15.5));
}

void DrawSigma(QPainter& p) {
  QFont font("Serif");
  font.setPixelSize(15);
  font.setItalic(true);
  p.setFont(font);
  p.setPen(QColor(0, 0, 120));
  p.drawText(QRectF(0, 0, 10, 20), Qt::AlignCenter, QString::fromUtf8("\u03c3"));
  p.setPen(QPen(Qt::black, 1.2));
  p.drawLine(QPointF(13, 8.5), QPointF(19, 8.5));
  p.drawLine(QPointF(13, 12.5), QPointF(19, 12.5));
}

}  // namespace

void RegisterModelDialogPictures() {
  RegisterPicture(kPictureModelWindow, DrawWindow);
  RegisterPicture(kPictureModelWeb, DrawWeb);
  RegisterPicture(kPictureModelMap, DrawMap);
  RegisterPicture(kPictureModelWarning, DrawWarning);
  RegisterPicture(kPictureModelPlot, DrawPlot);
  // Takes the id of the plot picture instead of a drawing function, and follows that picture's own
  // registration.
  RegisterGreyedPicture(kPictureModelPlotDisabled, kPictureModelPlot);
  RegisterPicture(kPictureModelSigma, DrawSigma);
}
