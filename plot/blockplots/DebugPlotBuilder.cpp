#include <algorithm>
#include <array>
#include <cstdio>

#include "numerics/ScopedValue.h"
#include "plot/blockplots/BlockPlotBuilder.h"
#include "separator/Block.h"
#include "settings/MechanismOptions.h"
#include "transport/MatrixKinem.h"
#include "transport/Rates.h"
#include "transport/TargetStep.h"
#include "transport/TransportDriver.h"
#include "transport/distrFour.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kAbscissaCount = 6;
constexpr double kRangeMargin = 0.05;

// Axis titles of the quantities, by component (0 the intensity, 1..6 P, E, X, Y, X angle, Y angle).
constexpr std::array<const char*, kAbscissaCount + 1> kQuantityTitles = {
    "(MeV)", "P (MeV/c)", "E (MeV/u)", "X (mm)", "Y (mm)", "AX (mrad)", "AY (mrad)"};
constexpr std::array<const char*, kAbscissaCount> kDeltaTitles = {"-dP (MeV/c)", "+dP (MeV/c)", "-dX (mm)",
                                                                  "+dX (mm)",    "-dY (mm)",    "+dY (mm)"};
constexpr std::array<int, kAbscissaCount> kDeltaComponents = {kFourMomentumLow, kFourMomentumHigh, kFourXLow,
                                                              kFourXHigh,       kFourYLow,         kFourYHigh};

// The snapshot component that pane j shows.
int ComponentOfPane(int kind, int abscissa, int j) {
  if (kind == kPlotDebugDelta) return kDeltaComponents[static_cast<std::size_t>(j)];
  return j == abscissa ? kFourIntensity : j + 1;
}

void CoverCurve(BlockPlotPane& pane, const distribution& curve) {
  pane.xLow = std::min(pane.xLow, curve.GetXLow());
  pane.xHigh = std::max(pane.xHigh, curve.GetXHigh());
  pane.yLow = std::min(pane.yLow, curve.GetMinValue());
  pane.yHigh = std::max(pane.yHigh, curve.GetMaxValue());
}

void Widen(double& low, double& high, double defaultLow, double defaultHigh) {
  if (low > high) {
    low = defaultLow;
    high = defaultHigh;
    return;
  }
  const double margin = kRangeMargin * (high - low);
  low -= margin;
  high += margin;
}

// The panes of a debug view, one per pane of its kind, with room for `count` curves.
void AddDebugPanes(BlockDistributionPlot& plot, const KindSpec& spec, int count) {
  const std::vector<PaneRect> rects = PaneRects(spec.layout, false);
  for (std::size_t j = 0; j < spec.panes.size(); ++j) {
    BlockPlotPane& pane = plot.panes.emplace_back();
    pane.spec = spec.panes[j];
    pane.curves.resize(static_cast<std::size_t>(count));
    pane.peaks.assign(static_cast<std::size_t>(count), 1.0);
    pane.rect = rects[j];
  }
}

// Transports each of the first `count` records, under its own mechanism, with a fresh snapshot
// of `block` (a transport that never reaches the block leaves it empty), and hands its index to
// `fill`; a record made behind the block, or one the transport cannot make, has no curves.
void TransportRecordsAtBlock(BlockDistributionPlot& plot, BLOCK* block, int count,
                             const std::function<void(int)>& progress, distrFour& snapshot,
                             const std::function<void()>& beforeTransport,
                             const std::function<void(std::size_t)>& fill) {
  ScopedValue<int> mechanism(MechanismOptions.reaction);
  for (int i = 0; i < count; ++i) {
    if (progress) progress(i);
    const auto index = static_cast<std::size_t>(i);
    Ccalc* record = CalcList.At(i);
    bool made = record != nullptr && !IsMadeBehindBlock(*record, block);
    if (made) {
      MechanismOptions.reaction = record->GetReactionMechanism();
      snapshot.Reset();
      snapshot.SetOwnerBlock(block);
      if (beforeTransport) beforeTransport();
      made = TransportNucleus(*record, nullptr, &snapshot, false, false) != kNoProductRecord;
    }
    if (made)
      fill(index);
    else
      for (BlockPlotPane& pane : plot.panes) pane.peaks[index] = kNoCurve;
  }
}

}  // namespace

