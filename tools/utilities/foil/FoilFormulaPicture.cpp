/*
 * Draws two formula lines out of short text pieces, because subscripts and superscripts need their
 * own font size and baseline. The pieces are walked twice, once in FormulaSize to fix the minimum
 * size and once in paintEvent to draw, so a change of font or spacing in one must be made in the
 * other. The control class only wraps this widget for the dialog.
 */
#include "tools/utilities/foil/FoilFormulaPicture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// A piece of a formula line: text on the line, as a subscript or as a superscript.
enum class Level { kLine, kSub, kSuper };
struct Piece {
  const char* text;
  Level level = Level::kLine;
};
using FormulaLine = std::vector<Piece>;

// L_rad = k1 Kd^-1.25 exp(-k2 / T): Kd the atom displacement rate [1/(cm2 s)], T the foil's
// temperature [K]; k1(Z) = k10 exp(k11 Z), Z of the projectile.
const std::vector<FormulaLine>& Lines() {
  static const std::vector<FormulaLine> lines = {
      {{"L"}, {"rad", Level::kSub}, {" = k"}, {"1", Level::kSub}, {" \u00b7 K"}, {"d", Level::kSub},
       {"\u22121.25", Level::kSuper}, {" \u00b7 exp(\u2212k"}, {"2", Level::kSub}, {" / T)"}},
      {{"k"}, {"1", Level::kSub}, {"(Z) = k"}, {"10", Level::kSub}, {" \u00b7 exp(k"}, {"11", Level::kSub}, {" \u00b7 Z)"}},
  };
  return lines;
}

class FormulaDrawing : public QWidget {
 public:
  explicit FormulaDrawing(QWidget* parent) : QWidget(parent) {
    // The italic font is set before the size is taken, since FormulaSize measures with font().
    QFont italic = font();
    italic.setItalic(true);
    setFont(italic);
    setMinimumSize(FormulaSize());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(50, 0, 50));
    const int lineHeight = LineHeight();
    // drawText takes a baseline, so the first one lies an ascent plus one Shift down, which leaves
    // room for raised superscripts.
    int y = QFontMetrics(font()).ascent() + Shift();
    for (const FormulaLine& line : Lines()) {
      int x = 2;
      for (const Piece& piece : line) {
        p.setFont(piece.level == Level::kLine ? font() : SmallFont());
        // y grows downwards: adding Shift lowers a subscript, subtracting it raises a superscript.
        const int dy = piece.level == Level::kSub ? Shift() : piece.level == Level::kSuper ? -Shift() : 0;
        const QString text = QString::fromUtf8(piece.text);
        p.drawText(x, y + dy, text);
        x += p.fontMetrics().horizontalAdvance(text);
      }
      y += lineHeight;
    }
  }

 private:
  QFont SmallFont() const {
    QFont small = font();
    // Qt reports a point size of -1 for a font set in pixels; such a font is reduced by pixels
    // instead, 20 to 15, and never below 1.
    if (small.pointSizeF() > 0)
      small.setPointSizeF(small.pointSizeF() * 0.75);
    else
      small.setPixelSize(std::max(1, small.pixelSize() * 3 / 4));
    return small;
  }
  int Shift() const { return QFontMetrics(font()).ascent() / 3; }
  int LineHeight() const { return QFontMetrics(font()).height() + 2 * Shift(); }
  QSize FormulaSize() const {
    int width = 0;
    for (const FormulaLine& line : Lines()) {
      // Twice the left margin of 2 used in paintEvent, so the same space remains on the right.
      int x = 4;
      for (const Piece& piece : line)
        x += QFontMetrics(piece.level == Level::kLine ? font() : SmallFont())
                 .horizontalAdvance(QString::fromUtf8(piece.text));
      width = std::max(width, x);
    }
    return {width, LineHeight() * static_cast<int>(Lines().size())};
  }
};

}  // namespace

TFoilFormulaPicture::TFoilFormulaPicture(TWindow* parent, int id) : TControl(parent, id, "") {}

QWidget* TFoilFormulaPicture::CreateWidget(QWidget* parentWidget) { return new FormulaDrawing(parentWidget); }
