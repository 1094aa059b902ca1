#pragma once
// Keeps the scroll bars of a scroll area and a TScroller in step: the bars show the
// scroller's ranges and positions, and the scroller follows the bars (while a thumb is
// dragged only in track mode, otherwise when it is let go).

class QAbstractScrollArea;
class TScroller;

void ShowScrollerOnBars(QAbstractScrollArea& area, const TScroller& scroller);
void TakeScrollerFromBars(const QAbstractScrollArea& area, TScroller& scroller, bool final);
