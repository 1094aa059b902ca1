/*
 * Finds which nuclei left by abrasion of the projectile end up as a given final nucleus, and how
 * much each contributes. For each cell between the two nuclei it estimates an excitation energy
 * and width, runs an ablation from there and reads the final nucleus's cross section out of the
 * cascade. The cells then give the sum, the mean distances and the most probable prefragment, from
 * which the chart header and a ranked log are made. An abort ends only the loop, so a stopped plot
 * is still completed from the cells done so far.
 */
#include "tools/calculators/InitialPrefragments.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "models/AbraAbla.h"
#include "models/AbrasionHypergeometricWeight.h"
#include "models/Fireball.h"
#include "models/PrefragmentExcitation.h"
#include "physics/Compound.h"
#include "physics/FormatText.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/ExcitationSettings.h"

namespace {

constexpr int kTeXName = 10;
// For a Gaussian this is sqrt(2 ln 2) sigmas, so the window spans the full width at half maximum.
constexpr double kWindowHalfWidth = 1.1775;  // sigmas: the half width at half maximum
constexpr int kFirstEstimate = 3;            // the remaining time is estimated from the third prefragment on
const std::string kDashes(32, '-');

// The negative width marks a value no method has set; the width test in the main loop then drops
// the cell.
struct Excitation {
  double mean = 0, width = -1;
};

// The prefragment's excitation by the method of the prefragment settings. Method 0 takes the
// ring between the masses A and A + 1: the mean and half the difference of its two energies.
Excitation PrefragmentExcitation(Fireball& fireball, const Celement& prefragment, double upper, double lower) {
  Excitation e;
  switch (fireball.Settings().method) {
    case 0:
      // Energies of 30 and 10 give a mean of 20 and a width of 10; abs keeps the width positive
      // whichever is larger.
      e.mean = (upper + lower) / 2;
      e.width = std::abs(upper - lower) / 2;
      break;
    case 1: PrefragmentExcitationMoments(fireball, prefragment, e.mean, e.width, -1.0, true); break;
    case 2: ExcitationEnergyCModel(fireball, prefragment, e.mean, e.width, nullptr, true); break;
    default: ExcitationEnergyTemperatureModel(fireball, prefragment, e.mean, e.width, -1, true); break;
  }
  return e;
}

// The final nucleus's cross section from one prefragment; 0 when its cascade does not reach it.
double FinalFromPrefragment(const Celement& prefragment, const Celement& finalNucleus, const Excitation& e) {
  AbrasionAblationRunArguments arguments;
  arguments.runMode = kRunFusion;
  arguments.lowestZ = finalNucleus.GetZ();
  // The window cannot start below zero excitation: mean 20 and width 10 give 8.225 to 31.775, but
  // mean 10 and width 10 give 0 to 21.775.
  arguments.excitationLow = std::max(e.mean - kWindowHalfWidth * e.width, 0.0);
  arguments.excitationHigh = e.mean + kWindowHalfWidth * e.width;
  arguments.initialCrossSection = kInitialStateFromPrefragmentModel;
  arguments.shapeCode = 0;
  arguments.inspected = &finalNucleus;
  ManagementAbrationAblation run(prefragment, arguments);
  // The node is null when the cascade holds no such nucleus, and the contribution is then 0.
  const AbraAbla* node = run.FindFragment(finalNucleus.GetZ(), finalNucleus.GetN(), false);
  return node ? node->residualCrossSection : 0.0;
}

}  // namespace

// The rectangle counts both end nuclei: projectile Z 20, N 28 and final Z 18, N 26 make 3 by 3
// cells. The product test rejects a final nucleus equal to the projectile, which would leave a
// single cell and no prefragment.
bool HasInitialPrefragments(const Celement& finalNucleus, const Celement& projectile) {
  const int nZ = projectile.GetZ() - finalNucleus.GetZ() + 1, nN = projectile.GetN() - finalNucleus.GetN() + 1;
  return nZ >= 1 && nN >= 1 && nZ * nN >= 2;
}

