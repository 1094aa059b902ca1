/*
 * Scans a grid of two excitation-energy parameters and rates at each point how well the
 * recalculated model matches the measured cross sections. RunCrossSectionAnalysis saves the global
 * settings and hands over to AnalysisRun, which writes each point's parameters into
 * MechanismOptions, reruns the model through the services and has EvaluateCrossSectionFit compare
 * the result. The weighted figures go into the points, the log and the extremum trackers, from
 * which the statistics text and the cell maps are made afterwards. StopRequested is shared by all
 * levels: once it is set, the current point is dropped and both grid loops end.
 */
#include "commands/core/CrossSectionAnalysis.h"

#include <chrono>
#include <cmath>

#include "models/AbrasionAblation.h"
#include "models/AbrasionAblationRunCache.h"
#include "models/CSfile.h"
#include "models/EPAX.h"
#include "models/NuclideCodeTables.h"
#include "numerics/NoValue.h"
#include "numerics/ScopedValue.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/NuclideAxes.h"
#include "physics/RemainingTime.h"
#include "platform/win/Pause.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr double kTiny = 1e-50;  // smaller cross sections [mb] count as none
// Spent before every point: a grid of 10 x 10 points waits 20 s in all, on top of the model runs.
constexpr unsigned kPointPauseMs = 200;

// The sums of one comparison.
struct Agreement {
  int count = 0;
  double chi2 = 0.0;
  double logDifference = 0.0;

  // Both values must be above zero, because of the division and the logarithms; the callers filter
  // for that. A model value of 2 against a measured 1 adds 1 to chi2 and 0.301 to the log sum,
  // while 0.5 against 1 adds only 0.25 but the same 0.301.
  void Add(double model, double measured) {
    ++count;
    chi2 += (model - measured) * (model - measured) / measured;
    logDifference += std::fabs(std::log10(model) - std::log10(measured));
  }
  double MeanLogDifference() const { return count > 0 ? logDifference / count : 0.0; }
};

// The local line's points: along A for a chain of constant Z, along Z for the others, from the
// first nuclide the table knows to one past the last.
Agreement CompareLocalLine(const LocalLine& line, const CrossSectionFitSources& s) {
  const int axis = line.type == kAxisZ ? kAxisA : kAxisZ;
  NuclideAxisRange range;
  range.firstKind = line.type;
  range.secondKind = axis;
  // Fills range.lowest and range.highest, the limits of the loop below.
  ScanNuclideAxis(range, line.value, s.known, false);
  Agreement local;
  // A stop leaves a partial sum here; EvaluateCrossSectionFit checks StopRequested next and
  // discards it.
  for (int x = range.lowest; x <= range.highest && !StopRequested; ++x) {
    const int code = AxisToNuclideCode(line.type, axis, line.value, x);
    // Has to come before the code is split, as the marker for "no nuclide" is not a Z and N pair.
    // A real code of 28034 splits into Z = 28 and N = 34, so the model is asked for A = 62.
    if (code == kNoValue) continue;
    const int Z = code / 1000;
    const int N = code % 1000;
    if (Z < s.lowestZ) continue;
    const double model = s.model(Z + N, Z);
    const double measured = s.measured->ValueOf(Celement(Z, N), s.mechanism);  // -777 when absent
    if (model >= kTiny && measured >= kTiny) local.Add(model, measured);
  }
  return local;
}

Agreement CompareWholeList(const CrossSectionFitSources& s) {
  Agreement total;
  // Goes through the rows rather than the nuclides, so a nuclide listed twice under this mechanism
  // counts twice, whereas the local line takes one value per nuclide.
  for (int i = 0; i < s.measured->GetRowCount(); ++i) {
    const double measured = s.measured->GetCrossSection(i);
    const int Z = s.measured->GetZ(i);
    if (!(measured > 0) || s.measured->GetTag(i) != s.mechanism || Z < s.lowestZ) continue;
    const double model = s.model(Z + s.measured->GetN(i), Z);
    if (model >= kTiny) total.Add(model, measured);
  }
  return total;
}

// ln(chi2 / n), n the number of points when dividing (at least 1); nothing for a chi2 of 0.
std::optional<double> LogChi2(double chi2, int count, bool divide) {
  // Written as a negation so that a NaN is refused along with zero, whose logarithm would be minus
  // infinity.
  if (!(chi2 > 0)) return std::nullopt;
  // A chi2 of 20 over 10 points gives ln 2 = 0.693 when dividing and ln 20 = 2.996 when not.
  const int n = divide && count >= 2 ? count : 1;
  return std::log(chi2 / n);
}

