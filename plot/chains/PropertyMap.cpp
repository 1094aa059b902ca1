/*
 * Turns a request into curves, map cells and ranges in one pass: a chain first gets its axis
 * interval, then the axis values in it are converted to nuclei, evaluated and written to the
 * curve, and the known ones also feed the ranges and cells. PropertyMap is the shared state that
 * gathers ranges and squared differences over all chains, so its totals are complete only after
 * the loop. The fallback ranges and the header read that result and therefore come after the
 * build.
 */
#include "plot/chains/PropertyMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "physics/EscapeKeyCheck.h"

namespace {

// The first and one past the last populated axis value of a chain.
std::pair<int, int> AxisInterval(const PropertyMapRequest& request, int chain) {
  NuclideAxisRange range;
  range.firstKind = request.plotType;
  range.secondKind = request.axis;
  ScanNuclideAxis(range, chain, request.populated, request.countUnbound);
  return {range.lowest, range.highest};
}

// Compared with the marker itself and not by sign, because separation energies and differences may
// be negative: -3.2 is a known value.
bool Known(double value) { return value != kNoPointValue; }

// The value of the chain's data set at the nucleus, or the difference of the two sets; -777
// when a value is missing or the nucleus fails the decay-mode filter.
double PointValue(const PropertyMapRequest& request, const MapDataSet& set, const Celement& nucleus, double& error,
                  PropertyMap& map) {
  // Set before the filter, so that a nucleus it rejects leaves no stale error behind.
  error = kNoPointValue;
  if (request.decayFilter > 0 && request.decayCode && request.decayCode(nucleus) != request.decayFilter - 1)
    return kNoPointValue;
  double value = set.value(nucleus, error);
  if (request.second < 0 || !Known(value)) return value;
  double otherError = 0;
  const double other = request.dataSets[static_cast<std::size_t>(request.second)].value(nucleus, otherError);
  if (!Known(other)) return kNoPointValue;
  value -= other;
  // Summed over all chains of the map; Sigma() needs the sum and the count to grow together.
  map.squaredDifferences += value * value;
  ++map.differences;
  return value;
}

void FillCurve(const PropertyMapRequest& request, PropertyMap& map, PropertyMapCurve& curve) {
  const MapDataSet& set = request.dataSets[static_cast<std::size_t>(curve.dataSet)];
  int firstKind = request.plotType, secondKind = request.axis;
  // Works on copies, as the request is const; the normalized pair is what AxisToNuclideCode gets
  // below.
  NormalizeAxisKind(firstKind, secondKind);
  for (int x = curve.first; x <= curve.last; ++x) {
    const int point = x - curve.first;
    const int code = AxisToNuclideCode(firstKind, secondKind, curve.chain, x);
    // A code such as 20028 splits into 20 and 28. The marker -777 must not be split: it would give
    // 0 and -777.
    const Celement nucleus = code != kNoPointValue ? Celement(code / 1000, code % 1000) : Celement();
    double value = kNoPointValue, error = kNoPointValue;
    if (code != kNoPointValue) value = PointValue(request, set, nucleus, error, map);
    // Missing values are written too, as the marker, so that a point's index stays its distance
    // from the curve's first axis value.
    curve.values->SetBinValue(point, value);
    if (curve.errors) curve.errors->SetBinValue(point, Known(value) && Known(error) ? error : 0);
    // The curve already has its point here; what follows concerns ranges and cells, which a
    // missing value or a skipped end point must not touch.
    if (!Known(value) || (request.skipEndPoint && x == curve.last)) continue;
    map.values.Add(x, value);
    if (request.cellMap) {
      map.cells.push_back({static_cast<double>(curve.chain), static_cast<double>(x), value});
      // Extras and notes are pushed in the same step as the cell, so one index serves all three
      // vectors.
      if (request.cellInfo) {
        double extra = kNoPointValue;
        std::string note;
        request.cellInfo(nucleus, extra, note);
        map.cellExtras.push_back(extra);
        map.cellNotes.push_back(std::move(note));
      }
      map.cellX.Add(curve.chain, value);
      map.cellY.Add(x, value);
    }
  }
}

std::string Bracketed(const std::string& name) { return "<" + name + ">"; }

}  // namespace

void MapRange::Add(double axisValue, double value) {
  if (value < lowest) lowest = value;
  if (value > 0 && value < lowestPositive) lowestPositive = value;
  // After 5 and then 1e20 the highest value is still 5. The axis range below widens for both, so
  // Empty() tells whether any point was added.
  if (value > highest && value < kStableValue) highest = value;
  if (axisValue < lowAxis) lowAxis = axisValue;
  if (axisValue > highAxis) highAxis = axisValue;
}

double PropertyMap::Sigma() const {
  if (differences <= 0) return 0;
  // The deviation is taken from zero, not from the mean: differences 3 and 4 give sqrt(25 / 1) =
  // 5. The lower bound of 1 keeps a single difference from dividing by 0.
  return std::sqrt(squaredDifferences / std::max(differences - 1, 1));
}

