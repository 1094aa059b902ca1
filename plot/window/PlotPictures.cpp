#include "plot/window/PlotPictures.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <utility>

#include "platform/owl/Pictures.h"
#include "plot/window/GraphTool.h"
#include "plot/window/PlotWindow.h"

namespace {

// A tool button face: a short sign on a pale key.
void DrawSign(QPainter& painter, const QString& sign, QColor ink) {
  painter.setPen(QPen(QColor(120, 120, 120), 1));
  painter.setBrush(QColor(245, 245, 240));
  painter.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 3, 3);
  QFont font("Arial");
  font.setPixelSize(sign.size() > 2 ? 7 : 10);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(ink);
  painter.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, sign);
}

void DrawRunButton(QPainter& painter, int state) {
  painter.setPen(QPen(QColor(40, 40, 40), 1));
  painter.setBrush(state == 1 ? QColor(255, 220, 120) : QColor(170, 230, 170));
  painter.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 4, 4);
  painter.setBrush(QColor(30, 30, 30));
  if (state == 1) {  // pause
    painter.drawRect(QRectF(6, 5, 3, 10));
    painter.drawRect(QRectF(11, 5, 3, 10));
  } else {  // start and continue: a play triangle
    painter.drawPolygon(QPolygonF({{7, 5}, {15, 10}, {7, 15}}));
  }
}

}  // namespace

void RegisterPlotWindowPictures() {
  static const bool registered = [] {
    const std::pair<int, const char*> signs[] = {
        {kCmPrintPortrait, "P"},   {kCmPrintLandscape, "L"},  {kCmInvertX, "-X"},
        {kCmAxisScales, "ax"},     {kCmColours, "C"},         {kCmLogLin, "log"},
        {kCmDrawMethod, "~"},      {kCmLegend, "Lg"},         {kCmSaveText, "txt"},
        {kCmOptimum, "opt"},       {kCmContribution, "cnt"},  {kCmStatistics, "σ"},
        {kCmFillCircles, "●"},     {kCmIdentification, "ID"}, {kCmSwapAxes, "xy"},
        {kCmContour, "◇"},         {kCmProjection, "pr"},     {kCmMonteCarloWindow, "MC"},
        {kCmCalibrations, "cal"},  {kCmGamma, "γ"},           {kCmSigmas, "nσ"},
        {kCmSizedCells, "▪"},      {kCmChartOptions, "ch"},   {kCmZScale, "Z"},
        {kCmSavePeaks, "pk"},      {kCmRestoreView, "1:1"},   {kCmFontLarger, "A+"},
        {kCmFontSmaller, "A-"},    {kCmHelp, "?"},
    };
    for (const auto& [id, sign] : signs) {
      const QString text = QString::fromUtf8(sign);
      const QColor ink = id == kCmHelp ? QColor(0, 0, 180) : QColor(40, 40, 40);
      RegisterPicture(id, [text, ink](QPainter& p) { DrawSign(p, text, ink); });
    }
    RegisterPicture(kPictureRunStart, [](QPainter& p) { DrawRunButton(p, 0); });
    RegisterPicture(kPictureRunPause, [](QPainter& p) { DrawRunButton(p, 1); });
    RegisterPicture(kPictureRunContinue, [](QPainter& p) { DrawRunButton(p, 2); });
    return true;
  }();
  (void)registered;
}
