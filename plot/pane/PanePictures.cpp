#include "plot/pane/PanePictures.h"

#include <QPainter>
#include <QPolygonF>

#include "platform/owl/Pictures.h"

namespace {

void DrawArrow(QPainter& painter, bool up) {
  painter.setPen(QPen(QColor(40, 40, 40), 1));
  painter.setBrush(QColor(230, 230, 230));
  painter.drawRect(QRectF(0.5, 0.5, 19, 19));
  painter.setBrush(up ? QColor(200, 30, 30) : QColor(30, 60, 200));
  const QPolygonF arrow = up ? QPolygonF({{10, 3}, {17, 11}, {13, 11}, {13, 17}, {7, 17}, {7, 11}, {3, 11}})
                             : QPolygonF({{10, 17}, {17, 9}, {13, 9}, {13, 3}, {7, 3}, {7, 9}, {3, 9}});
  painter.drawPolygon(arrow);
}

void DrawPaneWindow(QPainter& painter, QColor face, QColor frame) {
  painter.setPen(QPen(frame, 1.5));
  painter.setBrush(face);
  painter.drawRect(QRectF(1, 1, 18, 18));
  painter.drawLine(QPointF(1, 5), QPointF(19, 5));
  painter.setPen(QPen(frame, 2));
  painter.drawLine(QPointF(7, 15), QPointF(15, 8));
  painter.drawLine(QPointF(15, 8), QPointF(10, 8));
  painter.drawLine(QPointF(15, 8), QPointF(15, 13));
}

}  // namespace

void RegisterPanePictures() {
  static const bool registered = [] {
    RegisterPicture(kPictureThresholdUp, [](QPainter& p) { DrawArrow(p, true); });
    RegisterPicture(kPictureThresholdDown, [](QPainter& p) { DrawArrow(p, false); });
    RegisterPicture(kPicturePaneButton, [](QPainter& p) {
      DrawPaneWindow(p, QColor(240, 240, 240), QColor(60, 60, 60));
    });
    RegisterPicture(kPicturePaneButtonFocus, [](QPainter& p) {
      DrawPaneWindow(p, QColor(200, 220, 255), QColor(0, 0, 160));
    });
    RegisterPicture(kPicturePaneButtonPressed, [](QPainter& p) {
      DrawPaneWindow(p, QColor(150, 150, 150), QColor(0, 0, 0));
    });
    return true;
  }();
  (void)registered;
}
