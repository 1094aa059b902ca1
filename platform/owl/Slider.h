#pragma once
// Track-bar sliders (THSlider horizontal, TVSlider vertical): a range of whole positions, a
// ruler of ticks and a position. They notify nothing: their owner reads the position when it
// needs it. A vertical slider has its first position at the top.

#include "platform/owl/Controls.h"

class QSlider;

class TSlider : public TControl {
 public:
  TSlider(TWindow* parent, int id, bool vertical);
  void SetRange(int min, int max);
  void GetRange(int& min, int& max) const;
  // A tick every `step` positions.
  void SetRuler(int step);
  int GetRuler() const { return tick_; }
  // The position, kept within the range.
  void SetPosition(int position);
  int GetPosition() const;
  QSlider* Slider() const;

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;

 private:
  bool vertical_;
  int min_ = 0;
  int max_ = 100;
  int tick_ = 10;
  int position_ = 0;
};

class THSlider : public TSlider {
 public:
  THSlider(TWindow* parent, int id) : TSlider(parent, id, false) {}
};

class TVSlider : public TSlider {
 public:
  TVSlider(TWindow* parent, int id) : TSlider(parent, id, true) {}
};
