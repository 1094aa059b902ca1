/*
 * Paints a schematic side view of the beam line on a plain Qt widget and wraps that widget as a
 * dialog control. Positions are given as shares of the widget's width and height, so the whole
 * drawing is recomputed from the current size at each paint.
 */
#include "dialogs/montecarlo/CatcherSetupPicture.h"

#include <QPainter>
#include <QPolygonF>
#include <QWidget>

namespace {

class SetupDrawing : public QWidget {
 public:
  explicit SetupDrawing(QWidget* parent) : QWidget(parent) { setMinimumSize(520, 150); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The axis lies slightly above the middle, which leaves room for the distance labels below.
    const double w = width(), h = height(), axis = h * 0.47;
    const auto x = [w](double share) { return share * w; };
    // The beam axis and the source point.
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
    p.drawLine(QPointF(x(0.03), axis), QPointF(x(0.97), axis));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(QPointF(x(0.04), axis), 4, 4);
    // Layers #1-#3, the target and layers #4-#6.
    const auto slab = [&](double at, double width, double half, QColor colour) {
      p.setBrush(colour);
      p.setPen(QPen(Qt::black, 0.8));
      p.drawRect(QRectF(x(at), axis - half, x(width), 2 * half));
    };
    // The layers start at 0.30, 0.325 and 0.35. The last one ends at 0.362, before the target at
    // 0.38.
    for (int i = 0; i < 3; ++i) slab(0.30 + 0.025 * i, 0.012, h * 0.22, QColor(120, 170, 230));
    slab(0.38, 0.03, h * 0.26, QColor(230, 60, 200));
    for (int i = 0; i < 3; ++i) slab(0.425 + 0.025 * i, 0.012, h * 0.22, QColor(120, 170, 230));
    // The catcher: a truncated cone from radius 1 to radius 2.
    QPolygonF cone;
    cone << QPointF(x(0.75), axis - h * 0.24) << QPointF(x(0.93), axis - h * 0.32) << QPointF(x(0.93), axis + h * 0.32)
         << QPointF(x(0.75), axis + h * 0.24);
    // Only the brush changes here: the outline uses the thin black pen left by the last slab.
    p.setBrush(QColor(215, 190, 240));
    p.drawPolygon(cone);
    // The distances #1 and #2 and the labels.
    p.setPen(QPen(Qt::black, 1));
    // Level with the lowest corner of the cone, at 0.47 + 0.32 = 0.79 of the height.
    const double below = axis + h * 0.32;
    const auto span = [&](double a, double b, const char* text) {
      p.drawLine(QPointF(x(a), below), QPointF(x(b), below));
      p.drawText(QRectF(x(a), below + 1, x(b - a), h - below - 1), Qt::AlignHCenter | Qt::AlignTop, text);
    };
    // #1 runs from the source point to the front of the first layer. #2 starts at 0.487, the back
    // of the last layer (0.475 + 0.012), and ends at the cone. Moving a slab means changing these
    // numbers too.
    span(0.04, 0.30, "#1");
    span(0.487, 0.75, "#2");
    p.drawText(QRectF(0, 0, x(0.28), h * 0.2), Qt::AlignLeft, "source");
    p.drawText(QRectF(x(0.28), 0, x(0.24), h * 0.2), Qt::AlignCenter, "#1-3  target  #4-6");
    p.drawText(QRectF(x(0.72), 0, x(0.24), h * 0.2), Qt::AlignCenter, "catcher");
  }
};

}  // namespace

TCatcherSetupPicture::TCatcherSetupPicture(TWindow* parent, int id) : TControl(parent, id, "") {}

// The new widget is handed its Qt parent, which deletes it along with itself.
QWidget* TCatcherSetupPicture::CreateWidget(QWidget* parentWidget) { return new SetupDrawing(parentWidget); }
