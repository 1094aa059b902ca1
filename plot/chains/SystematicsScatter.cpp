/*
 * Builds the scatter curves chain by chain: the nuclide axis is scanned once per chain, then each
 * method gets its own curve over that range. FillScatter evaluates the quantity and the cross
 * section at each nucleus and feeds the shared tracker of the plot. A stop returns the curves
 * finished so far with the stopped flag set, and the curve in work is dropped.
 */
#include "plot/chains/SystematicsScatter.h"

#include <algorithm>

#include "physics/EscapeKeyCheck.h"
#include "plot/chains/PlotChoice.h"
#include "plot/chains/Systematics.h"

namespace {

// The points of one curve; false after a stop of the whole plot.
bool FillScatter(const ChainPlotRequest& request, const MapDataSet& quantity, ScatterCurve& curve, int first,
                 SystematicsScatter& plot) {
  const ChainMethod& method = request.methods[static_cast<std::size_t>(curve.method)];
  // Working copies: the pair is normalized for AxisToNuclideCode while the request itself stays as
  // it is.
  int firstKind = request.plotType, secondKind = request.axis;
  NormalizeAxisKind(firstKind, secondKind);
  bool methodStopped = false;
  for (int point = 0; point <= curve.values->GetLastIndex(); ++point) {
    const int code = AxisToNuclideCode(firstKind, secondKind, curve.chain, first + point);
    double q = kNoPointValue, crossSection = kNoPointValue, error = 0;
    if (code != kNoPointValue && !methodStopped) {
      // The code packs Z and N as 1000 Z + N, so 20028 gives Z = 20 and N = 28.
      const Celement nucleus(code / 1000, code % 1000);
      double qError = 0;
      q = quantity.value(nucleus, qError);
      crossSection = method.value(nucleus);
      // The flag is tested after the evaluation, so a value from an interrupted calculation is
      // discarded. For a method that stops alone the flag is cleared, otherwise the next curve
      // would end as well; the loop then runs on and writes the remaining points as unknown.
      if (StopRequested) {
        if (!method.stopsAlone) return false;
        StopRequested = false;
        methodStopped = true;
        crossSection = kNoPointValue;
      }
      if (method.error && crossSection != kNoPointValue) error = method.error(nucleus);
    }
    // A point needs both coordinates, so one unknown value makes the pair unknown. In the next
    // branch the quantity is kept, and the negated comparison also catches a NaN cross section.
    if (q == kNoPointValue || crossSection == kNoPointValue)
      q = crossSection = kNoPointValue;
    else if (!(crossSection > kSmallestCrossSection))
      crossSection = kNoPointValue;  // none (a model's 1e-99 mb): its place stays, drawn and saved as none
    curve.values->SetPoint(point, q, crossSection);
    if (curve.errors) curve.errors->SetPoint(point, q, error < kSmallestCrossSection ? 0 : error);
    // Just points with a cross section widen the ranges, and they do so before any scaling, hence
    // in mb.
    if (crossSection != kNoPointValue) plot.crossSections.Add(q, crossSection);
  }
  return true;
}

}  // namespace

SystematicsScatter BuildSystematicsScatter(const ChainPlotRequest& request, int quantity, bool neutronOddEven,
                                           bool protonOddEven) {
  SystematicsScatter plot;
  const MapDataSet values = SystematicsDataSet(quantity, neutronOddEven, protonOddEven);
  const std::vector<int> chains = ListRangeValues({request.parity, request.lower, request.upper}, 1);
  const int methods = static_cast<int>(request.methods.size());
  const int total = static_cast<int>(chains.size()) * methods;
  int done = 0;
  for (int chain : chains) {
    NuclideAxisRange range;
    range.firstKind = request.plotType;
    range.secondKind = request.axis;
    ScanNuclideAxis(range, chain, request.populated, false);
    for (int m = 0; m < methods; ++m, ++done) {
      // Counts finished curves: 3 chains with 2 methods report 0, 16, 33, 50, 66 and 83, so 100 is
      // not sent from here.
      if (request.progress) request.progress(100 * done / std::max(total, 1));
      if (PollStopRequest()) {  // Esc between two curves
        plot.stopped = true;
        return plot;
      }
      // A chain without nuclei gives no curve, but the loop header still counts it as done.
      if (range.highest < range.lowest) continue;
      ScatterCurve curve;
      curve.chain = chain;
      curve.method = m;
      // Intervals, not points: an axis from 20 to 28 has 8 intervals and 9 positions.
      const int intervals = range.highest - range.lowest;
      curve.values = std::make_unique<distribution2>(range.lowest, range.highest, intervals, "mb",
                                                     SystematicsTextsOf(quantity).curve);
      if (request.methods[static_cast<std::size_t>(m)].error)
        curve.errors = std::make_unique<distribution2>(range.lowest, range.highest, intervals, "mb", "CSerror");
      const std::string chainName = std::string(ChainShortName(request.plotType)) + "=" + std::to_string(chain);
      // With several methods the name tells the method alone, so curves of different chains share
      // it; the chain field tells them apart.
      curve.name = methods > 1 ? request.methods[static_cast<std::size_t>(m)].name : chainName;
      if (!FillScatter(request, values, curve, range.lowest, plot)) {
        plot.stopped = true;
        return plot;
      }
      // This has to follow FillScatter, which records the unscaled values. The errors are not
      // passed to the scaling, so the weight is what links them to the scaled curve.
      if (IsChainType(request.plotType)) curve.weight = ScaleToMaximum(*curve.values);
      plot.curves.push_back(std::move(curve));
    }
  }
  return plot;
}