// Drops the model's cached runs at the end of the grid: they were made for its last point.
class ModelRunsDropper {
 public:
  ModelRunsDropper() = default;
  ~ModelRunsDropper() { AbrasionAblationResults().Clear(); }
  ModelRunsDropper(const ModelRunsDropper&) = delete;
  ModelRunsDropper& operator=(const ModelRunsDropper&) = delete;
};

CrossSectionAnalysisResults MakeAnalysisGrid(const CrossSectionAnalysisRequest& request) {
  CrossSectionAnalysisResults r;
  r.energy = request.energy;
  r.sigma = request.sigma;
  // Every point starts with its figures at kNoFitValue, so points that are never reached or cannot
  // be compared read as invalid without further marking. The trackers are reset for the same
  // reason: HasValidPoint looks at their index.
  r.points.resize(static_cast<std::size_t>(r.energy.points) * static_cast<std::size_t>(r.sigma.points));
  for (s_extremum& t : r.trackers) t.Reset();
  return r;
}

// Walks the grid once and fills the results in place. It holds only references, so the request,
// the services and the results must outlive it.
class AnalysisRun {
 public:
  AnalysisRun(const CrossSectionAnalysisRequest& request, const CrossSectionAnalysisServices& services,
              CrossSectionAnalysisResults& results)
      : request_(request), services_(services), results_(results) {}

  void Run() {
    results_.log = "N\tEnergy\tSigma\tNlocal\tChi2_Local\tLogDif_this\tNtotal\tCh2_Total\tLogDif_total\tCombine\n";
    const int S = results_.sigma.points;
    const int total = results_.energy.points * S;
    const double start = services_.clockSeconds();
    int k = 0;
    for (int j = 0; j < S && !StopRequested; ++j) {
      for (int i = 0; i < results_.energy.points; ++i, ++k) {
        // This leaves only the inner loop; the outer one ends through its own test of
        // StopRequested.
        if (PollStopRequest()) break;
        // The first point is left out because no finished point exists yet to estimate the
        // remaining time from.
        if (k > 0) services_.progress(100 * k / total, RemainingTimeText(k, total, services_.clockSeconds() - start));
        services_.pause(kPointPauseMs);
        // The storage index differs from the running number k. With 3 energies and 4 sigmas, i = 2
        // and j = 1 give index 2 * 4 + 1 = 9, while k is 1 * 3 + 2 = 5 and the log shows 6.
        if (!Point(i * S + j, k, i, j)) break;
      }
    }
    results_.aborted = StopRequested;
  }

 private:
  // False when the grid stops at this point.
  bool Point(int p, int k, int i, int j) {
    CrossSectionFitPoint& point = results_.points[static_cast<std::size_t>(p)];
    point.energy = results_.energy.At(i);
    point.sigma = results_.sigma.At(j);
    point.halfEnergy = results_.energy.step / 2;
    point.halfSigma = results_.sigma.step / 2;
    // The model takes its parameters from the global settings, so they must be written before
    // recalculate. RunCrossSectionAnalysis puts the old values back.
    ExcitationEnergySettings& c = MechanismOptions.excitation.cModel;
    c.abrasionMean.c1 = point.energy;
    c.abrasionSigma.c1 = point.sigma;
    services_.recalculate();
    // An interrupted model run may be incomplete, so it is not compared at all.
    if (StopRequested) return false;
    const std::optional<CrossSectionFitFigures> figures = EvaluateCrossSectionFit(request_.line, Sources());
    if (StopRequested) return false;
    // A point that yields no figures stays invalid, but the grid goes on.
    if (figures) TakeFigures(point, *figures, p, k);
    return true;
  }

  CrossSectionFitSources Sources() const {
    CrossSectionFitSources s;
    s.model = services_.model;
    s.known = services_.known;
    // Asked anew for each point, after its model run, since the lowest Z reached belongs to that
    // run.
    s.lowestZ = services_.lowestZ();
    s.measured = &UserCrossSectionList;
    s.mechanism = MechanismOptions.reaction;
    // RunCrossSectionAnalysis holds this switch at 1 during the grid; with it off,
    // EvaluateCrossSectionFit returns nothing and no point would become valid.
    s.wholeList = UserCrossSectionList.Chi2 > 0;
    return s;
  }

