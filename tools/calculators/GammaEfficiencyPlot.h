#pragma once
// The content of the gamma-detection efficiency plot: the total efficiency [%] of the model
// from 1 to 4000 keV (501 points), its y range over the positive points and the header lines.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "distributions/distribution.h"
#include "settings/CalculatorSettings.h"

inline constexpr const char* kGammaEfficiencyTitle = "Gamma detection efficiency";

struct GammaEfficiencyPlot {
  std::string title = kGammaEfficiencyTitle;
  std::unique_ptr<distribution> efficiency;
  std::string curveName = "Total efficiency";
  std::string xTitle = "Energy [keV]";
  std::string yTitle = "Efficiency [%]";
  double xLow = 1 - 0.1, xHigh = 4000 + 0.1;
  // 0.99 of the smallest to 1.1 of the largest positive value; 0.01 to 100 when none is.
  double yLow = 0.01, yHigh = 100;
  std::array<std::string, 3> header;
};

// progress(percent) before each point.
GammaEfficiencyPlot BuildGammaEfficiencyPlot(GammaDetectorModel& model,
                                             const std::function<void(int percent)>& progress = {});
