#include "plot/chains/HalfLifeMaps.h"

#include <algorithm>
#include <cstdio>

#include "models/FissionBarrierModelList.h"
#include "models/DecaySystematics.h"
#include "models/NuclideCodeTables.h"
#include "models/NuclideHalfLife.h"
#include "physics/HalfLifeFromDb.h"
#include "plot/chains/DatabasePlotKinds.h"
#include "plot/chains/PlotChoice.h"
#include "settings/MechanismOptions.h"

namespace {

std::vector<MapDataSet> ModelDataSets(int kind, double (*halfLife)(const Celement&, int)) {
  std::vector<MapDataSet> sets;
  const std::vector<std::string>& names = DatabasePlotTextsOf(kind).firstList;
  for (std::size_t model = 0; model < names.size(); ++model)
    sets.push_back({names[model], [halfLife, model](const Celement& nucleus, double& error) {
                      error = kNoPointValue;
                      return halfLife(nucleus, static_cast<int>(model));
                    }});
  return sets;
}

}  // namespace

std::vector<MapDataSet> AlphaHalfLifeDataSets() { return ModelDataSets(kDatabasePlotAlphaDecay, AlphaDecayHalfLife); }

std::vector<MapDataSet> FissionHalfLifeDataSets() {
  return ModelDataSets(kDatabasePlotFission, SpontaneousFissionHalfLife);
}

std::vector<MapDataSet> HalfLifeDataSets(bool compilation, bool includeUnbound) {
  static const std::array<const char*, 4> kSources = {"Experiment", "Beta decay", "Alpha decay", "Proton decay"};
  static const std::array<const char*, 4> kCompilations = {"Experiment", "Min(Beta,Alpha,Proton)", "Compilation",
                                                           "Experiment+Notes"};
  std::vector<MapDataSet> sets;
  for (int source = 0; source < 4; ++source) {
    const auto index = static_cast<std::size_t>(source);
    sets.push_back({compilation ? kCompilations[index] : kSources[index],
                    [compilation, includeUnbound, source](const Celement& nucleus, double& error) {
                      error = kNoPointValue;
                      if (!includeUnbound && !IsBoundOnChart(nucleus.GetZ(), nucleus.GetN())) return kNoPointValue;
                      std::string note;
                      const double value = compilation ? NuclideHalfLife(nucleus, source, &note, error)
                                                       : EstimatedHalfLife(nucleus, source, true, error);
                      if (error < 0) error = 0;
                      return value == kNoPointValue ? value : std::min(value, kStableValue);
                    },
                    !compilation});
  }
  return sets;
}

NuclideTest HalfLifeNuclei(bool includeUnbound) {
  if (!includeUnbound) return GetIsoTableCodeZN;
  return [](int Z, int N) { return HalfLifeSourceOf(Celement(Z, N)); };
}

void HalfLifeCellInfo(const Celement& nucleus, bool compilation, double& extra, std::string& note) {
  double error = 0;
  std::string text;
  GetHalfLifeFromDb(nucleus, error, &text);
  extra = StableAbundanceFromDb;
  note = compilation && PrivateHalfLifeFlag && text.size() <= 15 ? text : "";
}

std::string FissionBarrierHeader(const PropertyMapRequest& request) {
  const bool barrierShown = (request.allDataSets && request.second < 0) ||
                            (!request.allDataSets && request.first == kFissionFormulaWithBarrier) ||
                            request.second == kFissionFormulaWithBarrier;
  if (!barrierShown) return {};
  const int model = std::clamp(MechanismOptions.fissionBarrierMode, 0, kFissionBarrierModelCount - 1);
  return std::string("Fission Barrier model : ") + kFissionBarrierModels[static_cast<std::size_t>(model)].entry;
}

void SetFacilityMapDefaults(PropertyMapRequest& request) {
  request.plotType = kPlotIsotones;
  request.axis = 0;  // Z
  request.lower = 0;
  request.upper = 130;
  request.parity = kParityAll;
  request.cellMap = true;
  request.dataSets = HalfLifeDataSets(true, false);
  request.first = 2;  // "Compilation"
  request.populated = HalfLifeNuclei(false);
}

std::array<std::string, 3> FacilityMapHeader(double days, int minimumEvents) {
  char line[160];
  std::snprintf(line, sizeof line,
                "for \"new\" isotopes    ==>    Number of days to run: %.2g;     Minimum number of events: %d", days,
                minimumEvents);
  return {"using QAMT rates(v.1.07) based on ",
          "EPAX 3.1 for Projectile Fragmentation and the ORSO$++$ 3EER model for in-flight fission", line};
}