BlockDistributionPlot BuildDebugDistributionPlot(const BlockPlotChoice& choice, int abscissa, int count,
                                                 const std::function<void(int)>& progress) {
  BlockDistributionPlot plot = NewBlockDistributionPlot(choice);
  BLOCK* block = choice.block;
  const KindSpec& spec = GetKindSpec(choice.kind);
  if (SnapshotTitles.fromSecondSet) plot.title += " Previous";
  abscissa = std::clamp(abscissa, 0, kAbscissaCount - 1);
  count = std::max(count, 0);

  AddDebugPanes(plot, spec, count);
  for (std::size_t j = 0; j < plot.panes.size(); ++j) {
    BlockPlotPane& pane = plot.panes[j];
    const bool ownPane = choice.kind == kPlotDebug && static_cast<int>(j) == abscissa;
    pane.subtitle = ownPane ? "intensity" : pane.spec.subtitle;
    pane.xTitle = kQuantityTitles[static_cast<std::size_t>(abscissa + 1)];
    if (choice.kind == kPlotDebugDelta) pane.yTitle = kDeltaTitles[j];
    else pane.yTitle = ownPane ? "Yield (a.u.)" : kQuantityTitles[j + 1];
  }

  YieldGateBlock = nullptr;
  distrFour snapshot(kFourComponentCount, kFourKindTransport);
  TransportRecordsAtBlock(plot, block, count, progress, snapshot, {}, [&](std::size_t index) {
    snapshot.SelectComponent(abscissa + 1, false);
    snapshot.RegularGrid();
    for (std::size_t j = 0; j < plot.panes.size(); ++j) {
      BlockPlotPane& pane = plot.panes[j];
      const distribution2& component = snapshot.Component(ComponentOfPane(choice.kind, abscissa, static_cast<int>(j)));
      auto curve = std::make_unique<distribution>(component);
      CoverCurve(pane, *curve);
      pane.curves[index] = std::move(curve);
    }
  });
  for (BlockPlotPane& pane : plot.panes) {
    Widen(pane.xLow, pane.xHigh, -1, 1);
    Widen(pane.yLow, pane.yHigh, 0, 1);
  }
  return plot;
}

BlockDistributionPlot BuildFissionDebugPlot(const BlockPlotChoice& choice, int count,
                                            const std::function<void(int)>& progress) {
  BlockDistributionPlot plot = NewBlockDistributionPlot(choice);
  BLOCK* block = choice.block;
  const KindSpec& spec = GetKindSpec(kPlotDebugFission);
  count = std::max(count, 0);
  AddDebugPanes(plot, spec, count);
  for (BlockPlotPane& pane : plot.panes) {
    pane.subtitle = pane.spec.subtitle;
    pane.xTitle = pane.spec.xTitle;
    pane.yTitle = " ";
  }

  MatrixKinem& kinematics = TargetKinematicsRecord();
  distrFour snapshot(kFourComponentCount, kFourKindTransport);
  // A transport that builds no kinematics must not show the previous record's.
  const auto clearComposition = [&kinematics] { kinematics.ClearEnergyComposition(); };
  TransportRecordsAtBlock(plot, block, count, progress, snapshot, clearComposition, [&](std::size_t index) {
    snapshot.SelectComponent(kFourEnergy, false);
    snapshot.RegularGrid();
    std::array<const distribution*, 6> sources{&snapshot.Component(kFourIntensity)};
    // The record's own kinematics (a record without reaction kinematics leaves the holder
    // as the previous one filled it, but without its composition).
    if (kinematics.GetCombinedDistribution() != nullptr) {
      sources[1] = kinematics.GetCombinedDistribution();
      sources[2] = kinematics.GetBaseDistribution();
      sources[3] = kinematics.GetAcquiredDistribution();
      for (int axis = 0; axis < 2; ++axis) {
        kinematics.ProjectAngles(kKinemIntensity2, axis, false, true, false);
        sources[static_cast<std::size_t>(4 + axis)] = kinematics.ProjectAngles(kKinemIntensity1, axis, true, true, false);
      }
    }
    for (std::size_t j = 0; j < plot.panes.size(); ++j) {
      BlockPlotPane& pane = plot.panes[j];
      if (sources[j] == nullptr) {
        pane.peaks[index] = kNoCurve;
        continue;
      }
      auto curve = std::make_unique<distribution>(*sources[j]);
      pane.xLow = std::min(pane.xLow, curve->GetXLow());
      pane.xHigh = std::max(pane.xHigh, curve->GetXHigh());
      pane.curves[index] = std::move(curve);
    }
  });
  ScaleCurvesToRates(plot, count);
  // The energy of the snapshot, the product's and its base on one scale.
  double low = 1e50;
  double high = -1e50;
  for (std::size_t j = 0; j < 3; ++j) {
    low = std::min(low, plot.panes[j].xLow);
    high = std::max(high, plot.panes[j].xHigh);
  }
  for (std::size_t j = 0; j < 3; ++j) {
    plot.panes[j].xLow = low;
    plot.panes[j].xHigh = high;
  }
  SettleRanges(plot);
  return plot;
}

std::string DebugHeaderText() {
  const SnapshotTitleValues& t = SnapshotTitles;
  char text[400];
  std::snprintf(text, sizeof text,
                "<P~-~>=%.0f$MeV$/~c~  <P~+~>=%.0f$MeV$/~c~  <dX~P~>=%.1f$mm$  <dY~P~>=%.1f$mm$  "
                "sig(X)=%.1f$mm$  sig(Y)=%.1f$mm$  sig(A~X~)=%.1f$mr$  sig(A~Y~)=%.1f$mr$",
                t.momentum[0], t.momentum[1], t.dispersionX, t.dispersionY, t.sigmaX, t.sigmaY, t.sigmaAngleX,
                t.sigmaAngleY);
  return text;
}