  // A point without a positive chi2 (local or total) stays invalid: -777 and no log line.
  void TakeFigures(CrossSectionFitPoint& point, const CrossSectionFitFigures& f, int p, int k) {
    const std::optional<double> local = LogChi2(f.localChi2, f.localCount, request_.divide);
    const std::optional<double> total = LogChi2(f.totalChi2, f.totalCount, request_.divide);
    if (!local || !total) return;
    const std::array<double, 4>& w = request_.weights;
    auto& F = point.figures;
    F[kFitChi2Local] = w[0] * *local;
    F[kFitLodLocal] = w[1] * f.localLod;
    F[kFitChi2Total] = w[2] * *total;
    F[kFitLodTotal] = w[3] * f.totalLod;
    // Smaller means a better match, and a negative value is possible, as ln(chi2 / n) is below
    // zero once chi2 / n is under 1. With weights 3, 2, 0.5, 1 and the figures 0.693, 0.3, 1, 0.4
    // the sum is 2.079 + 0.6 + 0.5 + 0.4 = 3.579.
    F[kFitCombined] = F[kFitChi2Local] + F[kFitLodLocal] + F[kFitChi2Total] + F[kFitLodTotal];
    // The log holds the four single figures without their weights, the chi2 ones as logarithms;
    // only the last column is weighted.
    results_.log += FormatText("%d\t%.2f\t%.2f\t%d\t%8.4e\t%8.4e\t%d\t%8.4e\t%8.4e\t%8.4e\n", k + 1, point.energy,
                               point.sigma, f.localCount, *local, f.localLod, f.totalCount, *total, f.totalLod,
                               F[kFitCombined]);
    for (int figure = 0; figure < kFitFigureCount; ++figure)
      results_.trackers[static_cast<std::size_t>(figure)].Update(F[static_cast<std::size_t>(figure)], point.energy,
                                                                 point.sigma, p);
  }

  const CrossSectionAnalysisRequest& request_;
  const CrossSectionAnalysisServices& services_;
  CrossSectionAnalysisResults& results_;
};

struct FigureName {
  const char* map;        // the map's title
  const char* statistics;  // the statistics line's label
};
// In the order of CrossSectionFitFigure, which indexes this table. The statistics labels are
// padded to nine characters so that the values line up.
constexpr FigureName kFigureNames[kFitFigureCount] = {
    {"Chi2 Local", "Chi2 L   "}, {"LogDif local", "LD   L   "}, {"Chi2 Total", "Chi2 T   "},
    {"LogDif Total", "LD   T   "}, {"Combined", "comb T   "},
};

}  // namespace

std::optional<CrossSectionFitFigures> EvaluateCrossSectionFit(const LocalLine& line,
                                                             const CrossSectionFitSources& sources) {
  const Agreement local = CompareLocalLine(line, sources);
  // The figures need both comparisons, so a switched-off whole list gives no result even when the
  // local line had matches.
  if (StopRequested || !sources.wholeList) return std::nullopt;
  const Agreement total = CompareWholeList(sources);
  // An empty local line is let through here; its chi2 of 0 makes TakeFigures leave the point
  // invalid.
  if (total.count == 0) return std::nullopt;
  CrossSectionFitFigures f;
  f.localCount = local.count;
  f.totalCount = total.count;
  f.localChi2 = local.chi2;
  f.totalChi2 = total.chi2;
  f.localLod = local.MeanLogDifference();
  f.totalLod = total.MeanLogDifference();
  return f;
}

CrossSectionAnalysisServices DefaultCrossSectionAnalysisServices() {
  CrossSectionAnalysisServices s;
  s.recalculate = [] {
    // The lowest Z of the range as the dialog set it, asked no more during the grid.
    const ScopedValue<int> quiet(AbrasionRange.LastZMode, 3);
    const ScopedValue<int> lowestZ(AbrasionRange.AbrasionLastZ);
    // The returned cross section is not used. The call is made for the model runs it leaves
    // behind, which the model and lowestZ services read.
    GlobalEPAX.CrossSection(GlobalProjectile.GetZ(), GlobalProjectile.GetAInt() - 1);
  };
  s.model = [](int A, int Z) { return AbrasionAblationResults().FragmentCrossSection(kRunFragmentation, A, Z); };
  s.known = GetIsoTableCodeZN;
  s.lowestZ = [] { return AbrasionAblationResults().LowestCalculatedZ(kRunFragmentation); };
  s.pause = [](unsigned ms) { win::Pause(ms); };
  const auto start = std::chrono::steady_clock::now();
  s.clockSeconds = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  // Shows nothing by default; a caller that wants a gauge replaces this service.
  s.progress = [](int, const std::string&) {};
  return s;
}

