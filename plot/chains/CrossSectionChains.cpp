#include "plot/chains/CrossSectionChains.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "documents/summary/ModelSummary.h"
#include "models/AbrasionAblationRunCache.h"
#include "models/AbrasionFissionRegion.h"
#include "models/CSfile.h"
#include "models/EPAX.h"
#include "models/FissionCSmatrix.h"
#include "models/FissionFragmentCrossSections.h"
#include "models/FissionRunObjects.h"
#include "models/NuclideCodeTables.h"
#include "models/ProductionTarget.h"
#include "models/ReactionModelNames.h"
#include "models/fusion/FusionTable.h"
#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/MechanismNames.h"
#include "physics/reactions/FusionCompound.h"
#include "plot/chains/PlotMethods.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kFragmentationModelCount = 5;
constexpr int kEvaporationSettingsLine = 7;  // the "method" of FormatExcitationMethod's evaporation line

bool RegionEnabled(int region) { return (MechanismOptions.abrasionFissionRegions >> region & 1) != 0; }

int AbrasionRegion(const CrossSectionPlotChoice& choice) {
  return choice.region >= 0 && choice.region <= 3 ? choice.region : 3;
}

std::string AbrasionFissionName(int region) {
  switch (region) {
    case 0: return "Abrasion-Fission (Low Ex)";
    case 1: return "Abrasion-Fission (Mid Ex)";
    case 2: return "Abrasion-Fission (High Ex)";
    default: return "Abrasion-Fission (Low+Middle+High)";
  }
}

// The model's value of one method at a nucleus [mb].
std::function<double(const Celement&)> ModelValue(const CrossSectionPlotChoice& choice, int model, win::HWND owner) {
  const int table = choice.initial ? 1 : 0;
  switch (choice.mechanism) {
    case kMechanismCoulombFission:
      return [owner, table](const Celement& n) { return CoulombFissionCrossSection(owner, n.GetAInt(), n.GetZ(), table); };
    case kMechanismFusionFission:
      return [owner, table](const Celement& n) { return FusionFissionCrossSection(owner, n.GetAInt(), n.GetZ(), table); };
    case kMechanismFragmentation:
    case kMechanismFusionResidue:
      return [owner, model](const Celement& n) { return EPAX(owner).CrossSectionOf(n, model, true); };
    default: {
      const int region = AbrasionRegion(choice);
      return [owner, table, region](const Celement& n) {
        if (region < 3) return AbrasionFissionCrossSection(owner, n.GetAInt(), n.GetZ(), region, table);
        double sum = 0;
        for (int r = 0; r < 3; ++r)
          if (RegionEnabled(r)) sum += AbrasionFissionCrossSection(owner, n.GetAInt(), n.GetZ(), r, table);
        return sum;
      };
    }
  }
}

// "EM fission CS: ..." (or the differential values entered by hand) with the TXE method.
std::string CoulombFissionLine(const CrossSectionPlotChoice& choice) {
  const FissionSettings& f = MechanismOptions.fission;
  char txe[64] = " ";
  if (f.txeMethod == 1) std::snprintf(txe, sizeof txe, " (f=%.4f) ", f.fractionF);
  const std::array<double, 5>& e = choice.energies;
  char text[256];
  if (choice.differential)
    std::snprintf(text, sizeof text,
                  "Diff.fission CS: %.2fmb;     Ex.Energy: %.1fMeV;    Bf: %.1fMeV;   TXE method: %1d%s", e[1], e[0],
                  e[4], f.txeMethod, txe);
  else
    std::snprintf(text, sizeof text,
                  "EM fission CS: %.1fmb;     <Ex.Energy>: %.1fMeV;     Bf: %.1fMeV;   TXE method: %1d%s", e[2], e[3],
                  e[4], f.txeMethod, txe);
  return text;
}

// The fissioning nucleus, excitation and cross section of the drawn regions.
std::string AbrasionFissionRegionsLine(int region) {
  if (!AbrasionFissionRegions) return "";
  std::string line;
  for (int r = 0; r < 3; ++r) {
    if (!(region == r || (region == 3 && RegionEnabled(r)))) continue;
    const AF_FissileNucleus* nucleus = AbrasionFissionRegions->Region(r);
    if (!nucleus || nucleus->GetCrossSection() <= 0) continue;
    if (!line.empty()) line += "  ---  ";
    char text[160];
    std::snprintf(text, sizeof text, "%s*   Ex=%.0fMeV  CS=%.1fmb", nucleus->GetName(0).c_str(),
                  nucleus->GetExcitationEnergy(), nucleus->GetCrossSection());
    line += text;
  }
  return line;
}

}  // namespace

