#include "plot/maps/PlotSystematics.h"

#include "models/NuclideCodeTables.h"
#include "physics/Compound.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "physics/reactions/LineTarget.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Progress.h"
#include "plot/chains/CrossSectionChains.h"
#include "plot/chains/Systematics.h"
#include "plot/dialogs/PlotCS2QgDlg.h"
#include "plot/maps/PropertyMapWindow.h"
#include "plot/window/PlotWindow.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr const char* kWarning = "Warning!";

win::HWND Owner(TWindow* parent) { return parent ? parent->GetHandle() : nullptr; }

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
  request.skipEndPoint = true;
  const SystematicsTexts& names = SystematicsTextsOf(quantity);
  PropertyMap map;
  {
    win::Progress progress(names.title);
    request.progress = [&progress](int percent) { progress.SetPercent(percent); };
    map = BuildPropertyMap(request);
    request.progress = {};
  }
  if (map.stopped) {
    StopRequested = false;
    return nullptr;
  }

  PropertyMapWindowTexts texts;
  texts.title = names.title;
  texts.header = SystematicsHeader(quantity, request, neutron, proton);
  texts.yTitle = names.axis;
  texts.valueUnit = "MeV";
  PropertyMapScale scale;
  scale.yLow = map.values.lowest - 5;
  scale.yHigh = map.values.highest + 10;
  TGraph& window = OpenPropertyMapWindow(request, map, texts, scale);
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
