#pragma once
// TGauge: a horizontal bar that shows how far a calculation has come, with its value printed
// in it by a format such as "%d%%".

#include <string>

#include "platform/owl/Controls.h"

class QProgressBar;

class TGauge : public TControl {
 public:
  // Placed at (x, y) with the given size in the parent's client area; range 0 to 100.
  TGauge(TWindow* parent, const std::string& titleFormat, int id, int x, int y, int w, int h,
         bool isHorizontal = true, int margin = 1);

  void SetRange(int minimum, int maximum);
  void SetValue(int value);
  int GetValue() const { return value_; }
  int GetMinimum() const { return minimum_; }
  int GetMaximum() const { return maximum_; }
  // The text the bar shows for its value.
  std::string GetText() const;

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;

 private:
  QProgressBar* Bar() const;

  std::string format_;
  bool horizontal_;
  int margin_;
  int minimum_ = 0;
  int maximum_ = 100;
  int value_ = 0;
};
