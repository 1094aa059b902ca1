#pragma once
// The map builder of the nuclear-property and half-life plots: chains of nuclides over a range
// of the constant quantity (or one chain per data set when all data sets are compared), each
// over the part of its axis where nuclides exist, one point per nucleus from the value
// function of a data set, optionally the difference of two data sets with its standard
// deviation, a decay-mode filter, error curves, cells of a map of the chart, the ranges of
// the values and axes, and the three header lines. Unlike the cross-section chain scheme the
// values may be negative (separation energies, differences) and are never scaled.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "distributions/distribution.h"
#include "physics/Celement.h"
#include "physics/NuclideAxes.h"
#include "plot/chains/ChainScheme.h"

// One data set: its display name (curves and headers) and its value at a nucleus with the
// error (both -777 when unknown).
struct MapDataSet {
  std::string name;
  std::function<double(const Celement&, double& error)> value;
  bool hasErrors = false;  // one-dimensional plots of this set get error curves
};

struct PropertyMapRequest {
  int plotType = 0;   // CSPlotType: the constant quantity of a chain
  int axis = 0;       // NuclideAxisKind along a chain
  int lower = 0;
  int upper = 0;
  int parity = 0;     // 0 all, 1 odd, 2 even chains
  bool cellMap = false;
  std::vector<MapDataSet> dataSets;
  bool allDataSets = false;  // one chain (the lower value) per data set
  int first = 0;             // the data set of every chain outside the all-data-sets mode
  int second = -1;           // the data set subtracted; -1 no difference
  // 0 keeps every nuclide; k > 0 keeps those whose decay-mode code is k - 1.
  int decayFilter = 0;
  std::function<int(const Celement&)> decayCode;
  // Which nuclei a chain runs over (a result above 0 counts), and whether the unbound code 15
  // counts too.
  NuclideTest populated;
  bool countUnbound = false;
  int errorCurveLimit = 1 << 30;  // at most this many leading curves carry errors
  bool skipEndPoint = false;      // the point one past a chain's last nucleus feeds no range or cell
  // A map: what a cell shows besides its value, asked right after the value (the half-life
  // maps: the abundance of a stable nuclide, -777 otherwise, and the database's note).
  std::function<void(const Celement&, double& extra, std::string& note)> cellInfo;
  std::function<void(int percent)> progress;  // before every chain; may be empty
};

struct PropertyMapCurve {
  int chain = 0;
  int dataSet = 0;
  int first = 0;   // axis values first .. last
  int last = -1;
  std::unique_ptr<distribution> values;  // null for an empty chain
  std::unique_ptr<distribution> errors;  // with error curves only
  std::string name;
};

// Ranges of the known points: values (the largest below 1e20) and axis values.
struct MapRange {
  double lowest = 1e50;
  double lowestPositive = 1e50;
  double highest = -1e50;
  double lowAxis = 1e9;
  double highAxis = -1e9;
  void Add(double axisValue, double value);
  bool Empty() const { return highAxis < lowAxis; }
};

struct PropertyMap {
  std::vector<int> chains;
  std::vector<PropertyMapCurve> curves;  // one per chain
  std::vector<ChainCell> cells;          // a map: one per known point, as many as there are
  std::vector<double> cellExtras;        // with cellInfo: one per cell
  std::vector<std::string> cellNotes;
  MapRange values;                       // x: axis value
  MapRange cellX, cellY;                 // a map: chain values and axis values
  double squaredDifferences = 0;
  int differences = 0;                   // points compared in difference mode
  bool stopped = false;                  // a stop request ended the building
  // sqrt(sum of squared differences / max(n - 1, 1)); 0 without compared points.
  double Sigma() const;
};

// Values from 1e20 up (stable nuclides) do not widen the upper end of the ranges.
inline constexpr double kStableValue = 1e20;

PropertyMap BuildPropertyMap(const PropertyMapRequest& request);

// The axis values the chains of the map run over (the first and last nucleus of its curves);
// none without a nucleus.
std::optional<std::pair<double, double>> ChainAxisSpan(const PropertyMap& map);

// A map without a single known point gets the axis ranges of the nuclei its chains run over
// (the chain values of a cell map's x), so that its empty frame is finite and ordered; without
// any nucleus, the chain values and 0.
void UseChainRangesWhenEmpty(PropertyMap& map);

// The texts the header lines are made of.
struct PropertyMapTexts {
  std::string decayModeName;   // the filter's name; empty without a filter
  std::string isoTitle;        // the external colour-scale files; empty for internal colours
  std::string isoListTitle;
  std::string footnote;        // replaces line 2 when not empty
  bool withSigma = true;
};

// Line 0 "<first>" or "<first>  and  <second>", line 1 the chains and the decay mode, line 2
// the colour-scale files and the difference statistics, or the footnote.
std::array<std::string, 3> PropertyMapHeader(const PropertyMapRequest& request, const PropertyMap& map,
                                             const PropertyMapTexts& texts);
