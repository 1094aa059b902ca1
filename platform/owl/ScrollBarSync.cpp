/*
 * Copies scroll state both ways between a scroll area's bars and a TScroller: one function writes
 * ranges, steps and positions to the bars, the other feeds bar values to ScrollTo, which clamps
 * them.
 */
#include "platform/owl/ScrollBarSync.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "platform/owl/Scroller.h"

void ShowScrollerOnBars(QAbstractScrollArea& area, const TScroller& s) {
  const auto show = [](QScrollBar* bar, long max, long page, long line, long pos) {
    // Without the blocker, setting the first bar would emit valueChanged and feed the second bar's
    // old value back into the scroller.
    const QSignalBlocker block(bar);
    bar->setRange(0, static_cast<int>(max));
    bar->setPageStep(static_cast<int>(page));
    bar->setSingleStep(static_cast<int>(std::max(1L, line)));
    bar->setValue(static_cast<int>(pos));
  };
  show(area.horizontalScrollBar(), s.XMax(), s.XPage, s.XLine, s.XPos);
  show(area.verticalScrollBar(), s.YMax(), s.YPage, s.YLine, s.YPos);
}

void TakeScrollerFromBars(const QAbstractScrollArea& area, TScroller& scroller, bool final) {
  const bool dragging = area.horizontalScrollBar()->isSliderDown() || area.verticalScrollBar()->isSliderDown();
  if (dragging && !final && !scroller.TrackMode) return;
  scroller.ScrollTo(area.horizontalScrollBar()->value(), area.verticalScrollBar()->value());
}
