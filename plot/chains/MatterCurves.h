#pragma once
// The curves of the matter plots: range, stopping power, equilibrium thickness and angular
// straggling of an ion in a material against its energy per nucleon, one curve per method of
// the energy-loss and straggling library, so that the methods can be compared. A build tells
// its progress before each curve. Energies
// [MeV/u]; lengths [mg/cm2] or [micron]; stopping powers [MeV/(mg/cm2)] or [MeV/micron];
// angles [mrad].

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution2.h"

class Celement;
class Compound;

struct MatterPlot {
  std::string title;
  std::vector<std::unique_ptr<distribution2>> curves;
  std::vector<std::string> names;
  std::string yTitle;
  std::array<std::string, 3> header;
  double xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
  int yScaleMode = 1;
  // The energies span decades: both axes are logarithmic.
  bool logarithmic = true;
  // How the pane draws the curves: its drawing method (0 straight lines, 1 interpolation through
  // 2 points) and whether each point gets its symbol.
  int drawMethod = 0;
  bool symbols = false;
};

// The progress of a build in percent (may be empty).
using MatterProgress = std::function<void(int percent)>;

// Lengths in mg/cm2 times this are lengths in the unit shown: 10 / density [g/cm3] for micron.
// Stopping powers are divided by it.
double MatterLengthFactor(const Compound& material, bool micron);

// Four ranges (energy-loss methods 0..3), two range stragglings (straggling models 0, 1) and
// three lateral stragglings (methods 0..2) on the range-table energies. The settings' methods
// are back afterwards.
MatterPlot BuildRangePlot(const Celement& ion, const Compound& material, bool micron,
                          const MatterProgress& progress = {});
// Hubert, Ziegler, ATIMA with and without the LS correction, Ziegler electronic and nuclear.
MatterPlot BuildStoppingPowerPlot(const Celement& ion, const Compound& material, bool micron,
                                  const MatterProgress& progress = {});
// The two equilibrium-thickness methods from 1 to 2000 MeV/u; 0 is no point (-777).
MatterPlot BuildEquilibriumThicknessPlot(const Celement& ion, const Compound& material, bool micron,
                                         const MatterProgress& progress = {});
// The three angular-straggling methods through 1 mg/cm2 from 0.03 to 1000 MeV/u.
MatterPlot BuildAngularStragglingPlot(const Celement& ion, const Compound& material,
                                      const MatterProgress& progress = {});

// The energies of a logarithmic grid of n intervals from low to high.
std::vector<double> LogarithmicEnergies(double low, double high, int intervals);
