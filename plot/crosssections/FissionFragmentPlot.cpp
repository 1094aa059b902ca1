#include "plot/crosssections/FissionFragmentPlot.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "models/AbrasionAblation.h"
#include "models/ProductionTarget.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "plot/PlotFlags.h"
#include "plot/chains/FissionFragmentProperties.h"
#include "plot/crosssections/PlotCrossSections.h"
#include "plot/dialogs/FissionPlotDlgs.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"
#include "settings/MechanismOptions.h"

namespace {

// Runs the mechanism's dialog with the remembered item, fragments and mode; false for Cancel.
bool AskFragmentChoice(TWindow* parent, int mechanism, CSPlotChoice& choice, CSPlotRequest& request,
                       PlotEnergyRecord& energies) {
  FissionFragmentPlotMemoryRecord& memory = FissionFragmentPlotMemory;
  request[kRequestMode] = memory.mode;
  request[kRequestItem] = memory.item;
  request[kRequestBothFragments] = memory.bothFragments;
  energies[0] = memory.coulombExcitation;
  energies[1] = memory.coulombCrossSection;
  int answer = win::IDCANCEL;
  if (mechanism == kMechanismCoulombFission)
    answer = TFissionPlotDlg(parent, choice, request, energies, kFissionFragmentPlotResource).Execute();
  else if (mechanism == kMechanismFusionFission)
    answer = TFusFissionTKEPlotDlg(parent, choice, request, energies, kFusFissionFragmentPlotResource).Execute();
  else
    answer = T_AF_PlotDlg(parent, choice, request, kAbrasionFissionFragmentPlotResource).Execute();
  if (answer != win::IDOK) return false;
  memory.mode = request[kRequestMode];
  memory.item = request[kRequestItem];
  memory.bothFragments = request[kRequestBothFragments];
  if (mechanism == kMechanismCoulombFission) {
    memory.coulombExcitation = energies[0];
    memory.coulombCrossSection = energies[1];
  }
  return true;
}

// The models of the plot with their excitation energies [MeV]: the mechanism's calculator, or
// for abrasion-fission the region's (every enabled region's in the "average weighted" mode).
std::vector<FragmentModel> FragmentModels(int mechanism, int mode, const PlotEnergyRecord& energies) {
  std::vector<FragmentModel> models;
  if (mechanism == kMechanismCoulombFission) {
    models.push_back({FissionRuns.coulombFission.calculator.get(), mode != 0 ? energies[0] : energies[3]});
  } else if (mechanism == kMechanismFusionFission) {
    FissionCS* model = FissionRuns.fusionFission.calculator.get();
    models.push_back({model, model ? model->GetExcitationEnergy() : 0});
  } else {
    for (int r = 0; r < 3; ++r) {
      if (!(mode == r || (mode == kAllRegions && (MechanismOptions.abrasionFissionRegions >> r & 1)))) continue;
      FissionCS* model = FissionRuns.abrasionFission[static_cast<std::size_t>(r)].calculator.get();
      if (model) models.push_back({model, model->GetExcitationEnergy()});
    }
  }
  return models;
}

}  // namespace

void ShowFissionFragmentPlot(TGraph& graph, const ChainPlot& plot, const ChainPlotRequest& request, int item,
                             const std::array<std::string, 3>& header, double referenceX, double referenceY) {
  SetChainPlotPane(graph, request, header);
  TMyPlot& pane = *graph.panes[0];
  const int type = request.plotType;
  if (request.cellMap) {
    // Fragment energies and emitted nucleons vary by a few times over the chart, not by
    // decades: linear colours, every cell of one size.
    SetChainMapPane(graph, plot, request, referenceX, referenceY, false);
    pane.SetAxisTitles(FragmentAxisTitle(AxisTitle(type), item).c_str(),
                       FragmentAxisTitle(AxisTitle(request.axis), item).c_str());
  } else if (IsChainType(type)) {
    SetChainCurves(pane, plot, request, FragmentValueTitle(item, true), 0.4, false);
  } else {
    // The one curve of the chain averages runs over the chain values: its x axis is their
    // quantity, whatever axis the chains were scanned along.
    const double low = plot.chains.empty() ? 0 : plot.chains.front();
    const double high = plot.chains.empty() ? 1 : plot.chains.back();
    pane.SetFrameAndRanges(0, 1000, 1000, 0, 1, low - 0.4, high + 0.6, std::max(plot.sumValues.smallest - 0.1, 0.0),
                           plot.sumValues.largest + 0.1, false, true, false);
    SetSummaryCurves(pane, plot);
    pane.SetAxisTitles(AxisTitle(ChainValueAxis(type)), FragmentValueTitle(item, false).c_str());
  }
  pane.SetXWindowMarks(0.5, referenceX);
  graph.Invalidate(true);
}

