/*
 * Builds two plot descriptions for a fragment behind one layer of matter and draws nothing itself.
 * Both builders first transport the record, which fills the block's momentum distribution, then
 * copy the record, fix an energy grid and scan it with ChargeStateDistribution. That function
 * leaves its fractions in the global ChargeStateFractions and returns the mean charge, so the
 * fractions have to be read before the next call. Comparing methods means switching the global
 * MechanismOptions.chargeStateFormula, which a ScopedValue puts back. Esc is polled between steps:
 * a stopped plot is still returned, with gaps in its curves and a note in its header.
 */
#include "commands/core/ChargeStatePlots.h"

#include <algorithm>

#include "numerics/ScopedValue.h"
#include "physics/ChargeStateRangeNote.h"
#include "physics/ChargeStates.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/LeonChargeStates.h"
#include "physics/matter/AxisConverters.h"
#include "platform/win/Progress.h"
#include "separator/BlockCible.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"
#include "transport/RunState.h"
#include "transport/TransportDriver.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr double kLowestEnergy = 0.001;  // MeV/u
constexpr int kMethods = 6;

// The last header line after a stop of the energy loop at point k of the grid: short, as the
// line holds the method's settings already (the energies beyond are gaps of the curves).
void TellEnergyStop(std::string& header, const ChargePlotGrid& grid, int k) {
  // k counts the finished energies, so the energy shown is the first one not calculated. With NP =
  // 256 and k = 64 the text says 24% done, 6400 / 257 in integer division.
  header += FormatText(";  Stopped at %.4g MeV/u (%d%% done)", kLowestEnergy + k * grid.step, k * 100 / (grid.NP + 1));
}

std::unique_ptr<distribution> Curve(double low, double high, int n, const std::string& first, const char* label) {
  // n is the index of the last point, not the number of points: callers write up to index n, which
  // lies at high.
  auto curve = std::make_unique<distribution>(low, high, n);
  curve->SetFirstText(first.c_str());
  curve->SetLabel(label);
  return curve;
}

// The fragment's energy per nucleon behind the block from the block's momentum distribution,
// normalised to its maximum; none when that distribution is empty.
ChargePlotCurve FragmentEnergyCurve(const Ccalc& fragment, BLOCK& block, const ChargePlotGrid& grid, double height,
                                    double& meanEnergy) {
  // Factor 0 keeps the curve hidden until the block proves to hold a usable distribution. The
  // caller gets a curve either way, so the energy curve can hold the first place in its pane.
  ChargePlotCurve energy{Curve(kLowestEnergy, grid.last, grid.NP, "Energy", "Reglage"), "E-Distr.", 0.0};
  meanEnergy = 0.0;
  const distribution* momentum = block.GetExitMomentum();
  if (momentum != nullptr && momentum->GetMaxValue() > 0 && momentum->GetXAtMax() != 0) {
    MomentumToEnergyDistribution(fragment, *momentum, *energy.values);
    energy.values->NormalizeToMax(true);
    energy.values->SetFirstText("E-Distrib");
    energy.values->SetLabel("Reglage");
    // The values now peak at 1, so the factor is the height of the drawn peak: 100 on the percent
    // axis, Z on the mean-charge axis.
    energy.factor = height;
    meanEnergy = energy.values->GetMean();
  }
  return energy;
}

std::array<std::string, 3> HeaderLines(const Ccalc& fragment, bool transported, const BLOCK_Compound& block) {
  // The third line stays empty here. The builders fill it after this call, because assigning the
  // returned array replaces the whole header.
  std::array<std::string, 3> header;
  header[0] = FormatText("%s + %s",
                         FormatText("%s(%.1f MeV/u)", GlobalProjectile.GetName(0).c_str(), GlobalProjectile.GetEnergy()).c_str(),
                         BlockLine.target->GetMaterial().GetName(2).c_str());
  header[1] = FormatText("Calculations for %s ; Material %s", fragment.GetName(transported ? 2 : 0).c_str(),
                         block.GetMaterial().GetName(0).c_str());
  return header;
}

