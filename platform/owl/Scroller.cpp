/*
 * Holds scroll positions within their limits and notifies the owner through callbacks. Changes of
 * range or page size announce the new limits first, then pass the old position through ScrollTo to
 * clamp it.
 */
#include "platform/owl/Scroller.h"

#include <algorithm>

TScroller::TScroller(int xUnit, int yUnit, long xRange, long yRange)
    : XUnit(std::max(1, xUnit)), YUnit(std::max(1, yUnit)), XRange(xRange), YRange(yRange) {}

void TScroller::SetUnits(int xUnit, int yUnit) {
  XUnit = std::max(1, xUnit);
  YUnit = std::max(1, yUnit);
}

// Range 100 with page 30 gives 70; a page larger than the range gives 0, so nothing scrolls.
long TScroller::XMax() const { return std::max(0L, XRange - XPage); }
long TScroller::YMax() const { return std::max(0L, YRange - YPage); }

void TScroller::SetRange(long xRange, long yRange) {
  XRange = std::max(0L, xRange);
  YRange = std::max(0L, yRange);
  SetSBarRange();
  ScrollTo(XPos, YPos);
}

void TScroller::SetPageSize(long xPage, long yPage) {
  XPage = std::max(1L, xPage);
  YPage = std::max(1L, yPage);
  SetSBarRange();
  ScrollTo(XPos, YPos);
}

void TScroller::ScrollTo(long x, long y) {
  const long newX = std::clamp(x, 0L, XMax());
  const long newY = std::clamp(y, 0L, YMax());
  // An unchanged position ends here, which spares the owner a needless repaint.
  if (newX == XPos && newY == YPos) return;
  XPos = newX;
  YPos = newY;
  if (OnScroll) OnScroll();
}

void TScroller::SetSBarRange() {
  if (OnRangeChange) OnRangeChange();
}
