#include "plot/chains/TargetOutputPlot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "physics/Compound.h"
#include "physics/FormatText.h"
#include "physics/matter/RangeEnergy.h"

// The positions are those of TargetOutputCurves; AddParentMap reads the curves by the same
// indices, 0 for the total to 4 for the output without corrections.
const std::array<const char*, kTargetOutputCurves> kTargetOutputCurveNames = {
    "Total output", "Primary fragments output", "Secondary fragments output", "DX * [d(LostFragments)/dx]",
    "Output without corrections"};

namespace {

constexpr int kPlotName = 10;      // raised mass number for the plot texts
constexpr int kMaterialName = 0;   // the formula
constexpr int kMaterialWithThickness = 3;
// Below this primary output the ratio Total / Primary is printed as 0 instead of being divided.
constexpr double kSmallestPrimary = 1e-130;
constexpr double kEdgeMargin = 0.00001;  // keeps a one-row filter area visible

// The five curves of one pane: x from just below the first slice to just beyond the target,
// y from the smallest positive value of the first half of the points to the largest value.
PaneRanges CurveRanges(const TargetOutputCurves& curves, double thickness, int pointCount) {
  double smallest = 1e300, largest = 0;
  const int lastChecked = pointCount / 2;
  for (const distribution* curve : curves) {
    if (!curve) continue;
    // With 16 points the indices 0 to 8 are searched, or fewer when the curve is shorter. Zeros
    // are skipped, so they cannot pull the lower limit down to 0.
    for (int i = 0; i <= std::min(lastChecked, curve->GetLastIndex()); ++i)
      if (curve->GetValue(i) > 0) smallest = std::min(smallest, curve->GetValue(i));
    largest = std::max(largest, curve->GetMaxValue());
  }
  // Without a positive value the start value 1e300 is still there; it is replaced by the largest
  // value, so the limit does not stay at that number.
  if (smallest > largest) smallest = largest;
  PaneRanges r;
  r.xLow = curves[0] ? 0.99 * curves[0]->GetBinWidth() : 0;
  r.xHigh = 1.01 * thickness;
  r.yLow = 0.9 * smallest;
  r.yHigh = 1.2 * largest;
  return r;
}

// Marks from the projectile side to the fragment side, shown only when the projectile side is
// not below the fragment side.
MarkPair FilterMarks(double projectileEdge, double fragmentEdge) {
  if (projectileEdge < fragmentEdge) return {};
  // Edges 25.5 and 21.5 give the centre 23.5 and the half-width 2.00001. With equal edges the
  // margin alone remains, which matters because a half-width of 0 means no marks.
  return {(projectileEdge - fragmentEdge) / 2 + kEdgeMargin, (projectileEdge + fragmentEdge) / 2};
}

void AddParentMap(const TargetOutputInputs& in, const std::string& reaction, TargetOutputPlot& plot) {
  if (!in.parents) return;
  // Starts at 1 because the first entry is not to be shown.
  for (std::size_t i = 1; i < in.parents->size(); ++i) {
    const Ccross& parent = (*in.parents)[i];
    if (parent.crossSection > kSmallestParentProbability)
      plot.parents.push_back({parent.GetN(), parent.GetZ(), parent.crossSection});
  }
  // An empty list leaves the pane, the header and the filter marks at their defaults, which means
  // no second window.
  if (plot.parents.empty()) return;

  const Cproj& p = in.projectile;
  const Celement& f = in.fragment;
  const int lightestZ = std::min(f.GetZ(), p.GetZ());
  int zLow = lightestZ < 2 ? 1 : lightestZ - 1;
  int zHigh = p.GetZ() + 1;
  const int lightestN = std::min(f.GetN(), p.GetN());
  int nLow = lightestN == 0 ? 0 : lightestN - 1;
  int nHigh = p.GetN() + 2;
  if (zLow > zHigh) std::swap(zLow, zHigh);
  if (nLow > nHigh) std::swap(nLow, nHigh);
  // x is N and y is Z. A projectile with Z = 20, N = 28 and a fragment with Z = 16, N = 20 give N
  // from 17.6 to 31.4 and Z from 13.6 to 22.4; the lower limits are held at 0.
  plot.parentPane = {std::max(nLow - 1.4, 0.0), nHigh + 1.4, std::max(zLow - 1.4, 0.0), zHigh + 1.4};

  const int middle = in.pointCount / 2;
  // Reads a curve at the middle of the target thickness, limited to the curve's last index; a
  // missing curve counts as 0.
  auto at = [&](int curve) {
    const distribution* d = in.fragmentCurves[static_cast<std::size_t>(curve)];
    return d ? d->GetValue(std::min(middle, d->GetLastIndex())) : 0.0;
  };
  const double total = at(0), primary = at(1);
  plot.parentHeader[0] = reaction;
  plot.parentHeader[1] =
      FormatText("%s fragment output =>   Total: %.2e     Primary: %.2e     Secondary: %.2e",
                 f.GetName(kPlotName).c_str(), total, primary, at(2));
  plot.parentHeader[2] = FormatText("Total / Primary: %.2e      Lost fragments: %.2e      Without corrections: %.2e",
                                    primary < kSmallestPrimary ? 0.0 : total / primary, at(3), at(4));

  const SecondaryReactionFilter& filter = in.filter;
  if (filter.use[1] == 1 || filter.use[1] == 3) {
    // The half units put the edges between nuclides: N = 28 with nDeltaTop 2 gives 25.5, N = 20
    // with nDeltaBottom 1 gives 21.5, so N from 22 to 25 lies inside.
    plot.filterX = FilterMarks(p.GetN() - filter.nDeltaTop - 0.5, f.GetN() + filter.nDeltaBottom + 0.5);
    plot.filterY = FilterMarks(p.GetZ() - filter.zDeltaTop - 0.5, f.GetZ() + filter.zDeltaBottom + 0.5);
  }
}

}  // namespace

