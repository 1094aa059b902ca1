// The two plots physicists look at most: a full paint of a chart-of-nuclides map of every
// nuclide the isotope table knows (background, names, values) into an offscreen image, and the
// per-block curve loader over a large result list; and the realistic image of 50 Gaussian
// peaks on a full-screen pane.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QImage>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "bench/plot/OffscreenApplication.h"
#include "BuildPaths.h"
#include "distributions/distribution.h"
#include "models/IsoTableFiles.h"
#include "models/NuclideCodeTables.h"
#include "montecarlo/MonteCarloTracker.h"
#include "platform/owl/DeviceContext.h"
#include "plot/pane/PlotPane.h"
#include "plot/pane/WindowSpace.h"
#include "physics/matter/RangeTables.h"
#include "separator/BlockLine.h"
#include "transport/records/Ccalc.h"

namespace {

// Paints the pane over a white offscreen image of the size once per iteration.
void PaintRepeatedly(benchmark::State& state, TMyPlot& pane, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    TDC dc(image);
    SetWindowSpaceMapping(dc, image.width(), image.height(), TRect(0, 0, 1000, 1000), 0);
    pane.Draw(dc, 20, 2, false, false);
    benchmark::DoNotOptimize(image.bits());
  }
}

void BM_PaintNuclideChart(benchmark::State& state) {
  OffscreenApplication();
  ReadCodeTableFile(std::filesystem::path(ORSO_BIN_DIR) / kIsoTableFileName, IsoTable);
  std::vector<double> n, z, value;
  for (int Z = 1; Z <= kCodeTableMaxZ; ++Z)
    for (int N = 0; N <= kCodeTableMaxN; ++N)
      if (GetIsoTableCodeZN(Z, N) > 0 && GetIsoTableCodeZN(Z, N) != kCodeUnbound) {
        n.push_back(N);
        z.push_back(Z);
        value.push_back(1e-3 * (1 + (Z * 7 + N * 13) % 1000));
      }
  const std::vector<double> half(n.size(), 0.5);
  TMyPlot pane(nullptr);
  pane.SetCellMap(static_cast<int>(n.size()), n.data(), half.data(), z.data(), half.data(),
                  value.data(), true, kPaneCellMap);
  pane.SetChartProperty(2, 0);
  pane.AddNuclideChartBackground(2, 0);
  pane.labelOptions.identification.showMode = 0;
  pane.labelOptions.values.showMode = 0;
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, -1, 180, 0, 120, false, false, false);
  PaintRepeatedly(state, pane, 1600, 1100);
  state.counters["cells"] = static_cast<double>(n.size());
  ResetNuclideCodeTables();
}
BENCHMARK(BM_PaintNuclideChart)->Unit(benchmark::kMillisecond);

void BM_BlockDistributionCurves(benchmark::State& state) {
  CreateRangeTableStore();
  CreateLineHead();
  const int count = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<Ccalc>> records;
  std::vector<std::unique_ptr<distribution>> dists;
  std::vector<const Ccalc*> recordPointers;
  std::vector<const distribution*> distPointers;
  for (int i = 0; i < count; ++i) {
    // Nuclides repeat every 4000 records, as charge states and mechanisms of one nuclide do.
    const int k = i % 4000;
    records.push_back(std::make_unique<Ccalc>(10 + k / 60, 10 + k % 60 + k / 60));
    records.back()->SetReactionMechanism(i / 4000 % 2);
    auto d = std::make_unique<distribution>(-10.0, 10.0, 40, nullptr, nullptr);
    for (int p = 0; p <= 40; ++p) d->SetValue(p, 1.0 + p % 7);
    dists.push_back(std::move(d));
    recordPointers.push_back(records.back().get());
    distPointers.push_back(dists.back().get());
  }
  const std::vector<double> weights(static_cast<std::size_t>(count), 1.0);
  TMyPlot pane(nullptr);
  for (auto _ : state) {
    pane.SetBlockDistributionCurves(count, distPointers.data(), recordPointers.data(), 9,
                                    weights.data(), 1, true, 0, false);
    benchmark::DoNotOptimize(pane.itemCount);
  }
  state.counters["curves"] = pane.itemCount;
  ResetBlockLine();
  ReleaseRangeTableStore();
}
BENCHMARK(BM_BlockDistributionCurves)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_RealisticPeakImage(benchmark::State& state) {
  OffscreenApplication();
  TMyPlot pane(nullptr);
  pane.kind = kPanePeakFile;
  for (int i = 0; i < 50; ++i) {
    PanePeak& peak = pane.peaks.emplace_back();
    peak.xMean = 1 + (i % 10) * 0.9;
    peak.yMean = 1 + (i / 10) * 1.8;
    peak.sigmaX = 0.2 + 0.01 * i;
    peak.sigmaY = 0.3;
    peak.value = 10.0 * (i + 1);
  }
  pane.itemCount = 50;
  pane.BuildColourScale();
  pane.useColours = true;
  pane.realisticPicture = true;
  pane.showNames = false;
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 10, 0, 10, false, false, false);
  PaintRepeatedly(state, pane, 1920, 1080);
}
BENCHMARK(BM_RealisticPeakImage)->Unit(benchmark::kMillisecond);


