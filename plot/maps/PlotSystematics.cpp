#include "plot/maps/PlotSystematics.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "models/AbrasionAblation.h"
#include "models/NuclideCodeTables.h"
#include "numerics/ScopedValue.h"
#include "physics/CalculationRun.h"
#include "physics/Compound.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "physics/reactions/LineTarget.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Progress.h"
#include "plot/chains/CrossSectionChains.h"
#include "plot/chains/PlotMethods.h"
#include "plot/chains/Systematics.h"
#include "plot/chains/SystematicsScatter.h"
#include "plot/dialogs/PlotCS2QgDlg.h"
#include "plot/maps/PropertyMapWindow.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr const char* kWarning = "Warning!";

win::HWND Owner(TWindow* parent) { return parent ? parent->GetHandle() : nullptr; }

constexpr int kLegendBox = 1;
constexpr int kVariableOfSystematics = 2;  // request word 11 as the systematics plot presets it
constexpr double kLargestLowDropLessNeutron = 9.9;  // [MeV] the logarithmic x axis of dBEsn starts below

void LoadScatterCurves(TMyPlot& pane, const SystematicsScatter& plot) {
  std::vector<const distribution2*> curves;
  std::vector<const char*> names;
  std::vector<double> weights;
  for (const ScatterCurve& curve : plot.curves) {
    curves.push_back(curve.values.get());
    names.push_back(curve.name.c_str());
    weights.push_back(curve.weight);
  }
  pane.SetDistribution2Curves(static_cast<int>(curves.size()), curves.data(), names.data(), weights.data(), kLegendBox,
                              true, 0, true);
  for (std::size_t i = 0; i < plot.curves.size(); ++i)
    if (plot.curves[i].errors) pane.SetCurveErrors(static_cast<int>(i), plot.curves[i].errors.get());
}

}  // namespace

TGraph* PlotSystematics(TWindow* parent, int quantity) {
  const Compound* target = LineTargetMaterial();
  if (quantity == kQgg && target && target->IsMixture())
    win::MessageBox(Owner(parent), "The target is composite!\nFirst ingradient will be used ", kWarning,
                    win::MB_OK | win::MB_ICONINFORMATION);
  if (IsFissionMechanism(MechanismOptions.reaction)) {
    win::MessageBox(Owner(parent), "No fission reactions!", kWarning, win::MB_OK | win::MB_ICONERROR);
    return nullptr;
  }
  CSPlotChoice choice{};
  CSPlotRequest answers{};
  answers[kQgRequestQuantity] = quantity;
  if (TPlotCS2QgDlg(parent, choice, answers).Execute() != win::IDOK) return nullptr;
  const bool neutron = answers[kQgRequestNeutronOddEven] == 1;
  const bool proton = answers[kQgRequestProtonOddEven] == 1;

  PropertyMapRequest request;
  request.plotType = choice[kChoiceType];
  request.axis = choice[kChoiceAxis];
  request.lower = answers[kRequestLower];
  request.upper = answers[kRequestUpper];
  request.parity = answers[kRequestParity];
  request.cellMap = CSPlotMemory.Dimension == 1;
  request.dataSets = {SystematicsDataSet(quantity, neutron, proton)};
  request.populated = GetIsoTableCodeZN;
  // The point one past a chain's last nucleus holds a value from the masses: a curve draws it
  // and its axis holds it; a map makes no cell of it.
  request.skipEndPoint = request.cellMap;
  const SystematicsTexts& names = SystematicsTextsOf(quantity);
  std::optional<OpenedPropertyMap> built = OpenPropertyMap(request, names.title, false);
  if (!built) return nullptr;
  const PropertyMap& map = built->map;

  PropertyMapWindowTexts texts;
  texts.title = names.title;
  texts.header = SystematicsHeader(quantity, request, neutron, proton);
  texts.yTitle = names.axis;
  texts.valueUnit = "MeV";
  PropertyMapScale scale;
  scale.xHighMargin = 0.6;
  scale.yLow = map.values.lowest - 5;
  scale.yHigh = map.values.highest + 10;
  TGraph& window = ShowPropertyMap(built->window, request, map, texts, scale);
  TMyPlot& pane = *window.panes[0];
  if (HasOddEvenCorrections(quantity)) {
    // The projectile marked at its place on the chart.
    const auto [x, y] = NuclideToAxes(GlobalProjectile.GetZ(), GlobalProjectile.GetN(),
                                      request.cellMap ? request.plotType : request.axis,
                                      request.cellMap ? request.axis : request.plotType);
    pane.SetXWindowMarks(0.5, x);
    if (request.cellMap) pane.SetYWindowMarks(0.5, y);
  } else {
    pane.SetYWindowMarks(0.005, 0);  // the zero line
  }
  return &window;
}