std::function<double(const Celement&)> UserListRowModel(const CrossSectionPlotChoice& choice, win::HWND owner) {
  switch (choice.mechanism) {
    case kMechanismFragmentation:
    case kMechanismFusionResidue: {
      const int kind = choice.mechanism == kMechanismFragmentation ? kRunFragmentation : kRunFusionResidue;
      // A run left from other settings is not this plot's.
      if (!AbrasionAblationResults().IsRunCurrent(kind)) return [](const Celement&) { return 0.0; };
      return [kind](const Celement& n) { return AbrasionAblationResults().FragmentCrossSection(kind, n.GetAInt(), n.GetZ()); };
    }
    case kMechanismCoulombFission:
    case kMechanismFusionFission: {
      const FissionRun& run =
          choice.mechanism == kMechanismCoulombFission ? FissionRuns.coulombFission : FissionRuns.fusionFission;
      FissionCS* model = run.calculator.get();
      const bool initial = choice.initial;
      return [model, initial](const Celement& n) {
        return model ? static_cast<double>(model->FissionYield(n.GetZ(), n.GetN(), initial)) : 0.0;
      };
    }
    default:
      // The abrasion-fission entry keeps its region's tables while they fit.
      return ModelValue(choice, 0, owner);
  }
}

CrossSectionMethodSet CrossSectionMethods(const CrossSectionPlotChoice& choice, bool userDrawable) {
  CrossSectionMethodSet set;
  set.offered = choice.mechanism == kMechanismFragmentation ? kFragmentationModelCount : 1;
  if (userDrawable) set.userCurve = set.offered++;
  const int method = choice.request[kRequestMethod];
  if (method == set.offered && set.offered > 1) {  // "All methods"
    set.firstDrawn = 0;
    set.drawnCount = set.offered;
  } else {
    set.firstDrawn = method >= 0 && method < set.offered ? method : 0;
    set.drawnCount = 1;
  }
  if (set.userCurve >= 0 && !set.Drawn(set.userCurve)) set.userCurve = -1;
  return set;
}

std::string CrossSectionMethodName(const CrossSectionPlotChoice& choice, const CrossSectionMethodSet& methods,
                                   int method) {
  if (method == methods.userCurve) return kUserCrossSectionEntry;
  switch (choice.mechanism) {
    case kMechanismFragmentation: return std::string(ModelName(FragmentationCrossSectionModelNames, method));
    case kMechanismFusionResidue: return kFusionResidueModelName;
    case kMechanismCoulombFission: return "CoulombFission";
    case kMechanismFusionFission: return "Fusion-Fission";
    default: return AbrasionFissionName(AbrasionRegion(choice));
  }
}

ChainPlotRequest CrossSectionChainRequest(const CrossSectionPlotChoice& choice, const CrossSectionMethodSet& methods,
                                          win::HWND owner) {
  ChainPlotRequest request = ChainRequestFromChoice(choice.choice, choice.request);
  request.cellMap = choice.dimension == 1;
  request.unit = choice.differential ? "mb/E" : "mb";
  if (IsFissionMechanism(choice.mechanism))
    request.populated = [](int Z, int N) { return IsFissionPlotNuclide(Celement(Z, N)); };
  else
    request.populated = [](int Z, int N) { return GetIsoTableCodeZN(Z, N); };
  for (int m = methods.firstDrawn; m < methods.firstDrawn + methods.drawnCount; ++m) {
    ChainMethod method;
    method.name = CrossSectionMethodName(choice, methods, m);
    if (m == methods.userCurve) {
      const int mechanism = choice.mechanism;
      method.value = [mechanism](const Celement& n) { return UserCrossSectionList.ValueOf(n, mechanism); };
      method.error = [mechanism](const Celement& n) { return UserCrossSectionList.ErrorOf(n, mechanism); };
    } else {
      method.value = ModelValue(choice, m, owner);
      // The fusion residues come from the abrasion-ablation cascade of the compound nucleus: their
      // sum curve is named after that model.
      if (choice.mechanism == kMechanismFusionResidue)
        method.sumName = ModelName(FragmentationCrossSectionModelNames, m);
      // The abrasion-ablation model of fragmentation can be stopped alone.
      method.stopsAlone = choice.mechanism == kMechanismFragmentation && m == 0;
    }
    request.methods.push_back(std::move(method));
  }
  return request;
}

