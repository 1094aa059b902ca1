/*
 * Calculates and records the fission fragment plots of the global projectile: cross sections over
 * nucleon numbers for a series of excitation energies, and excitation functions of single
 * fragments. One fission calculator is moved from energy to energy, and its tables must be read
 * before it is moved on. Each energy may be weighted with the fission excitation function of the
 * electromagnetic excitation, and a weight of 0 skips the calculation. A stop request is tested
 * before and after each energy, so an energy broken off halfway is not drawn. Headers are set at
 * the end, with a note on the stop appended to the last line.
 */
#include "dialogs/models/settings/FissionFragmentPlots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "dialogs/models/settings/CoulombFission.h"
#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "models/FissionCS.h"
#include "models/FissionExcitationFunction.h"
#include "models/NuclideCodeTables.h"
#include "models/ProductionTarget.h"
#include "physics/Celement.h"
#include "physics/Compound.h"
#include "physics/FormatText.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "physics/reactions/FissionBarrier.h"

namespace {

constexpr int kCoulombFissionKind = 3;  // the calculator's production-mechanism code
constexpr double kMarkHalfWidth = 0.0001;
// Stands for "no limit" when the caller asks for zero or fewer isotopes.
constexpr int kAllIsotopes = 100;
// The range flags of the panes: a logarithmic y axis (or a linear one), the automatic margin and
// a linear x axis (excitation energies and nucleon numbers are read on a linear scale).
constexpr int kLogY = 1, kLinearY = 0, kAutoMargin = 1, kLinearX = 0;
// A point a stop left out: a gap of the curve, "-" in a saved table.
constexpr double kEnergyNotCalculated = -777;

using Curves = std::vector<std::unique_ptr<distribution>>;

double ProjectileBarrier() { return FissionBarrierOf(GlobalProjectile, 0, -1, -1, false); }

// The one switch between absolute and unit-normalized plots: it decides on the weights, the y
// title and the header lines.
bool Weighted() { return FissionPlotNormalization == 1; }

// The fission excitation function of the EM excitation up to maxExcitation [MeV], when weighted.
// Esc in it becomes the stop request: the plot then stops before its first excitation energy.
std::optional<distribution> ExcitationFunction(win::HWND owner, double maxExcitation, int intervals) {
  // With no function the caller passes a null pointer to FissionPlotWeight, which then gives
  // weight 1 at each energy.
  if (!Weighted()) return std::nullopt;
  distribution d(0, maxExcitation, intervals, "MeV");
  if (!FissionExcitationFunction(owner, &d, GlobalProjectile.GetEnergy(), maxExcitation)) StopRequested = true;
  return d;
}

// After a stop at excitation energy `done` of `count` (above the barrier [MeV]), the last header
// line says so.
void SayWhereStopped(RecordedPlot& plot, int done, int count, double dEx) {
  // A complete plot gets no note. After 3 of 12 energies the note says 25% done.
  if (done >= count) return;
  // Appends to the third header line, so SetHeaders has to run first; called afterwards it would
  // overwrite the note.
  plot.SetHeaderText(plot.header[2] + FormatText(";   Stopped at dEx = %.0f MeV (%d%% done): the excitation energies "
                                                 "from there on were not calculated",
                                                 dEx, 100 * done / count),
                     2);
}

const char* YTitle() { return Weighted() ? "d(CS)/d(Ex) [mb/MeV]" : "Cross section (mb)"; }

void SetHeaders(RecordedPlot& plot) {
  if (Weighted()) {
    const Compound* target = ProductionTargetMaterial();
    plot.SetHeaderText(FormatText("%s + %s", GlobalProjectile.GetNameWithEnergy(0).c_str(),
                                  target ? target->GetFormula().c_str() : ""),
                       0);
  }
  plot.SetHeaderText(FormatText("Fissile nucleus:  %s       ", GlobalProjectile.GetName(10).c_str()) +
                         FormatText("Setting fragment:  %s", SettingFragment.GetName(10).c_str()),
                     1);
  plot.SetHeaderText(Weighted() ? "Normalized to fission deexcitation channel of EM excitation"
                                : "Total fission cross section is normalized to 1 mb",
                     2);
}

// A pane may ask for nucleon numbers beyond the end of a table; they count as 0 instead of reading
// outside the array.
template <std::size_t Size>
double TableValue(const std::array<double, Size>& table, int x) {
  return x >= 0 && x < static_cast<int>(Size) ? table[static_cast<std::size_t>(x)] : 0;
}

// The tables of the current excitation energy: initial neutron yields, then the rows and
// sums, with the post-scission stage limited to fragment charges lowestZ .. highestZ.
void ComputeTables(FissionCS& fission, int lowestZ, int highestZ) {
  // The neutron distribution has to come first, because the rows and sums are built on it.
  fission.ComputeNeutronDistribution();
  fission.Compute(lowestZ, highestZ);
}

void SetCorrections(FissionCS& fission, bool oddEven, bool evaporation) {
  fission.SetOddEvenCorrections(oddEven);
  fission.SetPostScissionEvaporation(evaporation);
}

// The two titles belong to the two forms of the plot. In the partial form partialName is the
// nucleon number held fixed, shown in the subtitle with its value.
struct PaneLayout {
  std::array<int, 4> frame;
  const char* xTitle[2];  // summary, partial
  const char* partialName;
};

// The position in this list is the pane number p, shared by the ranges, curves, maxima and marks
// of the cross-section plot. They must all be reordered together.
constexpr PaneLayout kPanes[4] = {
    {{0, 1000, 500, 500}, {"Neutrons (Initial)", "Protons"}, "Ninit"},
    {{0, 500, 500, 0}, {"Neutrons", "Protons"}, "N"},
    {{500, 1000, 1000, 500}, {"Protons", "Neutrons"}, "Z"},
    {{500, 500, 1000, 0}, {"Mass number", "Protons"}, "A"},
};

std::vector<const distribution*> Pointers(const Curves& curves) {
  std::vector<const distribution*> list;
  for (const auto& c : curves) list.push_back(c.get());
  return list;
}

}  // namespace

