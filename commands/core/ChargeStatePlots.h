#pragma once
// The charge states of a fragment behind one layer of matter of the line: the equilibrium
// fraction of every charge against the fragment's energy with the fragment's energy
// distribution behind the block, the six charge-state methods compared at the mean energy, and
// the mean ionic charge against energy for the six methods. The builders fill plot
// descriptions; the plot windows draw them.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"

class BLOCK;
class BLOCK_Compound;
class Ccalc;

inline constexpr std::array<const char*, 6> kChargeStateMethodNames = {
    "0-Winger", "1-Leon", "2-Shima", "3-GLOBAL+W", "4-GLOBAL+L", "5-Schiwietz"};

// The energies of the curves [MeV/u]: 0.001 + k step for k = 0..NP, NP the default point count
// raised to at least `fewest`, step = (1.5 x the projectile's energy - 0.001) / NP, at least 0.01.
struct ChargePlotGrid {
  int NP = 0;
  double step = 0.0;
  double last = 0.0;  // 0.001 + NP step
};
ChargePlotGrid ChargePlotEnergyGrid(int fewest);

struct ChargePlotCurve {
  std::unique_ptr<distribution> values;
  std::string legend;
  double factor = 1.0;  // drawn at values x factor; 0 hides it
};

struct ChargePlotPane {
  std::vector<ChargePlotCurve> curves;
  double xLow = 0.0, xHigh = 1.0, yLow = 0.0, yHigh = 1.0;
  int yScaleMode = 0;
  std::array<double, 4> frame = {0, 1000, 1000, 0};  // left, top, right, bottom
  std::string xTitle, yTitle, subtitle;
  double xMark = 0.0;  // vertical mark (half width 0.001)
  double yMark = 0.0;  // horizontal mark
};

struct ChargePlot {
  std::string title;
  std::array<std::string, 3> header;
  std::vector<ChargePlotPane> panes;
  double meanEnergy = 0.0;  // [MeV/u] the energy of the method comparison
  bool transported = false;
  bool zeroThickness = false;  // the caller shows its note
};

// The fragment (the record's nuclide and charges) behind the matter block: "&Charge
// distributions" and "A&verage Ionic charge plot". The record is transported first (filling the
// block's momentum distribution). The charge-state method in use before is in use afterwards.
ChargePlot BuildChargeDistributionPlot(Ccalc& record, BLOCK_Compound& block);
ChargePlot BuildMeanChargePlot(Ccalc& record, BLOCK_Compound& block);

// How many charge curves (u = 0, 1, ...) are shown: the list ends at the first u above 2 whose
// factor is below 0.1 once a factor above 0.1 has been met; otherwise all of them.
int ShownChargeCurves(const std::vector<double>& factors);
