#include "platform/owl/Slider.h"

#include <QSlider>
#include <algorithm>

TSlider::TSlider(TWindow* parent, int id, bool vertical) : TControl(parent, id, {}), vertical_(vertical) {}

QWidget* TSlider::CreateWidget(QWidget* parentWidget) {
  auto* slider = new QSlider(vertical_ ? Qt::Vertical : Qt::Horizontal, parentWidget);
  // The first position at the top, as the classic vertical track bar has it.
  slider->setInvertedAppearance(vertical_);
  slider->setInvertedControls(vertical_);
  slider->setTickPosition(vertical_ ? QSlider::TicksRight : QSlider::TicksBelow);
  slider->setRange(min_, max_);
  slider->setTickInterval(tick_);
  slider->setPageStep(tick_);
  slider->setValue(position_);
  QObject::connect(slider, &QSlider::valueChanged, [this](int value) { position_ = value; });
  return slider;
}

QSlider* TSlider::Slider() const { return static_cast<QSlider*>(GetWidget()); }

void TSlider::SetRange(int min, int max) {
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  position_ = std::clamp(position_, min_, max_);
  if (IsCreated()) Slider()->setRange(min_, max_);
}

void TSlider::GetRange(int& min, int& max) const {
  min = min_;
  max = max_;
}

void TSlider::SetRuler(int step) {
  tick_ = std::max(step, 1);
  if (IsCreated()) {
    Slider()->setTickInterval(tick_);
    Slider()->setPageStep(tick_);
  }
}

void TSlider::SetPosition(int position) {
  position_ = std::clamp(position, min_, max_);
  if (IsCreated()) Slider()->setValue(position_);
}

int TSlider::GetPosition() const { return position_; }
