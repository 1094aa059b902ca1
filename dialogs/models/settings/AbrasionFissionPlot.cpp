/*
 * Turns the excitation functions held by an AF_FissileRegion set into curves ready to draw, with
 * their sum, barrier mark and header texts. BuildAbrasionFissionPlot copies the functions, so the
 * plot owns its curves and does not depend on the set afterwards. BuildAbrasionFissionPlotInForce
 * feeds it the global region set and the projectile's barrier, then fills the three headers, two
 * of them under temporarily changed evaporation settings.
 */
#include "dialogs/models/settings/AbrasionFissionPlot.h"

#include <algorithm>

#include "documents/summary/ModelSummary.h"
#include "models/AbrasionFissionRegion.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/reactions/FissionBarrier.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"

namespace {

// Indexed by the result number k of the set, so the order must follow that of Distribution(k).
constexpr const char* kCurveNames[kAbrasionFissionResultCount] = {"Low AF", "Middle AF", "High AF", "EM Fission"};

// The channel switches of the fission runs: 1n, 2n, 1p, 2p, alpha, d, t, 3He, fission,
// break-up, gamma.
constexpr std::array<int, kEvaporationChannelCount> kFissionRunChannels{1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 0};

}  // namespace

AbrasionFissionPlot BuildAbrasionFissionPlot(const AF_FissileRegion& set, double barrier) {
  AbrasionFissionPlot plot;
  plot.barrier = barrier;
  std::unique_ptr<distribution2> sum;
  for (int k = 0; k < kAbrasionFissionResultCount; ++k) {
    const distribution2* function = set.Distribution(k);
    if (!function) continue;
    plot.curves.push_back(std::make_unique<distribution2>(*function));
    plot.names.emplace_back(kCurveNames[k]);
    // The first function present fixes the points of the sum, so the order of k decides its energy
    // grid.
    if (!sum)
      sum = std::make_unique<distribution2>(*function);
    else
      sum->AddInterpolated(*function, 3, false, true, false);
  }
  if (sum) {
    // GetLastIndex is itself a valid index, hence <=. A largest sum of 20 gives yHigh 22; without
    // curves it stays 0.
    for (int i = 0; i <= sum->GetLastIndex(); ++i) plot.yHigh = std::max(plot.yHigh, 1.1 * sum->GetValue(i));
    plot.curves.push_back(std::move(sum));
    plot.names.emplace_back("Sum");
  }
  return plot;
}

AbrasionFissionPlot BuildAbrasionFissionPlotInForce() {
  AbrasionFissionPlot plot = BuildAbrasionFissionPlot(*AbrasionFissionRegions,
                                                      FissionBarrierOf(GlobalProjectile, 0, -1, -1, false));
  const std::string target = BlockLine.target ? BlockLine.target->GetMaterial().GetMainSymbol() : "";
  plot.header[0] = FormatText("%s(%.1fMeV/u) +  %s", GlobalProjectile.GetName(10).c_str(),
                              GlobalProjectile.GetEnergy(), target.c_str());
  // The guard must exist before the settings are changed, and it lives until the return, so both
  // header texts below are still formed under the fission-run settings.
  const EvaporationSettingsGuard keep(EvaporationSettings);
  SetInternalRunEvaporationSettings(kFissionRunChannels);
  EvaporationSettings.pointCount = 16;
  const ExcitationSettings& excitation = MechanismOptions.excitation;
  plot.header[1] = FormatExcitationMethod(excitation.method, excitation.cModel, false);
  plot.header[2] = FormatExcitationMethod(7, excitation.cModel, false);
  return plot;
}
