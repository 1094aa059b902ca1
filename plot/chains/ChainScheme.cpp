#include "plot/chains/ChainScheme.h"

#include <algorithm>
#include <array>

#include "physics/EscapeKeyCheck.h"
#include "plot/chains/PlotChoice.h"

namespace {

// The chain's axis range: the first and one past the last populated axis value (the last one
// itself when the request asks so).
std::pair<int, int> ChainAxisRange(const ChainPlotRequest& request, int chain) {
  NuclideAxisRange range;
  range.firstKind = request.plotType;
  range.secondKind = request.axis;
  ScanNuclideAxis(range, chain, request.populated, false);
  return {range.lowest, request.endAtLastNucleus ? range.highest - 1 : range.highest};
}

// The first and second axis kinds of a plot type (the summary types stand for pairs).
std::pair<int, int> ChartKinds(int plotType, int axis) {
  int first = plotType, second = axis;
  NormalizeAxisKind(first, second);
  return {first, second};
}

// A point of no nucleus or of no value: a gap in the curve.
void MarkGap(ChainCurve& curve, int point) {
  curve.values->SetBinValue(point, kNoPointValue);
  if (curve.errors) curve.errors->SetBinValue(point, kNoPointValue);
}

void FillCurve(const ChainPlotRequest& request, ChainPlot& plot, ChainCurve& curve) {
  const ChainMethod& method = request.methods[static_cast<std::size_t>(curve.method)];
  const auto [firstKind, secondKind] = ChartKinds(request.plotType, request.axis);
  for (int x = curve.first; x <= curve.last; ++x) {
    const int point = x - curve.first;
    if (plot.methodStopped[static_cast<std::size_t>(curve.method)]) break;
    const int code = AxisToNuclideCode(firstKind, secondKind, curve.chain, x);
    if (code == -777) {
      MarkGap(curve, point);
      continue;
    }
    const Celement nucleus(code / 1000, code % 1000);
    double value = method.value(nucleus);
    if (StopRequested) {
      if (!method.stopsAlone) {
        plot.stopped = true;
        return;
      }
      StopRequested = false;
      plot.methodStopped[static_cast<std::size_t>(curve.method)] = true;
      curve.values->SetBinValue(point, kNoPointValue);
      return;
    }
    if (value == kNoPointValue) {
      MarkGap(curve, point);
      continue;
    }
    if (value < kSmallestCrossSection) value = 0;
    curve.values->SetValue(point, value);
    if (curve.errors) curve.errors->SetValue(point, method.error(nucleus));
    if (value == 0 && !method.zeroIsValue) continue;
    const auto track = [value](RangeTracker& tracker, double at) {
      if (value > 0)
        tracker.Add(at, value);
      else
        tracker.AddX(at);
    };
    track(plot.values, x);
    if (request.cellMap && curve.method == 0) {
      plot.cells.push_back({static_cast<double>(curve.chain), static_cast<double>(x), value});
      track(plot.cellX, curve.chain);
      track(plot.cellY, x);
    }
  }
}

// Sum and value-weighted mean x of the points that hold a value.
double SumOfValues(const distribution& d) {
  double sum = 0;
  for (int i = 0; i <= d.GetLastIndex(); ++i)
    if (d.GetValue(i) > 0) sum += d.GetValue(i);
  return sum;
}
double MeanX(const distribution& d) {
  double sum = 0, moment = 0;
  for (int i = 0; i <= d.GetLastIndex(); ++i)
    if (d.GetValue(i) > 0) {
      sum += d.GetValue(i);
      moment += d.GetValue(i) * d.GetBinX(i);
    }
  return sum > 0 ? moment / sum : 0;
}

void AddSums(const ChainPlotRequest& request, ChainPlot& plot) {
  const std::size_t methods = request.methods.size();
  const int firstChain = plot.chains.front();
  const int lastChain = plot.chains.back();
  const int step = request.parity != 0 ? 2 : 1;
  for (std::size_t m = 0; m < methods; ++m) {
    const int intervals = static_cast<int>(plot.chains.size()) - 1;
    auto sum = std::make_unique<distribution>(firstChain, lastChain, intervals, "CS2 fit");
    for (std::size_t j = 0; j < plot.chains.size(); ++j) {
      const ChainCurve& curve = plot.curves[j * methods + m];
      const int chain = static_cast<int>(j) * step + firstChain;
      double value = 0;
      if (curve.values)
        value = request.plotType == kPlotMeanNOverZ ? MeanX(*curve.values) / chain : SumOfValues(*curve.values);
      sum->SetValue(static_cast<int>(j), value);
      plot.sumValues.Add(chain, value);
    }
    plot.sums.push_back(std::move(sum));
    const ChainMethod& method = request.methods[m];
    plot.sumNames.push_back(method.sumName.empty() ? method.name : method.sumName);
  }
}

}  // namespace

