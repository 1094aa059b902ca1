#pragma once
// The gamma lines of the isomeric states of the calculated nuclei: per state with a product
// P = A x B x C above 0 (A the isomer ratio with transmission and gamma intensity, B the
// detection efficiency, C the acquisition-gate factor) and a nuclide with a result record, its
// gamma rate P x the nuclide's rate. They make the peaks of the gamma spectrum and the rows of
// the ".gamma" table.

#include <functional>
#include <string>
#include <vector>

#include "distributions/distribution.h"

class Celement;

struct IsomerGammaLine {
  std::string nucleus;  // the isomer's name (default style)
  std::string legendName;  // the isomer's name in the plot's style
  int A = 0, Z = 0;
  double energy = 0.0;        // [keV]
  double halfLife = 0.0;      // [microseconds]
  double ratio = 0.0;         // A
  double efficiency = 0.0;    // B
  double gateFactor = 0.0;    // C
  double product = 0.0;       // P = A x B x C
  double fragmentRate = 0.0;  // [1/s]: the nuclide's rate summed over its reactions
  double GammaRate() const { return product * fragmentRate; }
};

// The lines in isomer-list and state order; only the nuclide `only` when given.
std::vector<IsomerGammaLine> CollectIsomerGammaLines(const Celement* only = nullptr);

// The width of the detector's peak at the energy [keV]: 0.00031623 Eg + 0.6401, at least 0.1.
double GammaPeakWidth(double energy);
// The height of a Gaussian peak of that width whose area is the line's gamma rate [1/s/keV].
double GammaPeakHeight(const IsomerGammaLine& line);

// The table: two head lines and one row per line.
std::string IsomerGammaTable(const std::vector<IsomerGammaLine>& lines);

// The expected gamma spectrum: one Gaussian peak per line (a curve of unit height, drawn with
// its peak height as factor) and the flat reference background of the detector; energies in
// keV, yields in 1/s/keV.
struct IsomerGammaSpectrum {
  std::vector<distribution> curves;  // the peaks, then the reference
  std::vector<std::string> legends;
  std::vector<double> factors;
  double yLow = 0.0, yHigh = 1.0;  // 0.4 x the smallest factor or value, the largest
  double gammaRate = 0.0;          // ITgamma: the sum of the lines' gamma rates [1/s]
  double referenceRate = 0.0;      // the reference curve's integral [1/s]
};

// fragmentRate: the result list's sum of rates [1/s]; gammasPerFragment and gate [microseconds]
// of the gamma detector settings; progress(percent) before each curve.
IsomerGammaSpectrum BuildIsomerGammaSpectrum(const std::vector<IsomerGammaLine>& lines, double fragmentRate,
                                             double gammasPerFragment, double gate,
                                             const std::function<void(int percent)>& progress = {});
