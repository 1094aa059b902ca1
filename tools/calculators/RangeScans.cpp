#include "tools/calculators/RangeScans.h"

#include <algorithm>

#include "documents/summary/SettingsSummary.h"
#include "numerics/NoValue.h"
#include "physics/Compound.h"
#include "physics/FormatText.h"
#include "separator/BlockCompound.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWedge.h"
#include "transport/RangeDistribution.h"
#include "transport/Rates.h"
#include "transport/SettingFragmentTuning.h"
#include "tools/calculators/RangeOptimizer.h"
#include "transport/wedge/WedgeStateGuard.h"

namespace {

constexpr int kScratchRecord = -1;
// Keeps the degrader's material and the tunings of the retuned blocks for the scan.
class DegraderScanGuard {
 public:
  explicit DegraderScanGuard(const RangeScanSetup& setup) : setup_(setup), material_(setup.degrader->GetMaterial()) {
    for (BLOCK* b : setup_.retuned)
      if (auto* optic = dynamic_cast<BLOCK_Optic*>(b)) optic->SaveTuning();
  }
  ~DegraderScanGuard() {
    for (BLOCK* b : setup_.retuned)
      if (auto* optic = dynamic_cast<BLOCK_Optic*>(b)) optic->RestoreTuning();
    setup_.degrader->GetMaterial().Assign(material_);
  }
  DegraderScanGuard(const DegraderScanGuard&) = delete;
  DegraderScanGuard& operator=(const DegraderScanGuard&) = delete;

 private:
  const RangeScanSetup& setup_;
  Compound material_;
};

// The degrader at x (its tilt angle, or its thickness in its own unit along the beam), then
// the optical blocks behind it retuned.
void SetDegrader(const RangeScanSetup& setup, int unit, double x) {
  Compound& material = setup.degrader->GetMaterial();
  if (setup.varyAngle)
    material.SetAngle(x);
  else
    material.SetThicknessInUnit(x, unit);
  for (BLOCK* b : setup.retuned) TuneBlockFromPreviousDispersive(b);
}

int DegraderUnit(const RangeScanSetup& setup) { return setup.degrader->GetMaterial().GetUnit() | kUnitAlongBeamBit; }

std::string DegraderUnitName(const RangeScanSetup& setup) {
  return setup.varyAngle ? std::string("deg") : setup.degrader->GetMaterial().GetUnitName(0);
}

// Fraction of the setting fragments stopping in the stopper and the rate arriving there [pps].
double StoppedFraction(const RangeScanSetup& setup, distribution& range, double& arriving) {
  return RangeDistributionInBlock(setup.stopper, kScratchRecord, range, arriving, true, true, setup.stragglingMode);
}

void SummaryHeaders(std::array<std::string, 3>& header) {
  header[0] = FormatSettingsSummary(0, true);
  header[1] = FormatSettingsSummary(1, true);
}

// Where a stop left the scan (the first point left out): the pane's own line, for the header's
// last line is full with what the scan found among the points calculated.
std::string StopNote(const std::string& where, int percent, const char* points) {
  return FormatText("Stopped at %s (%d%% done): the %s from there on were not calculated", where.c_str(), percent,
                    points);
}

std::string NothingStops(const RangeScanSetup& setup) {
  return FormatText("nothing stops in %s", setup.stopper->GetName().c_str());
}

}  // namespace

RangeScan1DPlot RangeScan1D(const RangeScanSetup& setup, const RangeScanProgress& progress) {
  RangeScan1DPlot plot;
  const DegraderScanGuard guard(setup);
  LoadSettingFragmentIntoScratch();
  const int unit = DegraderUnit(setup);
  const std::string unitName = DegraderUnitName(setup);
  plot.names = {"(B-C) stopped in THIS detector", "(C)   yield after THIS detector ",
                "(A-B) stopped before THIS detector", "(B)   yield before THIS detector"};
  for (auto& curve : plot.curves) curve = std::make_unique<distribution>(setup.xmin, setup.xmax, setup.steps);
  distribution range(0, 1, -1);
  setup.degrader->GetMaterial().SetAngle(0);  // a thickness scan runs untilted
  int done = 0;  // steps calculated
  for (int i = 0; i <= setup.steps; ++i) {
    if (progress && !progress(i * 100 / setup.steps)) break;
    SetDegrader(setup, unit, plot.curves[0]->GetBinX(i));
    double B = 0;
    const double f = StoppedFraction(setup, range, B);
    const double A = RateUpToBlock(setup.degrader, kScratchRecord, false);
    const double values[] = {f * B, (1 - f) * B, A - B, B};
    for (int k = 0; k < RangeScan1DPlot::kCurves; ++k) {
      plot.curves[static_cast<std::size_t>(k)]->SetValue(i, values[k]);
      plot.largest = std::max(plot.largest, values[k]);
    }
    // The maximum named is the table's own: the first step with the largest stopped yield. A
    // peak refined between the steps may lie off the scan (at its edge, before its first step).
    if (i == 0 || values[0] > plot.yMax) {
      plot.yMax = values[0];
      plot.xMax = plot.curves[0]->GetBinX(i);
    }
    done = i + 1;
    plot.completed = i == setup.steps;
  }
  // The steps a stop left out are gaps.
  for (auto& curve : plot.curves) curve->SetNoValueFrom(done);

  const std::string degrader = setup.degrader->GetName();
  const std::string stopper = setup.stopper->GetName();
  plot.title = FormatText("Range 1D-Optimizer: Number of particles stopped in %s", stopper.c_str());
  plot.xTitle = setup.varyAngle ? FormatText("Inclination angle of %s [deg]", degrader.c_str())
                                : FormatText("Thickness of %s [%s]", degrader.c_str(), unitName.c_str());
  SummaryHeaders(plot.header);
  plot.header[2] = FormatText("A~yield~ before %s; B~yield~ before %s; C~yield~ after %s;   ", degrader.c_str(),
                              stopper.c_str(), stopper.c_str());
  if (!plot.completed) {
    const std::string where = FormatText("%.2f %s", plot.curves[0]->GetBinX(done), unitName.c_str());
    plot.note = StopNote(where, 100 * done / (setup.steps + 1), "steps");
  }
  if (done == 0)
    plot.header[2] += "none";
  else if (plot.yMax > 0)
    plot.header[2] += FormatText("Yield~ max~ = %.2e pps @ %.2f %s", plot.yMax, plot.xMax, unitName.c_str());
  else
    plot.header[2] += NothingStops(setup);
  plot.xLow = 0.99 * setup.xmin;
  plot.xHigh = 1.01 * setup.xmax;
  plot.yHigh = 1.05 * plot.largest;
  return plot;
}

