/*
 * Turns a finished calculation into plot descriptions and text: header lines, the amount curves,
 * the activity curve, the chart of final amounts and a result table. RadiationPlotHeaders comes
 * first, and its lines are handed to the other builders. RadiationSettings is read when each
 * function runs, so a filter or axis changed between two calls affects only the later one. The
 * curve plots hold pointers into the calculation, which must therefore outlive them.
 */
#include "tools/calculators/RadiationResiduePlots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "distributions/distribution2.h"
#include "physics/Celement.h"
#include "settings/CalculatorSettings.h"
#include "tools/calculators/Radiation.h"
#include "tools/calculators/RadiationResidues.h"

namespace {

constexpr double kLn2 = 0.693147180559945;
constexpr double kNotDrawn = -777;

const char* const kFilterNames[] = {"All isotopes", "only Radioactive", "only Stable"};
const char* const kIntegratorNames[] = {"ODE", "RFK45", "NR:odeint", "NR:Stiff", "NR:StifBS"};
const char* const kChartXTitles[] = {"Neutrons (N)", "Isospin (N-Z)", "Line (N-2Z)"};

template <std::size_t n>
const char* NameOf(const char* const (&names)[n], int index) {
  return index >= 0 && index < static_cast<int>(n) ? names[index] : "";
}

// Text beyond 511 characters is cut, which a long list path can reach. The values go straight to a
// C variadic call, so strings must be passed as c_str().
std::string Format(const char* format, auto... values) {
  char text[512];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

std::string NuclideName(int code, int format) {
  return Celement(RadiationCodeZ(code), RadiationCodeN(code)).GetName(format);
}

// The nuclides of the final amounts that the tables show.
template <class Take>
void ForEachShownNuclide(const Radiation& chain, Take take) {
  for (int i = 0; i < chain.GetCount(); ++i)
    if (chain.amounts[static_cast<std::size_t>(i)] > 0 &&
        PassesIsotopeFilter(chain.GetNuclide(i), RadiationSettings.isotopesToPlot))
      take(i);
}

}  // namespace

// MakeNuclide stores exactly 0 for stable nuclides, so comparing with 0 is exact; unbound ones, at
// 1e20, count as radioactive.
bool PassesIsotopeFilter(const RadiationNuclide& nuclide, int filter) {
  if (filter == 1) return nuclide.lambda != 0;
  if (filter == 2) return nuclide.lambda == 0;
  return true;
}

RadiationHeaders RadiationPlotHeaders(const RadiationResidueCalculation& calculation, const Radiation& chain,
                                      const RadiationImplantDescription& implant) {
  const RadiationSettingsRecord& s = RadiationSettings;
  RadiationHeaders header;
  switch (implant.mode) {
    case kImplantOneNucleus:
      header[0] = Format("Initial isotope:  %s", implant.nucleusName.c_str());
      break;
    case kImplantListFile:
      header[0] = Format("Implanted isotopes file : \"%s\"   (%d different isotopes)", implant.listPath.c_str(),
                         implant.listRows);
      break;
    default:
      header[0] = Format("Implantation detector : \"%s\"   (%d different isotopes)", implant.detectorName.c_str(),
                         implant.detectorCount);
      break;
  }
  // endTime includes the irradiation, so the decay time is what remains after endOfIrradiation.
  header[1] = Format("Irradiation Time (IT) = %.2e sec;   Decay Time (DT) = %.2e sec", chain.endOfIrradiation,
                     chain.endTime - chain.endOfIrradiation);
  if (implant.mode == kImplantOneNucleus) header[1] += Format(";  Irr.Rate = %.2e pps", s.irradiationRate);
  header[1] += Format(";   Plot %s", NameOf(kFilterNames, s.isotopesToPlot));
  header[2] = Format(
      "Model=\"%s\", N~Implant~=%d, N~Resid~=%d, Abs.Err=%.1e, Rel.Err=%.1e, Threshold=%.1e, "
      "T~1/2~$bounds$ =%.1e,%.1e",
      NameOf(kIntegratorNames, s.model), calculation.irradiationPoints, calculation.decayPoints,
      calculation.absoluteError, calculation.relativeError, s.yieldThreshold, s.halfLifeUnbound, s.halfLifeStable);
  return header;
}

ResiduePlot BuildResiduePlot(const RadiationResidueCalculation& calculation, const Radiation& chain,
                             const RadiationHeaders& header) {
  ResiduePlot plot;
  plot.header = header;
  const std::size_t count = calculation.residues.size();
  // Sort values: the maximum of an eligible curve; -1, -2, ... for the others.
  std::vector<double> sortValue(count);
  int eligible = 0;
  double notEligible = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const int code = calculation.populatedCodes[k];
    const int index = chain.GetIndexOfCode(code);
    if (index >= 0 && PassesIsotopeFilter(chain.GetNuclide(index), RadiationSettings.isotopesToPlot)) {
      sortValue[k] = calculation.residues[k].GetMaxValue();
      ++eligible;
    } else {
      // Negative values put the filtered curves behind every eligible curve whose maximum is 0 or
      // more.
      sortValue[k] = --notEligible;
    }
  }
  // The curves with the "NdistPlot" largest maxima are drawn, and those equal to the last.
  double threshold = 1e-20;
  const int wanted = RadiationSettings.distributionPlots;
  // With 0 wanted, or at least as many as are eligible, no ranking is needed and every eligible
  // curve reaching 1e-20 is drawn. Maxima of 50, 20, 20 and 5 with 2 wanted give a threshold of
  // 20, so the tie brings three curves.
  if (wanted >= 1 && wanted < eligible) {
    std::vector<double> ordered = sortValue;
    std::sort(ordered.begin(), ordered.end(), std::greater<>());
    threshold = ordered[static_cast<std::size_t>(wanted) - 1];
  }
  double yMin = 1e50, yMax = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const distribution2& curve = calculation.residues[k];
    plot.curves.push_back(&curve);
    plot.names.push_back(NuclideName(calculation.populatedCodes[k], 10));
    const bool drawn = sortValue[k] >= threshold;
    // Every curve is kept, in the order of the residues, and only the weight marks those left out;
    // curves, names and weights thus share one index.
    plot.weights.push_back(drawn ? 1.0 : kNotDrawn);
    if (!drawn) continue;
    ++plot.drawn;
    const double smallest = curve.GetMinPositiveValue();
    if (smallest > 0) yMin = std::min(yMin, smallest);
    yMax = std::max(yMax, curve.GetMaxValue());
  }
  const double finalTime = chain.endTime;
  plot.xLow = 0.001;
  plot.xHigh = 1.1 * finalTime;
  plot.yLow = 0.9 * yMin;
  plot.yHigh = 1.1 * yMax;
  plot.irradiationTime = chain.endOfIrradiation;
  return plot;
}