double ScaleToMaximum(distribution& d) {
  std::vector<int> missing;
  for (int i = 0; i <= d.GetLastIndex(); ++i)
    if (d.GetValue(i) == kNoPointValue) missing.push_back(i);
  const double maximum = d.NormalizeToMax(true);
  for (int i : missing) d.SetBinValue(i, kNoPointValue);
  return maximum;
}

void RangeTracker::Add(double x, double value) {
  if (value <= 0) return;
  if (value < smallest) smallest = value;
  if (value > largest) largest = value;
  AddX(x);
}

void RangeTracker::AddX(double x) {
  if (x < lowX) lowX = x;
  if (x > highX) highX = x;
}

ChainPlotRequest ChainRequestFromChoice(const CSPlotChoice& choice, const CSPlotRequest& request) {
  ChainPlotRequest chains;
  chains.plotType = choice[kChoiceType];
  chains.axis = choice[kChoiceAxis];
  chains.lower = request[kRequestLower];
  chains.upper = request[kRequestUpper];
  chains.parity = request[kRequestParity];
  chains.cellMap = CSPlotMemory.Dimension == 1;
  return chains;
}

ChainPlot BuildChainPlot(const ChainPlotRequest& request) {
  ChainPlot plot;
  const std::size_t methods = request.methods.size();
  plot.methodStopped.assign(methods, false);
  if (methods == 0) return plot;
  plot.chains = ListRangeValues({request.parity, request.lower, request.upper}, 1);
  const int curves = static_cast<int>(plot.chains.size() * methods);
  for (std::size_t j = 0; j < plot.chains.size() && !plot.stopped; ++j) {
    const int chain = plot.chains[j];
    const auto [first, last] = ChainAxisRange(request, chain);
    for (std::size_t i = 0; i < methods && !plot.stopped; ++i) {
      const int k = static_cast<int>(j * methods + i);
      if (request.progress) request.progress(k * 100 / curves);
      ChainCurve curve;
      curve.chain = chain;
      curve.method = static_cast<int>(i);
      curve.first = first;
      curve.last = last;
      curve.name = methods == 1 ? std::string(ChainShortName(request.plotType)) + "=" + std::to_string(chain)
                                : request.methods[i].name;
      if (last >= first) {
        curve.values = std::make_unique<distribution>(first, last, last - first, request.unit, "CS fit");
        if (request.methods[i].error)
          curve.errors = std::make_unique<distribution>(first, last, last - first, request.unit, "CSerror");
        FillCurve(request, plot, curve);
        if (IsChainType(request.plotType) && !plot.stopped) curve.weight = ScaleToMaximum(*curve.values);
      }
      plot.curves.push_back(std::move(curve));
    }
  }
  if (!plot.stopped && !IsChainType(request.plotType) && !plot.chains.empty()) AddSums(request, plot);
  return plot;
}

std::pair<double, double> ChainCurveSpan(const ChainPlot& plot) {
  std::optional<std::pair<double, double>> span;
  for (const ChainCurve& curve : plot.curves) {
    if (curve.last < curve.first) continue;
    if (!span) span.emplace(curve.first, curve.last);
    span->first = std::min(span->first, 1.0 * curve.first);
    span->second = std::max(span->second, 1.0 * curve.last);
  }
  return span.value_or(std::pair{0.0, 1.0});
}

const char* ChainShortName(int plotType) {
  static constexpr std::array<const char*, kPlotTypeCount> kNames = {
      "Z", "A", "N", "N-Z", "N-2Z", "<N>/Z", "sum Z=cst", "sum A=cst", "sum N=cst"};
  return plotType >= 0 && plotType < kPlotTypeCount ? kNames[static_cast<std::size_t>(plotType)] : "";
}

const char* AxisTitle(int axis) {
  static constexpr std::array<const char*, kAxisCount> kTitles = {"Protons (Z)", "Mass number (A)", "Neutrons (N)",
                                                                  "Isospin (N-Z)", "Line (N-2Z)"};
  return axis >= 0 && axis < kAxisCount ? kTitles[static_cast<std::size_t>(axis)] : "";
}

int ChainValueAxis(int plotType) { return ChartKinds(plotType, kAxisZ).first; }

const char* SummaryTitle(int plotType) {
  switch (plotType) {
    case kPlotMeanNOverZ: return "<N> / Z";
    case kPlotSumOverZ: return "sum(CS); Z=const";
    case kPlotSumOverA: return "sum(CS); A=const";
    case kPlotSumOverN: return "sum(CS); N=const";
    default: return "";
  }
}

int CurveAxis(int plotType, int axis) { return ChartKinds(plotType, axis).second; }

std::string WithChainRange(const std::string& line, int lower, int upper, int parity) {
  const std::size_t cut = line.rfind('=');
  std::string text = cut == std::string::npos ? line : line.substr(0, cut);
  text += "=" + std::to_string(lower) + "-" + std::to_string(upper);
  if (parity == kParityOdd) text += " odd";
  if (parity == kParityEven) text += " even";
  return text;
}
