#include "platform/owl/Gauge.h"

#include <QProgressBar>
#include <algorithm>
#include <cstdio>

TGauge::TGauge(TWindow* parent, const std::string& titleFormat, int id, int x, int y, int w, int h,
               bool isHorizontal, int margin)
    : TControl(parent, id, {}), format_(titleFormat), horizontal_(isHorizontal), margin_(margin) {
  MoveWindow(TRect(x, y, x + w, y + h));
}

QWidget* TGauge::CreateWidget(QWidget* parentWidget) {
  auto* bar = new QProgressBar(parentWidget);
  bar->setOrientation(horizontal_ ? Qt::Horizontal : Qt::Vertical);
  bar->setContentsMargins(margin_, margin_, margin_, margin_);
  bar->setRange(minimum_, maximum_);
  bar->setValue(value_);
  bar->setAlignment(Qt::AlignCenter);
  bar->setTextVisible(true);
  bar->setFormat(QString::fromStdString(GetText()));
  return bar;
}

QProgressBar* TGauge::Bar() const { return static_cast<QProgressBar*>(GetWidget()); }

void TGauge::SetRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = std::max(minimum, maximum);
  value_ = std::clamp(value_, minimum_, maximum_);
  if (IsCreated()) Bar()->setRange(minimum_, maximum_);
}

void TGauge::SetValue(int value) {
  value_ = std::clamp(value, minimum_, maximum_);
  if (!IsCreated()) return;
  // The text first: the bar repaints at once with its new value (a calculation on this thread
  // lets no later paint through), and that paint shows the text of the value.
  Bar()->setFormat(QString::fromStdString(GetText()));
  Bar()->setValue(value_);
}

std::string TGauge::GetText() const {
  char text[64];
  std::snprintf(text, sizeof text, format_.c_str(), value_);
  return text;
}
