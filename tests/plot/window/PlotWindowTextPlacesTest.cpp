// Where a plot window writes its date stamp and its header lines: the stamp on a line of its
// own under the panes, clear of their axis numbers; the header lines of a Monte Carlo window
// clear of its run button.

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "platform/owl/Printouts.h"
#include "plot/PlotFlags.h"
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

// A printed page places the legend as the screen does: beside the frame where no corner of it
// is free, the frame narrowed by the same share; the screen's frame stays that of the read-out.
TEST(PlotWindowTextPlaces, APrintedPagePlacesTheLegendAsTheScreenDoes) {
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  graph.CreatePanes(1, false);
  std::vector<std::unique_ptr<distribution>> data;
  std::vector<const distribution*> dists;
  std::vector<const char*> names;
  for (int k = 0; k < 14; ++k) {
    // Two lines along the frame's top and bottom edges, the others between them.
    const double level = k == 0 ? 19.8 : k == 1 ? 0.2 : 1.0 + k;
    data.push_back(std::make_unique<distribution>(0.0, 10.0, 10));
    for (int i = 0; i <= 10; ++i) data.back()->SetValue(i, level);
    dists.push_back(data.back().get());
    names.push_back("a line");
  }
  const std::vector<double> weights(dists.size(), 1.0);
  TMyPlot& pane = *graph.panes[0];
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 10, 0, 20, false, false, false);
  pane.SetDistributionCurves(static_cast<int>(dists.size()), dists.data(), names.data(), weights.data(), 1, true, 0,
                             false);
  // The legend's share of the frame's room beside it [of the whole width of the frame and legend].
  const auto legendShare = [&pane] {
    const TRect& legend = pane.placedTexts.legend;
    EXPECT_GT(legend.left, pane.plotAreaDevice.right);
    return static_cast<double>(legend.right - pane.plotAreaDevice.right) / (legend.right - pane.plotAreaDevice.left);
  };
  PaintWindow(graph, 1024, 576);
  const double onScreen = legendShare();
  const TRect screenFrame = pane.frameLogical;

  const int savedMode = PrintMode;
  PrintMode = 1;
  QImage page(2000, 1400, QImage::Format_RGB32);
  {
    TDC dc(page);
    TWindowPrintout printout("plot", graph);
    printout.SetScaling(false);
    printout.SetPrintParams(&dc, TSize{page.width(), page.height()});
    TRect rect(0, 0, page.width(), page.height());
    printout.PrintPage(1, rect, 0);
  }
  PrintMode = savedMode;
  EXPECT_NEAR(legendShare(), onScreen, 0.05);

  // The read-out drawn over the screen's picture after the print maps the cursor through the
  // screen's frame.
  QImage overlay(1024, 576, QImage::Format_RGB32);
  TDC dc(overlay);
  graph.overlayOnly = true;
  graph.PaintPicture(dc, TRect(0, 0, 1024, 576));
  EXPECT_EQ(pane.frameLogical, screenFrame);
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