// Without a function the weight is 1. Outside the range of the function it is 0, so nothing is
// extrapolated. Results below 1e-20, negative interpolated ones included, become exactly 0, which
// the callers use as the sign to skip an energy.
double FissionPlotWeight(const distribution* excitationFunction, double E) {
  if (!excitationFunction) return 1;
  const distribution& d = *excitationFunction;
  if (E < d.GetXLow() || E > d.GetXHigh()) return 0;
  const double w = d.ValueAtXClamped(E, 3, false, true);
  return w < 1e-20 ? 0 : w;
}

// Widens a run of neutron numbers around N, upwards first and then by turns, until enough are
// found or both sides meet an unknown nuclide. With N = 80, wanted = 4 and all neighbours known,
// it takes 81, 79 and 82 and returns 79 to 82. A side is closed at its first gap, so the result
// has no holes. N itself is included without being looked up.
std::vector<int> FissionExcitationIsotopes(int Z, int N, int wanted) {
  if (wanted <= 0) wanted = kAllIsotopes;
  const auto known = [Z](int n) { return GetIsoTableCodeZN(Z, n) >= 1; };
  int low = N, high = N, count = 1;
  bool up = true, down = true;
  while ((up || down) && count < wanted) {
    if (up) {
      if (known(high + 1)) ++high, ++count;
      else up = false;
    }
    // The count is tested again, or the downward step could exceed the wanted number by one:
    // wanted = 2 ends after the step up.
    if (down && count < wanted) {
      if (known(low - 1)) --low, ++count;
      else down = false;
    }
  }
  std::vector<int> neutrons;
  for (int n = low; n <= high; ++n) neutrons.push_back(n);
  return neutrons;
}

