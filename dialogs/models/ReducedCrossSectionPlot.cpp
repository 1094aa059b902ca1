#include "dialogs/models/ReducedCrossSectionPlot.h"

#include <map>
#include <vector>

#include "dialogs/models/settings/ReducedCrossSections.h"
#include "models/SecondaryReactionTable.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/NuclideAxes.h"
#include "plot/chains/ChainScheme.h"
#include "plot/chains/PlotChoice.h"
#include "plot/crosssections/PlotCrossSections.h"
#include "plot/dialogs/PlotCSDlg.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"

namespace {

constexpr int kNoMethodList = -1;  // the plot-type dialog without a method list

// The reduced cross section of every row of the table, by nucleus (Z x 1000 + N).
class ReducedValues {
 public:
  explicit ReducedValues(const Base_SR& table)
      : values_(ComputeReducedCrossSections(kReducedCrossSections, table)) {
    for (int row = 0; row < table.GetCount(); ++row)
      if (const Celement* nucleus = table.GetNucleus(row)) rows_[Key(*nucleus)] = row;
  }
  bool Holds(const Celement& nucleus) const { return rows_.contains(Key(nucleus)); }
  // [mb]; kNoPointValue for a nucleus that is not in the table or has no reduced value.
  double Of(const Celement& nucleus) const {
    const auto row = rows_.find(Key(nucleus));
    if (row == rows_.end()) return kNoPointValue;
    const double value = values_[static_cast<std::size_t>(row->second)];
    return value < 0 ? kNoPointValue : value;
  }

 private:
  static int Key(const Celement& nucleus) { return nucleus.GetZ() * 1000 + nucleus.GetN(); }
  std::vector<double> values_;
  std::map<int, int> rows_;
};

ReducedCrossSectionCounts CountPoints(const ChainPlot& plot, const ChainPlotRequest& request,
                                      const ReducedValues& values) {
  int firstKind = request.plotType, secondKind = request.axis;
  NormalizeAxisKind(firstKind, secondKind);
  ReducedCrossSectionCounts counts;
  for (const ChainCurve& curve : plot.curves)
    for (int x = curve.first; x <= curve.last; ++x) {
      const int code = AxisToNuclideCode(firstKind, secondKind, curve.chain, x);
      if (code == -777) {
        ++counts.noNucleus;
        continue;
      }
      const Celement nucleus(code / 1000, code % 1000);
      if (!values.Holds(nucleus))
        ++counts.notInTable;
      else if (values.Of(nucleus) < 0)
        ++counts.noValue;
      else
        ++counts.drawn;
    }
  return counts;
}

}  // namespace

TGraph* PlotReducedCrossSections(TWindow* parent, const Base_SR& table) {
  CSPlotChoice choice{};
  CSPlotRequest asked{};
  if (TPlotCSnewDlg(parent, choice, asked, kNoMethodList, kPlotCSResource).Execute() != win::IDOK) return nullptr;
  const ReducedValues values(table);

  ChainPlotRequest request = ChainRequestFromChoice(choice, asked);
  request.endAtLastNucleus = true;  // each chain from its lowest to its highest nucleus of the table
  request.populated = [&values](int Z, int N) { return values.Holds(Celement(Z, N)) ? 1 : 0; };
  ChainMethod reduced;
  reduced.value = [&values](const Celement& nucleus) { return values.Of(nucleus); };
  reduced.zeroIsValue = true;  // a reduced cross section of 0 is drawn and makes a cell
  // The summary curve of a per-chain plot type is named by the type ("sum(CS); Z=const"); the
  // chain curves by their chains.
  reduced.name = SummaryTitle(request.plotType);
  request.methods.push_back(std::move(reduced));
  // The window's own gauge while the chains are computed.
  TGraph& window = OpenPlotWindow(ChainPlotKind(request), {.owner = parent});
  window.SetTitle("Reduced cross sections");
  const ChainPlot plot = ComputeWithGauge(window, [&](const PlotProgress& progress) {
    request.progress = progress;
    return BuildChainPlot(request);
  });
  request.progress = nullptr;
  if (plot.chains.empty()) {
    window.CloseWindow();
    return nullptr;
  }
  const ReducedCrossSectionCounts counts = CountPoints(plot, request, values);
  if (request.cellMap && !plot.cellX.Empty()) {
    // The map one nucleus wider than its cells on every side, the projectile marked.
    request.mapRanges =
        ChainMapRanges{plot.cellX.lowX - 1, plot.cellX.highX + 1, plot.cellY.lowX - 1, plot.cellY.highX + 1};
    request.mapMark = 0.4;
  }

  const int type = request.plotType;
  const auto [px, py] = NuclideToAxes(GlobalProjectile.GetZ(), GlobalProjectile.GetN(),
                                      request.cellMap ? type : request.axis, request.cellMap ? request.axis : type);
  std::string yTitle = "Cross Section (mb)";
  if (!IsChainType(type)) yTitle = std::string(SummaryTitle(type)) + (type == kPlotMeanNOverZ ? "" : "[mb]");
  const std::array<std::string, 3> header = {
      "", SecondaryTableTitleText(table),
      FormatText("Total number of SR coefficients = %d;   Number of reduced CS = %d  $(bad1=%d  bad2=%d  bad3=%d)$",
                 table.GetCount(), counts.drawn, counts.noNucleus, counts.notInTable, counts.noValue)};
  ShowChainPlot(window, plot, request, header, px, py, yTitle);
  return &window;
}
