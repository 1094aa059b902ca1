#include "models/FissionBarrierPlots.h"

#include <algorithm>
#include <cmath>

#include "models/FissionBarrierModelList.h"
#include "models/NuclideCodeTables.h"
#include "numerics/NoValue.h"
#include "physics/FormatText.h"
#include "physics/reactions/CohenBarrier.h"
#include "physics/reactions/FissionBarrier.h"
#include "physics/reactions/SierkBarrier.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kAllModels = 7;

const char* YesNo(int flag) { return flag == 1 ? "yes" : "no"; }

// The name of the table column in use; a column the program does not know shows as the larger.
const char* BarrierColumnShownName() {
  const int column = std::clamp(MechanismOptions.fissionBarrierColumn, 0, kLastFissionBarrierColumn);
  return kBarrierColumnNames[static_cast<std::size_t>(column)];
}

std::string CorrectionsText(double factor, const char* separator) {
  return FormatText("Barfac=%.2f%sCorrections [Odd-Even: \"%s\"  Shell: \"%s\"]", factor, separator,
                YesNo(MechanismOptions.fissionBarrierOddEven),
                YesNo(MechanismOptions.fissionBarrierShell));
}

// Barfit below Z = 19: Sierk's fit does not apply there, and its 50 MeV is no barrier to draw.
bool OutsideSierksFit(int model, int Z) { return model == 0 && Z < kSierkLowestZ; }

bool PassesParity(int value, int parity) {
  if (parity == 1) return value % 2 != 0;
  if (parity == 2) return value % 2 == 0;
  return true;
}

}  // namespace

// --- Against angular momentum

SpinDependencePlot BuildSpinDependencePlot(const Celement& nucleus, double factor,
                                           double sierkLimitingL, int cohenVanishingL) {
  SpinDependencePlot plot;
  plot.Lmax =
      static_cast<int>(std::max(sierkLimitingL, static_cast<double>(cohenVanishingL)) + 10 + 0.5);
  const int n = std::max(plot.Lmax, 1);
  plot.sierkBarrier = std::make_unique<distribution>(0, plot.Lmax, n, "Barrier", "MeV");
  plot.cohenBarrier = std::make_unique<distribution>(0, plot.Lmax, n, "Barrier", "MeV");
  plot.sierkYrast = std::make_unique<distribution>(0, plot.Lmax, n, "Yrast", "MeV");
  plot.cohenYrast = std::make_unique<distribution>(0, plot.Lmax, n, "Yrast", "MeV");
  const int A = nucleus.GetAInt();
  const int Z = nucleus.GetZ();
  plot.firstVanishingL = -1;
  plot.barfitVanishingL = -1;
  for (int L = 0; L <= n; ++L) {
    const SierkBarrierResult sierk = SierkBarrier(A, Z, L);
    // Where Sierk's fit does not apply model 0 is model 1, drawn beside it.
    if (sierk.barrier >= 0 && !OutsideSierksFit(0, Z)) {
      const double barfit = FissionBarrierOf(nucleus, L, factor, 0, true);
      plot.sierkBarrier->SetBinValue(L, barfit);
      if (barfit <= 0 && plot.barfitVanishingL < 0) plot.barfitVanishingL = L;
    } else {
      plot.sierkBarrier->SetBinValue(L, kNoValue);
    }
    plot.sierkYrast->SetBinValue(L, sierk.rotationalEnergy > 0 ? sierk.rotationalEnergy : kNoValue);
    const double cohen = FissionBarrierOf(nucleus, L, factor, 1, true);
    plot.cohenBarrier->SetBinValue(L, cohen);
    if (cohen <= 0 && plot.firstVanishingL < 0) plot.firstVanishingL = L;
    plot.cohenYrast->SetBinValue(L, plot.firstVanishingL < 0 ? CohenYrast(A, Z, L) : kNoValue);
  }
  for (distribution* d : {plot.sierkBarrier.get(), plot.cohenBarrier.get(), plot.sierkYrast.get(),
                          plot.cohenYrast.get()})
    d->ResetStatistics();
  if (plot.firstVanishingL < 0) plot.firstVanishingL = n + 1;
  // A curve that ends where the fit stops applying, before it vanishes: Sierk's own limit.
  if (plot.barfitVanishingL < 0) plot.barfitVanishingL = static_cast<int>(sierkLimitingL);
  plot.title = nucleus.GetName(0) + " fission barrier properties";
  plot.header[1] = CorrectionsText(factor, "     ");
  plot.header[2] = FormatText("Fission barriers vanish at L=%d (BarFit) & at L=%d (FisRot)",
                              plot.barfitVanishingL, plot.firstVanishingL);
  return plot;
}