void BuildFissionFragmentCrossSectionsPlot(RecordedPlot& plot, int form, win::HWND owner) {
  const bool partial = form == 1;
  const double barrier = ProjectileBarrier();
  FissionCS fission(&GlobalProjectile, kCoulombFissionKind);
  // The partial form shows final yields, so both corrections are switched on; the summary form
  // keeps the calculator's initial flags.
  if (partial) SetCorrections(fission, true, true);
  const int Zp = GlobalProjectile.GetZ(), Np = GlobalProjectile.GetN();
  const int Zs = SettingFragment.GetZ(), Ns = SettingFragment.GetN(), As = SettingFragment.GetAInt();
  // Pane x ranges. The isotope pane of the partial form runs over the neutron numbers a
  // fragment can hold, as the neutron panes do.
  const std::array<std::array<int, 2>, 4> range{{{2, Np - 2},
                                                  {2, Np - 2},
                                                  {2, partial ? Np - 2 : Zp - 1},
                                                  {4, (Np - 2) + (Zp - 1)}}};
  std::array<double, 4> maximum;
  maximum.fill(-1e50);

  plot.SetTitle("Fission fragment cross sections");
  plot.ShowProgress();
  // Has to come before the loop: Esc during this calculation sets the stop request, and the loop
  // condition then prevents even the first energy.
  const std::optional<distribution> excitation = ExcitationFunction(owner, 70, 16);
  const int steps = static_cast<int>(std::size(kFragmentPlotSteps));
  std::array<Curves, 4> curves;
  std::vector<std::string> names;
  std::vector<double> weights;
  // A stop (Esc, the window closed, Esc in the evaporation after scission) leaves the excitation
  // energy it came before or during, and the later ones, without curves.
  int done = 0;
  for (int k = 0; k < steps && !PlotCalculationStopped(); ++k) {
    plot.SetProgress(k * 100 / steps);
    const double dEx = kFragmentPlotSteps[k];
    const double w = FissionPlotWeight(excitation ? &*excitation : nullptr, barrier + dEx);
    // Weights, names and the four curve sets each grow by one entry per energy and must stay
    // equally long, because they are matched by position when drawn.
    weights.push_back(w);
    names.push_back(FormatText("dEx=%-3.0f ", dEx));
    // With weight 0 the calculator is not moved, so its tables still belong to an earlier energy.
    // The filling below therefore writes zeros and does not read them.
    if (w > 0) {
      fission.SetExcitationEnergy(barrier + dEx, true);
      ComputeTables(fission, 2, 200);
    }
    // One interval per nucleon number: a range of 2 to 90 has 88 intervals and 89 points, and x -
    // range[p][0] is the index of a point.
    for (int p = 0; p < 4; ++p)
      curves[p].push_back(std::make_unique<distribution>(range[p][0], range[p][1], range[p][1] - range[p][0], "Excit"));
    std::array<double, 4> stepMaximum;  // taken into the scale once the step is kept
    stepMaximum.fill(-1e50);
    // The curves keep the unweighted values, since the weights are handed over separately with
    // them. The maximum is what will be drawn and so takes the product v * w.
    const auto fill = [&](int p, auto value) {
      for (int x = range[p][0]; x <= range[p][1]; ++x) {
        const double v = w > 0 ? value(x) : 0;
        curves[p].back()->SetBinValue(x - range[p][0], v);
        stepMaximum[p] = std::max(stepMaximum[p], v * w);
      }
    };
    if (!partial) {
      fill(0, [&](int x) { return TableValue(fission.GetNeutronNumberYields(), x); });
      // Called for its effect on the sums that the next pane reads, so it must come before that
      // pane is filled.
      if (w > 0) fission.NeutronNumberSums();
      fill(1, [&](int x) { return TableValue(fission.GetNeutronNumberSums(), x); });
      fill(2, [&](int x) { return TableValue(fission.GetChargeSums(), x); });
      fill(3, [&](int x) { return TableValue(fission.GetMassSums(), x); });
    } else {
      fill(1, [&](int x) { return fission.FissionYield(x, Ns, false); });       // isotones
      fill(2, [&](int x) { return fission.FissionYield(Zs, x, false); });       // isotopes
      fill(3, [&](int x) { return fission.FissionYield(x, As - x, false); });   // isobars
      // The scission pane is filled last because it needs the corrections off. They are switched
      // on again right after it, so the next energy starts with the flags the other three panes
      // need.
      if (w > 0) SetCorrections(fission, false, false);
      fill(0, [&](int x) { return fission.FissionYield(x, Ns, false); });       // isotones at scission
      if (w > 0) SetCorrections(fission, true, true);
    }
    // The stop may have come during this energy. Its curves, name and weight are then all removed,
    // which leaves the lists equally long and the maxima untouched.
    if (PlotCalculationStopped()) {
      for (Curves& set : curves) set.pop_back();
      names.pop_back();
      weights.pop_back();
      break;
    }
    for (int p = 0; p < 4; ++p) maximum[p] = std::max(maximum[p], stepMaximum[p]);
    done = k + 1;
  }
  plot.HideProgress();
  // Gives the panes a usable scale in place of the starting value of -1e50.
  if (done == 0) maximum.fill(1);  // nothing calculated

  // The marks follow the x axis of a pane, while the values below are the numbers held fixed. For
  // a setting fragment with Z = 50 and N = 82, partial pane 1 runs over protons at N = 82 and is
  // marked at 50.
  const std::array<int, 4> marks = partial ? std::array<int, 4>{Zs, Zs, Ns, Zs} : std::array<int, 4>{Ns, Ns, Zs, As};
  const std::array<int, 4> partialValues{Ns, Ns, Zs, As};
  for (int p = 0; p < 4; ++p) {
    const Curves& set = curves[p];
    const double yMax = maximum[p];
    double yMin = 1e-13 * yMax;
    // Without weights the summary takes its lower edge from the first curve, at 1% of its middle
    // value. For Np = 146 the neutron range is 2 to 144, and its middle point is N = 73, the
    // symmetric split. The other cases span 13 decades below the maximum.
    if (!partial && !Weighted() && !set.empty()) {
      const distribution& first = *set.front();
      yMin = 0.01 * first.GetValue(first.GetLastIndex() / 2);
    }
    double x0 = range[p][0], x1 = range[p][1];
    // The partial form narrows the x axis to the positive part of the last kept curve. If that
    // leaves no width, as for a curve of zeros, the full range stays.
    if (partial && !set.empty()) {
      double low = x0, high = x1;
      set.back()->PositiveRange(low, high);
      if (high > low) x0 = low, x1 = high;
    }
    plot.panes.emplace_back();
    RecordedPane& pane = plot.panes.back();
    // The extra half unit on each side keeps the points at whole nucleon numbers off the frame.
    pane.SetFrameAndRanges(kPanes[p].frame[0], kPanes[p].frame[1], kPanes[p].frame[2], kPanes[p].frame[3], 1,
                           x0 - 0.5, x1 + (partial ? 2.5 : 0.5), yMin, yMax, kLogY, kAutoMargin, kLinearX);
    pane.SetDistributionCurves(Pointers(set), names, weights,
                               partial ? std::array<int, 4>{1, 1, 0, 0} : std::array<int, 4>{1, 1, 1, 0});
    const char* xTitle = kPanes[p].xTitle[partial ? 1 : 0];
    pane.SetAxisTitles(xTitle, YTitle());
    pane.SetSubtitle(partial ? FormatText("%s = %d", kPanes[p].partialName, partialValues[p])
                             : FormatText("CS versus %s", xTitle));
    pane.SetXWindowMarks(kMarkHalfWidth, marks[p]);
  }
  SetHeaders(plot);
  // After a complete run done equals steps, one past the last energy; the limit keeps the index
  // valid, and the value is then not used.
  SayWhereStopped(plot, done, steps, kFragmentPlotSteps[std::min(done, steps - 1)]);
}

