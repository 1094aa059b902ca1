// A full paint of a plot window into an offscreen image: header block, panes with axes, grids
// and a colour scale; every zoom, resize and log toggle repaints like this. One pane and six
// panes, each a cell map with its 17-level scale.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QImage>
#include <memory>

#include "bench/plot/OffscreenApplication.h"
#include "platform/owl/DeviceContext.h"
#include "plot/window/PlotWindow.h"

namespace {

void BM_PaintPlotWindow(benchmark::State& state) {
  OffscreenApplication();
  const int paneCount = static_cast<int>(state.range(0));
  TGraph graph(nullptr, kPlotCellMap, 1, false);
  graph.SetTitle("Benchmark plot");
  graph.SetHeaderText("first header line", 0);
  graph.CreatePanes(paneCount, false);
  const int columns = paneCount > 1 ? 2 : 1;
  const int rows = (paneCount + columns - 1) / columns;
  for (int i = 0; i < paneCount; ++i) {
    const int column = i % columns, row = i / columns;
    TMyPlot& pane = *graph.panes[i];
    pane.scaleButtonBitmap = graph.panes[0]->scaleButtonBitmap;
    pane.SetFrameAndRanges(column * 1000 / columns, 1000 - row * 1000 / rows,
                           (column + 1) * 900 / columns, 1000 - (row + 1) * 1000 / rows, 2, 0, 180,
                           0, 120, false, false, false);
    pane.kind = kPaneCellMap;
    pane.useColours = true;
    pane.BuildColourScale();
  }
  QImage image(1200, 900, QImage::Format_RGB32);
  graph.EvSize(0, TSize{1200, 900});
  for (auto _ : state) {
    image.fill(Qt::white);
    TDC dc(image);
    graph.Paint(dc, true, TRect(0, 0, 1200, 900));
    benchmark::DoNotOptimize(image.bits());
  }
}
BENCHMARK(BM_PaintPlotWindow)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
