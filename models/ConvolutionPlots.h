#pragma once
// The plots of the convolution model. The momentum distributions: the setting fragment's
// parallel momentum distribution [MeV/c] as the convolution model gives it and as the
// Gaussian-like distribution of the comparison models, scaled to the same area, with the width
// parameters each curve implies. The analysis: one result of the model for every nuclide
// along lines of the chart, as curves or as a cell map.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"

struct MomentumDistributionsPlot {
  std::string title;
  std::unique_ptr<distribution> convolution;
  std::unique_ptr<distribution> gaussian;
  std::array<std::string, 2> names;
  std::array<double, 2> weights{};  // 100 Imin / I: equal areas
  double xLow = 0, xHigh = 0;       // the two ranges together
  double yLow = 5, yHigh = 102;
  std::string xTitle;
  std::string yTitle;
  std::array<double, 2> marks{};    // vertical marks at P0 -+ 0.1
  std::array<std::string, 3> header;
};

inline constexpr const char* kMomentumDistributionsTitle = "Momentum distributions";

// velocityModel, widthModel: the comparison models; P0 [MeV/c]: the setting fragment's
// momentum at the projectile's energy per nucleon. progress(percent): 60 once the convolution
// is computed, 90 with the Gaussian, 100 at the end.
MomentumDistributionsPlot BuildMomentumDistributionsPlot(int velocityModel, int widthModel, double P0,
                                                         const std::function<void(int percent)>& progress = {});

// sqrt(Af dA / d) with dA = |Ap - Af| (1 when below 1) and d = Ap - 1 (1 when not above 1): a
// width over it is the Goldhaber parameter that gives it.
double GoldhaberWidthFactor(double Ap, double Af);

// --- One quantity of the convolution model along lines of the chart of nuclides

// The choice of the plot-type dialog of the analysis plot.
struct ConvolutionAnalysisChoice {
  int dimension = 1;     // 1: a curve per line; 2: a cell map
  int constantAxis = 0;  // axis kinds 0 Z, 1 A, 2 N, 3 N-Z, 4 N-2Z
  int variableAxis = 2;
  int first = 20;        // values of the constant axis, first .. last
  int last = 20;
  int parity = 0;        // 0 all, 1 odd, 2 even values
  int quantity = 0;      // index of ConvolutionQuantityName
};

inline constexpr int kConvolutionQuantityCount = 10;
// "v/v0: mean", "v/v0: peak", "FWHM*g", "sigma*g", "sigma", "PsigmaL*g", "PsigmaR*g",
// "Asymmetry", "SepEnergy", "tau"; "" outside.
const char* ConvolutionQuantityName(int index);
const char* ConvolutionQuantityUnit(int index);
// The quantity of the results of the last run of the convolution model; -777 for an index
// outside the list, and for the asymmetry when the half-widths are not positive.
double ConvolutionQuantity(int index);
// The asymmetry [%] of a distribution of left and right sigmas, 100 (2 L / (L + R) - 1);
// -777 unless L + R > 0.
double ConvolutionAsymmetry(double sigmaLeft, double sigmaRight);

struct ConvolutionAnalysisCell {
  double x, y, value;
};

struct ConvolutionAnalysisPlot {
  bool stopped = false;  // the user stopped it: nothing to draw
  std::string title;
  // One dimension: a curve per line with a point per axis value lo .. hi (-777 where no nuclide
  // is; the value at hi is drawn but does not widen the ranges).
  std::vector<std::unique_ptr<distribution>> curves;
  std::vector<std::string> names;
  // Two dimensions: a cell per nuclide at (line value, axis value).
  std::vector<ConvolutionAnalysisCell> cells;
  double xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
  std::string xTitle, yTitle;
  std::string valueUnit;
  double projectileX = 0, projectileY = 0;  // the projectile's place (marks at -+ 0.5)
  std::array<std::string, 3> header;
};

// "Convolution Model: #method [its name];  Parameter: "quantity"".
std::string ConvolutionAnalysisTitle(int quantity);

// listed: the nuclide table's code of (Z, N) (above 0 and not 15: a nuclide of the table).
// progress(percent) is called after every point; false stops the plot.
ConvolutionAnalysisPlot BuildConvolutionAnalysisPlot(const ConvolutionAnalysisChoice& choice,
                                                     const std::function<int(int Z, int N)>& listed,
                                                     const std::function<bool(int percent)>& progress);
