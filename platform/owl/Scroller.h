#pragma once
// TScroller: the scroll state of a window, in units of its choosing (a text window: one
// character cell across, one line down). Positions run from 0 to range - page in each
// direction; line and page are the steps of the arrows and of Page Up and Page Down. The
// window's scroll bars show the positions (TScrollWindow keeps them in step).

#include <functional>

class TScroller {
 public:
  TScroller(int xUnit, int yUnit, long xRange, long yRange);

  void SetUnits(int xUnit, int yUnit);
  // Sets the ranges and brings the positions back inside them.
  void SetRange(long xRange, long yRange);
  // Sets the page sizes (at least 1 unit each) and brings the positions back inside.
  void SetPageSize(long xPage, long yPage);
  // Moves to the position, clamped to 0 .. range - page; the owner repaints on a change.
  void ScrollTo(long x, long y);
  void ScrollBy(long dx, long dy) { ScrollTo(XPos + dx, YPos + dy); }
  // Tells the owner to show ranges and positions on its scroll bars.
  void SetSBarRange();

  long XMax() const;
  long YMax() const;

  // Called after a change of position (repaint) and of ranges (scroll bars).
  std::function<void()> OnScroll;
  std::function<void()> OnRangeChange;

  int XUnit, YUnit;  // [pixels]
  long XRange, YRange;
  long XPos = 0, YPos = 0;
  long XPage = 1, YPage = 1;
  long XLine = 1, YLine = 1;
  // AutoOrg: painting starts at the scroll position (the drawing origin moves); TrackMode:
  // the text follows the thumb while it is dragged.
  bool AutoOrg = true;
  bool TrackMode = true;
};