TGraph* PlotFissionFragmentProperties(TWindow* parent) {
  const int mechanism = MechanismOptions.reaction;
  if (!IsFissionMechanism(mechanism)) return nullptr;
  CurrentNucleus.Assign(SettingFragment);
  CSPlotChoice choice{};
  CSPlotRequest request{};
  PlotEnergyRecord energies{};
  if (!AskFragmentChoice(parent, mechanism, choice, request, energies)) return nullptr;

  const int mode = request[kRequestMode];
  const bool manual = mechanism == kMechanismCoulombFission && mode != 0;
  const win::HWND owner = parent ? parent->GetHandle() : nullptr;
  const CalculationRun run(owner);
  if (run.Refused()) return nullptr;
  const auto tellStopped = [owner] {
    TellCalculationStopped(owner, "The fission fragment plot was stopped: nothing is drawn.");
  };
  const FissionPreparation preparation(mechanism, mode, manual ? energies[0] : 0, manual ? energies[1] : 0, owner);
  if (run.Stopped()) {
    tellStopped();
    return nullptr;
  }
  // The lowest Z offered by a question of a cascade, as the plot leaves it for the next one.
  AbrasionRange.LastZValue = 130;
  const std::vector<FragmentModel> models = FragmentModels(mechanism, mode, energies);
  if (models.empty()) return nullptr;

  FragmentPointSetup setup;
  setup.item = request[kRequestItem];
  setup.bothFragments = request[kRequestBothFragments] != 0;
  setup.projectileZ = GlobalProjectile.GetZ();
  setup.projectileA = GlobalProjectile.GetAInt();
  setup.beamEnergy = GlobalProjectile.GetEnergy();
  setup.tkeSuppression = MechanismOptions.fission.suppressionTke;

  ChainPlotRequest chains = ChainRequestFromChoice(choice, request);
  chains.populated = [](int Z, int N) { return IsFissionPlotNuclide(Celement(Z, N)); };
  const FragmentItemInfo& item = FragmentItemOf(setup.item);
  // The window stands on the screen under the item's title while the chains are computed, its
  // gauge moving with the chains; a stop between the chains takes it away.
  TGraph& window = OpenPlotWindow(ChainPlotKind(chains), {});
  window.SetTitle(item.title);
  const ChainPlot plot = ComputeWithGauge(window, [&](const PlotProgress& progress) {
    chains.progress = progress;
    return BuildFissionFragmentPlot(chains, models, setup);
  });
  chains.progress = nullptr;
  // A window the user closed meanwhile stays closed.
  if (!HiddenPlotFlag && !window.IsWindowVisible()) return nullptr;
  if (plot.stopped) {
    window.CloseWindow();
    tellStopped();
    return nullptr;
  }

  const bool fusion = mechanism == kMechanismFusionFission;
  const Celement reference =
      fusion ? FusionCompoundNucleus() : Celement(GlobalProjectile.GetZ(), GlobalProjectile.GetN());
  const int type = chains.plotType;
  const bool map = chains.cellMap;
  chains.unit = item.unit;
  const auto [px, py] =
      NuclideToAxes(reference.GetZ(), reference.GetN(), map ? type : chains.axis, map ? chains.axis : type);
  // Coulomb fission maps start at fixed bases, as its cross-section maps do.
  if (mechanism == kMechanismCoulombFission && map) chains.mapRanges = CoulombFissionMapRanges(type, px, py);
  const FissionCS& last = *models.back().model;
  const int lastChain = plot.chains.empty() ? chains.upper : plot.chains.back();
  const auto header = FissionFragmentHeader(choice, request, lastChain, last.GetName(0), models.back().excitation);
  ShowFissionFragmentPlot(window, plot, chains, setup.item, header, px, py);
  return &window;
}
