#include "platform/owl/Pictures.h"

#include "platform/owl/BlockPictures.h"
#include "platform/owl/Module.h"
#include "platform/owl/SvgPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

namespace {

constexpr int kSize = 20;

using Drawing = std::function<void(QPainter&)>;

void DrawCheckMark(QPainter& p) {
  p.setPen(QPen(QColor(0, 140, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygon({{3, 11}, {8, 16}, {17, 4}}));
}

void DrawCross(QPainter& p) {
  p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(4, 4, 16, 16);
  p.drawLine(16, 4, 4, 16);
}

void DrawSlits(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 60, 60));
  p.drawRect(2, 2, 16, 6);
  p.drawRect(2, 12, 16, 6);
  p.setPen(QPen(QColor(0, 90, 200), 2));
  p.drawLine(0, 10, 19, 10);
}

void DrawCogWheel(QPainter& p) {
  p.setPen(QPen(QColor(90, 90, 90), 3, Qt::SolidLine, Qt::RoundCap));
  for (int k = 0; k < 8; ++k) {
    const double a = k * M_PI / 4;
    p.drawLine(QPointF(10 + 5 * std::cos(a), 10 + 5 * std::sin(a)),
               QPointF(10 + 8.5 * std::cos(a), 10 + 8.5 * std::sin(a)));
  }
  p.setPen(QPen(QColor(90, 90, 90), 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(10, 10), 5, 5);
}

void DrawRuler(QPainter& p) {
  p.setPen(QPen(QColor(120, 80, 0), 1));
  p.setBrush(QColor(240, 200, 90));
  p.drawRect(1, 6, 17, 8);
  for (int x = 3; x < 18; x += 3) p.drawLine(x, 6, x, x % 2 ? 10 : 9);
}

void DrawErrorMark(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(210, 0, 0));
  p.drawEllipse(1, 1, 18, 18);
  p.setBrush(Qt::white);
  p.drawRect(5, 8, 10, 4);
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

// Normal pictures, and the normal picture each disabled form greys.
const std::map<int, Drawing>& Drawings() {
  static const std::map<int, Drawing> drawings = {
      {kPictureOk, DrawCheckMark},         {kPictureCancel, DrawCross},
      {kPictureSlits, DrawSlits},
      {kPictureBlockSettings, DrawCogWheel}, {kPictureCalibration, DrawRuler},
      {kPictureError, DrawErrorMark},      {kPictureHelp, DrawHelp}};
  return drawings;
}

const std::map<int, int>& DisabledForms() {
  static const std::map<int, int> forms = {{kPictureSlitsDisabled, kPictureSlits},
                                           {kPictureRetuneDisabled, kPictureRetune}};
  return forms;
}

QPixmap Greyed(const QPixmap& pixmap) {
  QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const int grey = 128 + qGray(c.rgb()) / 3;
      image.setPixelColor(x, y, QColor(grey, grey, grey, c.alpha()));
    }
  return QPixmap::fromImage(image);
}

// Pictures that the dialog libraries register: their drawings and greyed forms.
std::map<int, Drawing>& RegisteredDrawings() {
  static std::map<int, Drawing> drawings;
  return drawings;
}

std::map<int, int>& RegisteredGreyedForms() {
  static std::map<int, int> forms;
  return forms;
}

QPixmap RegisteredPicture(int id) {
  if (const auto it = RegisteredDrawings().find(id); it != RegisteredDrawings().end()) return DrawPicture(it->second);
  if (const auto it = RegisteredGreyedForms().find(id); it != RegisteredGreyedForms().end())
    return Greyed(PictureById(it->second));
  return {};
}

// The lit form of a block picture: its colours halfway to white.
QPixmap Lit(const QPixmap& pixmap) {
  QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      image.setPixelColor(x, y, QColor((c.red() + 255) / 2, (c.green() + 255) / 2, (c.blue() + 255) / 2, c.alpha()));
    }
  return QPixmap::fromImage(image);
}

// The pressed form of a block picture: moved one pixel right and down.
QPixmap Pressed(const QPixmap& pixmap) {
  QPixmap moved(pixmap.size());
  moved.fill(Qt::transparent);
  QPainter painter(&moved);
  painter.drawPixmap(1, 1, pixmap);
  return moved;
}

// The lit or pressed form of a block glyph, else a null pixmap.
QPixmap BlockGlyphForm(int id) {
  for (const auto& [first, form] : {std::pair{kPictureBlockTypesFocus, &Lit}, std::pair{kPictureBlockTypesDown, &Pressed}}) {
    const int glyph = id - first;
    if (glyph >= 0 && glyph < kBlockGlyphCount) return form(BlockPictureById(kPictureBlockTypes + glyph));
  }
  return {};
}

}  // namespace

void RegisterPicture(int id, PictureDrawing drawing) { RegisteredDrawings()[id] = std::move(drawing); }

void RegisterGreyedPicture(int id, int normalId) { RegisteredGreyedForms()[id] = normalId; }

QPixmap PictureById(int id) {
  if (const QString drawing = SvgPictureFile(id); !drawing.isEmpty()) return SvgPicture(drawing);
  if (QPixmap registered = RegisteredPicture(id); !registered.isNull()) return registered;
  if (const auto it = Drawings().find(id); it != Drawings().end()) return DrawPicture(it->second);
  if (QPixmap block = BlockPictureById(id); !block.isNull()) return block;
  if (QPixmap form = BlockGlyphForm(id); !form.isNull()) return form;
  if (const auto it = DisabledForms().find(id); it != DisabledForms().end())
    return Greyed(PictureById(it->second));
  if (QPixmap block = DisabledBlockPicture(id); !block.isNull()) return block;
  return TModule::LoadBitmap(id);  // a bitmap the program registered, as its tool bar glyphs
}

QPixmap DisabledBlockPicture(int id) {
  const int glyph = id - kPictureBlockTypesDisabled;
  if (glyph < 0 || glyph >= kBlockGlyphCount) return {};
  return Greyed(BlockPictureById(kPictureBlockTypes + glyph));
}

QPixmap DrawPicture(const PictureDrawing& drawing) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  drawing(painter);
  return pixmap;
}
