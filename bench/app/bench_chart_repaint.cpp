// A full repaint of the visible chart of nuclides (1600 x 1000 pixels) with an empty result
// list and with the full list of 40000 records spread over the chart: each drawn cell finds its
// records through the list's index by nuclide. Runs on Qt's offscreen platform when there is
// no display.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QImage>
#include <memory>

#include "app/IsoTable.h"
#include "bench/plot/OffscreenApplication.h"
#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "physics/matter/RangeTables.h"
#include "platform/owl/DeviceContext.h"
#include "separator/BlockLine.h"
#include "separator/CalcBlock.h"
#include "settings/MechanismOptions.h"
#include "transport/records/CalcList.h"

namespace {

// Every nuclide of a band around the valley of stability in the chart, as beta emitters.
void FillChart() {
  for (int Z = 1; Z <= 120; ++Z)
    for (int N = Z / 2; N <= 2 * Z + 10 && N <= 200; ++N) SetIsoTableCode(Celement(Z, N), 3);
}

// `count` records over the chart's nuclides, several mechanisms per nuclide.
void FillResults(int count) {
  ClearCalcList();
  int stored = 0;
  for (int mechanism = 0; stored < count; ++mechanism)
    for (int Z = 1; Z <= 120 && stored < count; ++Z)
      for (int N = Z / 2; N <= 2 * Z + 10 && N <= 200 && stored < count; ++N) {
        Ccalc record(Z, N);
        record.EnsureResultRow();
        record.Row()[kColumnRate] = 1e3 / (1 + mechanism);
        record.Row()[kColumnMechanism] = mechanism % 9;
        CalcList.Append(record);
        ++stored;
      }
}

void BM_ChartRepaint(benchmark::State& state) {
  OffscreenApplication();
  ResetNuclideCodeTables();
  CreateRangeTableStore();
  CreateLineHead();
  FillChart();
  FillResults(static_cast<int>(state.range(0)));
  SettingFragment.SetFullyStripped(50, 70, 50);
  TIsoTable chart(nullptr);
  chart.MoveWindow(TRect(0, 0, 1600, 1000));
  chart.Create();
  chart.Show(true);
  QApplication::processEvents();
  const TRect view = chart.GetViewRect();
  QImage image(view.Width(), view.Height(), QImage::Format_RGB32);
  int cells = 0;
  for (auto _ : state) {
    TDC dc(image);
    chart.PaintView(dc, view);
    cells = (view.Width() / chart.CellWidth() + 2) * (view.Height() / chart.CellHeight() + 2);
  }
  state.counters["cells"] = cells;
  state.counters["records"] = static_cast<double>(CalcList.Last() + 1);
  ClearCalcList();
  ResetBlockLine();
  ReleaseRangeTableStore();
}
BENCHMARK(BM_ChartRepaint)->Arg(0)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