// The fragment through the line, its block distributions kept: the overall transmission, or 0
// when it is lost (a rate below the display threshold does not count as lost here).
double TransportFragment(Ccalc& record) {
  const ScopedValue<bool> keepAll(SkipMinimalRateCut, true);
  return TransportNucleus(record, nullptr, nullptr, true, true);
}

}  // namespace

ChargePlotGrid ChargePlotEnergyGrid(int fewest) {
  ChargePlotGrid grid;
  grid.NP = std::max(NP, fewest);
  const double top = 1.5 * GlobalProjectile.GetEnergy();
  // A projectile of 100 MeV/u with NP = 256 gives 149.999 / 256 = 0.586 MeV/u. At 1 MeV/u the
  // quotient 0.0059 is raised to 0.01, and the grid then reaches 2.561 MeV/u, beyond 1.5 times the
  // projectile's energy.
  grid.step = std::max((top - kLowestEnergy) / grid.NP, 0.01);
  grid.last = kLowestEnergy + grid.NP * grid.step;
  return grid;
}

int ShownChargeCurves(const std::vector<double>& factors) {
  // The factors are percentages and can start small when the highest charges are rare. For 0,
  // 0.01, 0.05, 0.02, 40, 60, 0.03 the small ones before 40 do not end the list; the last one
  // does, and 6 is returned.
  bool metLarge = false;
  for (std::size_t u = 0; u < factors.size(); ++u) {
    if (factors[u] > 0.1) metLarge = true;
    if (metLarge && u > 2 && factors[u] < 0.1) return static_cast<int>(u);
  }
  return static_cast<int>(factors.size());
}

