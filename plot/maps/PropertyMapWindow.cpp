#include "plot/maps/PropertyMapWindow.h"

#include <memory>
#include <utility>

#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "plot/chains/PlotChoice.h"
#include "plot/pane/NamedColourFile.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"

namespace {

constexpr int kLegendBox = 1;

// The axis values the chains of the map run over; 0..1 without a nucleus.
std::pair<double, double> ChainAxisSpanOrUnit(const PropertyMap& map) {
  return ChainAxisSpan(map).value_or(std::pair{0.0, 1.0});
}

bool HasAValue(const distribution& values) {
  for (int k = 0; k <= values.GetLastIndex(); ++k)
    if (values.GetValue(k) != kNoPointValue) return true;
  return false;
}

// "No value on Z=14, Z=16: <reason>", the chains named while they are few.
std::string ChainsWithoutValueText(const std::vector<std::string>& chains, const std::string& reason) {
  constexpr std::size_t kNamedChains = 6;
  std::string text = "No value on ";
  if (chains.size() > kNamedChains) {
    text += std::to_string(chains.size()) + " of the chains";
  } else {
    for (std::size_t i = 0; i < chains.size(); ++i) text += (i == 0 ? "" : ", ") + chains[i];
  }
  return reason.empty() ? text : text + ": " + reason;
}

// The chains with a value as curves, with their errors; the legend names only them.
void LoadCurves(TMyPlot& pane, const PropertyMap& map, const PropertyMapRequest& request,
                const PropertyMapWindowTexts& texts, const PropertyMapScale& scale) {
  std::vector<const PropertyMapCurve*> drawn;
  std::vector<std::string> withoutValue;
  for (const PropertyMapCurve& curve : map.curves) {
    if (!curve.values) continue;
    if (HasAValue(*curve.values))
      drawn.push_back(&curve);
    else
      withoutValue.push_back(curve.name);
  }
  std::vector<const distribution*> curves;
  std::vector<const char*> names;
  for (const PropertyMapCurve* curve : drawn) {
    curves.push_back(curve->values.get());
    names.push_back(curve->name.c_str());
  }
  const std::vector<double> weights(curves.size(), 1.0);
  if (map.values.Empty()) {
    const auto [first, last] = ChainAxisSpanOrUnit(map);
    pane.SetFrameAndRanges(0, 1000, 1000, 0, 0, first - 0.4, last + 0.4, scale.logarithmic ? 0.1 : -1.0, 1.0,
                           scale.logarithmic, true, false);
    pane.SetSubtitle(texts.noValue);
  } else {
    pane.SetFrameAndRanges(0, 1000, 1000, 0, 0, map.values.lowAxis - 0.4, map.values.highAxis + scale.xHighMargin,
                           scale.yLow, scale.yHigh, scale.logarithmic, true, false);
    if (!withoutValue.empty()) pane.SetSubtitle(ChainsWithoutValueText(withoutValue, texts.chainsWithoutValueReason));
  }
  pane.SetDistributionCurves(static_cast<int>(curves.size()), curves.data(), names.data(), weights.data(), kLegendBox,
                             true, 0, true);
  pane.SetPlaceholder(scale.placeholder);
  pane.SetAxisTitles(ChainShortName(request.axis), texts.yTitle.c_str());
  for (std::size_t i = 0; i < drawn.size(); ++i)
    if (drawn[i]->errors) pane.SetCurveErrors(static_cast<int>(i), drawn[i]->errors.get());
  if (scale.zeroLine) pane.SetYWindowMarks(1e-6, 0);
}

void LoadCells(TMyPlot& pane, const PropertyMap& map, const PropertyMapRequest& request,
               const PropertyMapWindowTexts& texts, const PropertyMapScale& scale) {
  const std::size_t count = map.cells.size();
  std::vector<double> x(count), y(count), values(count);
  for (std::size_t i = 0; i < count; ++i) {
    x[i] = map.cells[i].x;
    y[i] = map.cells[i].y;
    values[i] = map.cells[i].value;
  }
  const std::vector<double> half(count, 0.5);
  std::vector<const char*> notes;
  for (const std::string& note : scale.notes) notes.push_back(note.c_str());
  if (map.cells.empty()) {
    const auto [first, last] = ChainAxisSpanOrUnit(map);
    pane.SetFrameAndRanges(0, 1000, 900, 0, 2, request.lower - 0.4, request.upper + 0.4, first - 0.4, last + 0.4, false,
                           true, false);
    pane.SetSubtitle(texts.noValue);
  } else {
    // Both ranges reach 0.4 beyond the centres of the outer cells, which are 1 wide and 1 high:
    // every row and column shows nine tenths of its cells at least. A y range from the lowest
    // centre itself, or to 0.2 above the highest, would cut away half of the first row and
    // nearly half of the last.
    pane.SetFrameAndRanges(0, 1000, 900, 0, 2, map.cellX.lowAxis - 0.4, map.cellX.highAxis + 0.4,
                           map.cellY.lowAxis - 0.4, scale.mapTop > 0 ? scale.mapTop : map.cellY.highAxis + 0.4, false,
                           true, false);
  }
  pane.SetChartProperty(request.plotType, request.axis);
  const bool external = !scale.isoListFile.empty();
  const std::string previousColours = IsoListDescriptionFile();
  if (external) SetIsoListDescriptionFile(scale.isoListFile);
  pane.SetCellMap(static_cast<int>(count), x.data(), half.data(), y.data(), half.data(), values.data(),
                  scale.logarithmic, external ? kPaneNamedColourCells : kPaneCellMap,
                  scale.extras.size() == count ? scale.extras.data() : nullptr,
                  notes.size() == count ? notes.data() : nullptr);
  SetIsoListDescriptionFile(previousColours);
  pane.SetAxisTitles(AxisTitle(request.plotType), AxisTitle(request.axis));
  pane.SetValueUnit(texts.valueUnit);
  pane.AddNuclideChartBackground(request.plotType, request.axis);
}

}  // namespace

