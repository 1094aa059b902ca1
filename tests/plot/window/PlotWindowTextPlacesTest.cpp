// Where a plot window writes its date stamp and its header lines: the stamp on a line of its
// own under the panes, clear of their axis numbers; the header lines of a Monte Carlo window
// clear of its run button.

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>

#include "distributions/distribution.h"
#include "plot/window/PlotWindow.h"

namespace {

bool Apart(const TRect& a, const TRect& b) {
  return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

// The window painted on an image of its client size.
void PaintWindow(TGraph& graph, int width, int height) {
  graph.EvSize(0, TSize{width, height});
  QImage image(width, height, QImage::Format_RGB32);
  TDC dc(image);
  graph.PaintPicture(dc, TRect(0, 0, width, height));
}

// Two panes side by side whose x axes start at the window's left: the stamp stands under them.
TEST(PlotWindowTextPlaces, TheDateStampStandsUnderEveryPanesAxisNumbers) {
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  graph.CreatePanes(2, false);
  distribution curve(-6.0, 6.0, 12);
  for (int i = 0; i <= 12; ++i) curve.SetValue(i, 1.0 + i);
  const distribution* dists[] = {&curve};
  const char* names[] = {"curve"};
  const double weights[] = {1};
  for (int k = 0; k < 2; ++k) {
    graph.panes[k]->SetFrameAndRanges(k * 500, 1000, k * 500 + 500, 0, 2, -6, 6, 0, 14, false, false, false);
    graph.panes[k]->SetDistributionCurves(1, dists, names, weights, 1, true, 0, false);
  }
  PaintWindow(graph, 1024, 576);
  const TRect& stamp = graph.placedTexts.stamp;
  ASSERT_GT(stamp.Width(), 0);
  for (const auto& pane : graph.panes) {
    EXPECT_GE(stamp.top, pane->plotAreaDevice.bottom);
    for (const TRect& number : pane->placedTexts.axisNumbers) EXPECT_TRUE(Apart(stamp, number));
  }
}

// A title long enough to reach under the run button of a Monte Carlo window ends left of it,
// as near the window's middle as it can; one wider than the room left of the button starts at
// the window's left edge.
TEST(PlotWindowTextPlaces, AMonteCarloTitleEndsLeftOfTheRunButton) {
  TGraph graph(nullptr, kPlotTransmissionMonteCarlo, 1, false);
  graph.CreatePanes(1, false);
  const double middle = 25 + 550 * (1024 - 25) / 1000.0;  // [device pixels]
  int moved = 0;
  for (int length = 1; length <= 60; ++length) {
    graph.SetTitle(std::string(static_cast<std::size_t>(length), 'M').c_str());
    PaintWindow(graph, 1024, 576);
    ASSERT_GT(graph.runButtonRect.Width(), 0);
    const TRect& title = graph.placedTexts.headerLines.at(0);
    const TRect& button = graph.runButtonRect;
    if (title.right > button.left) {
      EXPECT_LE(title.left, 30) << length << " characters";
      continue;
    }
    if ((title.left + title.right) / 2.0 < middle - 2) {
      ++moved;
      EXPECT_GT(title.right, button.left - 10) << length << " characters: moved no further than needed";
    }
  }
  EXPECT_GT(moved, 0);
}

}  // namespace
