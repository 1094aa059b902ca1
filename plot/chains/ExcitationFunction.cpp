/*
 * Computes cross sections of a fusion reaction point by point over an energy grid and can write
 * the residue's part as a text table. Grid values in the chosen variable are converted to the
 * centre-of-mass energy, which feeds the entrance-channel callback; its excitation energy and
 * formation cross section then feed the slower residue callback. The skip flag turns that second
 * step off, either after a stop or once the residue has become negligible, while the entrance
 * curves go on. Gaps and the stop text are put in after the loop, and the file is assembled last
 * so that it reflects them.
 */
#include "plot/chains/ExcitationFunction.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "numerics/Interpolation.h"
#include "physics/EscapeKeyCheck.h"
#include "platform/win/FileReplacement.h"
#include "plot/chains/FusionPlotChoice.h"

namespace {

constexpr double kSmallestShown = 1e-20;  // [mb]
constexpr double kEstimatePeriod = 4;     // [s] between two remaining-time texts
constexpr double kLowestGridValue = 0.001;
constexpr double kLargestGridRatio = 10;  // of (x + c) over the grid

// The format must consume exactly one double; a text longer than 63 characters is cut off.
std::string Format(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

// With masses 40 + 160 -> 200, a beam of 5 MeV/u gives 5 * 40 * 160 / 200 = 160 MeV. The recoil
// energy is the share (1 - mt/M) / (mt/M) of that, here 0.2 / 0.8 or 40 MeV, and the recoil case
// undoes it. The mass checks keep the divisors positive.
double ExcitationFunctionToCm(double x, int variable, const FusionKinematics& k) {
  const double mp = k.projectileMass, mt = k.targetMass, M = k.compoundMass;
  if (M <= 0) return 0;
  switch (variable) {
    case kVariableBeamPerNucleon: return x * mp * mt / M;
    case kVariableBeamEnergy: return k.beamMass > 0 ? x / k.beamMass * mp * mt / M : 0;
    case kVariableCentreOfMass: return x;
    case kVariableExcitation: return x - k.qValue;
    case kVariableRecoil: return mt < M ? x / (1 - mt / M) * mt / M : 0;
    default: return 0;
  }
}

// Inverse of the conversion above: with the same masses 160 MeV returns 160 * 200 / 6400 = 5
// MeV/u. A Q value of -50 MeV would turn it into an excitation energy of 110 MeV.
double CmToExcitationFunctionVariable(double Ecm, int variable, const FusionKinematics& k) {
  const double mp = k.projectileMass, mt = k.targetMass, M = k.compoundMass;
  if (mp <= 0 || mt <= 0) return 0;
  switch (variable) {
    case kVariableBeamPerNucleon: return Ecm * M / (mt * mp);
    case kVariableBeamEnergy: return k.beamMass * M * Ecm / (mt * mp);
    case kVariableCentreOfMass: return Ecm;
    case kVariableExcitation: return Ecm + k.qValue;
    case kVariableRecoil: return Ecm * (1 - mt / M) * M / mt;
    default: return 0;
  }
}

std::string ExcitationVariableTitle(int variable) {
  if (variable < 0 || variable >= static_cast<int>(kExcitationVariableNames.size())) return "";
  std::string title = kExcitationVariableNames[static_cast<std::size_t>(variable)];
  if (variable >= kVariableCentreOfMass) title += " (MeV)";
  return title;
}

// The order of the names must follow ExcitationCurve, because the curves and weights are indexed
// by the same codes.
std::array<std::string, kExcitationCurveCount> ExcitationCurveNames(bool withFormation, bool oneBarn,
                                                                    const std::string& residue) {
  std::array<std::string, kExcitationCurveCount> names;
  if (withFormation)
    names = {"Capture - Fus.Bass(classic)", "Capture - Fus.QuantMechan", "Compound formation", "Total - Kox", residue,
             "Comp.-Fission ", "Comp.-Breakup "};
  else
    names = {"Fusion - Bass(classic)", "Fusion - QuantMechan", "Total - Bass", "Total - Kox", residue,
             "Fusion-Fission ", "Fusion-Breakup "};
  if (oneBarn) {
    names[kCurveResidue] += " -> norm";
    // These two names are replaced rather than extended because the plain forms end in a space.
    names[kCurveFission] = withFormation ? "Comp.-Fission -> norm" : "Fusion-Fission -> norm";
    names[kCurveBreakup] = withFormation ? "Comp.-Breakup -> norm" : "Fusion-Breakup -> norm";
  }
  return names;
}

std::vector<double> BuildEnergyGrid(int points, double low, double high) {
  const int n = std::max(points - 1, 1);
  low = std::max(low, kLowestGridValue);
  // Written as a negation so that a NaN upper limit is replaced too.
  if (!(high > low)) high = low + 1;
  // Solves (high + c) / (low + c) = 10 for c. For 0.001 to 100 this gives c = 11.11; with 16
  // intervals the ratio is 10^(1/16) = 1.155, so the first step is about 1.7 and the middle point
  // lies near 24, where a plain geometric grid would crowd its points near zero.
  const double c =
      high > kLargestGridRatio * low ? (high - kLargestGridRatio * low) / (kLargestGridRatio - 1) : 0.0;
  const double ratio = std::pow((high + c) / (low + c), 1.0 / n);
  std::vector<double> grid(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i < n; ++i) grid[static_cast<std::size_t>(i)] = (low + c) * std::pow(ratio, i) - c;
  // The ends are assigned directly, so rounding in pow cannot move them off the limits. With two
  // points the loop above does nothing and the grid is just these ends.
  grid.front() = low;
  grid.back() = high;
  return grid;
}

namespace {

// What the residue part of a run computes, for the texts of a stop: "the residue's", "the fission
// and break-up", or all three.
std::string ResiduePartName(const ExcitationFunctionRequest& request) {
  if (request.residueFlag && request.showFissionBreakup) return "the residue, fission and break-up";
  return request.residueFlag ? "the residue's" : "the fission and break-up";
}

// Points first..n of the curves are gaps: not drawn, "-" in a saved table.
void LeaveOut(ExcitationFunction& f, const std::vector<double>& grid, int firstCurve, int lastCurve, int first) {
  for (int c = firstCurve; c <= lastCurve; ++c) {
    distribution2& curve = *f.curves[static_cast<std::size_t>(c)];
    for (int i = first; i < static_cast<int>(grid.size()); ++i) curve.SetX(i, grid[static_cast<std::size_t>(i)]);
    curve.SetNoValueFrom(first);
  }
}

}  // namespace

ExcitationFunction BuildExcitationFunction(const ExcitationFunctionRequest& request,
                                           const ExcitationPointPhysics& physics) {
  ExcitationFunction result;
  const std::vector<double> grid = BuildEnergyGrid(request.intervals + 1, request.low, request.high);
  const int n = static_cast<int>(grid.size()) - 1;
  result.names = ExcitationCurveNames(request.withFormation, request.oneBarn, request.residueName);
  for (int c = 0; c < kExcitationCurveCount; ++c) {
    result.curves[static_cast<std::size_t>(c)] = std::make_unique<distribution2>(grid.front(), grid.back(), n, "mb", "CS");
    result.weights[static_cast<std::size_t>(c)] = 1;
  }
  // Hidden curves still exist and get points; a zero weight marks them, which keeps the curve
  // indices fixed.
  if (!request.showFissionBreakup) result.weights[kCurveFission] = result.weights[kCurveBreakup] = 0;
  if (!request.residueFlag) result.weights[kCurveResidue] = 0;
  result.yLog = request.residueFlag;

  const FusionKinematics& k = request.kinematics;
  // The beam energy [MeV/u] of a grid point: the first column of the file.
  const auto beamEnergy = [&](int i) {
    const double Ecm = ExcitationFunctionToCm(grid[static_cast<std::size_t>(i)], request.variable, k);
    return CmToExcitationFunctionVariable(Ecm, kVariableBeamPerNucleon, k);
  };
  // The rows hold the residue's cross section, so without the residue part there is nothing to
  // write.
  const bool file = request.residueFlag && request.writeFile;
  if (file) {
    auto& lines = result.fileLines;
    lines.push_back("! beam: " + request.beamName + "\n");
    lines.push_back("! target: " + request.targetName + "\n");
    lines.push_back("! reaction: FusionResidual\n");
    lines.push_back("! fragment: " + request.residueName + "\n");
    lines.push_back("! N=" + std::to_string(n + 1) + "\n");
    lines.push_back(Format("! Low=%.3f\n", beamEnergy(0)));
    lines.push_back(Format("! High=%.3f\n", beamEnergy(n)));
  }
  // Marks the end of the header: rows are counted from here, and the line about a stop is inserted
  // here.
  const std::size_t firstRow = result.fileLines.size();

  // The residue, fission and break-up curves come from the de-excitation cascade, which the
  // user may stop; the entrance channel's curves are then completed alone. A stop while only
  // they are computed ends the run.
  bool skip = !request.residueFlag && !request.showFissionBreakup;
  double largestResidue = 0;
  double lastEstimate = -1;
  int residueStoppedAt = -1;  // the first point whose residue, fission and break-up a stop left out
  int stoppedAt = -1;         // the first point of every curve a stop left out
  const auto stopResidue = [&](int i) {
    residueStoppedAt = i;
    skip = true;
    StopRequested = false;  // heard: the entrance channel goes on
  };
  for (int i = 0; i <= n; ++i) {
    // A stop has two stages. At point 10 with the cascade active it gives up the residue group and
    // the entrance curves go on; another at point 14 finds skip set and ends the loop, leaving
    // point 14 and later ones uncalculated.
    if (PollStopRequest()) {
      if (skip) {
        stoppedAt = i;
        break;
      }
      stopResidue(i);
    }
    if (i >= 1 && request.elapsedSeconds && request.remainingTime) {
      const double t = request.elapsedSeconds();
      if (lastEstimate < 0 || t > lastEstimate + kEstimatePeriod) {
        lastEstimate = t;
        // The elapsed time per finished point times the points left, scaled by w. After 10 s at i
        // = 5 with n = 20 the unscaled estimate is 17 * 2 = 34 s.
        const double w = InterpolateLinear(0, 3, n, 1, i);
        request.remainingTime(RemainingTimeText((n - i + 2) * t / i * w), i * 100 / (n + 1));
      }
    }
    const double x = grid[static_cast<std::size_t>(i)];
    const double Ecm = ExcitationFunctionToCm(x, request.variable, k);
    const ExcitationPoint point = physics.entrance(Ecm);
    // The fixed 1 b replaces the formation cross section for the residue step alone; the entrance
    // curves keep their calculated values. Where formation is zero the cascade is not called and
    // the residue values stay 0.
    const double formation = request.oneBarn ? 1000.0 : point.formation;
    ResiduePoint residue;
    if (!skip && formation > 0) {
      residue = physics.residue(point.excitation, formation);
      if (StopRequested) {  // a stop broke into the cascade: its values of this point are left out
        stopResidue(i);
        // The point is dropped whole, since an interrupted cascade may have returned partial sums.
        // stopResidue has set skip, so the block for the caps and the maximum below is passed over
        // too.
        residue = {};
      }
    }
    for (int c = 0; c < 4; ++c) {
      distribution2& curve = *result.curves[static_cast<std::size_t>(c)];
      curve.SetX(i, x);
      const double value = point.entrance[static_cast<std::size_t>(c)];
      curve.SetValue(i, value);
      if (value > result.largest) result.largest = value;
      // Zeros and tiny values are kept out of the minimum, which would otherwise fall to zero and
      // be useless for a logarithmic scale.
      if (value > kSmallestShown && value < result.smallest) result.smallest = value;
    }
    if (!skip && formation > 0) {
      // Fission and break-up are capped at the formation cross section that feeds them, before
      // they are stored or scaled.
      residue.fission = std::min(residue.fission, formation);
      residue.breakup = std::min(residue.breakup, formation);
      // With a maximum of 5 mb the rule acts once the residue drops below 5e-5 mb. Requiring a
      // positive maximum keeps it from firing on the zeros below the barrier, before the residue
      // has risen. The current point keeps its value; skip takes effect from the next one.
      if (residue.residue <= largestResidue && largestResidue > 0 &&
                 static_cast<float>(residue.residue * 1e5) < static_cast<float>(largestResidue) &&
                 !request.showFissionBreakup) {
        skip = true;  // far behind the maximum: the fusion curves go on alone
      } else if (residue.residue > largestResidue) {
        largestResidue = residue.residue;
      }
    }
    const double values[] = {residue.residue, residue.fission, residue.breakup};
    for (int c = 0; c < 3; ++c) {
      distribution2& curve = *result.curves[static_cast<std::size_t>(kCurveResidue + c)];
      curve.SetX(i, x);
      curve.SetValue(i, values[c]);
      // The entrance channel's curves alone set the top of the scale.
      if (values[c] > kSmallestShown && values[c] < result.smallest) result.smallest = values[c];
    }
    if (file) {
      // Points passed over by the negligible-residue rule still count as calculated and are
      // written as 0; the dash is reserved for a stop.
      const bool calculated = residueStoppedAt < 0;
      result.fileLines.push_back(Format("%.3f ", beamEnergy(i)) +
                                 (calculated ? Format("%.3g\n", residue.residue) : std::string("-\n")));
    }
    if (request.progress) request.progress(i * 100 / n);
  }
  result.largest *= 1.01;

  // The percentage counts finished points out of n + 1: a stop at point 5 of 21 reads 23 %.
  const auto stopAt = [&](int i, const std::string& what) {
    return Format("Stopped at %.4g", grid[static_cast<std::size_t>(i)]) + " (" + std::to_string(i * 100 / (n + 1)) +
           "% done): " + what + " points from there on were not calculated";
  };
  std::string& stopText = result.stopText;
  if (residueStoppedAt >= 0) {
    LeaveOut(result, grid, kCurveResidue, kCurveBreakup, residueStoppedAt);
    stopText = stopAt(residueStoppedAt, ResiduePartName(request));
  }
  if (stoppedAt >= 0) {
    LeaveOut(result, grid, 0, kExcitationCurveCount - 1, stoppedAt);
    stopText += (stopText.empty() ? "" : ";   ") + stopAt(stoppedAt, "the");
  }
  if (!file) return result;

  // A stopped run keeps the rows it calculated; the rest are "-", and a line says where it
  // stopped, so that no row reads as calculated that was not.
  const int firstGap = residueStoppedAt >= 0 ? residueStoppedAt : stoppedAt;
  if (firstGap >= 0) {
    // Starts at the number of rows already written. After a residue stop alone the loop has filled
    // them all with dashes and nothing is added; after a break at point i, rows i to n are
    // appended. The stop line must be inserted afterwards, or it would be counted as a row.
    for (int i = static_cast<int>(result.fileLines.size() - firstRow); i <= n; ++i)
      result.fileLines.push_back(Format("%.3f -\n", beamEnergy(i)));
    result.fileLines.insert(result.fileLines.begin() + static_cast<std::ptrdiff_t>(firstRow),
                            Format("! stopped at %.3f", beamEnergy(firstGap)) +
                                " MeV/u: the rows from there on were not calculated (-)\n");
  }
  // The text is joined first so that the file is replaced in one write.
  std::string text;
  for (const std::string& line : result.fileLines) text += line;
  result.fileWritten = win::WriteFileAtomically(request.fileName, text);
  return result;
}