ChargePlot BuildChargeDistributionPlot(Ccalc& record, BLOCK_Compound& block) {
  ChargePlot plot;
  const Compound& material = block.GetMaterial();
  plot.zeroThickness = !(block.GetThickness() > 0);
  plot.transported = TransportFragment(record) > 0;
  // Copied after the transport, so the scans below work on the record as the transport left it.
  const Ccalc fragment(record);
  const int Z = fragment.GetZ();
  const ChargePlotGrid grid = ChargePlotEnergyGrid(256);
  plot.title = FormatText("%s equil.charge distr-n after %s (%s)", record.GetName(0).c_str(), block.GetName().c_str(),
                          material.GetName(0).c_str());

  std::vector<ChargePlotCurve> charges;
  // u counts the electrons left on the ion, so 0 to Z - 1 covers the charges Z down to 1; the
  // neutral atom gets no curve.
  for (int u = 0; u < Z; ++u) {
    charges.push_back({Curve(kLowestEnergy, grid.last, grid.NP, FormatText("Z-Q=%d", u), "% and MeV/u"),
                       FormatText("Q=%-3d Z-Q=%-3d", Z - u, u), 1.0});
  }
  int energiesDone = 0;  // fewer than NP + 1 after a stop
  {
    win::Progress progress(plot.title);
    // The poll comes before the energy is calculated, so energiesDone is both the number of
    // complete points and the index of the first missing one.
    for (; energiesDone <= grid.NP && !PollStopRequest(); ++energiesDone) {
      const int k = energiesDone;
      progress.SetPercent(k * 100 / grid.NP);
      ChargeStateDistribution(fragment, kLowestEnergy + k * grid.step, material, true);
      for (int u = 0; u < Z; ++u) charges[static_cast<std::size_t>(u)].values->SetValue(k, ChargeStateFractions[u]);
    }
  }
  std::vector<double> factors;
  for (ChargePlotCurve& c : charges) {
    // Each curve is scaled to a peak of 1 and its factor carries the true peak in percent: a
    // largest fraction of 0.35 gives 35. ShownChargeCurves judges the curves by these peaks.
    c.factor = 100.0 * c.values->NormalizeToMax(true);
    factors.push_back(c.factor);
    // Done after the normalisation, so that the gaps take no part in it. After a full scan the
    // index is NP + 1, past the last point, and no value is blanked.
    c.values->SetNoValueFrom(energiesDone);
  }
  charges.resize(static_cast<std::size_t>(ShownChargeCurves(factors)));

  ChargePlotPane fractions;
  fractions.curves.push_back(FragmentEnergyCurve(fragment, block, grid, 100.0, plot.meanEnergy));
  // Without a usable energy distribution the methods still need an energy to be compared at; the
  // projectile's stands in.
  if (!(plot.meanEnergy > 0)) plot.meanEnergy = GlobalProjectile.GetEnergy();
  fractions.xMark = fractions.curves[0].values->PeakPosition(1);
  for (ChargePlotCurve& c : charges) fractions.curves.push_back(std::move(c));
  fractions.frame = {0, 1000, 500, 0};
  fractions.xLow = grid.step;
  fractions.xHigh = 0.95 * grid.last;
  fractions.yLow = 0.0;
  fractions.yHigh = 95.0;
  fractions.xTitle = "Energy after material (MeV/u)";
  fractions.yTitle = "Fraction (%)";
  fractions.subtitle = "Fraction versus fragment energy";
  fractions.yMark = 100.0;

  plot.header = HeaderLines(record, plot.transported, block);
  // Read before the comparison below switches the setting through all the methods.
  const int method = MechanismOptions.chargeStateFormula;
  plot.header[2] = FormatText("Charge Distribution Method is %d", method);
  if (method == 1) plot.header[2] += FormatText("; Coefficient Width=%.2f", G_LeonD);
  if (method == 3 || method == 4) {
    plot.header[2] += FormatText(";    \"GLOBAL\" options:  Upper Boundary=%.1f", MechanismOptions.globalUpperBoundary);
  }
  // The methods compared at the fragment's energy that are used beyond their range there.
  const std::string beyond = FormulasBeyondTheirRange(fragment, plot.meanEnergy, material);
  if (!beyond.empty()) plot.header[2] += FormatText(";  beyond their range at %.1f MeV/u: %s", plot.meanEnergy, beyond.c_str());

  if (energiesDone <= grid.NP) TellEnergyStop(plot.header[2], grid, energiesDone);
  ChargePlotPane methods;
  // Where the comparison stopped, said in its pane's subtitle (a stop of the energies leaves out
  // every method).
  std::string methodsStop = energiesDone <= grid.NP ? ": not compared (stopped)" : "";
  // qLow starts above qHigh; if that order survives the loop, no fraction was large enough to be
  // recorded.
  int qLow = 1000;
  int qHigh = 0;
  double fMin = 100.0;
  {
    const ScopedValue<int> inUse(MechanismOptions.chargeStateFormula);
    win::Progress progress(plot.title);
    for (int m = 0; m < kMethods; ++m) {
      MechanismOptions.chargeStateFormula = m;
      progress.SetPercent(m * 100 / kMethods);
      ChargePlotCurve curve{Curve(0.0, Z, Z, FormatText("CM=%d", m), "% and MeV/u"),
                            kChargeStateMethodNames[static_cast<std::size_t>(m)], 1.0};
      // After a stop the methods left are hidden gaps.
      if (PollStopRequest()) {
        if (methodsStop.empty()) methodsStop = FormatText(": stopped at method %s", curve.legend.c_str());
        curve.values->SetNoValueFrom(0);
        curve.factor = 0.0;
        // A skipped method still takes its place, so the index of a curve in this pane remains its
        // method number.
        methods.curves.push_back(std::move(curve));
        continue;
      }
      ChargeStateDistribution(fragment, plot.meanEnergy, material, MechanismOptions.equilibriumMode != 0);
      for (int q = 1; q <= Z; ++q) {
        // The fractions are stored by electrons left: for Z = 28 the charge 26 is read from index
        // 2.
        const double f = 100.0 * ChargeStateFractions[Z - q];
        if (f > 0) curve.values->SetValue(q, f);
        // Only fractions above 1e-8 % set the axes, so vanishing tails do not stretch them.
        // Charges 24 to 28 give an x axis from 23 to 29, and a smallest fraction of 0.002 % a
        // lower y limit of 0.0004.
        if (f > 1e-8) {
          qLow = std::min(qLow, q);
          qHigh = std::max(qHigh, q);
          fMin = std::min(fMin, f);
        }
      }
      methods.curves.push_back(std::move(curve));
    }
  }
  methods.frame = {500, 1000, 1000, 0};
  methods.subtitle = FormatText("Fragment energy = %.1f MeV/u", plot.meanEnergy) + methodsStop;
  methods.xMark = Z;
  methods.yMark = 100.0;
  if (qLow > qHigh) {  // no method calculated: the charges of the fragment
    qLow = 1;
    qHigh = Z;
  }
  methods.xLow = qLow - 1;
  methods.xHigh = qHigh + 1;
  methods.yLow = 0.2 * fMin;
  methods.yHigh = 500.0;
  methods.xTitle = "Charge state (Q+)";
  methods.yTitle = "Fraction (%)";
  plot.panes.push_back(std::move(fractions));
  plot.panes.push_back(std::move(methods));
  return plot;
}

