#include "commands/core/OpticsPlots.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "physics/FormatText.h"
#include "separator/Beam.h"
#include "separator/BlockDrawingType.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/Matrix.h"

namespace {

constexpr double kMarkLead = 0.001;  // [m] a mark starts this much before its block
constexpr double kCurveMargin = 0.2;
constexpr double kAxisLow = -0.4;
constexpr double kAxisMargin = 0.5;
constexpr const char* kCoordinates = "XTYPLD";
enum Coordinate { kX = 0, kT = 1, kY = 2, kP = 3, kL = 4, kD = 5 };

struct Element {
  int row, column;
};
struct MatrixPane {
  const char* subtitle;
  const char* yTitle;
  std::vector<Element> elements;
};
const MatrixPane kMatrixPanes[] = {
    {"R/R", "R/R", {{kX, kX}, {kY, kY}, {kX, kY}, {kY, kX}}},
    {"A/R", "A/R (mrad/mm)", {{kT, kX}, {kP, kY}, {kT, kY}, {kP, kX}}},
    {"R/A", "R/A (mm/mrad)", {{kX, kT}, {kY, kP}, {kX, kP}, {kY, kT}}},
    {"A/A", "A/A", {{kT, kT}, {kP, kP}, {kT, kP}, {kP, kT}}},
    {"R/D", "R/D (mm/%)", {{kX, kD}, {kY, kD}}},
    {"A/D", "A/D (mrad/%)", {{kT, kD}, {kP, kD}}},
    {"L/R", "L/R ", {{kL, kX}, {kL, kY}}},
    {"L/A", "L/A (mm/mrad)", {{kL, kT}, {kL, kP}}},
    {"L/D", "L/D (mm/%)", {{kL, kD}}},
};
// Where each pane of the matrix plot sits: column and row of the grid.
const int kMatrixPaneColumn[] = {0, 0, 1, 1, 2, 2, 0, 1, 2};
const int kMatrixPaneRow[] = {0, 1, 0, 1, 0, 1, 2, 2, 2};

// The walked blocks with optics, and the stripper that opens the walk.
std::vector<BLOCK*> OpticalBlocks() {
  std::vector<BLOCK*> blocks;
  for (BLOCK* b = NextActiveBlock(LineStripper()); b != nullptr; b = NextActiveBlock(b)) {
    if (b->HasOptics()) blocks.push_back(b);
    if (b->IsFaradayCup()) break;
  }
  return blocks;
}

// The plot frame, the stripper's mark and the walked blocks' marks; the x of each block's end.
std::vector<double> PlaceBlocks(OpticsPlot& plot, const std::vector<BLOCK*>& blocks) {
  const BLOCK* last = BlockLine.last;
  const double L = last != nullptr ? last->GetExitPosition() : 0.0;
  plot.xLow = kAxisLow;
  plot.xHigh = L + kAxisMargin;
  if (const BLOCK* stripper = LineStripper())
    plot.marks.push_back({stripper->GetType(), stripper->GetName(), 0.0, stripper->GetLength(false)});
  std::vector<double> ends;
  double D = 0;
  for (const BLOCK* b : blocks) {
    const double length = b->GetLength(false);
    plot.marks.push_back({BlockDrawingType(*b), b->GetName(), D - kMarkLead, D + length});
    D += length;
    ends.push_back(D);
  }
  return ends;
}

distribution2& AddCurve(OpticsPlotPane& pane, int points, double L, const std::string& name, double weight) {
  pane.curves.push_back(std::make_unique<distribution2>(-kCurveMargin, L + kCurveMargin, points - 1));
  pane.names.push_back(name);
  pane.weights.push_back(weight);
  return *pane.curves.back();
}

// The y range over the drawn curves, widened: a negative end by 1.3, the other by `margin`.
void SetYRange(OpticsPlotPane& pane, double margin) {
  double low = std::numeric_limits<double>::max();
  double high = std::numeric_limits<double>::lowest();
  for (std::size_t k = 0; k < pane.curves.size(); ++k) {
    if (pane.weights[k] == kHiddenCurve) continue;
    for (int i = 0; i <= pane.curves[k]->GetLastIndex(); ++i) {
      low = std::min(low, pane.curves[k]->GetValue(i));
      high = std::max(high, pane.curves[k]->GetValue(i));
    }
  }
  if (low > high) low = high = 0;
  pane.yLow = low < 0 ? 1.3 * low : low - margin;
  pane.yHigh = high > 0 ? 1.3 * high : high + margin;
}

std::array<double, 4> GridFrame(int column, int columns, int row, int rows) {
  const double w = 1000.0 / columns;
  const double h = 1000.0 / rows;
  return {column * w, 1000.0 - row * h, (column + 1) * w, 1000.0 - (row + 1) * h};
}

bool InXPlane(int coordinate) { return coordinate == kX || coordinate == kT; }
bool InYPlane(int coordinate) { return coordinate == kY || coordinate == kP; }

// Whether the matrix plot's settings hide an element of pane p (0-based), global or local.
bool Hidden(const MatrixPlotChoices& c, int p, const Element& e, bool local) {
  if ((c.matrix == 0 && local) || (c.matrix == 1 && !local)) return true;
  const int plane = p < 6 ? e.row : p < 8 ? e.column : -1;
  if (plane >= 0 && ((c.plane == 0 && InYPlane(plane)) || (c.plane == 1 && InXPlane(plane)))) return true;
  if (p < 4) {
    const bool couples = InXPlane(e.row) != InXPlane(e.column);
    if ((c.diagonal == 0 && couples) || (c.diagonal == 1 && !couples)) return true;
  }
  return false;
}

// "mm" read as "cm" in the length unit of a title.
std::string InDimension(std::string title, int dimension) {
  if (dimension != 1) return title;
  const std::size_t at = title.find("mm");
  if (at != std::string::npos) title[at] = 'c';
  return title;
}

}  // namespace

