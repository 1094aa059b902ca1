#pragma once
// TDrag turns a left-button press, the mouse moves and the release into a drag: the mouse is
// captured and a client device context held from the press to the release, and three
// operations hear the drag. TRubber draws the drag as a dotted rubber band and hands the
// finished rectangle, normalized, to RubberBandDone (a plot zooms into it, for example).

#include <memory>

#include "platform/owl/DeviceContext.h"
#include "platform/owl/Window.h"

class TDrag : public TWindow {
 public:
  TDrag(TWindow* parent, const std::string& title);
  ~TDrag() override;

  bool IsDragging() const { return dragging_; }

  void EvLButtonDown(unsigned modKeys, const TPoint& point) override;
  void EvMouseMove(unsigned modKeys, const TPoint& point) override;
  void EvLButtonUp(unsigned modKeys, const TPoint& point) override;

 protected:
  virtual void DragStart(TDC& dc, unsigned modKeys, const TPoint& point) = 0;
  virtual void DragMove(TDC& dc, unsigned modKeys, const TPoint& point) = 0;
  virtual void DragEnd(TDC& dc, unsigned modKeys, const TPoint& point) = 0;

 private:
  bool dragging_ = false;
  std::unique_ptr<TClientDC> dc_;
};

class TRubber : public TDrag {
 public:
  TRubber(TWindow* parent, const std::string& title);

 protected:
  // The rectangle from the press to the release (left <= right, top <= bottom) and the
  // key-state word of the release. Does nothing here.
  virtual void RubberBandDone(const TRect& rect, unsigned modKeys);

  void DragStart(TDC& dc, unsigned modKeys, const TPoint& point) override;
  void DragMove(TDC& dc, unsigned modKeys, const TPoint& point) override;
  void DragEnd(TDC& dc, unsigned modKeys, const TPoint& point) override;

 private:
  void DrawBand(TDC& dc) const;

  int savedMode_ = R2_COPYPEN;
  TPen savedPen_;
  TBrush savedBrush_;
  TPoint anchor_;
  TPoint current_;
  // Light blue, 2 wide, dotted.
  TPen bandPen_{TColor(0, 0, 255), 2, PS_DOT};
};
