/*
 * Draws small button glyphs with QPainter and registers each drawing function under its picture
 * number. The coordinates assume a canvas of 20 by 20 units with the beam axis at y = 10. Cone,
 * target and layer go through one helper, which takes an outline and a colour.
 */
#include "dialogs/montecarlo/CatcherPictures.h"

#include <QPainter>
#include <QPolygonF>

#include "platform/owl/Pictures.h"

namespace {

// Three speed lines behind a nucleus.
void DrawProjectile(QPainter& p) {
  p.setPen(QPen(QColor(90, 90, 90), 1.4, Qt::SolidLine, Qt::RoundCap));
  // The lines end at x = 8, just short of the circle, whose left edge is at 13.5 - 5 = 8.5.
  for (double y : {6.0, 10.0, 14.0}) p.drawLine(QPointF(1.5, y), QPointF(8.0, y));
  p.setPen(QPen(QColor(120, 0, 0), 1));
  p.setBrush(QColor(215, 40, 40));
  p.drawEllipse(QPointF(13.5, 10), 5, 5);
}

void DrawProduct(QPainter& p) {
  p.setPen(QPen(QColor(70, 70, 70), 1));
  p.setBrush(QColor(170, 170, 170));
  p.drawEllipse(QPointF(6.5, 13), 5, 5);
  p.setPen(QPen(QColor(60, 60, 60), 1.3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(10, 9.5), QPointF(13, 6.5));
  p.setPen(QPen(QColor(0, 100, 30), 1));
  p.setBrush(QColor(40, 170, 70));
  p.drawEllipse(QPointF(15.5, 4.5), 3.2, 3.2);
}

// A piece of matter across the dashed beam axis, drawn as the set-up drawing draws it.
void DrawAcrossTheBeam(QPainter& p, const QPolygonF& outline, const QColor& colour) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(colour);
  p.drawPolygon(outline);
  // The axis is drawn after the filled outline, so its dashes stay visible across the matter.
  p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
  p.drawLine(QPointF(0, 10), QPointF(20, 10));
}

// A slab of that width and height [pixels] centred on the canvas.
QPolygonF Slab(double width, double height) { return QRectF(10 - width / 2, 10 - height / 2, width, height); }

}  // namespace

void RegisterCatcherPictures() {
  RegisterPicture(kPictureCatcherProjectile, DrawProjectile);
  RegisterPicture(kPictureCatcherProduct, DrawProduct);
  RegisterPicture(kPictureCatcherCone, [](QPainter& p) {
    // The cone widens along the beam, from 8 units high at x = 4 to 16 units at x = 17.
    DrawAcrossTheBeam(p, QPolygonF({{4, 6}, {17, 2}, {17, 18}, {4, 14}}), QColor(215, 190, 240));
  });
  // Slab(5, 16) spans x from 7.5 to 12.5 and y from 2 to 18.
  RegisterPicture(kPictureCatcherTarget,
                  [](QPainter& p) { DrawAcrossTheBeam(p, Slab(5, 16), QColor(230, 60, 200)); });
  RegisterPicture(kPictureCatcherLayer,
                  [](QPainter& p) { DrawAcrossTheBeam(p, Slab(3, 14), QColor(120, 170, 230)); });
  RegisterGreyedPicture(kPictureCatcherLayerDisabled, kPictureCatcherLayer);
}

