// The pictures of the tool bar buttons and of the progress window, drawn in code and registered
// as bitmaps by resource id (TModule).

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <functional>
#include <map>

#include "app/AppResources.h"
#include "app/CommandIds.h"
#include "app/MyGauge.h"
#include "platform/owl/Module.h"
#include "platform/owl/Pictures.h"

namespace {

using Drawing = std::function<void(QPainter&)>;

const QColor kInk(40, 40, 48);
const QColor kBlue(30, 90, 200);
const QColor kRed(200, 40, 30);
const QColor kGreen(20, 140, 60);
const QColor kYellow(240, 190, 40);
const QColor kGrey(120, 120, 130);

QPen Pen(const QColor& color, double width = 1.4) { return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A short bold label centred in a box.
void Label(QPainter& p, const QRectF& box, const char* text, int pixelSize, const QColor& color) {
  QFont font("Sans Serif");
  font.setPixelSize(pixelSize);
  font.setBold(true);
  p.setFont(font);
  p.setPen(color);
  p.drawText(box, Qt::AlignCenter, QString::fromUtf8(text));
}

// Short text in a box: the outside programs.
Drawing ProgramBox(const char* label, const QColor& color) {
  return [label, color](QPainter& p) {
    p.setPen(Pen(kInk, 1));
    p.setBrush(QColor(250, 250, 252));
    p.drawRoundedRect(QRectF(1.5, 2.5, 17, 15), 2, 2);
    p.fillRect(QRectF(2, 3, 16, 3), color);
    Label(p, QRectF(1, 6, 18, 12), label, 8, color.darker(140));
  };
}

// A calculator body with a display and a symbol on its keys.
Drawing Calculator(const char* symbol, const QColor& display) {
  return [symbol, display](QPainter& p) {
    p.setPen(Pen(kInk, 1));
    p.setBrush(QColor(220, 222, 228));
    p.drawRoundedRect(QRectF(3.5, 1.5, 13, 17), 2, 2);
    p.fillRect(QRectF(5, 3, 10, 4), display);
    Label(p, QRectF(3, 7, 14, 11), symbol, 9, kInk);
  };
}

// A few cells of the chart of nuclides, with a highlight drawn over them.
void ChartCells(QPainter& p) {
  p.setPen(Qt::NoPen);
  for (int z = 0; z < 4; ++z)
    for (int n = z; n < z + 3 && n < 5; ++n) p.fillRect(QRectF(1 + 3.6 * n, 15 - 3.6 * z, 3, 3), QColor(150, 170, 200));
}

// A curve over an axis: distributions.
void Axes(QPainter& p) {
  p.setPen(Pen(kInk, 1));
  p.drawLine(QPointF(2, 18), QPointF(18.5, 18));
  p.drawLine(QPointF(2, 18), QPointF(2, 2));
}

void Histogram(QPainter& p, std::initializer_list<double> heights, const QColor& color) {
  Axes(p);
  double x = 3.5;
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  for (double h : heights) {
    p.drawRect(QRectF(x, 17.5 - h, 2.2, h));
    x += 2.6;
  }
}

void Gaussian(QPainter& p, bool vertical, const QColor& color) {
  QPainterPath curve;
  for (int k = 0; k <= 30; ++k) {
    const double t = k / 30.0;
    const double value = 13 * std::exp(-std::pow((t - 0.5) / 0.16, 2) / 2);
    const QPointF point = vertical ? QPointF(3 + value, 2 + 15 * t) : QPointF(3 + 15 * t, 17.5 - value);
    if (k == 0)
      curve.moveTo(point);
    else
      curve.lineTo(point);
  }
  Axes(p);
  p.setPen(Pen(color, 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(curve);
}

std::map<int, Drawing> Glyphs() {
  return {
      {kCmFileOpen,
       [](QPainter& p) {
         p.setPen(Pen(QColor(150, 110, 20), 1));
         p.setBrush(QColor(250, 210, 90));
         p.drawPolygon(QPolygonF({{1.5, 4.5}, {7, 4.5}, {9, 6.5}, {16.5, 6.5}, {16.5, 16.5}, {1.5, 16.5}}));
         p.setBrush(QColor(255, 230, 140));
         p.drawPolygon(QPolygonF({{4, 9.5}, {19, 9.5}, {16.5, 16.5}, {1.5, 16.5}}));
       }},
      {kCmFileSave,
       [](QPainter& p) {
         p.setPen(Pen(QColor(20, 40, 90), 1));
         p.setBrush(QColor(60, 100, 180));
         p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 1.5, 1.5);
         p.setBrush(QColor(235, 238, 245));
         p.drawRect(QRectF(5.5, 2.5, 9, 6));
         p.fillRect(QRectF(11, 3.5, 2, 4), QColor(60, 100, 180));
         p.drawRect(QRectF(5.5, 11.5, 9, 6));
       }},
      {kCmPreferences,
       [](QPainter& p) {
         p.setPen(Pen(kGrey, 1.6));
         for (int k = 0; k < 3; ++k) p.drawLine(QPointF(3, 5 + 5 * k), QPointF(17, 5 + 5 * k));
         p.setPen(Pen(kInk, 1));
         p.setBrush(kBlue);
         for (const auto& [x, k] : {std::pair{12.0, 0}, std::pair{6.0, 1}, std::pair{14.0, 2}})
           p.drawRect(QRectF(x - 1.5, 2.5 + 5 * k, 3, 5));
       }},
      {kCmPlotOptions,
       [](QPainter& p) {
         Axes(p);
         p.setPen(Pen(kBlue, 1.5));
         p.drawPolyline(QPolygonF({{3, 15}, {7, 9}, {10, 12}, {14, 5}, {18, 7}}));
         p.setPen(Pen(kRed, 1.2));
         p.setBrush(QColor(255, 240, 200));
         p.drawEllipse(QPointF(15, 14.5), 3, 3);
       }},
      {kCmSpectrometerDesign,
       [](QPainter& p) {
         p.setPen(Pen(kGrey, 1));
         p.drawLine(QPointF(1, 15), QPointF(8, 15));
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(70, 120, 210));
         p.drawRect(QRectF(3, 12.5, 2, 5));
         p.setBrush(kRed);
         QPainterPath magnet;
         magnet.moveTo(7, 17);
         magnet.arcTo(QRectF(7, 3, 20, 28), 180, -60);
         magnet.lineTo(14.5, 10.5);
         magnet.arcTo(QRectF(11, 8, 14, 18), 130, 50);
         magnet.closeSubpath();
         p.drawPath(magnet);
         p.setBrush(QColor(70, 120, 210));
         p.drawRect(QRectF(15, 2, 4, 2));
       }},
      {18523,  // fast editing of the optics: a focusing lens with rays
       [](QPainter& p) {
         p.setPen(Pen(kBlue, 1));
         p.setBrush(QColor(170, 210, 250));
         p.drawEllipse(QRectF(7.5, 2, 5, 16));
         p.setPen(Pen(kRed, 1.2));
         p.drawLine(QPointF(1, 5), QPointF(10, 5));
         p.drawLine(QPointF(10, 5), QPointF(19, 15));
         p.drawLine(QPointF(1, 15), QPointF(10, 15));
         p.drawLine(QPointF(10, 15), QPointF(19, 5));
       }},
      {kCmProductionMechanism,
       [](QPainter& p) {
         p.setPen(Pen(kInk, 1.4));
         p.drawLine(QPointF(1, 10), QPointF(7, 10));
         p.setBrush(kInk);
         p.drawPolygon(QPolygonF({{8, 10}, {5.5, 8.3}, {5.5, 11.7}}));
         p.setPen(Qt::NoPen);
         p.setBrush(kGrey);
         p.drawRect(QRectF(9, 3, 2, 14));
         p.setBrush(kRed);
         p.drawEllipse(QPointF(16, 5), 1.8, 1.8);
         p.setBrush(kBlue);
         p.drawEllipse(QPointF(17, 11), 2.2, 2.2);
         p.setBrush(kGreen);
         p.drawEllipse(QPointF(14.5, 16), 1.5, 1.5);
       }},
      {kCmTuneSettingFragment,
       [](QPainter& p) {
         p.setPen(Pen(kInk, 1.2));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QPointF(10, 10), 7, 7);
         p.drawLine(QPointF(10, 1), QPointF(10, 6));
         p.drawLine(QPointF(10, 14), QPointF(10, 19));
         p.drawLine(QPointF(1, 10), QPointF(6, 10));
         p.drawLine(QPointF(14, 10), QPointF(19, 10));
         p.setPen(Qt::NoPen);
         p.setBrush(kRed);
         p.drawEllipse(QPointF(10, 10), 2.5, 2.5);
       }},
      {kCmGoodies,
       [](QPainter& p) {
         p.setPen(Pen(QColor(120, 20, 20), 1));
         p.setBrush(QColor(210, 50, 50));
         p.drawRect(QRectF(3.5, 8.5, 13, 9));
         p.drawRect(QRectF(2.5, 5.5, 15, 3));
         p.fillRect(QRectF(9, 5.5, 2.5, 12), kYellow);
         p.setPen(Pen(kYellow, 1.5));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QRectF(5.5, 1.5, 4.5, 4));
         p.drawEllipse(QRectF(10.5, 1.5, 4.5, 4));
       }},
      {kCmPhysicalCalculator, Calculator("p", QColor(150, 220, 160))},
      {kCmKinematicsCalculator,
       [](QPainter& p) {
         p.setPen(Pen(kInk, 1.3));
         p.drawLine(QPointF(2, 10), QPointF(8, 10));
         p.setPen(Qt::NoPen);
         p.setBrush(kBlue);
         p.drawEllipse(QPointF(10, 10), 2.8, 2.8);
         p.setPen(Pen(kRed, 1.3));
         p.drawLine(QPointF(12, 8), QPointF(18, 2.5));
         p.setPen(Pen(kGreen, 1.3));
         p.drawLine(QPointF(12, 12), QPointF(18, 17.5));
       }},
      {kCmEvaporationCalculator,
       [](QPainter& p) {
         p.setPen(Qt::NoPen);
         QRadialGradient shade(QPointF(7, 11), 8);
         shade.setColorAt(0, QColor(255, 170, 120));
         shade.setColorAt(1, QColor(200, 60, 30));
         p.setBrush(shade);
         p.drawEllipse(QPointF(8, 12), 6.5, 6.5);
         p.setBrush(kBlue);
         p.drawEllipse(QPointF(16, 3.5), 1.8, 1.8);
         p.setBrush(kGrey);
         p.drawEllipse(QPointF(17.5, 9), 1.5, 1.5);
         p.setBrush(kGreen);
         p.drawEllipse(QPointF(12.5, 2.5), 1.3, 1.3);
       }},
      {kCmUnitsConverter,
       [](QPainter& p) {
         p.setPen(Pen(kBlue, 1.6));
         p.drawLine(QPointF(3, 7), QPointF(16, 7));
         p.drawLine(QPointF(16, 7), QPointF(12.5, 3.5));
         p.setPen(Pen(kGreen, 1.6));
         p.drawLine(QPointF(17, 13), QPointF(4, 13));
         p.drawLine(QPointF(4, 13), QPointF(7.5, 16.5));
       }},
      {kCmRadiationResidueCalculator,
       [](QPainter& p) {
         p.setPen(Qt::NoPen);
         p.setBrush(kYellow);
         p.drawEllipse(QPointF(10, 10), 9, 9);
         p.setBrush(kInk);
         for (int k = 0; k < 3; ++k)
           p.drawPie(QRectF(3, 3, 14, 14), (90 + 120 * k - 30) * 16, 60 * 16);
         p.setBrush(kYellow);
         p.drawEllipse(QPointF(10, 10), 2.6, 2.6);
         p.setBrush(kInk);
         p.drawEllipse(QPointF(10, 10), 1.6, 1.6);
       }},
      {kCmMathCalculator, Calculator("\u221a", QColor(200, 220, 250))},
      {kCmPace4, ProgramBox("P4", QColor(200, 90, 40))},
      {kCmSpectrometricCalculator, ProgramBox("Sp", QColor(60, 130, 60))},
      {kCmChargeCode, ProgramBox("Ch", QColor(40, 90, 170))},
      {kCmGlobalCode, ProgramBox("Gl", QColor(110, 60, 160))},
      {kCmEtacha4Windows, ProgramBox("E4", QColor(160, 40, 90))},
      {kCmEnvelopePlot,
       [](QPainter& p) {
         p.setPen(Pen(kGrey, 1));
         p.drawLine(QPointF(1, 10), QPointF(19, 10));
         QPainterPath upper, lower;
         for (int k = 0; k <= 30; ++k) {
           const double x = 1 + 18 * k / 30.0;
           const double w = 2 + 6 * std::pow(std::sin(M_PI * k / 30.0 * 1.5), 2);
           if (k == 0) {
             upper.moveTo(x, 10 - w);
             lower.moveTo(x, 10 + w);
           } else {
             upper.lineTo(x, 10 - w);
             lower.lineTo(x, 10 + w);
           }
         }
         p.setPen(Pen(kBlue, 1.5));
         p.drawPath(upper);
         p.setPen(Pen(kRed, 1.5));
         p.drawPath(lower);
       }},
      {kCmAreaOfNuclei,
       [](QPainter& p) {
         ChartCells(p);
         p.setPen(Pen(kRed, 1.4));
         p.setBrush(Qt::NoBrush);
         p.drawRect(QRectF(6.5, 6.5, 9, 8));
       }},
      {kCmAllNuclei,
       [](QPainter& p) {
         p.setPen(Qt::NoPen);
         const QColor colours[] = {QColor(60, 120, 220), QColor(80, 190, 120), QColor(240, 200, 60), QColor(220, 80, 50)};
         for (int z = 0; z < 5; ++z)
           for (int n = z; n < z + 3 && n < 5; ++n)
             p.fillRect(QRectF(1 + 3.6 * n, 15.4 - 3.6 * z, 3, 3), colours[(n + z) % 4]);
       }},
      {kCmPreviousArea,
       [](QPainter& p) {
         ChartCells(p);
         p.setPen(QPen(kRed, 1.2, Qt::DashLine));
         p.setBrush(Qt::NoBrush);
         p.drawRect(QRectF(6.5, 6.5, 9, 8));
         p.setPen(Pen(kGreen, 1.6));
         p.drawArc(QRectF(2, 1, 9, 9), 30 * 16, 200 * 16);
         p.drawLine(QPointF(10, 2.5), QPointF(10.5, 6));
       }},
      {kCmClearAllRates,
       [](QPainter& p) {
         ChartCells(p);
         p.setPen(Pen(kRed, 2.4));
         p.drawLine(QPointF(4, 4), QPointF(16, 16));
         p.drawLine(QPointF(16, 4), QPointF(4, 16));
       }},
      {kCmBlockSelectionPopup, [](QPainter& p) { Histogram(p, {3, 7, 12, 14, 9, 4}, kBlue); }},
      {kCmAngularPopup,
       [](QPainter& p) {
         p.setPen(Pen(kInk, 1.2));
         p.drawLine(QPointF(2, 10), QPointF(18, 3));
         p.drawLine(QPointF(2, 10), QPointF(18, 17));
         p.setPen(Pen(kGrey, 1));
         p.drawLine(QPointF(2, 10), QPointF(18, 10));
         p.setPen(Pen(kRed, 1.4));
         p.drawArc(QRectF(-4, 4, 16, 12), -24 * 16, 48 * 16);
       }},
      {kCmHorizontalSpacePopup, [](QPainter& p) { Gaussian(p, false, kBlue); }},
      {kCmVerticalSpacePopup, [](QPainter& p) { Gaussian(p, true, kGreen); }},
      {kCmEnergyPopup, [](QPainter& p) { Histogram(p, {2, 4, 8, 13, 10, 3}, QColor(220, 120, 30)); }},
      {kCmChargeStatesPopup,
       [](QPainter& p) {
         Axes(p);
         p.setPen(Pen(kRed, 2));
         const double heights[] = {3, 9, 14, 6, 2};
         for (int k = 0; k < 5; ++k) p.drawLine(QPointF(5 + 3 * k, 17.5), QPointF(5 + 3 * k, 17.5 - heights[k]));
       }},
      {kCmBrhoSelectionPlot,
       [](QPainter& p) {
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(220, 80, 60));
         p.drawPie(QRectF(-12, 4, 30, 30), 0, 90 * 16);
         p.setBrush(Qt::white);
         p.drawPie(QRectF(-6, 10, 18, 18), 0, 90 * 16);
         p.setPen(Pen(kBlue, 1.2));
         p.setBrush(Qt::NoBrush);
         p.drawArc(QRectF(-9, 7, 24, 24), 0, 90 * 16);
         p.setPen(Pen(kGreen, 1.2));
         p.drawArc(QRectF(-10, 6, 26, 26), 5 * 16, 80 * 16);
       }},
      {kCmWedgeSelectionPlot,
       [](QPainter& p) {
         p.setPen(Pen(QColor(90, 70, 30), 1));
         p.setBrush(QColor(200, 170, 110));
         p.drawPolygon(QPolygonF({{7.5, 2}, {12.5, 2}, {14.5, 18}, {5.5, 18}}));
         p.setPen(Pen(kBlue, 1.2));
         p.drawLine(QPointF(1, 6), QPointF(19, 6));
         p.drawLine(QPointF(1, 14), QPointF(19, 14));
       }},
      {kCmMonteCarloPopup,
       [](QPainter& p) {
         p.setPen(Pen(kInk, 1));
         p.setBrush(Qt::white);
         p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 3, 3);
         p.setPen(Qt::NoPen);
         p.setBrush(kRed);
         for (const QPointF& dot : {QPointF(6.5, 6.5), QPointF(10, 10), QPointF(13.5, 13.5), QPointF(13.5, 6.5), QPointF(6.5, 13.5)})
           p.drawEllipse(dot, 1.4, 1.4);
       }},
      {12756,  // the web site: a globe
       [](QPainter& p) {
         p.setPen(Pen(kBlue, 1.1));
         p.setBrush(QColor(200, 225, 255));
         p.drawEllipse(QPointF(10, 10), 8, 8);
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QPointF(10, 10), 3.5, 8);
         p.drawLine(QPointF(2, 10), QPointF(18, 10));
         p.drawLine(QPointF(3.5, 6), QPointF(16.5, 6));
         p.drawLine(QPointF(3.5, 14), QPointF(16.5, 14));
         p.drawLine(QPointF(10, 2), QPointF(10, 18));
       }},
  };
}

// The picture under the progress bar: the reassurance of the window's last line in Russian,
// dark green on the window's colour.
QPixmap GaugePicture() {
  QPixmap picture(224, 32);
  picture.fill(QColor(kGaugeBackground.Red(), kGaugeBackground.Green(), kGaugeBackground.Blue()));
  QPainter p(&picture);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QColor darkGreen(0, 128, 0);
  Label(p, QRectF(0, 0, 224, 16), "Сохраняйте спокойствие...", 12, darkGreen);
  Label(p, QRectF(0, 16, 224, 16), "Всё идёт хорошо!", 12, darkGreen);
  return picture;
}

}  // namespace

void RegisterToolbarGlyphs() {
  for (auto& [id, draw] : Glyphs()) TModule::RegisterBitmap(id, [draw = draw] { return DrawPicture(draw); });
  TModule::RegisterBitmap(kGaugePictureId, GaugePicture);
}
