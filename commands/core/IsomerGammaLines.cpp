/*
 * Collects the gamma lines of isomeric states and presents them as a text table or as a spectrum.
 * CollectIsomerGammaLines joins the isomer list with the calculated rates, so both must be filled
 * beforehand; the table and the spectrum then work on the returned lines alone. In the spectrum,
 * curves, legends and factors run in parallel, one entry per line and the reference last.
 */
#include "commands/core/IsomerGammaLines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "transport/IsomerList.h"
#include "transport/records/CalcList.h"
#include "distributions/distribution.h"

namespace {

constexpr int kLegendNameStyle = 10;

}  // namespace

std::vector<IsomerGammaLine> CollectIsomerGammaLines(const Celement* only) {
  std::vector<IsomerGammaLine> lines;
  for (const auto& isomer : IsomerList.records) {
    if (only != nullptr && !isomer->IsSameNuclide(*only)) continue;
    const int index = FindCalcRecordOfNuclide(*isomer);
    if (index < 0) continue;
    const double fragmentRate = CalcList.At(index)->GetResult(3);
    for (const IsomericState& state : isomer->States()) {
      // Written as a negated comparison, so that a NaN product is skipped as well as 0 or less.
      if (!(state.detected > 0)) continue;
      IsomerGammaLine line;
      line.nucleus = isomer->GetName(0);
      line.legendName = isomer->GetName(kLegendNameStyle);
      line.A = isomer->GetAInt();
      line.Z = isomer->GetZ();
      line.energy = state.gammaEnergy;
      line.halfLife = state.halfLife;
      line.ratio = state.yield;
      line.efficiency = state.efficiency;
      line.gateFactor = state.decayShare;
      line.product = state.detected;
      line.fragmentRate = fragmentRate;
      lines.push_back(line);
    }
  }
  return lines;
}

// At 1000 keV the width is 0.956. For energies of 0 or more it is at least 0.6401, so the floor of
// 0.1 acts only on far negative input.
double GammaPeakWidth(double energy) { return std::max(0.00031623 * energy + 0.6401, 0.1); }

double GammaPeakHeight(const IsomerGammaLine& line) {
  // Area divided by sqrt(2 pi) times the width: 10 gammas per second at 1000 keV give 10 / 2.397 =
  // 4.17.
  return line.GammaRate() / (std::sqrt(2.0 * std::numbers::pi) * GammaPeakWidth(line.energy));
}

std::string IsomerGammaTable(const std::vector<IsomerGammaLine>& lines) {
  std::string text =
      "A,Z\t  A   Z  \t E_gamma \t  T12    \t  ITrt&Ig\t Efficien\tg-AcqGate\t Product\tFragmRate\tGammaRate\n"
      "   \t         \t   KeV   \t  [mks]  \t    A    \t    B    \t    C    \t  A*B*C \t    1/s  \t    1/s  \n";
  for (const IsomerGammaLine& l : lines) {
    char row[512];
    std::snprintf(row, sizeof row, "%s \t %3d %3d \t%6.1f \t%8.3e\t  %6.1e\t% 7.2e\t% 7.2e\t% 7.2e\t% 7.2e\t% 7.2e\n",
                  l.nucleus.c_str(), l.A, l.Z, l.energy, l.halfLife, l.ratio, l.efficiency, l.gateFactor, l.product,
                  l.fragmentRate, l.GammaRate());
    text += row;
  }
  return text;
}

IsomerGammaSpectrum BuildIsomerGammaSpectrum(const std::vector<IsomerGammaLine>& lines, double fragmentRate,
                                             double gammasPerFragment, double gate,
                                             const std::function<void(int percent)>& progress) {
  constexpr int kPeakIntervals = 32;
  constexpr int kReferenceIntervals = 500;
  constexpr double kSpectrumEnd = 4000.0;  // keV
  constexpr double kEndDamping = 1e-10;    // the curves' ends are drawn at the axis
  IsomerGammaSpectrum s;
  double smallest = 1e50, largest = -1e50;
  auto widen = [&](double v) {
    smallest = std::min(smallest, v);
    largest = std::max(largest, v);
  };
  const auto curveCount = static_cast<double>(lines.size() + 1);  // the peaks and the reference
  for (const IsomerGammaLine& line : lines) {
    // Counts the curves finished so far: three lines report 0, 25 and 50, and the reference 75.
    if (progress) progress(static_cast<int>(100 * static_cast<double>(s.curves.size()) / curveCount));
    const double width = GammaPeakWidth(line.energy);
    // A Gaussian of unit height from Eg - 6 s to Eg + 6 s (the ends are offsets from the centre).
    distribution peak(0.0, 1.0, kPeakIntervals);
    // The 32 intervals span 12 widths, so the step is 0.375 widths and the middle point falls on
    // the line's energy.
    peak.SetGaussian(-6 * width, 6 * width, line.energy, width);
    peak.ScaleBinNonNegative(0, kEndDamping);
    peak.ScaleBinNonNegative(peak.GetLastIndex(), kEndDamping);
    char legend[128];
    std::snprintf(legend, sizeof legend, "%s: %4.0f", line.legendName.c_str(), line.energy);
    s.curves.push_back(std::move(peak));
    s.legends.push_back(legend);
    // The curve keeps unit height; the line's rate enters only through this factor, which is also
    // what the axis range is taken from.
    s.factors.push_back(GammaPeakHeight(line));
    widen(s.factors.back());
    s.gammaRate += line.GammaRate();
  }
  if (progress) progress(static_cast<int>(100 * static_cast<double>(s.curves.size()) / curveCount));
  distribution reference(0.0, kSpectrumEnd, kReferenceIntervals);
  // The factor 1e-6 turns the gate from microseconds into seconds. With 1000 fragments per second,
  // 2 gammas each and a gate of 5, R is 2.5e-6 before the efficiency is applied.
  const double R = 0.00025 * fragmentRate * gammasPerFragment * gate * 1e-6;
  for (int i = 0; i <= reference.GetLastIndex(); ++i) {
    const double v = R * GammaDetectionEfficiency(reference.GetBinX(i));
    reference.SetBinValue(i, v);
    // Zeros are left out, since they would pull the lower axis limit down to 0.
    if (v > 0) widen(v);
  }
  // Done after the range was taken, so the damped end does not lower yLow; the integral below does
  // include it.
  reference.ScaleBinNonNegative(reference.GetLastIndex(), kEndDamping);
  s.referenceRate = reference.Integral();
  s.curves.push_back(std::move(reference));
  s.legends.push_back("  reference");
  s.factors.push_back(1.0);
  s.yLow = 0.4 * smallest;
  s.yHigh = largest;
  return s;
}
