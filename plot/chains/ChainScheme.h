#pragma once
// The chain scheme of the plots over regions of the chart of nuclides: a family of chains
// (isotopes, isobars, isotones, N-Z or N-2Z lines) from a range of values of the constant
// quantity, each chain running over the populated part of its axis, one point per nucleus
// (-777 where the chart has no nucleus or no value), one curve per chain and method, a cell per
// nucleus for a map of the chart, the sums of the chains (or the mean N over Z of isotope
// chains) for the summary plot types, the range trackers and the names of the curves. The
// values come from one function per method, so the scheme serves cross sections and every
// other property of a nucleus.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "distributions/distribution.h"
#include "physics/Celement.h"
#include "physics/NuclideAxes.h"
#include "plot/chains/PlotChoice.h"

inline constexpr double kNoPointValue = -777.0;
// What a plot says when none of its nuclei has a value (its pane otherwise empty).
inline constexpr const char* kNoNucleusHasAValue = "None of the chosen nuclei has a value";
// Values below this [mb] are stored as 0.
inline constexpr double kSmallestCrossSection = 1e-50;

// One method drawn: a curve per chain.
struct ChainMethod {
  std::string name;                                   // the curve's name when several methods
  // The value at a nucleus; kNoPointValue where the method has none (a gap in the curve).
  std::function<double(const Celement&)> value;
  std::function<double(const Celement&)> error;       // optional error bars
  // A stop request inside this method stops only this method: its point gets -777, its later
  // points are not computed, the other methods go on (the abrasion-ablation model).
  bool stopsAlone = false;
  // A value of 0 is a value (a reduced cross section of 0): it is drawn, makes a cell and widens
  // the axis range. Otherwise a value of 0 is a nucleus not produced.
  bool zeroIsValue = false;
  std::string sumName = {};  // the name of its sum curve when not the curve's
};

// The x and y ranges of a map of the chart.
struct ChainMapRanges {
  double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
};

struct ChainPlotRequest {
  int plotType = 0;   // CSPlotType (plot/chains/PlotChoice.h)
  int axis = 1;       // NuclideAxisKind of the curves
  int lower = 0;      // range of the constant quantity
  int upper = 0;
  int parity = 0;     // 0 all, 1 odd, 2 even chains
  bool cellMap = false;
  std::vector<ChainMethod> methods;
  // Which nuclei a chain runs over (a result above 0 counts).
  NuclideTest populated;
  // The progress in percent before every curve; may be empty.
  std::function<void(int percent)> progress;
  const char* unit = "mb";
  // A map's ranges when the command fixes them; otherwise the cells' ranges widened by 0.4.
  std::optional<ChainMapRanges> mapRanges;
  // The size of a map's mark at its reference nucleus; 0 for none.
  double mapMark = 0;
  // The curves end at their last populated axis value; otherwise one past it (a last point of
  // no nucleus, as the cross-section plots draw them).
  bool endAtLastNucleus = false;
};

struct ChainCurve {
  int chain = 0;       // value of the constant quantity
  int method = 0;      // index into the request's methods
  int first = 0;       // axis range of the points: first .. last
  int last = -1;
  std::unique_ptr<distribution> values;  // null for an empty chain
  std::unique_ptr<distribution> errors;  // with an error function only
  std::string name;
  double weight = 1;   // chain types: the curve is scaled to maximum 1, the weight is the maximum
};

struct ChainCell {
  double x, y, value;  // x the chain value, y the axis value
};

// Smallest positive and largest value, with the axis values where they were positive.
struct RangeTracker {
  double smallest = 1e15;
  double largest = 0;
  double lowX = 1000;
  double highX = -1000;
  void Add(double x, double value);
  // An axis value whose value is 0: the axis range only.
  void AddX(double x);
  bool Empty() const { return highX < lowX; }
};

struct ChainPlot {
  std::vector<int> chains;           // the chain values in rising order
  std::vector<ChainCurve> curves;    // chain j, method i at j * methods + i
  std::vector<std::unique_ptr<distribution>> sums;  // summary types: one per method
  std::vector<std::string> sumNames;
  std::vector<ChainCell> cells;      // a map: one per nucleus with a value (method 0)
  RangeTracker values;               // over the curves (x: axis value)
  RangeTracker sumValues;            // over the sums (x: chain value)
  RangeTracker cellX, cellY;
  bool stopped = false;              // a stop request ended the scheme
  std::vector<bool> methodStopped;   // methods stopped alone
};

// Fills the curves, cells and sums of the request. The stop request (StopRequested) is polled
// after every value.
ChainPlot BuildChainPlot(const ChainPlotRequest& request);

// The axis values the chains' curves run over (their first and last points); 0 and 1 when no
// chain has a nucleus. The span of a plot without a value, whose pane then says so.
std::pair<double, double> ChainCurveSpan(const ChainPlot& plot);

// The chains a plot-choice dialog asked for: plot type, axis, range and parity of its answers,
// a map of the chart when its remembered dimension is 1 (CSPlotMemory).
ChainPlotRequest ChainRequestFromChoice(const CSPlotChoice& choice, const CSPlotRequest& request);

// Scales the curve to maximum 1 and returns the former maximum; points without a nucleus stay
// marked.
double ScaleToMaximum(distribution& d);

// "Z", "A", "N", "N-Z", "N-2Z", "<N>/Z", "sum Z=cst", "sum A=cst", "sum N=cst".
const char* ChainShortName(int plotType);
// "Protons (Z)", "Mass number (A)", "Neutrons (N)", "Isospin (N-Z)", "Line (N-2Z)".
const char* AxisTitle(int axis);
// The axis of the chain values: a chain type's constant quantity; for a summary type the
// quantity its points hold constant (Z for "<N>/Z" and the sums over Z, then A, N).
int ChainValueAxis(int plotType);
// The y title of the summary types: "<N> / Z", "sum(CS); Z=const", ...; "" for chain types.
const char* SummaryTitle(int plotType);
// The axis of the curves of a plot type (the summary types run along their own axis).
int CurveAxis(int plotType, int axis);
// A header line 0 over several chains: cut at its last "=" and ended by "=lower-upper" and
// " odd" or " even".
std::string WithChainRange(const std::string& line, int lower, int upper, int parity);