ChargePlot BuildMeanChargePlot(Ccalc& record, BLOCK_Compound& block) {
  ChargePlot plot;
  const Compound& material = block.GetMaterial();
  plot.zeroThickness = !(block.GetThickness() > 0);
  plot.transported = TransportFragment(record) != 0;
  const Ccalc fragment(record);
  const int Z = fragment.GetZ();
  const ChargePlotGrid grid = ChargePlotEnergyGrid(128);
  plot.title = FormatText("%s Mean Ionic Charge Q after %s (%s)", fragment.GetName(0).c_str(), block.GetName().c_str(),
                          material.GetName(0).c_str());

  ChargePlotPane pane;
  std::vector<ChargePlotCurve> methods;
  for (int m = 0; m < kMethods; ++m) {
    methods.push_back({Curve(kLowestEnergy, grid.last, grid.NP, FormatText("CM=%d", m), "% and MeV/u"),
                       kChargeStateMethodNames[static_cast<std::size_t>(m)], 1.0});
  }
  int energiesDone = 0;  // fewer than NP + 1 after a stop
  {
    const ScopedValue<int> inUse(MechanismOptions.chargeStateFormula);
    win::Progress progress(plot.title);
    for (; energiesDone <= grid.NP && !PollStopRequest(); ++energiesDone) {
      const int k = energiesDone;
      progress.SetPercent(k * 100 / grid.NP);
      // All methods are calculated for one energy before the next poll, so their curves end at the
      // same point and a single energiesDone serves them all.
      for (int m = 0; m < kMethods; ++m) {
        MechanismOptions.chargeStateFormula = m;
        methods[static_cast<std::size_t>(m)].values->SetValue(
            k, ChargeStateDistribution(fragment, kLowestEnergy + k * grid.step, material, true));
      }
    }
  }
  double unused = 0.0;
  // The block's distribution is read only when the fragment was transmitted. Otherwise a hidden
  // curve takes the first place, which the mark below reads.
  pane.curves.push_back(plot.transported ? FragmentEnergyCurve(fragment, block, grid, Z, unused)
                                         : ChargePlotCurve{Curve(kLowestEnergy, grid.last, grid.NP, "Energy", "Reglage"),
                                                           "E-Distr.", 0.0});
  pane.xMark = pane.curves[0].values->PeakPosition(1);
  for (ChargePlotCurve& c : methods) {
    c.values->SetNoValueFrom(energiesDone);
    pane.curves.push_back(std::move(c));
  }
  pane.yScaleMode = 1;
  pane.xLow = kLowestEnergy;
  pane.xHigh = 0.95 * grid.last;
  pane.yLow = 0.0;
  pane.yHigh = Z + 1;
  pane.xTitle = "Energy after material (MeV/u)";
  pane.yTitle = "Qmean";
  pane.yMark = Z;
  plot.panes.push_back(std::move(pane));

  plot.header = HeaderLines(record, plot.transported, block);
  // This assignment replaces the whole third line, so the stop note can only be appended after it.
  plot.header[2] = FormatText("\"GLOBAL\" options:  Upper Boundary=%.1f;  %s", MechanismOptions.globalUpperBoundary,
                              MechanismOptions.equilibriumMode == 0 ? "Equilibrium Charge state"
                                                                    : "use NonEquilibrium option");
  if (energiesDone <= grid.NP) TellEnergyStop(plot.header[2], grid, energiesDone);
  return plot;
}
