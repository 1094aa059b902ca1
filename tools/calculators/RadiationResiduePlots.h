#pragma once
// What the radiation-residue calculator shows of a completed calculation: the amounts of the
// residue nuclides against time, the total activity against time, a chart of nuclides of the
// final amounts and a table of them with their half-lives. Plain descriptions, without windows;
// the settings "NdistPlot", "IsotopesToPlot" and "plot2D" choose what is shown.

#include <array>
#include <string>
#include <vector>

class Radiation;
class RadiationResidueCalculation;
class distribution2;
struct RadiationNuclide;

// "IsotopesToPlot": 0 every nuclide, 1 radioactive ones (decay constant not 0), 2 stable ones.
bool PassesIsotopeFilter(const RadiationNuclide& nuclide, int filter);

// What the first header says of the implantation.
struct RadiationImplantDescription {
  int mode = 0;
  std::string nucleusName;  // mode 0, raised form
  std::string listPath;     // mode 1, as stored
  int listRows = 0;
  std::string detectorName;  // mode 2
  int detectorCount = 0;
};

using RadiationHeaders = std::array<std::string, 3>;
RadiationHeaders RadiationPlotHeaders(const RadiationResidueCalculation& calculation, const Radiation& chain,
                                      const RadiationImplantDescription& implant);

// The residue curves: those that pass the filter and whose maximum reaches the "NdistPlot"-th
// largest maximum (ties drawn), weight 1; the others weight -777.
struct ResiduePlot {
  std::vector<const distribution2*> curves;
  std::vector<std::string> names;
  std::vector<double> weights;
  int drawn = 0;
  double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
  double irradiationTime = 0;  // [s] the vertical marks
  RadiationHeaders header;
};
ResiduePlot BuildResiduePlot(const RadiationResidueCalculation& calculation, const Radiation& chain,
                             const RadiationHeaders& header);

struct ActivityPlot {
  const distribution2* curve = nullptr;
  double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
  double irradiationTime = 0;  // [s] vertical marks
  double irradiationRate = 0;  // [1/s] horizontal marks: the activity a single nuclide tends to
  RadiationHeaders header;
};
ActivityPlot BuildActivityPlot(const RadiationResidueCalculation& calculation, const Radiation& chain,
                               const RadiationHeaders& header);

struct FinalChartCell {
  double x, y, value;
};
// Cells at (N - plot2D Z, Z) of the nuclides with an amount above 0 that pass the filter.
struct FinalChartPlot {
  std::vector<FinalChartCell> cells;
  double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
  int axisKind = 2;  // nuclide-axis kind of x (2 N, 3 N-Z, 4 N-2Z); y is Z (kind 0)
  std::string xTitle;
  RadiationHeaders header;
};
FinalChartPlot BuildFinalChartPlot(const Radiation& chain, const RadiationHeaders& header);

// The results table: the caption, the headers, and one fixed-column line per nuclide with an
// amount above 0 that passes the filter, in model order.
std::vector<std::string> RadiationResultLines(const std::string& caption, const Radiation& chain,
                                              const RadiationHeaders& header);
