#pragma once
// What the result plots of the evaporation calculator show, built from its last run without a
// window: the chart-of-nuclides maps (final residues, temperature, fission excitation, fission
// and break-up channels), the excitation-energy distributions of the final nucleus in four
// panes, and the three header lines every plot of the calculator carries.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/models/settings/CrossSectionListChart.h"
#include "dialogs/models/settings/CsevStatistics.h"
#include "tools/calculators/EvaporationCalculator.h"

class AbraAbla;
class distribution2;

// The calculator as its plots read it.
struct EvaporationCalculatorState {
  int mode = kEvaporateExcitedNucleus;
  Celement initial;
  Celement finalNucleus;
  ExcitationWindow window;
  CsevStatistics fileSummary;
  ManagementAbrationAblation* run = nullptr;  // the last run, owned by the calculator
};

// The three header lines: the mode and its nuclei; the fusion line (mode 0), the excitation
// method (mode 1) or the file summary (mode 2); the evaporation settings line.
std::array<std::string, 3> PlotCaption(const EvaporationCalculatorState& state);

// The map procedure: a cell at (N, Z) for every stored result that cellValue gives a value,
// the frame around the cells and the initial nucleus, marks around the initial nucleus and the
// caption of the state. progress(percent) before each result.
CrossSectionListChart BuildRunMap(const EvaporationCalculatorState& state, const std::string& title,
                                  const std::string& valueUnit, bool positiveScale,
                                  const std::function<std::optional<double>(const AbraAbla&)>& cellValue,
                                  const std::function<void(int percent)>& progress);

enum EvaporationMapKind {
  kMapFinalResidues = 0,
  kMapTemperature,
  kMapFissionExcitation,
  kMapFissionChannel,
  kMapBreakupChannel,
};
// The kind's window title, as BuildEvaporationMap gives it.
const char* EvaporationMapTitle(int kind);
// One cell per stored result whose selection quantity is positive, at (N, Z), with the kind's
// value; the frame around the cells and the initial nucleus. progress(percent) before each
// result.
CrossSectionListChart BuildEvaporationMap(const EvaporationCalculatorState& state, int kind,
                                          const std::function<void(int percent)>& progress = {});

struct ExcitationPane {
  std::string subtitle;
  std::vector<const distribution2*> curves;  // owned by the run
  std::vector<std::string> names;
  double xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
  bool marks = false;  // vertical marks at centre -+ halfWidth
  double markCentre = 0, markHalfWidth = 0;
  std::string xTitle, yTitle;
  std::array<int, 4> frame{};  // left, top, right, bottom in 0..1000
};

struct ExcitationDistributionsPlot {
  std::string title;
  std::array<ExcitationPane, 4> panes;
  std::array<std::string, 3> header;
};
// The distributions the run kept for its inspected nucleus.
ExcitationDistributionsPlot BuildExcitationDistributionsPlot(const EvaporationCalculatorState& state);