int IsFissionPlotNuclide(const Celement& nucleus) {
  if (GetIsoTableCode(nucleus) > 0) return 1;
  std::array<FissionCS*, 3> slots{};
  const int mechanism = MechanismOptions.reaction;
  if (mechanism == kMechanismCoulombFission) slots[0] = FissionRuns.coulombFission.calculator.get();
  if (mechanism == kMechanismFusionFission) slots[0] = FissionRuns.fusionFission.calculator.get();
  if (mechanism >= kMechanismAbrasionFissionLow && mechanism <= kMechanismAbrasionFissionHigh)
    for (int r = 0; r < 3; ++r)
      slots[static_cast<std::size_t>(r)] = FissionRuns.abrasionFission[static_cast<std::size_t>(r)].calculator.get();
  const int Z = nucleus.GetZ(), N = nucleus.GetN();
  for (int i = 0; i < 3; ++i) {
    FissionCS* model = slots[static_cast<std::size_t>(i)];
    if (!model || !RegionEnabled(i)) continue;
    if (model->FissionYield(Z, N, false) > 0) return 1;
    // A primary fragment that evaporates away entirely has no final yield: the nucleons emitted
    // from it tell that it was made (the initial-fragment plots show it).
    const FissionCSmatrix* emittedFromExcited = model->GetCascadeNucleonTable();
    if (emittedFromExcited && emittedFromExcited->Get(Z, N, true) > 0) return 1;
  }
  return 0;
}

namespace {

// Sums of one side of the comparison: count, chi2 and the sum of the log deviations.
struct ComparisonSums {
  int count = 0;
  double chi2 = 0, deviation = 0;
  void Add(double model, double data) {
    ++count;
    chi2 += (model - data) * (model - data) / data;
    deviation += std::fabs(std::log10(model) - std::log10(data));
  }
  double MeanDeviation() const { return count > 0 ? deviation / count : 0.0; }
};

// The curve of a chain and method (the first chain), or the method's sum curve.
const distribution* ComparedCurve(const ChainPlot& plot, const ChainPlotRequest& request, int method, double& weight) {
  weight = 1;
  if (!IsChainType(request.plotType))
    return method < static_cast<int>(plot.sums.size()) ? plot.sums[static_cast<std::size_t>(method)].get() : nullptr;
  if (method >= static_cast<int>(plot.curves.size())) return nullptr;
  const ChainCurve& curve = plot.curves[static_cast<std::size_t>(method)];
  weight = curve.weight;
  return curve.values.get();
}

}  // namespace

CrossSectionComparison CompareWithUserList(const ChainPlot& plot, const ChainPlotRequest& request, int userMethod,
                                           const CSfile& list, int mechanism,
                                           const std::function<double(const Celement&)>& rowModel) {
  CrossSectionComparison result;
  if (userMethod <= 0) return result;
  ComparisonSums rows;
  for (int i = 0; i < list.GetRowCount(); ++i) {
    const double data = list.GetCrossSection(i);
    if (list.GetTag(i) != mechanism || !(data > 0)) continue;
    const double model = rowModel(Celement(list.GetZ(i), list.GetN(i)));
    if (model > 0) rows.Add(model, data);
  }
  ComparisonSums points;
  double userWeight = 1, modelWeight = 1;
  const distribution* user = ComparedCurve(plot, request, userMethod, userWeight);
  const distribution* model = ComparedCurve(plot, request, 0, modelWeight);
  if (user && model)
    for (int k = 0; k <= std::min(user->GetLastIndex(), model->GetLastIndex()); ++k) {
      const double u = user->GetValue(k) * userWeight, m = model->GetValue(k) * modelWeight;
      if (u > 0 && m > 0) points.Add(m, u);
    }
  result.rows = rows.count;
  result.rowChi2 = rows.chi2;
  result.rowDeviation = rows.MeanDeviation();
  result.points = points.count;
  result.pointChi2 = points.chi2;
  result.pointDeviation = points.MeanDeviation();
  return result;
}

ChainMapRanges CoulombFissionMapRanges(int plotType, double px, double py) {
  const double lowest = plotType == kPlotIsospin ? -10 : plotType == kPlotIsospin2 ? -70 : 2;
  return {lowest, px + 1, 2, py + 1};
}

std::string CrossSectionPlotTitle(const CrossSectionPlotChoice& choice) {
  const std::string name = choice.mechanism >= kMechanismAbrasionFissionLow &&
                                   choice.mechanism <= kMechanismAbrasionFissionHigh
                               ? AbrasionFissionName(AbrasionRegion(choice))
                               : MechanismName(choice.mechanism);
  return std::string(choice.differential ? "Diff." : " ") + "Cross sections (" + name + ")";
}

