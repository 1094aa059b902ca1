#include "dialogs/models/ModelDialogPictures.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/owl/Pictures.h"

namespace {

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

void DrawHelp(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 90, 200));
  p.drawEllipse(QRectF(1, 1, 18, 18));
  p.setPen(Qt::white);
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(14);
  p.setFont(font);
  p.drawText(QRectF(1, 1, 18, 18), Qt::AlignCenter, "?");
}

}  // namespace

void RegisterModelDialogPictures() {
  RegisterPicture(kPictureModelPlot, DrawPlot);
  RegisterGreyedPicture(kPictureModelPlotDisabled, kPictureModelPlot);
  RegisterPicture(kPictureModelHelp, DrawHelp);
}
