#include "dialogs/blocks/wedge/WedgePictures.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/owl/Pictures.h"

namespace {

const QColor kBlue(0, 90, 200);
const QColor kDark(60, 60, 60);

void DrawWedge(QPainter& p) {
  p.setPen(QPen(kDark, 1));
  p.setBrush(QColor(170, 190, 230));
  p.drawPolygon(QPolygonF({QPointF(3, 17), QPointF(17, 17), QPointF(17, 4)}));
  p.setPen(QPen(QColor(200, 0, 0), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(-3, 11, 12, 12), 0, 40 * 16);
}

void DrawSignWarning(QPainter& p) {
  p.setPen(QPen(QColor(120, 90, 0), 1));
  p.setBrush(QColor(250, 210, 40));
  p.drawPolygon(QPolygonF({QPointF(10, 1), QPointF(19, 18), QPointF(1, 18)}));
  p.setPen(QPen(Qt::black, 2.5));
  p.drawLine(6, 13, 14, 13);
}

void DrawStopped(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 0, 0));
  QPolygonF octagon;
  for (int k = 0; k < 8; ++k) {
    const double a = (k + 0.5) * M_PI / 4;
    octagon << QPointF(10 + 9 * std::cos(a), 10 + 9 * std::sin(a));
  }
  p.drawPolygon(octagon);
  p.setBrush(Qt::white);
  p.drawRect(4, 8, 12, 4);
}

void DrawPlotCurve(QPainter& p) {
  p.setPen(QPen(kDark, 1));
  p.drawLine(2, 2, 2, 18);
  p.drawLine(2, 18, 18, 18);
  p.setPen(QPen(QColor(200, 0, 0), 1.5));
  QPainterPath v;
  v.moveTo(4, 4);
  v.quadTo(10, 26, 17, 4);
  p.drawPath(v);
}

void DrawRun(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 150, 0));
  p.drawPolygon(QPolygonF({QPointF(5, 3), QPointF(17, 10), QPointF(5, 17)}));
}

void DrawFolder(QPainter& p) {
  p.setPen(QPen(QColor(140, 100, 0), 1));
  p.setBrush(QColor(240, 200, 90));
  p.drawPolygon(QPolygonF({QPointF(1, 5), QPointF(7, 5), QPointF(9, 7), QPointF(18, 7), QPointF(18, 17),
                           QPointF(1, 17)}));
}

void DrawDisc(QPainter& p) {
  p.setPen(QPen(kDark, 1));
  p.setBrush(kBlue);
  p.drawRect(2, 2, 16, 16);
  p.setBrush(Qt::white);
  p.drawRect(5, 2, 10, 6);
  p.setBrush(QColor(200, 200, 200));
  p.drawRect(5, 12, 10, 6);
}

void DrawPage(QPainter& p) {
  p.setPen(QPen(kDark, 1));
  p.setBrush(Qt::white);
  p.drawRect(4, 1, 12, 18);
  for (int y = 5; y <= 15; y += 3) p.drawLine(6, y, 14, y);
}

void DrawErase(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 0, 0));
  p.drawRect(3, 8, 14, 4);
}

void DrawMakeCurrent(QPainter& p) {
  p.setPen(QPen(kDark, 1));
  p.setBrush(Qt::white);
  p.drawRect(2, 2, 16, 16);
  p.setPen(QPen(QColor(0, 140, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygon({{5, 10}, {9, 14}, {15, 5}}));
}

}  // namespace

void RegisterWedgePictures() {
  static const bool registered = [] {
    const struct {
      int normal;
      int disabled;
      PictureDrawing drawing;
    } pictures[] = {
        {kPictureWedgeAngle, kPictureWedgeAngleDisabled, DrawWedge},
        {kPictureThicknessSignWarning, 0, DrawSignWarning},
        {kPictureFragmentStopped, 0, DrawStopped},
        {kPicturePlotCurve, kPicturePlotCurveDisabled, DrawPlotCurve},
        {kPictureRun, kPictureRunDisabled, DrawRun},
        {kPictureOpenFile, kPictureOpenFileDisabled, DrawFolder},
        {kPictureSaveFile, kPictureSaveFileDisabled, DrawDisc},
        {kPictureShowText, kPictureShowTextDisabled, DrawPage},
        {kPictureErase, kPictureEraseDisabled, DrawErase},
        {kPictureMakeCurrent, kPictureMakeCurrentDisabled, DrawMakeCurrent},
    };
    for (const auto& picture : pictures) {
      RegisterPicture(picture.normal, picture.drawing);
      if (picture.disabled != 0) RegisterGreyedPicture(picture.disabled, picture.normal);
    }
    return true;
  }();
  (void)registered;
}
