/*
 * Samples the total gamma efficiency over the energy range and prepares the axis limits and header
 * texts to go with the curve. The values come from GammaDetectionEfficiency, which in mode 2 also
 * updates the model's stored geometrical efficiency, so the model is not const.
 */
#include "tools/calculators/GammaEfficiencyPlot.h"

#include <algorithm>

#include "physics/FormatText.h"
#include "physics/NumberText.h"
#include "tools/calculators/GammaDetectorModel.h"

namespace {

constexpr int kIntervals = 500;
constexpr double kLowestKeV = 1, kHighestKeV = 4000;

std::string Tidy(double value) {
  std::string text = FormatText("%.6f", value);
  TrimNumberText(text);
  return text;
}

}  // namespace

GammaEfficiencyPlot BuildGammaEfficiencyPlot(GammaDetectorModel& model,
                                             const std::function<void(int percent)>& progress) {
  GammaEfficiencyPlot plot;
  plot.efficiency = std::make_unique<distribution>(kLowestKeV, kHighestKeV, kIntervals, "eff", "procent");
  // Start values beyond the other end of any percentage, so the first positive point replaces
  // both.
  double smallest = 1e50, largest = -1e50;
  for (int i = 0; i <= kIntervals; ++i) {
    if (progress) progress(i * 100 / kIntervals);
    const double y = GammaDetectionEfficiency(model, plot.efficiency->GetBinX(i));
    // Zeros, such as those below the threshold, are plotted but kept out of the range, so yLow
    // stays above 0.
    if (y > 0) {
      smallest = std::min(smallest, y);
      largest = std::max(largest, y);
    }
    plot.efficiency->SetValue(i, y);
  }
  if (largest > 0) {  // else the default range stays
    plot.yLow = 0.99 * smallest;
    plot.yHigh = 1.1 * largest;
  }
  if (model.UseGeom != 0 && model.UseEnergy != 0)
    plot.header[0] = "Efficiency : [A] Geometrical  x  [B] Energy";
  if (model.UseGeom != 0)
    plot.header[1] += FormatText("Geometrical efficiency: %.2f%%", GammaGeometricEfficiency(model));
  if (model.UseEnergy != 0) {
    plot.header[1] += FormatText("     Threshold: %.1f keV  ", model.threshold);
    plot.header[2] = "Energy efficiency:";
    const double coefficients[] = {model.coef0, model.coef1, model.coef2, model.coef3, model.coef4};
    // 'a' + k names the coefficients a to e in the order of the array above.
    for (int k = 0; k < 5; ++k)
      plot.header[2] += FormatText(" %c=%s;", 'a' + k, Tidy(coefficients[k]).c_str());
  }
  return plot;
}
