#include "plot/pane/PaneStatistics.h"

#include <cstdio>

#include "physics/MarkupText.h"

namespace {

constexpr double kMissingWeight = -777;
constexpr std::size_t kNameEnd = 22;  // the name ends before this column, the values begin in it

std::string Format(const char* format, double a, double b, double c, double d, double e, double f,
                   double g, double h, double i) {
  const int size = std::snprintf(nullptr, 0, format, a, b, c, d, e, f, g, h, i);
  std::string text(static_cast<std::size_t>(size), ' ');
  std::snprintf(text.data(), text.size() + 1, format, a, b, c, d, e, f, g, h, i);
  return text;
}

}  // namespace

std::optional<std::string> CurveStatisticsRow(int k, const PaneCurve& curve) {
  if (!curve.curve || curve.weight == kMissingWeight) return std::nullopt;
  distribution2& d = *curve.curve;
  if (d.Integral() == 0) return std::nullopt;
  char number[16];
  std::snprintf(number, sizeof number, "%02d| ", k + 1);
  std::string row = number;
  row += ' ';
  row += StripDollars(curve.name);
  row.resize(kNameEnd, ' ');
  d.ResetStatistics();
  const double w = curve.weight;
  row += Format("| %+9.4e | %+9.4e | %9.3e | %9.3e | %9.3e | %10.4e | %9.3e | %9.3e | %9.3e |",
                d.GetMean(), d.XAtMax(), d.GetMaxValue() * w, d.GetSigma(), d.GaussFWHM(),
                d.Integral() * w, d.SumValues() * w, d.GaussSigmaLow(), d.GaussSigmaHigh());
  return row;
}

std::vector<std::string> StatisticsTableLines(const std::string& caption,
                                              const std::vector<std::string>& headerLines,
                                              int paneIndex, const std::vector<PaneCurve>& curves) {
  std::vector<std::string> lines{caption};
  lines.insert(lines.end(), headerLines.begin(), headerLines.end());
  lines.push_back("Plot " + std::to_string(paneIndex + 1));
  const std::string rule(kStatisticsTableWidth, '-');
  lines.push_back(rule);
  lines.push_back(
      "N |   distribution    |   x-mean    |    x-max    |   y-max   | deviation |   FWHM    |     "
      "area   |SumOfCounts| LeftPsigma|RightPsigma|");
  lines.push_back(rule);
  for (std::size_t k = 0; k < curves.size(); ++k)
    if (auto row = CurveStatisticsRow(static_cast<int>(k), curves[k])) lines.push_back(*row);
  return lines;
}