RangeScan2DPlot RangeScan2D(const RangeScanSetup& setup, const RangeScanProgress& progress) {
  RangeScan2DPlot plot;
  const DegraderScanGuard guard(setup);
  LoadSettingFragmentIntoScratch();
  WedgeStateGuard wedgeState(*setup.wedge);
  setup.wedge->SetShapeKind(0);  // the plain wedge
  const int unit = DegraderUnit(setup);
  const std::string unitName = DegraderUnitName(setup);
  const distribution degraderAxis(setup.xmin, setup.xmax, setup.steps, "Degrader", unitName.c_str());
  const distribution wedgeAxis(setup.wmin, setup.wmax, setup.wedgeSteps, "WedgeAngle", "mrad");
  const std::size_t cells = static_cast<std::size_t>((setup.steps + 1) * (setup.wedgeSteps + 1));
  plot.x.assign(cells, 0);
  plot.halfWidthX.assign(cells, degraderAxis.GetBinWidth() / 2);
  plot.y.assign(cells, 0);
  plot.halfWidthY.assign(cells, wedgeAxis.GetBinWidth() / 2);
  plot.value.assign(cells, kNoValue);  // a cell a stop left out is no cell of the map
  const std::size_t row = static_cast<std::size_t>(setup.wedgeSteps + 1);
  for (std::size_t k = 0; k < cells; ++k) {
    plot.x[k] = degraderAxis.GetBinX(static_cast<int>(k / row));
    plot.y[k] = wedgeAxis.GetBinX(static_cast<int>(k % row));
  }
  distribution range(0, 1, -1);
  // Cell by cell, the wedge angle running fastest; a stop leaves the cells from there on out.
  std::size_t done = 0;
  for (; done < cells; ++done) {
    if (progress && !progress(static_cast<int>(done * 100 / cells))) break;
    if (done % row == 0) SetDegrader(setup, unit, plot.x[done]);
    setup.wedge->SetSlopeAngle(plot.y[done]);
    double B = 0;
    const double z = StoppedFraction(setup, range, B) * B;
    plot.value[done] = z;
    if (z > plot.best) {
      plot.best = z;
      plot.bestX = plot.x[done];
      plot.bestY = plot.y[done];
    }
  }
  plot.completed = done == cells;

  const std::string degrader = setup.degrader->GetName();
  const std::string stopper = setup.stopper->GetName();
  plot.title = FormatText("Range 2D-Optimizer: Number of particles stopped in %s", stopper.c_str());
  plot.xTitle = FormatText("Adjustable detector (%s)", unitName.c_str());
  SummaryHeaders(plot.header);
  plot.header[2] = FormatText("Adjustable degrader: \"%s\";   Wedge block: \"%s\"; ", degrader.c_str(),
                              setup.wedge->GetName().c_str());
  if (done == 0)
    plot.header[2] += "none";
  else if (plot.best > 0)
    plot.header[2] += FormatText("max(%.3g) @ x=%.2f & y=%.2f ", plot.best, plot.bestX, plot.bestY);
  else
    plot.header[2] += NothingStops(setup);
  if (!plot.completed) {
    const std::string where = FormatText("x=%.2f & y=%.2f", plot.x[done], plot.y[done]);
    plot.note = StopNote(where, static_cast<int>(100 * done / cells), "cells");
  } else if (!(plot.best > 0)) {
    // A map of zeros has no colour scale: the pane says why it is empty.
    plot.note = FormatText("Nothing stops in %s in any cell of the scan", stopper.c_str());
  }
  const double dx = degraderAxis.GetBinWidth(), dw = wedgeAxis.GetBinWidth();
  plot.xLow = setup.xmin - dx / 2;
  plot.xHigh = setup.xmax + dx / 2;
  plot.yLow = setup.wmin - dw / 2;
  plot.yHigh = setup.wmax + dw / 2;
  return plot;
}