// The live Monte Carlo painter with an event source that costs nothing: events through the
// grid, the level test and the statistics, the time one slice holds the event loop, and a
// repaint of a well-filled grid.
class FreeTracker : public MonteCarloTracker {
 public:
  Ccalc* ResultRecord() override { return nullptr; }
  const Ccalc* ResultRecord() const override { return nullptr; }
  void SetCrossSections(double, double) override {}
  double TargetCrossSection() const override { return 1; }
  double StripperCrossSection() const override { return 1; }
  int InitIsotope() override { return 1; }
  int TraceParticle(double& x, double& y) override {
    // A cheap linear congruential sequence spread over the plot, denser in the middle.
    seed_ = seed_ * 6364136223846793005ULL + 1442695040888963407ULL;
    x = 5 + 2.5 * (((seed_ >> 33) & 0xFFFF) / 65536.0 + ((seed_ >> 17) & 0xFFFF) / 65536.0 - 1);
    y = 5 + 2.5 * (((seed_ >> 45) & 0x3FFF) / 16384.0 + ((seed_ >> 3) & 0x3FFF) / 16384.0 - 1);
    return 1;
  }
  int PlotCodeX() const override { return 0; }
  int PlotCodeY() const override { return 2; }
  bool IsGateActive(int) const override { return false; }
  const BLOCK* LastBlock() const override { return nullptr; }
  const BLOCK* LastBlockReached() const override { return nullptr; }
  double ValueAtBlock(const BLOCK&, int) const override { return 0; }
  double TrajectoryAt(const BLOCK&, double, TrajectoryCoordinate) const override { return 0; }
  bool PassesAperture(const BLOCK&, double, double) const override { return true; }
  const distribution* DepthProfile(int) const override { return nullptr; }
  const s_RayFileData* RayFileData() const override { return nullptr; }
  bool WritesRays() const override { return false; }
  void SetRayFileFlag(bool) override {}
  const BLOCK* RayLocationBlock(int) const override { return nullptr; }
  std::span<double> RayLocationValues(int) override { return {}; }
  bool ReadsOutsideRays() const override { return false; }
  void RewindOutsideRays() override {}

 private:
  std::uint64_t seed_ = 1;
};

// A transmission pane of 1200 x 900 pixels with one free tracker, its grid laid out.
std::unique_ptr<TMyPlot> LivePane(QImage& image) {
  auto pane = std::make_unique<TMyPlot>(nullptr);
  pane->InitColourScalePane(kPaneTransmissionMonteCarlo);
  pane->SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 10, 0, 10, false, false, false);
  pane->InitMcTrackers(1);
  pane->AddMcTracker(new FreeTracker);
  pane->mcState = 0;
  TDC dc(image);
  SetWindowSpaceMapping(dc, image.width(), image.height(), TRect(0, 0, 1000, 1000), 0);
  pane->Draw(dc, 20, 2, false, false);
  pane->BeginLiveRun();
  return pane;
}

void BM_LiveEvents(benchmark::State& state) {
  OffscreenApplication();
  QImage image(1200, 900, QImage::Format_RGB32);
  auto pane = LivePane(image);
  for (auto _ : state) benchmark::DoNotOptimize(pane->RunLiveEvents(100000));
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_LiveEvents)->Unit(benchmark::kMillisecond);

void BM_LiveSlice(benchmark::State& state) {
  OffscreenApplication();
  QImage image(1200, 900, QImage::Format_RGB32);
  auto pane = LivePane(image);
  for (auto _ : state) benchmark::DoNotOptimize(pane->RunLiveSlice(std::chrono::milliseconds(15)));
}
BENCHMARK(BM_LiveSlice)->Unit(benchmark::kMillisecond);

void BM_LiveRepaint(benchmark::State& state) {
  OffscreenApplication();
  QImage image(1200, 900, QImage::Format_RGB32);
  auto pane = LivePane(image);
  pane->RunLiveEvents(3000000);  // most cells counted
  for (auto _ : state) {
    image.fill(Qt::white);
    TDC dc(image);
    SetWindowSpaceMapping(dc, image.width(), image.height(), TRect(0, 0, 1000, 1000), 0);
    pane->Draw(dc, 20, 2, false, false);
    benchmark::DoNotOptimize(image.bits());
  }
}
BENCHMARK(BM_LiveRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
