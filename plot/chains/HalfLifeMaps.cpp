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

std::vector<MapDataSet> AlphaHalfLifeDataSets() { return ModelDataSets(kDatabasePlotAlphaDecay, ShownAlphaDecayHalfLife); }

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

namespace {

// Why the plot has no point of a nucleus on a chain of that data set.
std::string NotDrawnReason(const PropertyMapRequest& request, int dataSet, const Celement& nucleus,
                           const HalfLifeNoValueReason& noValueReason) {
  if (request.decayFilter > 0 && request.decayCode && request.decayCode(nucleus) != request.decayFilter - 1)
    return "another decay mode";
  std::string reason = noValueReason(nucleus, dataSet);
  if (reason.empty() && request.second >= 0) reason = noValueReason(nucleus, request.second);
  return reason.empty() ? "no value" : reason;
}

}  // namespace

std::string ModelHalfLifeNote(const PropertyMapRequest& request, const PropertyMap& map, bool fission) {
  return HalfLifeNote(request, map, [fission](const Celement& nucleus, int model) {
    return fission ? SpontaneousFissionNoValueReason(nucleus, model) : AlphaDecayNoValueReason(nucleus, model);
  });
}

std::string HalfLifeNote(const PropertyMapRequest& request, const PropertyMap& map,
                         const HalfLifeNoValueReason& noValueReason) {
  std::vector<std::pair<std::string, int>> reasons;  // of the nuclei without a value, in the order met
  const auto count = [&reasons](const std::string& reason) {
    const auto found = std::find_if(reasons.begin(), reasons.end(), [&](const auto& r) { return r.first == reason; });
    if (found != reasons.end())
      ++found->second;
    else
      reasons.emplace_back(reason, 1);
  };
  int firstKind = request.plotType, secondKind = request.axis;
  NormalizeAxisKind(firstKind, secondKind);
  int drawn = 0, stable = 0, missing = 0;
  for (const PropertyMapCurve& curve : map.curves) {
    if (!curve.values) continue;
    for (int x = curve.first; x <= curve.last; ++x) {
      const int code = AxisToNuclideCode(firstKind, secondKind, curve.chain, x);
      if (code == kNoPointValue) continue;
      const double value = curve.values->GetValue(x - curve.first);
      // A difference may be 0 or negative.
      if (value != kNoPointValue && (request.second >= 0 || value < kStableValue)) {
        ++drawn;
        continue;
      }
      // Every value is drawn, a practically stable one beyond the scale, the point one past a
      // chain's last nucleus too: each counts as the pane draws it.
      if (value != kNoPointValue) {
        ++stable;
        continue;
      }
      const Celement nucleus(code / 1000, code % 1000);
      if (request.populated && request.populated(nucleus.GetZ(), nucleus.GetN()) <= 0) continue;  // not on the chart
      ++missing;
      count(NotDrawnReason(request, curve.dataSet, nucleus, noValueReason));
    }
  }
  const int nuclei = drawn + stable + missing;
  if (nuclei == 0) return "Nothing to draw: no nucleus on these chains";
  const auto many = [nuclei](int n) {
    return n == nuclei ? "all " + std::to_string(n) + " nuclei" : std::to_string(n) + (n == 1 ? " nucleus" : " nuclei");
  };
  std::string withoutValue;
  for (const auto& [reason, n] : reasons) withoutValue += (withoutValue.empty() ? "" : ", ") + reason + " for " + many(n);
  if (drawn > 0) {
    // The scale ends above the longest shorter value: the practically stable nuclei of a curve
    // plot lie beyond it, marked above the frame.
    std::string note;
    if (stable > 0 && !request.cellMap)
      note = "Beyond the scale: " + std::to_string(stable) + (stable == 1 ? " nucleus" : " nuclei") +
             " practically stable (1e20 s or longer), marked above the frame";
    if (!withoutValue.empty()) note += (note.empty() ? "Not drawn: " : "; not drawn: ") + withoutValue;
    return note;
  }
  if (stable == 0) return "Nothing to draw: " + withoutValue;
  if (missing == 0) return "All " + std::to_string(nuclei) + " nuclei practically stable (1e20 s or longer), drawn at 1e20 s";
  return "Drawn at 1e20 s: " + std::to_string(stable) + " practically stable; " + withoutValue;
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