OpticsPlot BuildBeamSigmaPlot(const BEAM& beam, int variant) {
  OpticsPlot plot;
  plot.title = FormatText("Beam Sigmas [#%1d]", variant);
  plot.header2 = FormatText("%s Beam Sigmas ase used [#%1d]", variant == 2 ? "Optimization" : "Primary", variant);
  const std::vector<BLOCK*> blocks = OpticalBlocks();
  const std::vector<double> ends = PlaceBlocks(plot, blocks);
  const int points = static_cast<int>(blocks.size()) + 1;
  const double L = plot.xHigh - kAxisMargin;
  struct Pane {
    const char* subtitle;
    const char* yTitle;
    std::vector<int> coordinates;
    std::array<double, 4> frame;
  };
  const Pane panes[] = {{"spatial", "Spatial:  X, Y, L  (mn)", {kX, kY, kL}, {0, 1000, 500, 0}},
                        {"angular", "Angular:  T, P  (mrad)", {kT, kP}, {500, 1000, 1000, 0}}};
  for (const Pane& spec : panes) {
    OpticsPlotPane& pane = plot.panes.emplace_back();
    pane.subtitle = spec.subtitle;
    pane.yTitle = spec.yTitle;
    pane.frame = spec.frame;
    for (int k : spec.coordinates) {
      distribution2& curve = AddCurve(pane, points, L, FormatText(" %c ", kCoordinates[k]), 1.0);
      curve.SetPoint(0, 0.0, beam[k][0]);
      for (std::size_t l = 0; l < blocks.size(); ++l) {
        auto* optic = dynamic_cast<BLOCK_Optic*>(blocks[l]);
        const double sigma = optic != nullptr ? optic->UpdateEnvelope(beam)[k][0] : 0.0;
        curve.SetPoint(static_cast<int>(l) + 1, ends[l], sigma);
      }
    }
    SetYRange(pane, 1.0);
  }
  return plot;
}

OpticsPlot BuildMatrixElementsPlot(const MatrixPlotChoices& choices) {
  OpticsPlot plot;
  plot.title = "First order matrix elements";
  const std::vector<BLOCK*> blocks = OpticalBlocks();
  const std::vector<double> ends = PlaceBlocks(plot, blocks);
  const int points = static_cast<int>(blocks.size()) + 1;
  const double L = plot.xHigh - kAxisMargin;
  const int paneCount = choices.length != 0 ? 9 : 6;
  const int rows = choices.length != 0 ? 3 : 2;
  for (int p = 0; p < paneCount; ++p) {
    const MatrixPane& spec = kMatrixPanes[p];
    OpticsPlotPane& pane = plot.panes.emplace_back();
    pane.subtitle = spec.subtitle;
    pane.yTitle = InDimension(spec.yTitle, choices.dimension);
    pane.frame = GridFrame(kMatrixPaneColumn[p], 3, kMatrixPaneRow[p], rows);
    for (const Element& e : spec.elements) {
      for (const bool local : {false, true}) {
        const std::string name =
            FormatText("%c/%c  %s", kCoordinates[e.row], kCoordinates[e.column], local ? "local" : "glob");
        distribution2& curve = AddCurve(pane, points, L, name, Hidden(choices, p, e, local) ? kHiddenCurve : 1.0);
        curve.SetPoint(0, 0.0, e.row == e.column ? 1.0 : 0.0);
        for (std::size_t l = 0; l < blocks.size(); ++l) {
          auto* optic = dynamic_cast<BLOCK_Optic*>(blocks[l]);
          double value = 0;
          if (optic != nullptr) {
            // A copy in the chosen dimension; the block keeps millimetre and milliradian.
            MATRIX matrix(local ? optic->OwnMatrix() : optic->CumulativeMatrix());
            matrix.SetUnits(choices.dimension, FirstOrder, 0);
            value = matrix[e.row][e.column];
          }
          curve.SetPoint(static_cast<int>(l) + 1, ends[l], value);
        }
      }
    }
    SetYRange(pane, 0.7);
  }
  return plot;
}
