#include "dialogs/nuclides/decay/DecayPictures.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/owl/Pictures.h"

namespace {

void DrawBound(QPainter& p) {
  QPainterPath tick(QPointF(3, 10.5));
  tick.lineTo(QPointF(8, 15.5));
  tick.lineTo(QPointF(17, 4));
  p.setPen(QPen(QColor(0, 150, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(tick);
}

void DrawUnbound(QPainter& p) {
  p.setPen(QPen(QColor(210, 20, 20), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(4, 4), QPointF(16, 16));
  p.drawLine(QPointF(16, 4), QPointF(4, 16));
}

void DrawOpen(QPainter& p) {
  p.setPen(QPen(QColor(0, 90, 200), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(3, 10), QPointF(16, 10));
  p.drawLine(QPointF(11, 5), QPointF(16, 10));
  p.drawLine(QPointF(11, 15), QPointF(16, 10));
}

void DrawAnalysis(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 60, 40));
  p.drawEllipse(QPointF(8, 8), 3, 3);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(50, 50, 50), 2));
  p.drawEllipse(QPointF(8, 8), 6, 6);
  p.setPen(QPen(QColor(120, 70, 20), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(12.5, 12.5), QPointF(18, 18));
}

void DrawBranching(QPainter& p) {
  p.setPen(QPen(QColor(0, 90, 200), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(2, 10), QPointF(8, 10));
  p.drawLine(QPointF(8, 10), QPointF(17, 4));
  p.drawLine(QPointF(8, 10), QPointF(17, 16));
  // The arrow heads of the two branches.
  p.drawLine(QPointF(17, 4), QPointF(12.5, 4));
  p.drawLine(QPointF(17, 4), QPointF(15, 8));
  p.drawLine(QPointF(17, 16), QPointF(12.5, 16));
  p.drawLine(QPointF(17, 16), QPointF(15, 12));
}

}  // namespace

void RegisterDecayPictures() {
  RegisterPicture(kPictureDecayBound, DrawBound);
  RegisterPicture(kPictureDecayUnbound, DrawUnbound);
  RegisterPicture(kPictureDecayOpen, DrawOpen);
  RegisterPicture(kPictureDecayAnalysis, DrawAnalysis);
  RegisterPicture(kPictureDecayBranching, DrawBranching);
}
