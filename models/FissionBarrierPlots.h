#pragma once
// The curves of the two plots of the fission barrier dialog: the barriers of a nucleus
// against angular momentum with the yrast lines, and barriers along chains of nuclides.
// Energies [MeV], angular momenta [hbar]; -777 marks points that are not drawn.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "physics/Celement.h"
#include "physics/NuclideAxes.h"

// --- Barrier and yrast energy against angular momentum

struct SpinDependencePlot {
  int Lmax = 0;                                // the curves run over L = 0 .. Lmax
  int firstVanishingL = 0;                     // first L with the model-1 barrier not above 0
  int barfitVanishingL = 0;                    // the same for model 0 (drawn points)
  // Upper pane: the barriers of models 0 and 1 as the dialog gives them (factor, shell and
  // odd-even terms); model 0 only where Sierk's fit applies (elsewhere it is model 1's).
  std::unique_ptr<distribution> sierkBarrier;
  std::unique_ptr<distribution> cohenBarrier;
  std::unique_ptr<distribution> sierkYrast;    // lower pane: Sierk's rotational energy
  std::unique_ptr<distribution> cohenYrast;    // lower pane: Cohen's yrast energy
  std::string title;
  std::array<std::string, 3> header;
};

// sierkLimitingL: Sierk's Lmax of the nucleus at the dialog's Lx; cohenVanishingL: Cohen's.
// The curves run from 0 to trunc(max of the two + 10 + 0.5). The header names the corrections
// and the first L at which each drawn barrier is not above 0.
SpinDependencePlot BuildSpinDependencePlot(const Celement& nucleus, double factor,
                                           double sierkLimitingL, int cohenVanishingL);

// --- Barriers along chains of nuclides

// Kinds of the chart's axes: NuclideAxisKind.
inline constexpr int kChartAxisKindCount = 5;
const char* ChartAxisShortName(int kind);
const char* ChartAxisLongName(int kind);

// The choice of the database-plot dialog in its barrier mode.
struct BarrierChainChoice {
  int chainKind = kAxisZ;
  int axisKind = kAxisN;
  bool difference = false;
  int modelA = 0;  // 0..6; 7 without difference: all models on the first chain
  int modelB = 1;
  int decayFilter = 0;  // 0 none, else the decay code + 1
  std::string decayFilterName;  // the filter's name, as the header quotes it
  int first = 92;       // chain values first .. last
  int last = 92;
  int parity = 0;  // 0 all, 1 odd, 2 even
};

// What the chain plot reads of the chart: whether a nucleus exists, and its decay code (for
// the filter); the defaults read the chart's nuclide table (unbound nuclei are not on it).
struct ChartLookup {
  std::function<bool(int Z, int N)> exists;
  std::function<int(int Z, int N)> decayCode;
};

struct BarrierChainPlot {
  std::vector<std::unique_ptr<distribution>> curves;
  std::vector<std::string> names;
  std::string xTitle;
  std::string yTitle;
  std::array<std::string, 3> header;
  double sigma = 0;  // difference mode: sqrt(sum d^2 / max(N - 1, 1))
  int comparedPoints = 0;
  // What the pane says of the points it leaves out: Barfit's nuclei below Z = 19, where Sierk's
  // fit does not apply and gives the marker 50 MeV, no barrier. Empty when it leaves none out.
  std::string note;
  // Plot ranges: the axis values +- 0.4; the values - 2 and + 2 (the lower end at least 0
  // unless in difference mode); 0 to 1 without a value.
  double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
};

// (Z, N) of the nucleus at the chain value and axis value; false when the kinds give none.
bool NucleusOnChart(int chainKind, int chainValue, int axisKind, int axisValue, int& Z, int& N);

// progress (may be empty) hears the percent of the curves done before each curve.
BarrierChainPlot BuildBarrierChainPlot(const BarrierChainChoice& choice, double factor,
                                       const ChartLookup& chart = {},
                                       const std::function<void(int percent)>& progress = {});