// --- Along chains

const char* ChartAxisShortName(int kind) {
  static constexpr const char* kNames[] = {"Z", "A", "N", "N-Z", "N-2Z"};
  return kind >= 0 && kind < kChartAxisKindCount ? kNames[kind] : "?";
}

const char* ChartAxisLongName(int kind) {
  static constexpr const char* kNames[] = {"Atomic number Z", "Mass number A", "Neutron number N",
                                           "Neutron excess N-Z", "N-2Z"};
  return kind >= 0 && kind < kChartAxisKindCount ? kNames[kind] : "?";
}

bool NucleusOnChart(int chainKind, int chainValue, int axisKind, int axisValue, int& Z, int& N) {
  // Each kind is a linear form z Z + n N; two independent forms fix the nucleus.
  static constexpr int kForm[kChartAxisKindCount][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-2, 1}};
  if (chainKind < 0 || chainKind >= kChartAxisKindCount || axisKind < 0 ||
      axisKind >= kChartAxisKindCount)
    return false;
  const int a = kForm[chainKind][0], b = kForm[chainKind][1];
  const int c = kForm[axisKind][0], d = kForm[axisKind][1];
  const int determinant = a * d - b * c;
  if (determinant == 0) return false;
  const int zTimes = chainValue * d - b * axisValue;
  const int nTimes = a * axisValue - c * chainValue;
  if (zTimes % determinant != 0 || nTimes % determinant != 0) return false;
  Z = zTimes / determinant;
  N = nTimes / determinant;
  return Z >= 1 && N >= 0;
}