TGraph* PlotSystematicsVsCrossSection(TWindow* parent, int quantity) {
  if (quantity == kBindingDrop) quantity = kBindingDropLessNeutron;
  if (MechanismOptions.reaction != kMechanismFragmentation) {
    win::MessageBox(Owner(parent), "Temporary only for projectile fragmentation reaction!", kWarning,
                    win::MB_OK | win::MB_ICONERROR);
    return nullptr;
  }
  CrossSectionPlotChoice c;
  c.mechanism = kMechanismFragmentation;
  c.request[kRequestVariable] = kVariableOfSystematics;
  c.request[kRequestNoAllMethods] = kNoAllMethods;
  SystematicsRequest answers;
  answers.quantity = quantity;
  if (TPlotCS_SystematicsDlg(parent, c.choice, c.request, answers, kFragmentationMethods).Execute() != win::IDOK)
    return nullptr;
  // The dimension is hidden in the dialog: a map remembered from another plot does not apply.
  c.dimension = 0;
  const ScopedValue<int> lastZ(AbrasionRange.LastZValue, 130);
  const CrossSectionMethodSet methods = CrossSectionMethods(c, UserCrossSectionsDrawable());
  ChainPlotRequest request = CrossSectionChainRequest(c, methods, Owner(parent));
  const SystematicsTexts& names = SystematicsTextsOf(quantity);
  const std::string title = std::string("X-sections (Projectile Fragmentation) vs ") + names.title;
  const CalculationRun run(Owner(parent));
  if (run.Refused()) return nullptr;
  SystematicsScatter plot;
  {
    win::Progress progress(title);
    request.progress = [&progress](int percent) { progress.SetPercent(percent); };
    plot = BuildSystematicsScatter(request, quantity, answers.neutronOddEven == 1, answers.protonOddEven == 1);
    request.progress = {};
  }
  if (plot.stopped) {
    TellCalculationStopped(Owner(parent), "The plot was stopped: nothing is drawn.");
    return nullptr;
  }
  if (plot.crossSections.Empty()) {  // no axis range to draw on
    win::MessageBox(Owner(parent), "No nucleus of these chains has a cross section above 1e-50 mb.", title,
                    win::MB_OK | win::MB_ICONINFORMATION);
    return nullptr;
  }

  auto graph = std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false);
  graph->SetTitle(title.c_str());
  const int lastChain = plot.curves.empty() ? c.request[kRequestUpper] : plot.curves.back().chain;
  std::array<std::string, 3> header = CrossSectionHeader(c, methods, lastChain);
  header[2] = MassSourceHeader();
  for (int line = 0; line < 3; ++line) graph->SetHeaderText(header[static_cast<std::size_t>(line)], line);
  graph->CreatePanes(1, false);
  TMyPlot& pane = *graph->panes[0];
  pane.SetValueUnit("mb");
  const RangeTracker& r = plot.crossSections;
  const bool logX = quantity == kBindingDropLessNeutron;
  const double xLow = logX ? std::min(r.lowX, kLargestLowDropLessNeutron) : r.lowX;
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 0, xLow - 0.4, r.highX + 0.6, r.smallest * 0.9, r.largest * 1.01, true,
                         true, logX);
  LoadScatterCurves(pane, plot);
  pane.SetAxisTitles(names.axis, "Cross Section (mb)");
  return &KeepPlotWindow(std::move(graph));
}
