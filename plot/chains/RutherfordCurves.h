#pragma once
// What the plot of angular straggling and Rutherford scattering in a compound shows of a built
// RuthDistr: the probability curves (per used element, the straggling core, the total), the
// energies after scattering, the ranges of the four panes, the shares of straggling and of the
// Rutherford tail, the header lines and the warnings after the plot. Angles [deg], energies
// [MeV/u], probabilities [1/deg].

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"

class RuthDistr;

// The text of a failed status (-1 to -4); empty for a status that still gives distributions.
std::string RutherfordStatusText(int status);

struct RutherfordPlot {
  std::vector<std::unique_ptr<distribution>> probabilities;  // elements, straggling, total
  std::vector<std::string> probabilityNames;
  // The elements that scatter nothing at these settings, whose curve (0 everywhere) is left out:
  // "no Rutherford scattering in Be"; empty when every element has a curve.
  std::string probabilityNote;
  std::vector<std::unique_ptr<distribution>> energies;  // per element
  std::vector<std::string> energyNames;
  // Why there is no energy curve: nothing is scattered (the grazing angles are too small, the
  // case of the first warning); empty when there are curves.
  std::string energyNote;
  double xMax = 0, yMin = 0, yMax = 0;  // of the total
  double zoomX = 0, zoomYMin = 0;       // the zoomed pane
  double energyMin = 0, energyMax = 0;
  double rms = 0;                       // straggling angle in space [deg]
  double markCentre = 0, markHalfWidth = 0;  // between 1.18 rms and the first grazing angle
  double stragglingShare = 0, rutherfordShare = 0, integralSum = 0;
  std::array<std::string, 2> header;    // lines 1 and 2
  // The warnings after the plot (text, caption); none when the shares are ordinary.
  std::vector<std::pair<std::string, std::string>> warnings;
};

// progress(percent): 50 once the probability curves are taken, 100 after the energy curves.
RutherfordPlot BuildRutherfordPlot(const RuthDistr& scattering, const std::function<void(int percent)>& progress = {});