std::optional<OpenedPropertyMap> OpenPropertyMap(PropertyMapRequest& request, const std::string& title,
                                                 bool externalColours) {
  const CalculationRun run;
  if (run.Refused()) return std::nullopt;
  const int kind = !request.cellMap ? kPlotOrdinary : externalColours ? kPlotRateCells : kPlotCellMap;
  TGraph& window =
      ShowPlotWindow(std::make_unique<TGraph>(nullptr, kind, request.cellMap ? 2 : 1, false), PlotWindowPlace{});
  window.SetTitle(title.c_str());
  PropertyMap map = ComputeWithGauge(window, [&request](const PlotProgress& progress) {
    // Before every chain: Esc (or the window closed) stops the building there.
    request.progress = [&progress](int percent) {
      progress(percent);
      PollStopRequest();
    };
    PropertyMap built = BuildPropertyMap(request);
    request.progress = {};
    return built;
  });
  if (!map.stopped) return OpenedPropertyMap{window, std::move(map)};
  window.CloseWindow();
  TellCalculationStopped(nullptr, "The plot was stopped: nothing is drawn.");
  return std::nullopt;
}

TGraph& ShowPropertyMap(TGraph& window, const PropertyMapRequest& request, const PropertyMap& map,
                        const PropertyMapWindowTexts& texts, const PropertyMapScale& scale) {
  window.SetTitle(texts.title.c_str());
  for (int line = 0; line < 3; ++line) window.SetHeaderText(texts.header[static_cast<std::size_t>(line)], line);
  window.CreatePanes(1, false);
  TMyPlot& pane = *window.panes[0];
  if (request.cellMap) {
    LoadCells(pane, map, request, texts, scale);
    window.EnableChartTools();
  } else {
    LoadCurves(pane, map, request, texts, scale);
  }
  window.Invalidate(true);
  return window;
}