void BuildFissionFragmentExcitationFunctionsPlot(RecordedPlot& plot, int show, int isotopes, win::HWND owner) {
  const double barrier = ProjectileBarrier();
  FissionCS fission(&GlobalProjectile, kCoulombFissionKind);
  const int Zs = SettingFragment.GetZ(), Ns = SettingFragment.GetN();
  const int points = static_cast<int>(std::size(kExcitationFunctionSteps));

  std::vector<std::string> names;
  std::vector<int> neutrons;
  const std::string fragment = SettingFragment.GetName(10);
  // For show 1 there is one curve per calculation stage of the setting fragment, in the order in
  // which the loop fills values[0] to values[3]. Otherwise there is one curve per isotope, in the
  // order of neutrons.
  if (show == 1) {
    for (const char* stage : {"final (corrections+evaporation)", "initial", "initial + odd-even corrections",
                              "initial + evaporation"})
      names.push_back(FormatText("%s - %s", fragment.c_str(), stage));
  } else {
    neutrons = FissionExcitationIsotopes(Zs, Ns, isotopes);
    for (int N : neutrons) {
      names.push_back(Celement(Zs, N, Zs).GetName(10));
    }
  }
  std::vector<std::unique_ptr<distribution2>> curves;
  for (std::size_t i = 0; i < names.size(); ++i)
    curves.push_back(std::make_unique<distribution2>(0, points - 1, points - 1, "Excit"));

  const std::optional<distribution> excitation = ExcitationFunction(owner, 100, 20);
  plot.SetTitle("Fission fragment excitation functions");
  plot.ShowProgress();
  double yMax = -1e50, yMin = 1e50;
  // Stage yields of the setting fragment: flags, then the tables for Z = Zs .. Zs + 4.
  const auto stageYield = [&](bool oddEven, bool evaporation) {
    SetCorrections(fission, oddEven, evaporation);
    // Only the tables are built again, with the neutron distribution already made for this energy.
    // Charges above Zs are included since evaporation can only lower the charge, so heavier
    // fragments may end up at Zs.
    fission.Compute(Zs, Zs + 4);
    return fission.FissionYield(Zs, Ns, false);
  };
  // A stop (Esc, the window closed, Esc in the evaporation after scission) leaves the energy it
  // came before or during, and the later ones, as gaps of every curve.
  int done = 0;
  for (int k = 0; k < points && !PlotCalculationStopped(); ++k) {
    plot.SetProgress(k * 100 / points);
    const double E = barrier + kExcitationFunctionSteps[k];
    fission.SetExcitationEnergy(E, true);
    const double w = FissionPlotWeight(excitation ? &*excitation : nullptr, E);
    std::vector<double> values(curves.size(), 0);
    if (w > 0) {
      SetCorrections(fission, true, true);
      fission.SetFinePostScission(true);
      // Sets up the energy with all corrections on, so the final yield can be read before the
      // stages change the flags.
      ComputeTables(fission, Zs, Zs + 4);
      if (show == 1) {
        // The weight is multiplied in here, unlike in the cross-section plot. The curves are
        // therefore handed over with weights of 1.
        values[0] = fission.FissionYield(Zs, Ns, false) * w;
        values[1] = stageYield(false, false) * w;
        values[2] = stageYield(true, false) * w;
        values[3] = stageYield(false, true) * w;
        SetCorrections(fission, true, true);
      } else {
        for (std::size_t i = 0; i < neutrons.size(); ++i) values[i] = fission.FissionYield(Zs, neutrons[i], false) * w;
      }
    }
    // Leaves before anything of this energy is stored; done still names the last complete one, and
    // the gaps are filled in after the loop.
    if (PlotCalculationStopped()) break;
    done = k + 1;
    for (std::size_t i = 0; i < curves.size(); ++i) {
      // With 0.40 at the first step, a later 0.35 becomes 0 while 0.45 stays. The first curve is
      // exempt. In the isotope form the rule applies to each isotope after the lightest one.
      double v = values[i];
      // Below its value at the first step a later stage is drawn at 0.
      if (i > 0 && k > 0 && v < curves[i]->GetValue(0)) v = 0;
      curves[i]->SetPoint(k, E, v);
      yMax = std::max(yMax, v);
      // Zeros are left out because the stage plot has a logarithmic axis, which needs a positive
      // lower edge.
      if (v > 0) yMin = std::min(yMin, v);
    }
  }
  plot.HideProgress();
  // Done after the extremes are gathered, so the gap value of -777 cannot pull down the axis. Each
  // remaining point still gets its proper energy.
  for (int k = done; k < points; ++k)
    for (const auto& curve : curves) curve->SetPoint(k, barrier + kExcitationFunctionSteps[k], kEnergyNotCalculated);
  if (done == 0) yMax = 1;  // nothing calculated
  // Without a positive value yMin is still at its start of 1e50, above any yMax reached here.
  if (yMin > yMax) yMin = 0;  // no positive value at all

  plot.panes.emplace_back();
  RecordedPane& pane = plot.panes.back();
  // The axis begins 1 MeV below the barrier, but not below 0: a barrier of 5 MeV gives 4 to 116
  // MeV, one of 0.5 MeV starts at 0.
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 1, std::max(0.0, barrier - 1), barrier + 111, yMin, yMax,
                         show == 1 ? kLogY : kLinearY, kAutoMargin, kLinearX);
  std::vector<const distribution2*> pointers;
  for (const auto& c : curves) pointers.push_back(c.get());
  pane.SetDistribution2Curves(pointers, names, std::vector<double>(curves.size(), 1.0), {show, 1, 2, show});
  pane.SetAxisTitles("Excitation energy (MeV)", YTitle());
  pane.SetXWindowMarks(kMarkHalfWidth, barrier);
  SetHeaders(plot);
  SayWhereStopped(plot, done, points, kExcitationFunctionSteps[std::min(done, points - 1)]);
}
