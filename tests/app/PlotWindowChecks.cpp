#include "tests/app/PlotWindowChecks.h"

#include <QImage>
#include <QPointF>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "distributions/DistributionDefaults.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/matter/RangeEnergyGrid.h"
#include "plot/chains/MatterCurves.h"
#include "plot/blockplots/BlockPlotBuilder.h"
#include "plot/pane/CurveLegend.h"
#include "plot/pane/PlotPane.h"
#include "plot/pane/WindowSpace.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockTypes.h"
#include "tests/platform/owl/RecordingDevice.h"
#include "tests/plot/pane/DrawnLines.h"
#include "transport/records/CalcList.h"

namespace {

struct Extent {
  double low = std::numeric_limits<double>::infinity(), high = -std::numeric_limits<double>::infinity();
  void Add(double v) { low = std::min(low, v), high = std::max(high, v); }
  bool Empty() const { return low > high; }
};

bool Within(double v, double low, double high) {
  const double tolerance = 1e-9 * std::max(std::abs(low), std::abs(high));
  return v >= low - tolerance && v <= high + tolerance;
}

// Data wholly inside the outer 5 % of one end of an axis: a range that starts far from the
// values (or at a placeholder) squeezes them against the other end.
bool Squeezed(const Extent& data, double low, double high, bool log) {
  if (data.Empty() || (log && (data.low <= 0 || low <= 0))) return false;
  const auto axis = [log](double v) { return log ? std::log10(v) : v; };
  const double first = axis(low), span = axis(high) - first;
  return axis(std::min(data.high, high)) - first < 0.05 * span ||
         first + span - axis(std::max(data.low, low)) < 0.05 * span;
}

// The events counted by a live Monte Carlo pane.
bool HasCountedEvents(const TMyPlot& pane) {
  if (pane.mcAccepted > 0) return true;
  for (int y = 0; y < pane.mcGridImage.height(); ++y)
    for (int x = 0; x < pane.mcGridImage.width(); ++x)
      if (qAlpha(pane.mcGridImage.pixel(x, y)) > 0) return true;
  return false;
}

// An end of a linear axis at a placeholder magnitude (1e9 and beyond) a thousand times beyond
// every value the axis holds.
bool PlaceholderEnd(const Extent& values, double low, double high, bool log) {
  const double end = std::max(std::abs(low), std::abs(high));
  return !log && !values.Empty() && end >= 1e9 && std::max(std::abs(values.low), std::abs(values.high)) < 1e-3 * end;
}

// The setting fragment's value on an axis of that title, from the dipole's setting (the Brho the
// setup panel shows) and the fragment's charge in the dipole's section; NaN for another axis.
double SettingFragmentValue(const std::string& axisTitle, double brho, int charge) {
  const double ionMass = SettingFragment.GetIonMass(charge);
  if (axisTitle == "Brho (Tm)") return brho;
  if (axisTitle == "P (MeV/c)") return MomentumFromBrho(brho, charge);
  if (axisTitle == "Erho (MJ/C)") return ErhoFromBrho(brho, ionMass, charge) * 1e-6;  // [V] -> [MJ/C]
  if (axisTitle == "Energy (MeV/u)") return EnergyFromBrho(brho, ionMass, charge);
  if (axisTitle == "Energy (MeV)") return EnergyFromBrho(brho, ionMass, charge) * SettingFragment.GetBareIonMass();
  return std::numeric_limits<double>::quiet_NaN();
}

// The mean of a curve's values over its abscissae.
double CurveMean(const distribution2& curve) {
  double sum = 0, weighted = 0;
  for (int i = 0; i <= curve.GetLastIndex(); ++i) {
    sum += curve.GetValue(i);
    weighted += curve.GetValue(i) * curve.GetX(i);
  }
  return sum > 0 ? weighted / sum : std::numeric_limits<double>::quiet_NaN();
}

// The dipole whose name begins the window's title ("Dipole 1 => ErhoPlot"); null for another.
BLOCK_Optic* DipoleOfTitle(const std::string& caption) {
  for (BLOCK* block = BlockLine.first; block; block = block->GetNext())
    if (block->GetType() == kBlockDipole && caption.rfind(block->GetName() + " => ", 0) == 0)
      return dynamic_cast<BLOCK_Optic*>(block);
  return nullptr;
}

// A plot whose curves the program's rule puts on a grid of energies: a word of its window
// title, the grid, and whether the curves are drawn and saved through the grid's points.
struct GridRule {
  const char* titleWord;
  std::vector<double> grid;
  bool savedOnGrid;
};

std::vector<GridRule> GridRules() {
  const auto& range = RangeEnergyGrid();
  const std::vector<double> rangeGrid(range.begin(), range.end());
  const int n = GetDistributionDefaults().pointCount;
  return {{" range in ", rangeGrid, true},
          {" energy loss (dE/dX) in ", rangeGrid, true},
          {"Plot of equilibrium thickness of ", LogarithmicEnergies(1, 2000, n), false},
          {" angular (PLANE) straggling in ", LogarithmicEnergies(0.03, 1000, n), false}};
}

bool SameEnergy(double a, double b) { return std::abs(a - b) <= 1e-9 * std::abs(b); }

// The saved table's lines, each split at its tabs.
std::vector<std::vector<std::string>> SavedTable(const TMyPlot& pane) {
  std::FILE* file = std::tmpfile();
  pane.WriteCurveTable(file);
  std::rewind(file);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  for (int c; (c = std::fgetc(file)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    std::vector<std::string>& row = rows.emplace_back();
    for (std::size_t start = 0;;) {
      const std::size_t tab = line.find('\t', start);
      row.push_back(line.substr(start, tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    line.clear();
  }
  std::fclose(file);
  return rows;
}

// The x column of a pane's text table as written ("%f").
std::vector<double> SavedAbscissae(const TMyPlot& pane) {
  const std::vector<std::vector<std::string>> rows = SavedTable(pane);
  std::vector<double> xs;
  for (std::size_t r = 1; r < rows.size(); ++r) xs.push_back(std::strtod(rows[r][0].c_str(), nullptr));
  return xs;
}

// The pane alone drawn on a recording device of the window's size, at the window's fonts (the
// frame and the mapping of that drawing set).
std::vector<RecordedCall> RecordPaneAlone(TGraph& graph, TMyPlot& pane) {
  const TRect client = graph.GetClientRect();
  const int width = std::max(200, client.Width()), height = std::max(150, client.Height());
  RecordingDevice device(width, height);
  {
    TDC dc(device);
    SetWindowSpaceMapping(dc, width, height, graph.plotRegion, 0);
    pane.Draw(dc, graph.baseFontSize, graph.lineGap, false, graph.VisiblePaneCount() >= 3);
  }
  return std::move(device.calls);
}

// The tick labels a pane writes on its axes. Labels are written in the axis font, whole; titles
// in the bold title font: the x labels come before the x title, the upright y labels after it.
struct DrawnAxisLabels {
  std::vector<std::string> x, y;
};
DrawnAxisLabels AxisLabelsOf(const std::vector<RecordedCall>& calls) {
  DrawnAxisLabels labels;
  int titles = 0;
  for (const RecordedCall& call : calls) {
    if (call.kind != RecordedCall::kText) continue;
    if (call.font.bold()) {
      if (++titles > 1 && !labels.y.empty()) break;
      continue;
    }
    if (titles == 0)
      labels.x.push_back(call.text);
    else if (call.transform.isIdentity())
      labels.y.push_back(call.text);
  }
  return labels;
}

// ---- Gaps, saved tables and names of the curves ----------------------------------------------

const char* const kDrawingMethods[] = {"Simple Line",          "Interpolation using 2 points",
                                       "Interpolation using 3 points", "Cubic spline",
                                       "Horizontal Histogram", "Vertical Histogram", "NO lines"};

bool IsCurvePane(const TMyPlot& pane) {
  return pane.kind == kPaneBlockCurves || pane.kind == kPaneDistributionCurves || pane.kind == kPaneDistribution2Curves;
}

bool Drawn(const PaneCurve& curve) { return curve.shown && curve.curve && curve.weight > 0; }

// The value at a logical x of the pane (a power of ten on a logarithmic axis).
double ValueAtLogicalX(const TMyPlot& pane, int px) {
  const double x = pane.LogicalToXUnclamped(px);
  return pane.scale.IsXLog() ? std::pow(10.0, x) : x;
}

// Whether point k of a curve has a place on the pane's x or y axis: a value (not -777), above 0
// on a logarithmic axis.
bool XPlaced(const TMyPlot& pane, const distribution2& d, int k) {
  return d.GetX(k) != -777 && !(pane.scale.IsXLog() && d.GetX(k) <= 0);
}
bool ValuePlaced(const TMyPlot& pane, const PaneCurve& curve, int k) {
  const double value = curve.curve->GetValue(k);
  return value != -777 && !(pane.scale.IsYLog() && value * curve.weight <= 0);
}

// A run of a curve's points that the pane can draw (placed on both axes). The half-steps are
// half the largest step from one of its points to a neighbour that has a place on that axis
// (with or without one on the other): how far a histogram's bars reach beyond the points.
struct DrawableRun {
  Extent x, value;  // values after the weight
  double halfStepX = 0, halfStepValue = 0;
};

std::vector<DrawableRun> DrawableRuns(const TMyPlot& pane, const PaneCurve& curve) {
  const distribution2& d = *curve.curve;
  const auto x = [&](int k) { return d.GetX(k); };
  const auto value = [&](int k) { return d.GetValue(k) * curve.weight; };
  const auto xPlaced = [&](int k) { return XPlaced(pane, d, k); };
  const auto valuePlaced = [&](int k) { return ValuePlaced(pane, curve, k); };
  std::vector<DrawableRun> runs;
  bool open = false;
  for (int k = 0; k <= d.GetLastIndex(); ++k) {
    if (!xPlaced(k) || !valuePlaced(k)) {
      open = false;
      continue;
    }
    if (!open) runs.emplace_back();
    open = true;
    DrawableRun& run = runs.back();
    run.x.Add(x(k));
    run.value.Add(value(k));
    for (const int j : {k - 1, k + 1}) {
      if (j < 0 || j > d.GetLastIndex()) continue;
      if (xPlaced(j)) run.halfStepX = std::max(run.halfStepX, std::abs(x(j) - x(k)) / 2);
      if (valuePlaced(j)) run.halfStepValue = std::max(run.halfStepValue, std::abs(value(j) - value(k)) / 2);
    }
  }
  return runs;
}

// A line of the pane within one run of drawable points, to a logical unit: along x within the
// run's points; a horizontal histogram's bars half a step beyond them and its risers between
// its values, a vertical histogram's the same with x and value exchanged.
bool WithinARun(const TMyPlot& pane, const std::vector<TPoint>& line, const std::vector<DrawableRun>& runs) {
  int left = line.front().x, right = left, bottom = line.front().y, top = bottom;
  for (const TPoint& p : line) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    bottom = std::min(bottom, p.y), top = std::max(top, p.y);
  }
  const bool horizontal = pane.drawMethod == kCurveHorizontalHistogram;
  const bool vertical = pane.drawMethod == kCurveVerticalHistogram;
  return std::any_of(runs.begin(), runs.end(), [&](const DrawableRun& run) {
    const double hx = horizontal ? run.halfStepX : 0;
    const auto [lowX, highX] = std::minmax({pane.XToLogical(run.x.low - hx), pane.XToLogical(run.x.high + hx)});
    if (left < lowX - 1 || right > highX + 1) return false;
    if (!horizontal && !vertical) return true;  // an interpolated line may swing beyond its values
    const double hv = vertical ? run.halfStepValue : 0;
    return bottom >= pane.YToLogical(run.value.low - hv) - 1 && top <= pane.YToLogical(run.value.high + hv) + 1;
  });
}

// A saved number against the value it stands for, to the digits written ("%f", "%-10g").
bool SameSaved(const std::string& saved, double value) {
  char* end = nullptr;
  const double read = std::strtod(saved.c_str(), &end);
  return end != saved.c_str() && std::abs(read - value) <= 1e-5 * std::abs(value) + 1e-6;
}

// The saved table of the pane's drawing method against what it draws: the interpolated lines
// saved resampled, a dash only where no line is drawn, every value inside the frame on the
// drawn line and none at or below 0 on a logarithmic axis;
// the other methods draw the points, saved each with its x and value (a dash only without one).
std::vector<std::string> SavedTableFaults(const TMyPlot& pane) {
  const std::vector<std::vector<std::string>> rows = SavedTable(pane);
  if (rows.empty()) return {"nothing is saved"};
  std::vector<std::string> faults;
  const bool resampled = pane.drawMethod >= kCurveInterpolation2 && pane.drawMethod <= kCurveCubicSpline;
  // Resampled rows begin with their x; point rows give each curve's x beside its value.
  std::size_t column = resampled ? 1 : 0;
  for (const PaneCurve& curve : pane.curves) {
    if (!curve.shown || !curve.curve || (!resampled && curve.curve->GetLastIndex() < 1)) continue;
    const distribution2& d = *curve.curve;
    std::string fault;
    if (resampled) {
      const std::vector<std::vector<TPoint>> lines = pane.CurveLines(curve);
      for (std::size_t r = 1; r < rows.size() && fault.empty(); ++r) {
        const std::vector<std::string>& row = rows[r];
        if (column >= row.size()) {
          fault = "a row without its column";
          break;
        }
        const double x = std::strtod(row[0].c_str(), nullptr);
        const int px = pane.XToLogical(x);
        const std::string& saved = row[column];
        if (saved == "-") {
          if (DrawnOver(lines, px)) fault = "saves no value at x = " + row[0] + ", where its line is drawn";
          continue;
        }
        const double value = std::strtod(saved.c_str(), nullptr);
        if (pane.scale.IsYLog() && value <= 0) {
          fault = "saves " + saved + " at x = " + row[0] + " on a logarithmic axis";
          continue;
        }
        // The lines are drawn through the table's rows: a row inside the frame lies on one.
        const TPoint at{px, pane.YToLogical(value)};
        const TRect& f = pane.frameLogical;
        if (at.x > f.left && at.x < f.right && at.y > f.bottom && at.y < f.top && !OnADrawnLine(lines, at))
          fault = "saves " + saved + " at x = " + row[0] + ", off its drawn line";
      }
      ++column;
    } else {
      for (int k = 0; k <= d.GetLastIndex() && fault.empty(); ++k) {
        const std::size_t r = static_cast<std::size_t>(k) + 1;
        if (r >= rows.size() || column + 1 >= rows[r].size()) {
          fault = "a row without its columns";
          break;
        }
        const std::vector<std::string>& row = rows[r];
        const double value = d.GetValue(k);
        const std::string& saved = row[column + 1];
        const bool sameValue = value == -777 ? saved == "-" : SameSaved(saved, value * curve.weight);
        // A point without a place (a scatter point of unknown quantity) saves no x either.
        const bool sameX = d.GetX(k) == -777 ? row[column] == "-" : SameSaved(row[column], d.GetX(k));
        if (!sameX || !sameValue)
          fault = "saves point " + std::to_string(k) + " as (" + row[column] + ", " + saved + ")";
      }
      column += curve.errors ? 3 : 2;
    }
    if (!fault.empty()) faults.push_back("\"" + curve.name + "\" " + fault);
  }
  return faults;
}

// Each drawing method the user may choose in turn (a pane with a method of its own keeps it):
// every line within a run of points the pane can draw (never across a point without a value, nor
// from the frame towards one), and the saved table as drawn.
std::vector<std::string> DrawingMethodFaults(TMyPlot& pane) {
  if (!IsCurvePane(pane) || pane.curves.empty()) return {};
  std::vector<std::string> faults;
  const int method = pane.drawMethod;
  const int first = pane.ownDrawMethod ? method : kCurveSimpleLine;
  const int last = pane.ownDrawMethod ? method : kCurveNoLines;
  for (int m = first; m <= last; ++m) {
    pane.drawMethod = m;
    const std::string in = std::string(" (") + kDrawingMethods[m] + ")";
    for (const PaneCurve& curve : pane.curves) {
      if (!Drawn(curve)) continue;
      const std::vector<DrawableRun> runs = DrawableRuns(pane, curve);
      for (const std::vector<TPoint>& line : pane.CurveLines(curve)) {
        if (WithinARun(pane, line, runs)) continue;
        faults.push_back("\"" + curve.name + "\" draws a line from x = " +
                         std::to_string(ValueAtLogicalX(pane, line.front().x)) + " to " +
                         std::to_string(ValueAtLogicalX(pane, line.back().x)) +
                         " beyond its points with a value" + in);
        break;
      }
    }
    for (const std::string& fault : SavedTableFaults(pane)) faults.push_back("the saved table: " + fault + in);
  }
  pane.drawMethod = method;
  return faults;
}

// A text as drawn: without its markup and blanks.
std::string Plain(const std::string& text) {
  std::string plain;
  for (const char c : text)
    if (c != '$' && c != '~' && c != ' ') plain += c;
  return plain;
}

// Legends that name nothing and curves without a name: a line of the legend box for a curve
// without a name or without a point to draw (a chain without a value); a curve seen beside others
// without a name; a curve seen whose name over its maximum is not drawn, where the names stand
// over the maxima (not in a box). A pane whose legend shows no names (mode 2) is left as it is.
std::vector<std::string> CurveNameFaults(const TMyPlot& pane, const std::vector<RecordedCall>& calls) {
  if (!IsCurvePane(pane) || pane.legendMode == 2) return {};
  std::vector<std::string> faults;
  // A curve is seen where one of its points lies inside the frame and above the line of its
  // bottom edge (a weak curve may lie on it or below it, on a logarithmic axis).
  const TRect& f = pane.frameLogical;
  const auto seen = [&](const PaneCurve& curve) {
    const distribution2& d = *curve.curve;
    for (int k = 0; k <= d.GetLastIndex(); ++k) {
      if (!XPlaced(pane, d, k) || !ValuePlaced(pane, curve, k)) continue;
      const int px = pane.XToLogical(d.GetX(k)), py = pane.YToLogical(d.GetValue(k) * curve.weight);
      if (px > f.left && px < f.right && py > f.bottom + 2 && py < f.top) return true;
    }
    return false;
  };
  const auto unnamed = [](const PaneCurve& curve) { return Plain(curve.name).empty(); };
  // Lines as small as they go: the box holds every curve it would name.
  const CurveLegendLayout layout = ArrangeCurveLegend(pane, 10, 1, 1, f.top - 15);
  int drawn = 0, drawnUnnamed = 0;
  std::string texts;
  for (const RecordedCall& call : calls)
    if (call.kind == RecordedCall::kText) texts += Plain(call.text);
  for (std::size_t i = 0; i < pane.curves.size(); ++i) {
    const PaneCurve& curve = pane.curves[i];
    const bool named = pane.NamesInLegendBox() && i < layout.named.size() && layout.named[i];
    if (named && unnamed(curve)) faults.push_back("the legend box has a line without a name");
    if (named && DrawableRuns(pane, curve).empty())
      faults.push_back("the legend names \"" + curve.name + "\", which has no point");
    if (!Drawn(curve) || !seen(curve)) continue;
    ++drawn;
    if (unnamed(curve)) ++drawnUnnamed;
    if (!pane.NamesInLegendBox() && !unnamed(curve) && texts.find(Plain(curve.name)) == std::string::npos)
      faults.push_back("\"" + curve.name + "\" is drawn, its name over its maximum is not");
  }
  if (drawn > 1 && drawnUnnamed > 0)
    faults.push_back(std::to_string(drawnUnnamed) + " curves are drawn without a name");
  return faults;
}

// A label that tells its decade: a power of ten in it ("2e+3", "1e-5").
bool TellsItsDecade(const std::string& label) { return label.find('e') != std::string::npos; }

// What the painter drew wrong of a pane: a logarithmic axis whose labels do not tell their
// decade ("2" and "5" alone, or none at all); a curve's line across a point without a value or
// beyond its valued points, or a saved table that differs from the drawing, in any drawing
// method; legends that name nothing and curves without a name.
std::vector<std::string> DrawnPaneFaults(TGraph& graph, TMyPlot& pane) {
  std::vector<std::string> faults;
  const std::vector<RecordedCall> calls = RecordPaneAlone(graph, pane);
  const DrawnAxisLabels labels = AxisLabelsOf(calls);
  const auto decadeFault = [&](bool log, const std::vector<std::string>& texts, const char* axis) {
    if (!log || std::any_of(texts.begin(), texts.end(), TellsItsDecade)) return;
    std::string shown;
    for (const std::string& text : texts) shown += (shown.empty() ? "" : ", ") + text;
    faults.push_back(std::string("the logarithmic ") + axis + " axis does not tell its decade (labels: " +
                     (shown.empty() ? "none" : shown) + ")");
  };
  decadeFault(pane.scale.IsXLog(), labels.x, "x");
  decadeFault(pane.scale.IsYLog() && pane.kind != kPaneCellMap && pane.kind != kPaneNamedColourCells, labels.y, "y");
  for (std::string& fault : DrawingMethodFaults(pane)) faults.push_back(std::move(fault));
  for (std::string& fault : CurveNameFaults(pane, calls)) faults.push_back(std::move(fault));
  return faults;
}

}  // namespace

// Curves off the grid their rule names: every curve point at its grid energy; drawn and saved
// through those points where the rule says so (the "txt" table's rows at the grid energies, to
// the six decimals it writes).
std::vector<std::string> GridFaults(TGraph& graph) {
  const std::string title = graph.GetCaption();
  std::vector<std::string> faults;
  for (const GridRule& rule : GridRules()) {
    if (title.find(rule.titleWord) == std::string::npos) continue;
    for (const auto& pane : graph.panes) {
      for (const PaneCurve& curve : pane->curves) {
        const distribution2& d = *curve.curve;
        bool onGrid = d.GetLastIndex() + 1 == static_cast<int>(rule.grid.size());
        for (int i = 0; onGrid && i <= d.GetLastIndex(); ++i) onGrid = SameEnergy(d.GetX(i), rule.grid[static_cast<std::size_t>(i)]);
        if (!onGrid) faults.push_back("\"" + curve.name + "\" is not on its grid of " + std::to_string(rule.grid.size()) + " energies");
      }
      if (!rule.savedOnGrid) continue;
      if (pane->drawMethod != 0) faults.push_back("the curves are resampled, not drawn through their grid's points");
      const std::vector<double> saved = SavedAbscissae(*pane);
      bool savedOnGrid = saved.size() == rule.grid.size();
      for (std::size_t i = 0; savedOnGrid && i < saved.size(); ++i) savedOnGrid = std::abs(saved[i] - rule.grid[i]) <= 6e-7;
      if (!savedOnGrid) faults.push_back("the text table is not written on the grid (" + std::to_string(saved.size()) + " rows)");
    }
  }
  return faults;
}

// Ranges not finite or not ordered (a placeholder such as +1e9 down to -1e9, or one end so far
// beyond the values), values not finite, nothing drawn (curves only on their base line of 0)
// without a word why, values pressed against an edge.
std::vector<std::string> PaneFaults(const TMyPlot& pane) {
  for (double end : {pane.xMin, pane.xMax, pane.yMin, pane.yMax})
    if (!std::isfinite(end)) return {"a range is not finite"};
  std::vector<std::string> faults;
  if (!(pane.xMin < pane.xMax) || !(pane.yMin < pane.yMax)) faults.push_back("a range is not ordered");
  if ((pane.xLog && pane.xMin <= 0) || (pane.yLog && pane.yMin <= 0)) faults.push_back("a log range reaches 0");
  Extent x, y, yValues;
  int drawn = 0, notFinite = 0;
  // A point with its half-widths; the y place is taken for items placed on y (not for curves,
  // whose values rise from 0).
  const auto add = [&](double px, double py, double halfX, double halfY, bool yPlace) {
    if (!std::isfinite(px) || !std::isfinite(py)) {
      ++notFinite;
      return;
    }
    if (!Within(px, pane.xMin, pane.xMax) || !Within(py, pane.yMin, pane.yMax)) return;
    ++drawn;
    x.Add(px - halfX), x.Add(px + halfX);
    yValues.Add(py);
    if (yPlace) y.Add(py - halfY), y.Add(py + halfY);
  };
  for (const PaneCurve& curve : pane.curves) {
    if (!curve.shown || !curve.curve) continue;
    for (int i = 0; i <= curve.curve->GetLastIndex(); ++i) {
      const double value = curve.curve->GetValue(i) * curve.weight;
      if (curve.curve->GetValue(i) == -777) continue;
      if (!std::isfinite(value) || !std::isfinite(curve.curve->GetX(i)))
        ++notFinite;
      else if (value != 0)
        add(curve.curve->GetX(i), value, 0, 0, false);
    }
  }
  for (const PaneCell& cell : pane.cells) add(cell.x, cell.y, cell.halfWidth, cell.halfHeight, true);
  for (const PanePeak& peak : pane.peaks)
    if (peak.good) add(peak.xMean, peak.yMean, std::abs(peak.sigmaX), std::abs(peak.sigmaY), true);
  if (pane.kind == kPaneSpectrum1D || pane.kind == kPaneSpectrum2D) drawn += pane.channelCount;
  if (pane.kind >= kPaneFissionMonteCarlo && pane.kind <= kPaneEnvelope && HasCountedEvents(pane)) ++drawn;
  if (notFinite > 0) faults.push_back(std::to_string(notFinite) + " values are not finite");
  if (drawn == 0 && pane.subtitle.empty()) faults.push_back("nothing is drawn and nothing says why");
  if (PlaceholderEnd(x, pane.xMin, pane.xMax, pane.xLog) || PlaceholderEnd(yValues, pane.yMin, pane.yMax, pane.yLog))
    faults.push_back("an axis ends at a placeholder far beyond its values");
  if (Squeezed(x, pane.xMin, pane.xMax, pane.xLog)) faults.push_back("the values are pressed against an x end");
  if (Squeezed(y, pane.yMin, pane.yMax, pane.yLog)) faults.push_back("the values are pressed against a y end");
  return faults;
}

// The setting fragment's distributions (panes of a yield per unit of x) on a dipole's plot whose
// mean is not the dipole's setting in the unit of the axis: within 10 %, more than the momentum
// spread the dipole lets through, where a value in another unit is off by a factor of the
// fragment's mass (42) or of a million.
std::vector<std::string> SettingFragmentUnitFaults(TGraph& graph) {
  BLOCK_Optic* dipole = DipoleOfTitle(graph.GetCaption());
  const int record = FindCalcRecordOfNuclide(SettingFragment);
  if (!dipole || record < 0) return {};
  const int charge = CalcList.At(record)->GetStageCharge(SectionIndexAt(dipole));
  std::vector<std::string> faults;
  for (const auto& pane : graph.panes) {
    const double expected = SettingFragmentValue(pane->xTitle, dipole->GetBrho(), charge);
    if (std::isnan(expected) || pane->yTitle.rfind("Yield (", 0) != 0) continue;
    for (const PaneCurve& curve : pane->curves) {
      if (!curve.isSettingFragment || !curve.curve) continue;
      const double mean = CurveMean(*curve.curve);
      if (!(std::abs(mean - expected) <= 0.1 * std::abs(expected)))
        faults.push_back(pane->subtitle + ": the setting fragment at " + std::to_string(mean) + " on \"" +
                         pane->xTitle + "\", where the dipole's setting puts it at " + std::to_string(expected));
    }
  }
  return faults;
}

std::vector<std::string> PlotWindowFaults(TGraph& graph) {
  std::vector<std::string> faults = PlacedTextFaults(graph);
  for (std::string& fault : SettingFragmentUnitFaults(graph)) faults.push_back(std::move(fault));
  for (std::string& fault : GridFaults(graph)) faults.push_back(std::move(fault));
  for (const auto& pane : graph.panes) {
    if (!pane->visible) continue;
    std::vector<std::string> paneFaults = PaneFaults(*pane);
    for (std::string& fault : DrawnPaneFaults(graph, *pane)) paneFaults.push_back(std::move(fault));
    for (const std::string& fault : paneFaults)
      faults.push_back((pane->subtitle.empty() ? pane->yTitle : pane->subtitle) + ": " + fault);
  }
  return faults;
}

namespace {

// Rectangles of device pixels, left <= right, top <= bottom; a pixel's width apart still
// counts as apart (the edges of a text's box are blank).
bool Overlap(const TRect& a, const TRect& b) {
  return a.Width() > 0 && b.Width() > 0 && a.left + 1 < b.right && b.left + 1 < a.right && a.top + 1 < b.bottom &&
         b.top + 1 < a.bottom;
}

// Whether the segment from p to q passes through the rectangle's inside (Liang and Barsky's
// clipping of the segment's parameter).
bool Crosses(QPointF p, QPointF q, const TRect& r) {
  double t0 = 0, t1 = 1;
  const double dx = q.x() - p.x(), dy = q.y() - p.y();
  const auto clip = [&](double denominator, double numerator) {
    if (denominator == 0) return numerator < 0;  // parallel: inside this edge or not
    const double t = numerator / denominator;
    if (denominator > 0) t1 = std::min(t1, t);
    else t0 = std::max(t0, t);
    return t0 <= t1;
  };
  return clip(-dx, p.x() - (r.left + 1)) && clip(dx, (r.right - 1) - p.x()) && clip(-dy, p.y() - (r.top + 1)) &&
         clip(dy, (r.bottom - 1) - p.y());
}

// A logical point of the pane in device pixels of its last drawing.
QPointF DevicePoint(const TMyPlot& pane, const TPoint& p) {
  const TRect& f = pane.frameLogical;
  const TRect& d = pane.plotAreaDevice;
  return {d.left + static_cast<double>(p.x - f.left) * d.Width() / f.Width(),
          d.bottom - static_cast<double>(p.y - f.bottom) * d.Height() / (f.top - f.bottom)};
}

// What a pane drew of its data [device pixels]: its curves' lines and the cells of a map.
struct DrawnLine {
  std::string name;  // "the curve \"<its name>\"" or "a mark line"
  std::vector<QPointF> points;
};
struct DrawnData {
  std::vector<DrawnLine> lines;
  std::vector<TRect> cells;
};

DrawnData DrawnDataOf(const TMyPlot& pane) {
  DrawnData drawn;
  for (const PaneCurve& curve : pane.curves) {
    if (!curve.curve || !curve.Drawable()) continue;
    for (const std::vector<TPoint>& line : pane.CurveLines(curve)) {
      std::vector<QPointF> points;
      for (const TPoint& p : line) points.push_back(DevicePoint(pane, p));
      drawn.lines.push_back({"the curve \"" + curve.name + "\"", std::move(points)});
    }
  }
  // The window marks (slit lines) across the frame.
  const bool cellMap = pane.kind == kPaneCellMap || pane.kind == kPaneNamedColourCells;
  const TRect& f = pane.frameLogical;
  const auto markAt = [&](double centre, double halfWidth) {
    std::vector<double> at = {centre - halfWidth, centre + halfWidth};
    if (pane.windowCentreMarked) at.push_back(centre);
    return at;
  };
  if (pane.drawSlits && (!cellMap || pane.labelOptions.drawProjectileLines)) {
    if (pane.xWindowHalfWidth > 0)
      for (const double x : markAt(pane.xWindowCentre, pane.xWindowHalfWidth))
        drawn.lines.push_back({"a mark line", {DevicePoint(pane, {pane.XToLogical(x), f.bottom}),
                                               DevicePoint(pane, {pane.XToLogical(x), f.top})}});
    if (pane.yWindowHalfWidth > 0)
      for (const double y : markAt(pane.yWindowCentre, pane.yWindowHalfWidth))
        drawn.lines.push_back({"a mark line", {DevicePoint(pane, {f.left, pane.YToLogical(y)}),
                                               DevicePoint(pane, {f.right, pane.YToLogical(y)})}});
  }
  if (cellMap)
    for (const PaneCell& cell : pane.cells) {
      const QPointF a =
          DevicePoint(pane, {pane.XToLogical(cell.x - cell.halfWidth), pane.YToLogical(cell.y + cell.halfHeight)});
      const QPointF b =
          DevicePoint(pane, {pane.XToLogical(cell.x + cell.halfWidth), pane.YToLogical(cell.y - cell.halfHeight)});
      const TRect rect = TRect(static_cast<int>(a.x()), static_cast<int>(a.y()), static_cast<int>(b.x()),
                               static_cast<int>(b.y())).Normalized();
      if (Overlap(rect, pane.plotAreaDevice)) drawn.cells.push_back(rect);
    }
  return drawn;
}

// What a box covers of the drawn data, named; empty for nothing.
std::string CoveredData(const TRect& box, const DrawnData& drawn) {
  for (const DrawnLine& line : drawn.lines)
    for (std::size_t k = 1; k < line.points.size(); ++k)
      if (Crosses(line.points[k - 1], line.points[k], box)) return line.name;
  for (const TRect& cell : drawn.cells)
    if (Overlap(box, cell)) return "a cell";
  return {};
}

// With ORSO_DIALOG_PICTURES naming a folder, the picture checked is saved there, named after the
// window's caption (numbered when the caption comes again), for a look at the layout.
void SavePlotPicture(const QImage& image, const std::string& caption) {
  const char* folder = std::getenv("ORSO_DIALOG_PICTURES");
  if (folder == nullptr) return;
  std::string name;
  for (const char c : caption) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  static std::map<std::string, int> saved;
  const int number = saved[name]++;
  image.save(QString::fromStdString(std::string(folder) + "/" + name.substr(0, 80) +
                                    (number ? "_" + std::to_string(number) : "") + ".png"));
}

}  // namespace

namespace {

// Whether a box comes near a pane's frame line [device pixels]: within half the frame pen's width
// and two pixels of it, outside or inside the frame.
bool TouchesFrameLine(const TRect& box, const TMyPlot& pane) {
  const TRect& frame = pane.plotAreaDevice;
  const double pixelsPerUnit = static_cast<double>(frame.Width()) / std::max(1, std::abs(pane.frameLogical.Width()));
  const int reach = static_cast<int>(std::ceil(pane.penWidth * pixelsPerUnit / 2)) + 2;
  const TRect outer(frame.left - reach, frame.top - reach, frame.right + reach, frame.bottom + reach);
  const bool inside = box.left >= frame.left + reach && box.right <= frame.right - reach &&
                      box.top >= frame.top + reach && box.bottom <= frame.bottom - reach;
  return Overlap(box, outer) && !inside;
}

// The window painted at its present size as the screen shows it.
QImage PaintedWindow(TGraph& graph) {
  const TRect client = graph.GetClientRect();
  const qreal ratio = graph.GetWidget()->devicePixelRatioF();
  QImage image(QSize(std::max(1, client.Width()), std::max(1, client.Height())) * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  TDC dc(image);
  graph.PaintPicture(dc, client);
  return image;
}

double Luma(QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); }

// The faults of the block names as painted in `image` [its pixels, the boxes' device pixels
// times the ratio]: a name whose ink hardly differs in lightness from its ground (the colour
// most of its box shows), and a name that grid lines cross (its pixels differ in `withoutGrids`,
// the window painted without them).
std::vector<std::string> BlockNameFaults(const TGraph& graph, const QImage& image, const QImage& withoutGrids) {
  const qreal ratio = image.devicePixelRatio();
  std::vector<std::string> faults;
  for (const auto& pane : graph.panes) {
    if (!pane->visible) continue;
    const std::string paneName = pane->subtitle.empty() ? pane->yTitle : pane->subtitle;
    for (const TRect& box : pane->placedTexts.blockNames) {
      std::map<QRgb, int> colours;
      bool crossed = false;
      const QRect pixels = QRect(QPoint(box.left, box.top) * ratio, QPoint(box.right, box.bottom) * ratio - QPoint(1, 1))
                               .intersected(image.rect());
      for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
          ++colours[image.pixel(x, y)];
          crossed = crossed || image.pixel(x, y) != withoutGrids.pixel(x, y);
        }
      if (colours.empty()) continue;
      const QRgb ground =
          std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
      double contrast = 0;
      for (const auto& [colour, count] : colours) contrast = std::max(contrast, std::abs(Luma(colour) - Luma(ground)));
      if (contrast < 100) faults.push_back(paneName + ": a block's name hardly differs from its mark");
      if (crossed) faults.push_back(paneName + ": a grid line runs through a block's name");
    }
  }
  return faults;
}

// The faults of the placed texts as the window is painted at its present size.
std::vector<std::string> PlacedTextFaultsAsSized(TGraph& graph) {
  const QImage image = PaintedWindow(graph);
  SavePlotPicture(image, graph.GetCaption());
  std::vector<std::string> faults;
  if (std::any_of(graph.panes.begin(), graph.panes.end(), [](const auto& p) { return !p->placedTexts.blockNames.empty(); })) {
    std::vector<bool> grids;
    for (const auto& pane : graph.panes) grids.push_back(std::exchange(pane->drawGrids, false));
    const QImage withoutGrids = PaintedWindow(graph);
    for (std::size_t p = 0; p < graph.panes.size(); ++p) graph.panes[p]->drawGrids = grids[p];
    faults = BlockNameFaults(graph, image, withoutGrids);
  }
  // Every text placed beside the data, named, and every axis number.
  struct PlacedText {
    std::string what;
    TRect box;
  };
  std::vector<PlacedText> placed{{"the date stamp", graph.placedTexts.stamp}};
  // The texts above the panes, which must stand clear of the frames' lines too.
  std::vector<PlacedText> header;
  for (const TRect& line : graph.placedTexts.headerLines) header.push_back({"a header line", line});
  if (graph.placedTexts.modeTexts.Width() > 0) header.push_back({"the box of the mode texts", graph.placedTexts.modeTexts});
  placed.insert(placed.end(), header.begin(), header.end());
  std::vector<TRect> numbers;
  std::vector<DrawnData> data;
  std::vector<const TMyPlot*> shown;
  for (const auto& pane : graph.panes) {
    if (!pane->visible) continue;
    shown.push_back(pane.get());
    const std::string name = pane->subtitle.empty() ? pane->yTitle : pane->subtitle;
    if (pane->placedTexts.legend.Width() > 0) placed.push_back({name + ": the legend", pane->placedTexts.legend});
    for (const TRect& note : pane->placedTexts.notes) placed.push_back({name + ": the note", note});
    if (pane->placedTexts.paneButton.Width() > 0) placed.push_back({name + ": the pane button", pane->placedTexts.paneButton});
    for (const TRect& block : pane->placedTexts.blockNames) placed.push_back({name + ": a block's name", block});
    for (const auto& [index, box] : pane->placedTexts.curveNames)
      placed.push_back({name + ": the name \"" + pane->curves[static_cast<std::size_t>(index)].name + "\"", box});
    numbers.insert(numbers.end(), pane->placedTexts.axisNumbers.begin(), pane->placedTexts.axisNumbers.end());
    data.push_back(DrawnDataOf(*pane));
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const PlacedText& text = placed[i];
    for (const DrawnData& drawn : data)
      if (const std::string covered = CoveredData(text.box, drawn); !covered.empty())
        faults.push_back(text.what + " covers " + covered);
    if (std::any_of(numbers.begin(), numbers.end(), [&](const TRect& number) { return Overlap(text.box, number); }))
      faults.push_back(text.what + " covers an axis number");
    for (std::size_t j = i + 1; j < placed.size(); ++j)
      if (Overlap(text.box, placed[j].box)) faults.push_back(text.what + " covers " + placed[j].what);
  }
  for (const PlacedText& text : header)
    for (const TMyPlot* pane : shown)
      if (TouchesFrameLine(text.box, *pane))
        faults.push_back(text.what + " touches the frame of " + (pane->subtitle.empty() ? pane->yTitle : pane->subtitle));
  if (graph.IsMonteCarloKind())
    for (const TRect& line : graph.placedTexts.headerLines)
      if (Overlap(line, graph.runButtonRect)) faults.push_back("a header line runs under the run button");
  return faults;
}

}  // namespace

std::vector<std::string> PlacedTextFaults(TGraph& graph) {
  std::vector<std::string> faults = PlacedTextFaultsAsSized(graph);
  // Maximised on the screen as well: the fonts keep a size the window's height no longer sets.
  // (A Monte Carlo plot counts its events in cells of the pane's size: a new size starts its run
  // again, so it is checked as it stands.)
  QWidget& window = *graph.GetWidget();
  const QSize size = window.size(), screen = window.screen()->availableGeometry().size();
  if (size == screen || graph.IsMonteCarloKind()) return faults;
  window.resize(screen);
  for (const std::string& fault : PlacedTextFaultsAsSized(graph)) faults.push_back("maximised: " + fault);
  window.resize(size);
  PlacedTextFaultsAsSized(graph);  // the panes placed at the window's own size again
  return faults;
}

void RunLiveMonteCarlo(TGraph& graph) {
  const auto counted = [&graph] {
    return std::any_of(graph.panes.begin(), graph.panes.end(), [](const auto& p) { return HasCountedEvents(*p); });
  };
  for (int slice = 0; slice < 20 && graph.IsRunning() && !counted(); ++slice) {
    graph.GetWidget()->grab();
    graph.StepLiveRun();
  }
}
