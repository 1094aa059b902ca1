// A full paint of a plot window into an offscreen image: header block, panes with axes, grids
// and a colour scale; every zoom, resize and log toggle repaints like this. One pane and six
// panes, each a cell map with its 17-level scale. Then a mouse move over a chart of nuclides,
// repainted in full and as the overlay of the cursor read-out.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QImage>
#include <memory>
#include <vector>

#include "bench/plot/OffscreenApplication.h"
#include "platform/owl/DeviceContext.h"
#include "physics/matter/RangeTables.h"
#include "plot/window/IdentMcRun.h"
#include "plot/window/IdentificationPlot.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockDrift.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockTypes.h"
#include "separator/CalcBlock.h"
#include "transport/records/CalcList.h"
#include "transport/records/Ccalc.h"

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

// A mouse move over a chart of nuclides: the full repaint of the window against the overlay
// repaint (the read-out box alone over the kept rendering). One pane of about 8000 cells.
class ChartWindow {
 public:
  ChartWindow() {
    graph_.SetTitle("Chart of nuclides");
    graph_.CreatePanes(1, false);
    std::vector<double> n, z, value, half;
    for (int protons = 1; protons <= 110; ++protons)
      for (int neutrons = protons / 2; neutrons <= 2 * protons + 10; ++neutrons) {
        n.push_back(neutrons);
        z.push_back(protons);
        value.push_back(1e-6 * (1 + (protons * neutrons) % 1000));
        half.push_back(0.5);
      }
    TMyPlot& pane = *graph_.panes[0];
    pane.SetCellMap(static_cast<int>(n.size()), n.data(), half.data(), z.data(), half.data(),
                    value.data(), true, kPaneCellMap);
    pane.SetChartProperty(2, 0);
    pane.SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 230, 0, 112, false, false, false);
    graph_.EvSize(0, TSize{1200, 900});
    Paint();  // the first paint is a full one and lays the pane out
    area_ = pane.plotAreaDevice;
  }
  void Paint() {
    TDC dc(image_);
    graph_.Paint(dc, false, TRect(0, 0, 1200, 900));
  }
  // The mouse at the i-th of a few points in the plot area.
  void MoveReadout(int i) {
    graph_.panes[0]->readoutPoint = TPoint{area_.left + (i % 7 + 1) * area_.Width() / 9,
                                           area_.top + (i % 5 + 1) * area_.Height() / 7};
  }
  TGraph& Graph() { return graph_; }
  QImage& Image() { return image_; }

 private:
  QApplication& application_ = OffscreenApplication();  // before the window
  TGraph graph_{nullptr, kPlotCellMap, 1, false};
  QImage image_{1200, 900, QImage::Format_RGB32};
  TRect area_;
};

void BM_ChartFullRepaint(benchmark::State& state) {
  ChartWindow chart;
  int i = 0;
  for (auto _ : state) {
    chart.MoveReadout(i++);
    chart.Image().fill(Qt::white);
    chart.Paint();
    benchmark::DoNotOptimize(chart.Image().bits());
  }
}
BENCHMARK(BM_ChartFullRepaint)->Unit(benchmark::kMillisecond);

void BM_ChartOverlayRepaint(benchmark::State& state) {
  ChartWindow chart;
  int i = 0;
  for (auto _ : state) {
    chart.MoveReadout(i++);
    chart.Graph().overlayOnly = true;  // as a mouse move over a fully painted window asks
    chart.Paint();
    benchmark::DoNotOptimize(chart.Image().bits());
  }
}
BENCHMARK(BM_ChartOverlayRepaint)->Unit(benchmark::kMillisecond);

// The line of the identification benchmarks, after the line head: drift of 2 m, dE detector
// (Z = 14, 50 mg/cm2), drift of 3 m and stopping detector (Z = 14, 2000 mg/cm2), with an empty
// result list; line, result list and range tables are cleared again at the end.
struct IdentificationLine {
  IdentificationLine() {
    ResetBlockLine();
    CreateRangeTableStore();
    CreateLineHead();
    (new BLOCK_Drift(nullptr, nullptr))->SetLength(2.0, false);
    dE = new BLOCK_M(kBlockMaterial, nullptr, 14, nullptr);
    dE->SetThicknessInUnit(50.0, kMgCm2AlongBeam);
    (new BLOCK_Drift(nullptr, nullptr))->SetLength(3.0, false);
    stop = new BLOCK_M(kBlockMaterial, nullptr, 14, nullptr);
    stop->SetThicknessInUnit(2000.0, kMgCm2AlongBeam);
    BlockLine.columnMap->Refresh();
    CalcList.Clear();
  }
  ~IdentificationLine() {
    CalcList.Clear();
    ResetBlockLine();
    ReleaseRangeTableStore();
  }
  IdentificationLine(const IdentificationLine&) = delete;
  IdentificationLine& operator=(const IdentificationLine&) = delete;

  BLOCK_M* dE = nullptr;
  BLOCK_M* stop = nullptr;
};

// The points of an identification plot (dE-TOF) for a result list of a few thousand records:
// one line trace per point on a line of drift, dE detector, drift and stopping detector.
void BM_IdentificationPoints(benchmark::State& state) {
  const IdentificationLine line;
  const int records = static_cast<int>(state.range(0));
  for (int i = 0; i < records; ++i) {
    Ccalc record(20 + i % 30, 22 + i % 37);
    record.EnsureResultRow();
    record.SetResult(0, 1.0);
    record.SetResult(7, 80.0 + i % 20);
    record.SetResult(8, 0.5);
    CalcList.Append(record);
  }
  DetectorSet set;
  set.xCode = kIdentTimeOfFlight;
  set.yCode = kIdentEnergyLoss;
  set.energyLoss = set.tke = line.dE;
  set.tofStart = BlockLine.first;
  set.tofStop = line.stop;
  for (auto _ : state) {
    IdentPoints points = ComputeIdentPoints(set, records, records, {});
    benchmark::DoNotOptimize(points.value[kIdentTimeOfFlight].data());
  }
  state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_IdentificationPoints)->Arg(3000)->Unit(benchmark::kMillisecond);

// One record of the identification Monte Carlo (dE-TOF): its transport with the beam snapshot
// and the backward walk of every momentum point through dE detector, drift and stop detector.
// A slice of the window's preparation runs at least one record: the longest it holds the loop.
void BM_IdentMonteCarloRecord(benchmark::State& state) {
  const IdentificationLine line;
  Ccalc record(18, 26);
  record.SetResultsToOne();
  record.SetResult(kColumnCrossSectionTarget, 1.0);
  record.SetResult(kColumnCrossSectionStripper, 0.0);
  CalcList.Append(record);
  DetectorSet set;
  set.xCode = kIdentTimeOfFlight;
  set.yCode = kIdentEnergyLoss;
  set.energyLoss = set.tke = set.tofStart = line.dE;
  set.tofStop = set.xBlock = set.yBlock = set.later = set.earlier = line.stop;
  set.earliest = line.dE;
  for (auto _ : state) {
    IdentMcRun run(set, 1, {{1.0, 1.0, 1.0}}, IdentMcOptions{});
    run.Step();
    benchmark::DoNotOptimize(run.Peaks().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdentMonteCarloRecord)->Unit(benchmark::kMillisecond);

}  // namespace