PropertyMap BuildPropertyMap(const PropertyMapRequest& request) {
  PropertyMap map;
  if (request.dataSets.empty()) return map;
  // A difference takes precedence over the comparison of all sets. In the comparison the chain
  // list repeats the lower value once per set, which lets the loop index double as the data set
  // index.
  const bool allSets = request.allDataSets && request.second < 0;
  if (allSets)
    map.chains.assign(request.dataSets.size(), request.lower);
  else
    map.chains = ListRangeValues({request.parity, request.lower, request.upper}, 1);
  const bool errorCurves = !request.cellMap && request.second < 0;
  const int chains = static_cast<int>(map.chains.size());
  for (int i = 0; i < chains; ++i) {
    // Tested between chains, so a started chain is always finished. After a stop the map keeps the
    // curves built so far and has fewer curves than chains.
    if (StopRequested) {
      map.stopped = true;
      break;
    }
    // Reports the share already done: four chains give 0, 25, 50 and 75, and 100 is not reported
    // here.
    if (request.progress) request.progress(100 * i / chains);
    PropertyMapCurve curve;
    curve.chain = map.chains[static_cast<std::size_t>(i)];
    curve.dataSet = allSets ? i : request.first;
    const MapDataSet& set = request.dataSets[static_cast<std::size_t>(curve.dataSet)];
    curve.name = allSets ? set.name : std::string(ChainShortName(request.plotType)) + "=" + std::to_string(curve.chain);
    std::tie(curve.first, curve.last) = AxisInterval(request, curve.chain);
    // A chain without nuclei is still appended below, with null distributions, so that curves and
    // chains keep the same index.
    if (curve.last >= curve.first) {
      // The small shift of the lower edge keeps curves of the same chain apart.
      const double low = curve.first + 1e-5 * i;
      // The last axis value is one past the last nucleus: nuclei at 10..20 give first 10, last 21
      // and 11 intervals, and FillCurve sets points 0..11.
      const int intervals = curve.last - curve.first;
      curve.values = std::make_unique<distribution>(low, low + intervals, intervals);
      if (errorCurves && set.hasErrors && i < request.errorCurveLimit)
        curve.errors = std::make_unique<distribution>(low, low + intervals, intervals);
      FillCurve(request, map, curve);
    }
    map.curves.push_back(std::move(curve));
  }
  return map;
}

std::optional<std::pair<double, double>> ChainAxisSpan(const PropertyMap& map) {
  std::optional<std::pair<double, double>> span;
  for (const PropertyMapCurve& curve : map.curves) {
    // Empty curves are skipped, since their bounds are no nuclei: curves over 10..20 and 5..12
    // plus an empty one give 5 and 20.
    if (curve.last < curve.first) continue;
    if (!span) span.emplace(curve.first, curve.last);
    span->first = std::min(span->first, 1.0 * curve.first);
    span->second = std::max(span->second, 1.0 * curve.last);
  }
  return span;
}

void UseChainRangesWhenEmpty(PropertyMap& map) {
  if (!map.values.Empty() || map.chains.empty()) return;
  // Relies on the start values 1e9 and -1e9: the first axis value replaces both ends, so one value
  // already makes an ordered range.
  const auto widen = [](MapRange& range, double axisValue) {
    range.lowAxis = std::min(range.lowAxis, axisValue);
    range.highAxis = std::max(range.highAxis, axisValue);
  };
  const auto [first, last] = ChainAxisSpan(map).value_or(std::pair{0.0, 0.0});
  for (const double x : {first, last}) {
    widen(map.values, x);
    widen(map.cellY, x);
  }
  for (const int chain : map.chains) widen(map.cellX, chain);
}

std::array<std::string, 3> PropertyMapHeader(const PropertyMapRequest& request, const PropertyMap& map,
                                             const PropertyMapTexts& texts) {
  std::array<std::string, 3> lines;
  // The index is not checked: outside the comparison of all sets, the request's first must name an
  // existing data set, and so must second when it is not negative.
  const auto setName = [&](int index) { return request.dataSets[static_cast<std::size_t>(index)].name; };
  if (request.allDataSets && request.second < 0)
    lines[0] = Bracketed("All methods");
  else if (request.second >= 0)
    lines[0] = "<" + setName(request.first) + ">  and  <" + setName(request.second) + ">";
  else
    lines[0] = Bracketed(setName(request.first));

  const std::string chain = std::string(ChainShortName(request.plotType)) + "=";
  lines[1] = request.lower == request.upper ? chain + std::to_string(request.lower)
                                            : WithChainRange(chain, request.lower, request.upper, request.parity);
  if (!texts.decayModeName.empty()) lines[1] += ";     decay mode: " + texts.decayModeName;

  if (!texts.footnote.empty()) {
    lines[2] = texts.footnote;
    return lines;
  }
  if (request.cellMap && !texts.isoTitle.empty())
    lines[2] = "The color scale board is based on \"" + texts.isoTitle + "\" & \"" + texts.isoListTitle + "\" files";
  // Sigma is 0 without compared points, so plots that are no difference get no statistics.
  // Appended with a separator because the colour-scale text may already stand in the line.
  if (texts.withSigma && map.Sigma() > 0) {
    char statistics[80];
    std::snprintf(statistics, sizeof statistics, "sigma=%.3f     Npoints=%d", map.Sigma(), map.differences);
    lines[2] += (lines[2].empty() ? "" : ";   ") + std::string(statistics);
  }
  return lines;
}