ActivityPlot BuildActivityPlot(const RadiationResidueCalculation& calculation, const Radiation& chain,
                               const RadiationHeaders& header) {
  ActivityPlot plot;
  plot.header = header;
  plot.curve = calculation.activity.get();
  double yMin = plot.curve ? plot.curve->GetMinPositiveValue() : 0;
  double yMax = plot.curve ? plot.curve->GetMaxValue() : 0;
  // Without an activity curve both limits are 0, and this makes the axis run from 0 to 1.1 instead
  // of collapsing.
  if (!(yMax > yMin) && !(yMax > 0)) {
    yMin = 0;
    yMax = 1;
  }
  plot.xLow = 0.001;
  plot.xHigh = chain.endTime;
  plot.yLow = 0.9 * yMin;
  plot.yHigh = 1.1 * yMax;
  plot.irradiationTime = chain.endOfIrradiation;
  plot.irradiationRate = RadiationSettings.irradiationRate;
  return plot;
}

FinalChartPlot BuildFinalChartPlot(const Radiation& chain, const RadiationHeaders& header) {
  FinalChartPlot plot;
  plot.header = header;
  // One setting drives the title, the axis kind and the factor of Z in x. For Z 6, N 8 the values
  // 0, 1 and 2 give x = 8, 2 and -4.
  const int axis = std::clamp(RadiationSettings.plot2D, 0, 2);
  plot.axisKind = axis + 2;
  plot.xTitle = kChartXTitles[axis];
  double xMin = 1000, xMax = -1000, zMin = 100, zMax = 0;
  ForEachShownNuclide(chain, [&](int i) {
    const int code = chain.GetCode(i);
    const double Z = RadiationCodeZ(code);
    const double x = RadiationCodeN(code) - axis * Z;
    plot.cells.push_back({x, Z, chain.amounts[static_cast<std::size_t>(i)]});
    xMin = std::min(xMin, x);
    xMax = std::max(xMax, x);
    zMin = std::min(zMin, Z);
    zMax = std::max(zMax, Z);
  });
  // Half a unit beyond the outermost x values leaves room for a cell one unit wide around each.
  plot.xLow = xMin - 0.5;
  plot.xHigh = xMax + 0.5;
  plot.yLow = std::max(zMin - 0.8, 0.0);
  plot.yHigh = zMax + 0.5;
  return plot;
}

std::vector<std::string> RadiationResultLines(const std::string& caption, const Radiation& chain,
                                              const RadiationHeaders& header) {
  const char* const separator = "|-------|-------|-------|---------------|-------------|";
  std::vector<std::string> lines{caption};
  for (const std::string& text : header)
    if (!text.empty()) lines.push_back("! " + text);
  lines.insert(lines.end(), {"!", separator, "|  A_El |   Z   |   N   | Residue Atoms |  T1/2, sec  |", separator});
  ForEachShownNuclide(chain, [&](int i) {
    const int code = chain.GetCode(i);
    // The name column is 8 characters wide: the Z column starts at the 9th.
    std::string line = "|  " + NuclideName(code, 0);
    // The bar and two blanks take three characters, so a name has five; resize pads a shorter one
    // and cuts a longer one.
    line.resize(8, ' ');
    line += Format("|  %3d  |  %3d  |   %8.3e   |", RadiationCodeZ(code), RadiationCodeN(code),
                   chain.amounts[static_cast<std::size_t>(i)]);
    // The tests come before the division, which a lambda of 0 would break. Half-lives above 1e-15
    // s give at most about 7e14 per second, so among the values of MakeNuclide only
    // kRadiationUnbound passes 1e19. Each text is 13 characters wide to keep the closing bar in
    // line.
    const double lambda = chain.GetNuclide(i).lambda;
    if (lambda == 0)
      line += "    stable   |";
    else if (lambda >= 1e19)
      line += "doesn't exist|";
    else
      line += Format("  %8.3e  |", kLn2 / lambda);
    lines.push_back(line);
  });
  lines.push_back(separator);
  return lines;
}
