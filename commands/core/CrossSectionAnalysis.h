#pragma once
// The analysis of the user's measured cross sections with the abrasion-ablation model: a grid
// over the two parameters of the prefragment's excitation energy, the mean per abraded nucleon
// <E*> and its width sigma (both in MeV, the "C" parameterisation). At every grid point the
// model runs again and its fragment cross sections are compared with the user list, on one
// chain of the chart of nuclides (the local line) and on the whole list; the point's five
// figures of merit go into the "_net.fit" log, their extremes into the "_min.fit" statistics,
// and each figure into a cell map over the grid.
//
// The model reaches the grid as services, so that the grid runs the same on the program's
// abrasion-ablation model and on a stand-in model in tests. Cross sections in mb.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/core/GridAxis.h"
#include "commands/core/GridCellMap.h"
#include "numerics/Extremum.h"

class CSfile;

// The chain of the chart the local figures are taken on: the constant quantity (0 Z, 1 A, 2 N,
// 3 N-Z, 4 N-2Z) and its value. The chain runs along A for type 0, along Z for the others.
struct LocalLine {
  int type = 0;
  int value = 0;
};

// How well the model matches the measured cross sections, over the points where both are
// positive: chi2 = sum of (model - measured)^2 / measured, LoD = the mean of
// |log10 model - log10 measured|.
struct CrossSectionFitFigures {
  int localCount = 0;
  int totalCount = 0;
  double localChi2 = 0.0;
  double totalChi2 = 0.0;
  double localLod = 0.0;
  double totalLod = 0.0;
};

// What the comparison reads.
struct CrossSectionFitSources {
  std::function<double(int A, int Z)> model;  // the last model run's cross section, 0 when absent
  std::function<int(int Z, int N)> known;     // the nuclide table's code: above 0 a known nuclide
  int lowestZ = 1;                            // the lowest Z the model run reached
  const CSfile* measured = nullptr;           // the user list
  int mechanism = 0;                          // the rows of this mechanism tag are compared
  bool wholeList = true;                      // the list's chi2 switch: compare the whole list too
};

// The figures of the model now in memory; nothing when no row of the whole list could be
// compared, or when StopRequested is set.
std::optional<CrossSectionFitFigures> EvaluateCrossSectionFit(const LocalLine& line,
                                                             const CrossSectionFitSources& sources);

// The five figures of merit of a grid point, in the order of the log and of the maps.
enum CrossSectionFitFigure { kFitChi2Local, kFitLodLocal, kFitChi2Total, kFitLodTotal, kFitCombined, kFitFigureCount };
inline constexpr double kNoFitValue = -777.0;

struct CrossSectionFitPoint {
  double energy = 0.0, sigma = 0.0;          // <E*> and sigma [MeV]
  double halfEnergy = 0.0, halfSigma = 0.0;  // half cell widths
  std::array<double, kFitFigureCount> figures{kNoFitValue, kNoFitValue, kNoFitValue, kNoFitValue, kNoFitValue};
};

struct CrossSectionAnalysisRequest {
  LocalLine line;
  GridAxis energy, sigma;
  std::array<double, 4> weights = {3.0, 2.0, 0.5, 1.0};  // local chi2, local LoD, total chi2, total LoD
  bool divide = true;  // each chi2 divided by its number of points
};

struct CrossSectionAnalysisResults {
  GridAxis energy, sigma;
  std::vector<CrossSectionFitPoint> points;  // index = i x sigma points + j (<E*> index i, sigma index j)
  std::array<s_extremum, kFitFigureCount> trackers;  // x <E*>, y sigma
  std::string log;  // the "_net.fit" text: its head line and one line per valid point
  bool aborted = false;

  // Whether some grid point could be compared with the measured cross sections.
  bool HasValidPoint() const { return trackers[kFitCombined].smallest.index >= 0; }
};

// The services of the grid.
struct CrossSectionAnalysisServices {
  // The model run again with the excitation settings as they are now; Esc sets StopRequested.
  std::function<void()> recalculate;
  std::function<double(int A, int Z)> model;
  std::function<int(int Z, int N)> known;
  std::function<int()> lowestZ;
  std::function<void(unsigned ms)> pause;
  std::function<double()> clockSeconds;
  std::function<void(int percent, const std::string& text)> progress;
};

// The program's abrasion-ablation runs (for the projectile fragment one mass below the
// projectile, down to the lowest Z of the abrasion range), its nuclide table, pause and clock.
CrossSectionAnalysisServices DefaultCrossSectionAnalysisServices();

// Runs the grid, sigma outer and <E*> inner, until its end or Esc. <E*> and sigma of the
// excitation settings and the user list's two switches are put back on every exit and the
// model's cached runs are dropped (they belong to the last grid point). A calculation run of its
// own (CalculationRun): a stop request of an earlier command does not stop it, and it leaves none.
CrossSectionAnalysisResults RunCrossSectionAnalysis(const CrossSectionAnalysisRequest& request,
                                                    const CrossSectionAnalysisServices& services);

// The "_min.fit" text: per figure its smallest value with the <E*> and sigma there, and its
// largest value.
std::string CrossSectionAnalysisStatistics(const CrossSectionAnalysisResults& results);

// The five maps ("Fit plot: Chi2 Local" ...), each marked at its smallest value; none after an
// abort or without a valid point.
std::vector<GridCellMap> BuildCrossSectionFitMaps(const CrossSectionAnalysisResults& results,
                                                  const std::array<std::string, 3>& header);

// The maps' three header lines: the reaction, the local line with the weights and the
// correction, and the excitation-energy line of the settings.
std::array<std::string, 3> CrossSectionFitHeader(const CrossSectionAnalysisRequest& request, const std::string& projectile,
                                                 const std::string& targetSymbol, const std::string& lineTypeName,
                                                 const std::string& excitationLine);