std::optional<InitialPrefragmentsMap> BuildInitialPrefragmentsPlot(const EvaporationCalculatorState& state,
                                                                    const Celement& projectile,
                                                                    const InitialPrefragmentsHooks& hooks) {
  const Celement& final = state.finalNucleus;
  const int Zf = final.GetZ(), Nf = final.GetN(), Zp = projectile.GetZ(), Np = projectile.GetN();
  // Must precede the cell count, which would otherwise be zero or negative, or a false positive
  // when both differences are negative.
  if (!HasInitialPrefragments(final, projectile)) return std::nullopt;
  const int nZ = Zp - Zf + 1, nN = Np - Nf + 1, cells = nZ * nN;

  InitialPrefragmentsMap plot;
  std::vector<ChartCell>& cell = plot.chart.cells;
  cell.resize(static_cast<std::size_t>(cells));
  // Cells lie at i + k * nZ, with i protons and k neutrons removed, so cell 0 is the projectile.
  // All are filled before the loop, so those skipped or not reached keep their place with value 0.
  for (int i = 0; i < nZ; ++i)
    for (int k = 0; k < nN; ++k) cell[static_cast<std::size_t>(i + k * nZ)] = {static_cast<double>(Np - k), static_cast<double>(Zp - i), 0.0};
  Fireball* fireball = AbrasionFireball();
  double At = 0, Zt = 0;
  if (BlockLine.target) {
    const Compound& material = BlockLine.target->GetMaterial();
    // Only the first ingredient of the target material enters the abrasion weight; with no target
    // both numbers stay 0.
    At = material.GetIngredientWeight(0);
    Zt = material.GetIngredientZ(0);
  }
  double SdN = 0, SdZ = 0;
  int h = 0;
  for (int i = 0; i < nZ && !plot.stopped; ++i)
    for (int k = nN - 1; k >= 0; --k) {
      if (hooks.aborted && hooks.aborted()) {
        plot.stopped = true;
        break;
      }
      const int Z = Zp - i, N = Np - k, L = i + k * nZ;
      ChartCell& c = cell[static_cast<std::size_t>(L)];
      if (L == 0) continue;  // the projectile itself
      // The projectile was skipped above, so h ends at cells - 1 and the progress stays below 100.
      ++h;
      if (hooks.progress) {
        std::string remaining;
        if (h >= kFirstEstimate && hooks.elapsedSeconds)
          remaining = RemainingTimeText((cells - h) * hooks.elapsedSeconds() / (h - 1));
        // The current prefragment is not done yet, hence the division by h - 1: with 9 cells, h =
        // 3 and 10 s elapsed, the estimate is 6 * 10 / 2 = 30 s.
        hooks.progress(h * 100 / cells, remaining);
      }
      // Without a fireball the loop still runs and reports progress, but all cells stay at 0.
      if (!fireball) continue;
      const Celement prefragment(Z, N);
      const double A = Z + N;
      double upper = 0, lower = 0;
      // The first call also sets upper and lower, which method 0 needs below, so it must come
      // before PrefragmentExcitation.
      double sigma = PrefragmentExcitationEnergyAndWidth(*fireball, A, upper, lower, true) *
                     AbrasionHypergeometricWeight(A, Z, projectile.GetAReal(), Zp, At, Zt);
      // Sigma only decides whether the costly cascade is run; the value stored in the cell comes
      // from FinalFromPrefragment.
      if (!(sigma > 0)) continue;
      const Excitation e = PrefragmentExcitation(*fireball, prefragment, upper, lower);
      if (fireball->Settings().method != 0 && !(e.mean > 0)) sigma = 0;
      if (!(e.width >= 0 && e.mean > 0 && sigma > 0)) continue;
      c.value = FinalFromPrefragment(prefragment, final, e);
      plot.sum += c.value;
      // Distances are weighted by contribution: 3 mb at one neutron above the final nucleus and 1
      // mb at three give a mean of (3 + 9 - 6) / 4 = 1.5.
      SdN += (N - Nf) * c.value;
      SdZ += (Z - Zf) * c.value;
      // Strictly greater, so of equal contributions the first one visited stays the most probable.
      if (c.value > plot.largest) {
        plot.largest = c.value;
        plot.mostProbable = std::array<int, 2>{Z, N};
      }
    }
  // With no contribution the means are left at their defaults, avoiding a division by zero.
  if (plot.sum > 0) {
    plot.meanDN = SdN / plot.sum;
    plot.meanDZ = SdZ / plot.sum;
  }

  CrossSectionListChart& chart = plot.chart;
  chart.title =
      FormatText("Initial Prefragments Plot for %s (%.2e mb)", final.GetName(kTeXName).c_str(), plot.sum);
  chart.nMin = Nf - 1.5;
  chart.nMax = Np + 1.5;
  chart.zMin = Zf - 1;
  chart.zMax = Zp + 1.2;
  chart.valueUnit = "mb";
  chart.positiveScale = true;
  chart.markedNZ = std::array<int, 2>{state.initial.GetN(), state.initial.GetZ()};
  chart.header = PlotCaption(state);
  const std::string probable =
      plot.mostProbable ? Celement((*plot.mostProbable)[0], (*plot.mostProbable)[1]).GetName(kTeXName) : "none";
  chart.header[0] = FormatText("%s: more probable %s(%.2e mb); <-dZ>=%.2f <-dN>=%.2f", chart.header[0].c_str(),
                               probable.c_str(), plot.largest, plot.meanDZ, plot.meanDN);

  // The log: prefragments by falling cross section, ties by the lower cell index.
  std::vector<int> order;
  // Leaves out the projectile and every cell without a contribution, so the log can have fewer
  // rows than the chart has cells.
  for (int L = 0; L < cells; ++L)
    if (cell[static_cast<std::size_t>(L)].value > 0) order.push_back(L);
  // The indices were collected in rising order and the sort is stable, which is what settles ties.
  std::stable_sort(order.begin(), order.end(), [&cell](int a, int b) {
    return cell[static_cast<std::size_t>(a)].value > cell[static_cast<std::size_t>(b)].value;
  });
  plot.log.push_back(chart.title);
  for (const std::string& line : chart.header)
    if (!line.empty()) plot.log.push_back(line);
  plot.log.push_back(kDashes);
  plot.log.push_back(" ~  |  A  |  Z |  N |   CS,mb   |");
  plot.log.push_back(kDashes);
  int rank = 0;
  for (int L : order) {
    const ChartCell& c = cell[static_cast<std::size_t>(L)];
    // The cells hold whole numbers as doubles, so the casts back to int lose nothing.
    const int Z = static_cast<int>(c.z), N = static_cast<int>(c.n);
    plot.log.push_back(FormatText("%3d| %3d | %2d | %2d | %8.3e |", ++rank, Z + N, Z, N, c.value));
  }
  plot.log.push_back(kDashes);
  return plot;
}