TargetOutputPlot BuildTargetOutputPlot(const TargetOutputInputs& in) {
  TargetOutputPlot plot;
  plot.fragmentPane = CurveRanges(in.fragmentCurves, in.thickness, in.pointCount);
  plot.sumPane = CurveRanges(in.sumCurves, in.thickness, in.pointCount);

  const double energy = in.projectile.GetEnergy();  // [MeV/u], for both ions
  // Without a target both ranges stay 0, and so do the marks.
  if (in.target) {
    plot.projectileRange = RangeFromEnergy(in.projectile, energy, *in.target);
    plot.fragmentRange = RangeFromEnergy(in.fragment, energy, *in.target);
  }
  // Half the distance and the mean: ranges of 300 and 200 give 50 and 250, so the lines fall on
  // 200 and 300. The absolute value makes the order of the two irrelevant.
  plot.rangeMarks = {std::fabs(plot.fragmentRange - plot.projectileRange) / 2,
                     (plot.fragmentRange + plot.projectileRange) / 2};

  const std::string material = in.target ? in.target->GetName(kMaterialName) : std::string();
  const std::string reaction =
      FormatText("%s + %s -> ", in.projectile.GetNameWithEnergy(0).c_str(),
                 in.target ? in.target->GetName(kMaterialWithThickness).c_str() : "") +
      in.fragment.GetName(kPlotName) + FormatText("   (NPsec=%d)", in.pointCount);
  plot.header[0] = reaction;
  plot.header[1] = FormatText("Ranges of %s & %s with energy %.1f MeV/u in %s are %.2e & %.2e mg/cm2",
                              in.projectile.GetName(kPlotName).c_str(), in.fragment.GetName(kPlotName).c_str(),
                              energy, material.c_str(), plot.projectileRange, plot.fragmentRange);
  plot.header[2] = FormatText("Number of nuclei in secondary reactions calculations: %d    Square: %d", in.nuclei,
                              in.square);
  AddParentMap(in, reaction, plot);
  return plot;
}
