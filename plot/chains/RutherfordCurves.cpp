/*
 * Copies the distributions of a scattering that already holds its results into a plot, and derives
 * the axis ranges, zoom, marked angles, shares, header and warnings from them. The steps build on
 * each other: the zoom needs the rms and the total's upper edge, the header needs the shares, and
 * the warnings come last because they may discard the energy curves gathered earlier.
 */
#include "plot/chains/RutherfordCurves.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "physics/reactions/RutherfordDistribution.h"

namespace {

// Symbol alone ("Ca").
constexpr int kSymbolName = 7;

// Gives the lower end for a logarithmic axis, where 0 cannot be shown. Without a positive value
// the result is 1e300, which a later std::min drops.
double SmallestPositive(const distribution& d) {
  double smallest = 1e300;
  for (int i = 0; i <= d.GetLastIndex(); ++i)
    if (d.GetValue(i) > 0) smallest = std::min(smallest, d.GetValue(i));
  return smallest;
}

double SmallestPositiveUpTo(const distribution& d, double xHigh) {
  double smallest = 1e300;
  // Stops at the first point beyond the limit, which relies on x rising with the index.
  for (int i = 0; i <= d.GetLastIndex() && d.GetBinX(i) <= xHigh; ++i)
    if (d.GetValue(i) > 0) smallest = std::min(smallest, d.GetValue(i));
  return smallest;
}

double Largest(const distribution& d) {
  double largest = -1e300;
  for (int i = 0; i <= d.GetLastIndex(); ++i) largest = std::max(largest, d.GetValue(i));
  return largest;
}

std::string Formatted(const char* format, auto... values) {
  char text[400];
  // The size limit cuts a longer text at 399 characters instead of overrunning the buffer.
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

}  // namespace

std::string RutherfordStatusText(int status) {
  switch (status) {
    case kRuthNoEnergy: return "Wrong beam energy!";
    case kRuthNoThickness: return "Zero thickness target!";
    case kRuthIonStops: return "The target is too thick!";
    case kRuthNoStraggling: return "Wrong AngStraggling!\n not used, or factor 0?";
    // Any other status gives an empty text, so emptiness means there is nothing to report.
    default: return "";
  }
}

RutherfordPlot BuildRutherfordPlot(const RuthDistr& scattering, const std::function<void(int percent)>& progress) {
  RutherfordPlot plot;
  std::string angles = "Grazing & maximum kinematic angles (in degrees) @ middle of material:";
  const auto used = [&scattering](int slot) {
    // Both tests are needed: the distribution is dereferenced below for every slot that passes.
    return scattering.IsIngredientUsed(slot) && scattering.GetRutherford(slot) != nullptr;
  };
  const auto elementName = [&scattering](int slot) {
    return Celement(scattering.GetIngredientZ(slot), scattering.GetIngredientN(slot)).GetName(kSymbolName);
  };
  std::string unscattered;  // the elements without a probability above 0
  for (int slot = 0; slot < kIngredientSlots; ++slot) {
    if (!used(slot)) continue;
    const std::string element = elementName(slot);
    // Written before the probability check, so that an element without scattering still shows its
    // angles in the header.
    angles += Formatted("   [%d] %s : %.1f & %.2f;", slot, element.c_str(), scattering.GetGrazingLab(slot),
                        scattering.GetMaxLab(slot));
    const distribution& rutherford = *scattering.GetRutherford(slot);
    if (!(Largest(rutherford) > 0)) {
      unscattered += (unscattered.empty() ? "" : ", ") + element;
      continue;
    }
    // A copy, so the plot owns its curves and does not depend on the lifetime of the scattering.
    // Each curve is pushed together with its name to keep the two lists aligned.
    plot.probabilities.push_back(std::make_unique<distribution>(rutherford));
    plot.probabilityNames.push_back("scattering in " + element);
  }
  if (!unscattered.empty()) plot.probabilityNote = "no Rutherford scattering in " + unscattered;
  if (scattering.GetGaussian()) {
    plot.probabilities.push_back(std::make_unique<distribution>(*scattering.GetGaussian()));
    plot.probabilityNames.emplace_back("Angular Straggling in Compound");
  }
  if (const distribution* total = scattering.GetCombined()) {
    plot.probabilities.push_back(std::make_unique<distribution>(*total));
    plot.probabilityNames.emplace_back("Final total");
    plot.xMax = total->GetXmax() + 1;
    plot.yMax = Largest(*total);
    plot.yMin = SmallestPositive(*total);
  }
  if (progress) progress(50);
  // Starting from the energy at mid-material keeps the range finite when no slot has an energy
  // distribution, and makes it include that energy otherwise.
  plot.energyMin = plot.energyMax = scattering.GetMidEnergy();
  for (int slot = 0; slot < kIngredientSlots; ++slot) {
    const distribution* energy = used(slot) ? scattering.GetEnergy(slot) : nullptr;
    if (!energy) continue;
    plot.energies.push_back(std::make_unique<distribution>(*energy));
    plot.energyNames.push_back("scattering in " + elementName(slot));
    plot.energyMin = std::min(plot.energyMin, SmallestPositive(*energy));
    plot.energyMax = std::max(plot.energyMax, Largest(*energy));
  }
  if (progress) progress(100);
  plot.rms = scattering.GetSigmaMs();
  // An rms of 2 deg gives a zoom up to 5 deg; with a plot that ends at 4 the zoom ends there too.
  plot.zoomX = std::min(1.5 * plot.rms + 2, plot.xMax);
  if (const distribution* total = scattering.GetCombined()) {
    // The log axis ends at the total's value at the zoom's end, or below its smallest value up
    // to there where the total has fallen to 0 (a core without a tail).
    const double atEnd = total->ValueAtX(plot.zoomX, 2);
    // The factor 0.9 puts the axis end slightly below the chosen value, so the curve does not
    // touch the frame.
    plot.zoomYMin = 0.9 * (atEnd > 0 ? atEnd : SmallestPositiveUpTo(*total, plot.zoomX));
  }
  const double grazing = scattering.GetGrazingLab(0);
  // Centre and half width describe the interval between the grazing angle of slot 0 and 1.18 rms,
  // whichever is larger: 3 deg and an rms of 1 give 2.09 and 0.91, that is 1.18..3.
  plot.markCentre = (grazing + 1.18 * plot.rms) / 2;
  plot.markHalfWidth = std::abs(grazing - 1.18 * plot.rms) / 2;

  const double straggling = scattering.GetGaussianArea();
  const double tail = scattering.GetTailTotal();
  plot.integralSum = straggling + tail;
  // Guards the division. Areas of 0.9 and 0.3 add up to 1.2 and give shares of 0.75 and 0.25; the
  // header shows the sum itself as IRatio.
  if (plot.integralSum > 0) {
    plot.stragglingShare = straggling / plot.integralSum;
    plot.rutherfordShare = tail / plot.integralSum;
  }
  plot.header[0] = angles;
  plot.header[1] = Formatted(
      "RMS~Straggling~$space$ : %.2f deg;   Contribution:  Straggling %.1f%% &  Rutherford scattering tail %.2g%%;  "
      "IRatio=%.3f",
      plot.rms, 100 * plot.stragglingShare, 100 * plot.rutherfordShare, plot.integralSum);
  if (plot.rutherfordShare == 0) {
    plot.warnings.emplace_back("No Rutherford scattering is\nused at these settings!\nSmall grazing angle?\n(high energy?" "?)",
                               "Check energy");
    // Nothing is scattered: the energies are the unscattered one up to the grazing angles (which
    // the header shows).
    plot.energies.clear();
    // Names are cleared with their curves to stay aligned; energyMin and energyMax keep the range
    // found above.
    plot.energyNames.clear();
    plot.energyNote = "no Rutherford scattering";
  } else if (plot.rutherfordShare > 0.5) {
    plot.warnings.emplace_back("Very large Rutherford scattering contribution!\nCheck Angular straggling model",
                               "Error!");
  }
  return plot;
}
