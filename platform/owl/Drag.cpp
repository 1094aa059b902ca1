#include "platform/owl/Drag.h"

TDrag::TDrag(TWindow* parent, const std::string& title) : TWindow(parent, title) {}

// A window destroyed during a drag gives its device context back.
TDrag::~TDrag() {
  dc_.reset();
  ReleaseCapture();
}

void TDrag::EvLButtonDown(unsigned modKeys, const TPoint& point) {
  if (dragging_) return;
  dc_ = std::make_unique<TClientDC>(*this);
  SetCapture();
  dragging_ = true;
  DragStart(*dc_, modKeys, point);
  Invalidate(false);
}

void TDrag::EvMouseMove(unsigned modKeys, const TPoint& point) {
  if (!dragging_) return;
  DragMove(*dc_, modKeys, point);
  Invalidate(false);
}

void TDrag::EvLButtonUp(unsigned modKeys, const TPoint& point) {
  if (!dragging_) return;
  DragEnd(*dc_, modKeys, point);
  Invalidate(false);
  ReleaseCapture();
  dc_.reset();
  dragging_ = false;
}

TRubber::TRubber(TWindow* parent, const std::string& title) : TDrag(parent, title) {}

void TRubber::RubberBandDone(const TRect&, unsigned) {}

void TRubber::DragStart(TDC& dc, unsigned, const TPoint& point) {
  anchor_ = current_ = point;
  savedMode_ = dc.SetROP2(R2_NOTXORPEN);
  savedPen_ = dc.SelectObject(bandPen_);
  // The band is an outline: in this drawing mode a fill would cover the window.
  savedBrush_ = dc.SelectObject(TBrush::Hollow());
}

void TRubber::DragMove(TDC& dc, unsigned, const TPoint& point) {
  DrawBand(dc);  // erases the band drawn before
  current_ = point;
  DrawBand(dc);
}

void TRubber::DragEnd(TDC& dc, unsigned modKeys, const TPoint&) {
  if (!(current_ == anchor_)) DrawBand(dc);
  dc.SetROP2(savedMode_);
  dc.SelectObject(savedPen_);
  dc.SelectObject(savedBrush_);
  RubberBandDone(TRect(anchor_.x, anchor_.y, current_.x, current_.y).Normalized(), modKeys);
}

void TRubber::DrawBand(TDC& dc) const {
  dc.Rectangle(TRect(anchor_.x, anchor_.y, current_.x, current_.y).Normalized());
}
