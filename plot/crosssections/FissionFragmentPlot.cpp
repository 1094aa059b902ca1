#include "plot/crosssections/FissionFragmentPlot.h"

#include <vector>

#include "models/AbrasionAblation.h"
#include "models/ProductionTarget.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "platform/win/Progress.h"
#include "plot/PlotFlags.h"
#include "plot/chains/FissionFragmentProperties.h"
#include "plot/crosssections/PlotCrossSections.h"
#include "plot/dialogs/FissionPlotDlgs.h"
#include "plot/window/PlotWindow.h"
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

TGraph& OpenFissionFragmentWindow(const ChainPlot& plot, const ChainPlotRequest& request, int item,
                                  const std::array<std::string, 3>& header, double referenceX, double referenceY) {
  const int type = request.plotType;
  TGraph& window = OpenChainPlotWindow(plot, request, FragmentItemOf(item).title, header, referenceX, referenceY,
                                       FragmentValueTitle(item, IsChainType(type)), true);
  if (request.cellMap)
    window.panes[0]->SetAxisTitles(FragmentAxisTitle(AxisTitle(type), item).c_str(),
                                   FragmentAxisTitle(AxisTitle(request.axis), item).c_str());
  return window;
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
  const ScopedValue<int> lastZ(AbrasionRange.LastZValue, 130);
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
  win::Progress progress(item.title);
  chains.progress = [&progress](int percent) { progress.SetPercent(percent); };
  const ChainPlot plot = BuildFissionFragmentPlot(chains, models, setup);
  if (plot.stopped) {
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
  const FissionCS& last = *models.back().model;
  const int lastChain = plot.chains.empty() ? chains.upper : plot.chains.back();
  const auto header = FissionFragmentHeader(choice, request, lastChain, last.GetName(0), models.back().excitation);
  TGraph& window = OpenFissionFragmentWindow(plot, chains, setup.item, header, px, py);
  return &window;
}