CrossSectionAnalysisResults RunCrossSectionAnalysis(const CrossSectionAnalysisRequest& request,
                                                    const CrossSectionAnalysisServices& services) {
  // Made before the run can be refused, so that a refusal still returns a full-sized grid, with no
  // valid point and an empty log.
  CrossSectionAnalysisResults results = MakeAnalysisGrid(request);
  const CalculationRun run;
  if (run.Refused()) return results;
  {
    // Declared before the scoped settings, so it is destroyed after them: the settings return
    // first, then the cached runs are cleared.
    const ModelRunsDropper dropRuns;  // after the settings are back
    ExcitationEnergySettings& c = MechanismOptions.excitation.cModel;
    // Only saved here; AnalysisRun::Point overwrites both parameters at every point.
    const ScopedValue<double> energy(c.abrasionMean.c1);
    const ScopedValue<double> sigma(c.abrasionSigma.c1);
    const ScopedValue<int> showInPlot(UserCrossSectionList.ShowCSinPlot, 1);
    const ScopedValue<int> wholeList(UserCrossSectionList.Chi2, 1);
    AnalysisRun(request, services, results).Run();
  }
  return results;
}

std::string CrossSectionAnalysisStatistics(const CrossSectionAnalysisResults& r) {
  std::string text = "model    minimum\tEnergy\tSigma\tmaximum\n";
  for (int figure = 0; figure < kFitFigureCount; ++figure) {
    const s_extremum& t = r.trackers[static_cast<std::size_t>(figure)];
    // These are the weighted figures, so the single ones differ from the log columns by their
    // weights.
    text += FormatText("%s%8.3e\t%.2f\t%.2f\t%8.3e\n", kFigureNames[figure].statistics, t.smallest.value, t.smallest.x,
                       t.smallest.y, t.largest.value);
  }
  return text;
}

std::vector<GridCellMap> BuildCrossSectionFitMaps(const CrossSectionAnalysisResults& r,
                                                  const std::array<std::string, 3>& header) {
  // After an abort the unreached points would still have energy and sigma 0 and would be drawn as
  // cells at the origin.
  if (r.aborted || !r.HasValidPoint()) return {};
  std::vector<GridCellMap> maps;
  for (int figure = 0; figure < kFitFigureCount; ++figure) {
    GridCellMap map;
    map.title = FormatText("Fit plot: %s", kFigureNames[figure].map);
    for (const CrossSectionFitPoint& p : r.points) {
      map.x.push_back(p.energy);
      map.halfX.push_back(p.halfEnergy);
      map.y.push_back(p.sigma);
      map.halfY.push_back(p.halfSigma);
      // An invalid point is passed on with kNoFitValue, so the map keeps one cell for each grid
      // point.
      map.values.push_back(p.figures[static_cast<std::size_t>(figure)]);
    }
    // Half a step is added on each side so that the outer cells are shown whole: 10 to 20 MeV in
    // steps of 2 gives an axis from 9 to 21.
    map.xLow = r.energy.minimum - r.energy.step / 2;
    map.xHigh = r.energy.maximum + r.energy.step / 2;
    map.yLow = r.sigma.minimum - r.sigma.step / 2;
    map.yHigh = r.sigma.maximum + r.sigma.step / 2;
    map.xTitle = "<E*> (MeV)";
    map.yTitle = "sigma (MeV)";
    const s_extremum& t = r.trackers[static_cast<std::size_t>(figure)];
    map.markX = t.smallest.x;
    map.markHalfX = r.energy.step / 2;
    map.markY = t.smallest.y;
    map.markHalfY = r.sigma.step / 2;
    map.header = header;
    maps.push_back(std::move(map));
  }
  return maps;
}

std::array<std::string, 3> CrossSectionFitHeader(const CrossSectionAnalysisRequest& request, const std::string& projectile,
                                                 const std::string& targetSymbol, const std::string& lineTypeName,
                                                 const std::string& excitationLine) {
  // The weights are printed in the order of the request: local chi2, local LoD, total chi2, total
  // LoD. "Correction" tells whether each chi2 was divided by its number of points.
  const std::array<double, 4>& w = request.weights;
  return {FormatText("%s   -   ", "ABRASION-ABLATION") + FormatText("%s + %s", projectile.c_str(), targetSymbol.c_str()),
          FormatText("Local \"%s=%d\"     Weights: %.2f  %.2f  %.2f  %.2f       Correction: %s", lineTypeName.c_str(),
                     request.line.value, w[0], w[1], w[2], w[3], request.divide ? "Yes" : "No"),
          excitationLine};
}