std::array<std::string, 3> CrossSectionHeader(const CrossSectionPlotChoice& choice,
                                              const CrossSectionMethodSet& methods, int lastChain) {
  std::array<std::string, 3> header;
  const Compound* target = ProductionTargetMaterial();
  const std::string chain =
      std::string(ChainShortName(choice.choice[kChoiceType])) + "=" + std::to_string(lastChain);
  std::string& line0 = header[0];
  if (IsFissionMechanism(choice.mechanism)) {
    line0 = std::string("--- ") + (choice.initial ? "Initial before deexcitation" : "Final CS") + " ---   ";
    line0 += GlobalProjectile.GetNameWithEnergy(0) + " + ";
    line0 += (target ? target->GetName(3) : std::string()) + " ->  " + chain;
  } else if (const C_fusion_compound* fusion = LineFusionCompound();
             choice.mechanism == kMechanismFusionResidue && fusion) {
    ComputeFusionThroughTarget();
    char compound[96];
    std::snprintf(compound, sizeof compound, "*(Qg=%.2f) -> ", fusion->GetQValue());
    line0 = GlobalProjectile.GetNameWithEnergy(0) + " + " + (target ? target->GetName(3) : std::string()) + " -> " +
            fusion->GetName(0) + compound + chain;
  } else {
    line0 = GlobalProjectile.GetName(10) + " + ";
    line0 += (target ? target->GetName(0) : std::string()) + " -> " + chain;
  }
  const int lower = choice.request[kRequestLower], upper = choice.request[kRequestUpper];
  if (CountRangeValues({choice.request[kRequestParity], lower, upper}) > 1)
    line0 = WithChainRange(line0, lower, upper, choice.request[kRequestParity]);

  const bool single = methods.drawnCount == 1;
  const int method = choice.request[kRequestMethod];
  std::string methodText;
  if (single) {
    if (methods.firstDrawn == methods.userCurve)
      methodText = std::string("Method: ") + kUserCrossSectionEntry;
    else if (choice.mechanism == kMechanismFragmentation)
      methodText = "Method: " + CrossSectionMethodName(choice, methods, methods.firstDrawn);
    else
      methodText = CrossSectionMethodName(choice, methods, methods.firstDrawn);
    if (method == 0 && choice.mechanism != kMechanismCoulombFission) line0 += "   " + methodText;
    if (method != 0) {
      header[1] = methodText;
      const auto& path = UserCrossSectionList.GetPath();
      if (methods.firstDrawn == methods.userCurve && !path.empty()) header[1] += " - \"" + path + "\"";
    }
  }
  // Without one method's line, lines 1 and 2 tell the model settings behind the curves.
  const bool modelLines = methods.drawnCount > 1 || method == 0;
  const ExcitationSettings& excitation = MechanismOptions.excitation;
  if (choice.mechanism == kMechanismFragmentation && modelLines)
    header[1] = FormatExcitationMethod(excitation.method, excitation.cModel, false);
  const bool fusionChain =
      choice.mechanism == kMechanismFusionResidue || choice.mechanism == kMechanismFusionFission;
  if (const C_fusion_compound* fusion = fusionChain ? LineFusionCompound() : nullptr) {
    if (choice.mechanism == kMechanismFusionFission) ComputeFusionThroughTarget();
    header[1] = FormatFusionSummary(-1, -1, -1, FusionSummaryValuesOfTable(), *fusion);
  }
  if (choice.mechanism == kMechanismCoulombFission) header[1] = CoulombFissionLine(choice);
  if (choice.mechanism >= kMechanismAbrasionFissionLow && choice.mechanism <= kMechanismAbrasionFissionHigh)
    header[1] = AbrasionFissionRegionsLine(AbrasionRegion(choice));
  if (choice.mechanism == kMechanismFragmentation && MechanismOptions.crossSectionModel == 0 &&
      MechanismOptions.fastAbrasionMode == 1)
    line0 += " (AA fast)";
  if (IsFissionMechanism(choice.mechanism)) {
    const FissionSettings& f = MechanismOptions.fission;
    char text[256];
    std::snprintf(text, sizeof text,
                  "Fission => Odd-Even corr.: %s;  Post-scission emission: %s;  Shells: {%d,%.2f,%.2f}&{%d,%.2f,%.2f}",
                  f.oddEvenCorrections ? "Yes" : "No", f.postScissionEvaporation ? "Yes" : "No", f.shells[0].N,
                  f.shells[0].dU, f.shells[0].C, f.shells[1].N, f.shells[1].dU, f.shells[1].C);
    header[2] = text;
  } else if (modelLines) {
    header[2] = FormatExcitationMethod(kEvaporationSettingsLine, excitation.cModel, false);
  } else if (single && methods.firstDrawn == methods.userCurve && UserCrossSectionList.GetComment()) {
    std::string comment = *UserCrossSectionList.GetComment();
    if (!comment.empty() && comment[0] == '!') comment.erase(0, 1);
    header[2] = comment.substr(0, comment.find('\n'));
  }
  return header;
}