BarrierChainPlot BuildBarrierChainPlot(const BarrierChainChoice& choice, double factor,
                                       const ChartLookup& chart,
                                       const std::function<void(int percent)>& progress) {
  const auto exists = chart.exists ? chart.exists : IsBoundOnChart;
  const auto decayCode = chart.decayCode ? chart.decayCode : GetIsoTableCodeZN;
  BarrierChainPlot plot;
  const bool allModels = choice.modelA == kAllModels && !choice.difference;
  std::vector<int> chains;
  for (int value = choice.first; value <= choice.last; ++value)
    if (PassesParity(value, choice.parity)) chains.push_back(value);
  if (allModels && !chains.empty()) chains.resize(1);
  const int curveCount = allModels ? kFissionBarrierModelCount : static_cast<int>(chains.size());

  double lowest = 1e50, highest = -1e50, axisLow = 1e50, axisHigh = -1e50, sumSquares = 0;
  bool liquidDrop = false, table = false;
  int outsideFit = 0;
  for (int curve = 0; curve < curveCount; ++curve) {
    if (progress) progress(100 * curve / curveCount);
    const int chain = chains.empty() ? 0 : chains[allModels ? 0 : static_cast<std::size_t>(curve)];
    const int model = allModels ? curve : choice.modelA;
    // The chart's range of axis values on this chain.
    int low = 1 << 20, high = -(1 << 20);
    for (int axis = -300; axis <= 600; ++axis) {
      int Z, N;
      if (NucleusOnChart(choice.chainKind, chain, choice.axisKind, axis, Z, N) && exists(Z, N)) {
        low = std::min(low, axis);
        high = std::max(high, axis);
      }
    }
    if (low > high) low = high = 0;
    auto d = std::make_unique<distribution>(low, high, high - low >= 1 ? high - low : 0, "Barrier",
                                            "MeV");
    for (int i = 0; i <= d->GetLastIndex(); ++i) {
      int Z, N;
      double value = kNoValue;
      const bool onChart = NucleusOnChart(choice.chainKind, chain, choice.axisKind, low + i, Z, N);
      if (onChart && (OutsideSierksFit(model, Z) || (choice.difference && OutsideSierksFit(choice.modelB, Z)))) {
        ++outsideFit;
      } else if (onChart) {
        const double a = FissionBarrier(Z + N, Z, 0, factor, model, true);
        value = a > 0 ? a : kNoValue;
        if (choice.difference) {
          const double b = FissionBarrier(Z + N, Z, 0, factor, choice.modelB, true);
          value = a > 0 && b > 0 ? a - b : kNoValue;
          if (value != kNoValue) {
            sumSquares += value * value;
            ++plot.comparedPoints;
          }
        }
        if (choice.decayFilter > 0 && decayCode(Z, N) + 1 != choice.decayFilter)
          value = kNoValue;
      }
      d->SetBinValue(i, value);
      if (value != kNoValue) {
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
      }
    }
    d->ResetStatistics();
    axisLow = std::min(axisLow, static_cast<double>(low));
    axisHigh = std::max(axisHigh, static_cast<double>(high));
    for (int m : {model, choice.difference ? choice.modelB : model})
      (m <= 2 ? liquidDrop : table) = true;
    std::string name = allModels ? kFissionBarrierModels[static_cast<std::size_t>(model)].shortName
                                 : FormatText("%s=%d", ChartAxisShortName(choice.chainKind), chain);
    if (allModels && (model == 3 || model == 4))
      name += FormatText(
          " - \"%s\"",
          BarrierColumnShownName());
    plot.names.push_back(name);
    plot.curves.push_back(std::move(d));
  }

  plot.xTitle = ChartAxisShortName(choice.axisKind);
  plot.yTitle = FormatText("%s%s, MeV", choice.difference ? "d_" : " ", "Fission barrier");
  plot.xLow = axisLow - 0.4;
  plot.xHigh = axisHigh + 0.4;
  plot.yLow = lowest - 2;
  plot.yHigh = highest + 2;
  if (!choice.difference) plot.yLow = std::max(plot.yLow, 0.0);
  if (lowest > highest) {
    plot.yLow = 0;
    plot.yHigh = 1;
  }
  if (outsideFit > 0)
    plot.note = FormatText("Not drawn: %d %s below Z = %d, outside Sierk's fit (Barfit gives them its marker %.0f "
                           "MeV, not a barrier)",
                           outsideFit, outsideFit == 1 ? "nucleus" : "nuclei", kSierkLowestZ, kLightNucleusBarrier);
  if (!allModels) {
    const std::string a = kFissionBarrierModels[static_cast<std::size_t>(choice.modelA)].entry;
    plot.header[0] =
        choice.difference
            ? "Difference between: <" + a + ">  and  <" +
                  kFissionBarrierModels[static_cast<std::size_t>(choice.modelB)].entry + ">"
            : "<" + a + ">";
  }
  const char* chainName = ChartAxisShortName(choice.chainKind);
  plot.header[1] = choice.first == choice.last || allModels
                       ? FormatText("%s=%d", chainName, choice.first)
                       : FormatText("%s=%d-%d", chainName, choice.first, choice.last);
  if (choice.parity == 1) plot.header[1] += " odd";
  if (choice.parity == 2) plot.header[1] += " even";
  if (choice.decayFilter > 0)
    plot.header[1] += ";     decay mode: " + choice.decayFilterName;
  if (liquidDrop) plot.header[2] += CorrectionsText(factor, "   ") + "  ";
  if (table)
    plot.header[2] += FormatText(
        "Mode=\"%s\"   ",
        BarrierColumnShownName());
  if (choice.difference) {
    plot.sigma = std::sqrt(sumSquares / std::max(plot.comparedPoints - 1, 1));
    plot.header[2] += FormatText("sigma=%.3f   Npoints=%d", plot.sigma, plot.comparedPoints);
  }
  return plot;
}
