// The energy-deposition (kind 29) and envelope (kind 30) runs of the live painter: each counted
// ion adds its deposit profile over the depth in a material (the cells hold the mean deposit
// per ion and per unit of the cell's extent), or one count per column along its trajectory.

#include <QImage>
#include <algorithm>
#include <cmath>

#include "distributions/distribution.h"
#include "montecarlo/MonteCarloTracker.h"
#include "plot/pane/LegendMode29.h"
#include "plot/pane/PlotPane.h"

namespace {

constexpr int kDepositionLevels = 17;
constexpr int kTopCountLevel = 14;
constexpr int kMaxCellCount = 32000;

// The bounds may come in either order, since the values at neighbouring pixels can rise or fall;
// both ends count as inside.
bool Between(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

}  // namespace

void TMyPlot::SetLegend29(const ClassLegendMode29& legend) {
  legend29 = std::make_unique<ClassLegendMode29>(legend);
  BuildLegendSubtitle();
}

void TMyPlot::PrepareDepositionGrid(bool reset) {
  const MonteCarloTracker* first = GetMcPlot(0);
  mcDepthAlongX = first && first->PlotCodeX() == kMonteCarloDepthCode;
  // The extent of a cell in values; the deposits are per unit of the transverse extent.
  const double dx = std::max(std::abs(LogicalToXUnclamped(0) - LogicalToXUnclamped(mcCellSize)), 1e-20);
  const double dy = std::max(std::abs(LogicalToYUnclamped(0) - LogicalToYUnclamped(mcCellSize)), 1e-20);
  if (legend29) {
    legend29->x.factor = legend29->x.factor2 = 1 / dx;
    legend29->y.factor = legend29->y.factor2 = 1 / dy;
    (mcDepthAlongX ? legend29->x : legend29->y).factor = 1.0;
  }
  if (reset) {
    depositMax = 1.0;
    depositMin = 1e-5;
  }
  // -1 stands for no level painted yet, so PaintDepositionLevels colours each cell as soon as it
  // reaches a level.
  mcCellLevels.assign(static_cast<std::size_t>(gridColumns * gridRows), -1);
}

void TMyPlot::PaintDepositionLevels(bool strict) {
  if (channelsF.empty() || mcGridImage.isNull()) return;
  const ColourScaleTable table = useColours ? kValueColours : kValueGreys;
  for (int i = 0; i < channelCount; ++i) {
    const double value = channelsF[static_cast<std::size_t>(i)];
    if (!(value > 0)) continue;
    // The number of leading levels the value reaches (exceeds at set-up), less one.
    int level = -1;
    // Stops at the first threshold not reached: a value that reaches thresholds 0 to 2 but not 3
    // gets level 2.
    while (level + 1 < kDepositionLevels &&
           (strict ? value > colourScale[table][level + 1].threshold
                   : value >= colourScale[table][level + 1].threshold))
      ++level;
    short& painted = mcCellLevels[static_cast<std::size_t>(i)];
    // Only a changed level touches the image; a cell below the first threshold keeps the pixel it
    // has.
    if (level < 0 || level == painted) continue;
    painted = static_cast<short>(level);
    const TColor c = colourScale[table][level].colour;
    // Cell rows count from the bottom, image rows from the top: with 10 columns and 8 rows, cell
    // 23 is column 3, row 2 and goes to pixel (3, 5).
    mcGridImage.setPixel(i % gridColumns, gridRows - 1 - i / gridColumns, qRgb(c.Red(), c.Green(), c.Blue()));
  }
}

void TMyPlot::FitDepositionScale() {
  depositMax = 0;
  depositMin = 1e50;
  for (float v : channelsF)
    if (v > 0) {
      depositMax = std::max(depositMax, static_cast<double>(v));
      depositMin = std::min(depositMin, static_cast<double>(v));
    }
  const double low = std::max(0.9999 * depositMin, 1e-10);
  // Keeps high above low so that both steps stay positive even when all cells are equal: for
  // deposits of 5, low is 4.9995 and high about 5.0005.
  const double high = std::max(1.0002 * low, 0.9999 * depositMax);
  logFloor = low;
  logStep = std::log10(high / low) / 16;
  linMin = std::min(std::max(0.9999 * low, 1e-10), 0.0001 * high);
  linStep = (high - low) / 16;
  BuildColourScale();
  depositMax = 0;
  depositMin = 1e50;
  mcStatisticsChanged = true;
}

// Adds one ion to the running means in a fixed order: means back to sums with the old count,
// deposits added, count raised, sums divided by the new count. A mean of 6 over two ions plus a
// deposit of 3 becomes (12 + 3) / 3 = 5.
void TMyPlot::RunDepositionEvent(int tracker) {
  MonteCarloTracker& traced = *GetMcPlot(tracker);
  double x = 0, y = 0;
  const int status = traced.TraceParticle(x, y);
  // An ion that fails here leaves the means and the count as they were.
  if (status < 0 || x == kMonteCarloNoValue || y == kMonteCarloNoValue) return;
  if (mcSumX) {
    mcSumX->AddToBin(tracker, x);
    mcSumY->AddToBin(tracker, y);
    mcCounts->AddToBin(tracker, 1);
  }
  // The cells hold means per counted ion: back to sums while this ion adds.
  for (float& v : channelsF)
    if (v > 0) v *= static_cast<float>(mcAccepted);

  const distribution* a = traced.DepthProfile(0);
  const distribution* b = traced.DepthProfile(1);
  const double fx = legend29 ? legend29->x.factor : 1.0;
  const double fy = legend29 ? legend29->y.factor : 1.0;
  const auto add = [&](int px, int py, double share) {
    // The negated test also drops a NaN share. Right and top are exclusive, which keeps column and
    // row within the grid.
    if (!(share > 0) || px < mcGridArea.left || px >= mcGridArea.right || py < mcGridArea.bottom ||
        py >= mcGridArea.top)
      return;
    const int column = (px - mcGridArea.left) / mcCellSize;
    const int row = (py - mcGridArea.bottom) / mcCellSize;
    channelsF[static_cast<std::size_t>(row * gridColumns + column)] += static_cast<float>(share * fx * fy);
  };
  if (a && b) {
    const int steps = mcDepthAlongX ? gridColumns : gridRows;
    for (int k = 0; k < steps; ++k) {
      if (mcDepthAlongX) {
        const int px = mcGridArea.left + k * mcCellSize + mcCellSize / 2;
        const double t = LogicalToX(px);
        const double e = a->ValueAtX(t, 2);
        const double v = b->ValueAtX(t, 2);
        const int py = YToLogical(v);
        // A deposit near a cell border is shared with the neighbouring row.
        const double ya = LogicalToYUnclamped(py - 1), yb = LogicalToYUnclamped(py + 1);
        const double yc = LogicalToYUnclamped(py);
        const bool inA = Between(v, ya, yc), inB = Between(v, yb, yc);
        // Both tests hold when v lies exactly on yc, and neither when v is beyond both neighbours;
        // the whole deposit then goes to py.
        if (inA != inB && ya != yb) {
          const double bound = inA ? ya : yb;
          if (yc != bound) {
            // Linear split by distance: with yc 10, bound 12, v 10.5 and e 4, py keeps 1.5 / 2 * 4
            // = 3 and the neighbouring pixel gets 1. If both pixels fall in the same cell, the
            // shares simply add up to e again.
            const double kept = std::abs((bound - v) / (yc - bound)) * e;
            add(px, py, kept);
            add(px, inA ? py - 1 : py + 1, e - kept);
            continue;
          }
        }
        add(px, py, e);
      } else {
        const int py = mcGridArea.bottom + k * mcCellSize + mcCellSize / 2;
        const double t = LogicalToY(py);
        add(XToLogical(a->ValueAtX(t, 2)), py, b->ValueAtX(t, 2));
      }
    }
  }
  ++mcAccepted;
  for (float& v : channelsF)
    if (v > 0) v /= static_cast<float>(mcAccepted);
  // Refits after ions 1, 101, 201 and so on, before painting, so that the levels are chosen from
  // the current scale.
  if (mcAccepted % 100 == 1) FitDepositionScale();
  PaintDepositionLevels(false);
}

void TMyPlot::PrepareEnvelopeGrid() {
  const MonteCarloTracker* first = GetMcPlot(0);
  mcDepthAlongX = first && first->PlotCodeX() == kMonteCarloLengthCode;
  // The last point index, one point per cell along the length; fewer than two cells give no range
  // to build an envelope on.
  const int n = (mcDepthAlongX ? gridColumns : gridRows) - 1;
  if (n < 1) return;
  // Points sit at cell centres: from left 100 with 50 cells of 4, they run from 102 to 298.
  const int start = (mcDepthAlongX ? mcGridArea.left : mcGridArea.bottom) + mcCellSize / 2;
  const auto value = [&](int p) { return mcDepthAlongX ? LogicalToX(p) : LogicalToY(p); };
  const double low = value(start), high = value(start + n * mcCellSize);
  // Exact comparison is enough, as an unchanged mapping yields the same numbers again; the
  // envelope is then kept.
  if (!envelope || envelope->GetLastIndex() != n || envelope->GetXMin() != low ||
      envelope->GetXmax() != high)
    CreateEnvelope(low, high, n);
}

void TMyPlot::RunEnvelopeEvent(int tracker) {
  if (!envelope || TraceEnvelopeRay(*GetMcPlot(tracker)) != 1) return;
  // Limited by the envelope's own points as well, in case its size differs from the grid's.
  const int steps = std::min(mcDepthAlongX ? gridColumns : gridRows, envelope->GetLastIndex() + 1);
  for (int k = 0; k < steps; ++k) {
    const double v = envelope->GetValue(k);
    // The first point without a value ends the trajectory; cells counted before it stay counted,
    // and so does the ion.
    if (v == kMonteCarloNoValue) break;
    const int along = (mcDepthAlongX ? mcGridArea.left : mcGridArea.bottom) + k * mcCellSize + mcCellSize / 2;
    if (mcDepthAlongX)
      CountCell(along, YToLogical(v));
    else
      CountCell(XToLogical(v), along);
  }
  ++mcAccepted;
  if (mcGenerated % mcRefresh == 0) LiveTimeCheck(160, 1500);
}
