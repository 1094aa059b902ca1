#include "platform/owl/BlockPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <map>

#include "platform/owl/Pictures.h"

namespace {

constexpr int kWidth = 31;
constexpr int kHeight = 20;
constexpr int kAxis = 10;  // the beam's height

using Drawing = std::function<void(QPainter&)>;

const QColor kBeam(90, 150, 230);
const QColor kMatter(150, 110, 60);
const QColor kIron(200, 40, 40);
const QColor kElectrode(40, 110, 40);
const QColor kDark(60, 60, 60);

void Beam(QPainter& p) {
  p.setPen(QPen(kBeam, 1.5));
  p.drawLine(0, kAxis, kWidth - 1, kAxis);
}

void Foil(QPainter& p, const QColor& colour, int width) {
  Beam(p);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRect(15 - width / 2, 2, width, 16);
}

void Wedge(QPainter& p) {
  Beam(p);
  p.setPen(QPen(kMatter.darker(), 1));
  p.setBrush(kMatter);
  p.drawPolygon(QPolygon({{12, 2}, {16, 2}, {20, 18}, {12, 18}}));
}

void Cup(QPainter& p) {
  Beam(p);
  p.setPen(QPen(kDark, 2.5));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygon({{14, 3}, {24, 3}, {24, 17}, {14, 17}}));
}

// A sector of a magnet bending the beam; `colour` tells the kind of field.
void Sector(QPainter& p, const QColor& colour, bool dots) {
  QPainterPath path;
  path.moveTo(2, 17);
  path.quadTo(16, 17, 29, 4);
  p.setPen(QPen(colour, 6, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.setPen(QPen(kBeam, 1.5));
  p.drawPath(path);
  if (dots) {
    p.setPen(QPen(Qt::white, 2));
    for (int x : {8, 15, 22}) p.drawPoint(x, x == 8 ? 16 : (x == 15 ? 14 : 10));
  }
}

void Plates(QPainter& p, const QColor& colour) {
  Beam(p);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRect(6, 2, 19, 4);
  p.drawRect(6, 14, 19, 4);
}

void Wien(QPainter& p) {
  Plates(p, kElectrode);
  p.setPen(QPen(kIron, 2));
  p.drawLine(3, 4, 3, 16);
  p.drawLine(27, 4, 27, 16);
}

void Drift(QPainter& p) {
  Beam(p);
  p.setPen(QPen(kDark, 1));
  p.drawLine(3, 5, 27, 5);
  p.drawLine(3, 15, 27, 15);
}

void Rotation(QPainter& p) {
  Beam(p);
  p.setPen(QPen(kDark, 2));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(8, 2, 15, 16), 30 * 16, 300 * 16);
  p.setBrush(kDark);
  p.drawPolygon(QPolygonF({QPointF(21, 1), QPointF(25, 6), QPointF(19, 6)}));
}

void Shift(QPainter& p) {
  p.setPen(QPen(kBeam, 1.5));
  p.drawLine(0, 14, 12, 14);
  p.drawLine(18, 6, 30, 6);
  p.setPen(QPen(kDark, 2));
  p.drawLine(12, 14, 18, 6);
}

void Wave(QPainter& p, const QColor& colour) {
  QPainterPath wave;
  wave.moveTo(5, 10);
  wave.cubicTo(9, 0, 12, 0, 15, 10);
  wave.cubicTo(18, 20, 21, 20, 25, 10);
  p.setPen(QPen(colour, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(wave);
}

void RfSeparator(QPainter& p) {
  Plates(p, kElectrode);
  Wave(p, kIron);
}

void Buncher(QPainter& p) {
  Beam(p);
  p.setPen(Qt::NoPen);
  p.setBrush(kElectrode);
  p.drawRect(9, 3, 4, 14);
  p.drawRect(18, 3, 4, 14);
  Wave(p, kIron);
}

void Solenoid(QPainter& p) {
  Beam(p);
  p.setPen(QPen(kIron, 1.5));
  p.setBrush(Qt::NoBrush);
  for (int x = 6; x <= 22; x += 4) p.drawEllipse(QRectF(x, 3, 4, 14));
}

void Delay(QPainter& p) {
  Beam(p);
  p.setPen(QPen(kDark, 1.5));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(8, 2, 15, 16));
  p.drawLine(15, 10, 15, 5);
  p.drawLine(15, 10, 19, 10);
}

void FitConstraint(QPainter& p) {
  Beam(p);
  p.setPen(QPen(kIron, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(9, 4, 12, 12));
  p.drawLine(15, 1, 15, 19);
}

// A quadrupole: a lens; electric ones are green.
void Lens(QPainter& p, const QColor& colour) {
  Beam(p);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(QRectF(11, 1, 9, 18));
}

void Slits(QPainter& p) {
  Beam(p);
  p.setPen(Qt::NoPen);
  p.setBrush(kDark);
  p.drawRect(13, 1, 5, 6);
  p.drawRect(13, 13, 5, 6);
}

const std::map<int, Drawing>& Drawings() {
  static const std::map<int, Drawing> drawings = {
      {kPictureBlockTypes + 0, [](QPainter& p) { Foil(p, kMatter, 3); }},
      {kPictureBlockTypes + 1, [](QPainter& p) { Foil(p, QColor(120, 120, 200), 2); }},
      {kPictureBlockTypes + 2, Wedge},
      {kPictureBlockTypes + 3, [](QPainter& p) { Foil(p, kMatter.lighter(130), 7); }},
      {kPictureBlockTypes + 4, Cup},
      {kPictureBlockTypes + 5, [](QPainter& p) { Sector(p, kIron, false); }},
      {kPictureBlockTypes + 6, Wien},
      {kPictureBlockTypes + 7, Drift},
      {kPictureBlockTypes + 8, Rotation},
      {kPictureBlockTypes + 9, Shift},
      {kPictureBlockTypes + 10, [](QPainter& p) { Sector(p, kElectrode, false); }},
      {kPictureBlockTypes + 11, [](QPainter& p) { Sector(p, kIron, true); }},
      {kPictureBlockTypes + 12, [](QPainter& p) { Sector(p, QColor(200, 120, 40), false); }},
      {kPictureBlockTypes + 13, RfSeparator},
      {kPictureBlockTypes + 14, Buncher},
      {kPictureBlockTypes + 15, Solenoid},
      {kPictureBlockTypes + 16, Delay},
      {kPictureBlockTypes + 17, FitConstraint},
      {kPictureQuadrupole, [](QPainter& p) { Lens(p, kIron); }},
      {kPictureElectricQuadrupole, [](QPainter& p) { Lens(p, kElectrode); }},
      {kPictureDriftSlits, Slits},
  };
  return drawings;
}

}  // namespace

QPixmap BlockPictureById(int id) {
  const auto it = Drawings().find(id);
  if (it == Drawings().end()) return {};
  QPixmap pixmap(kWidth, kHeight);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  it->second(painter);
  return pixmap;
}
