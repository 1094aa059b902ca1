/*
 * Turns computed curves into descriptions of plots: panes with frame, titles, axis ranges, curves
 * and marks. Nothing is drawn here. Each of the three public functions builds its panes one by
 * one, gives them a common x axis in a final loop and moves them into the result. Values that were
 * not computed are left out of both the curves and the ranges, so that the marker for them does
 * not stretch an axis.
 */
#include "transport/wedge/ProfilePlots.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "distributions/distribution.h"
#include "physics/FormatText.h"
#include "separator/CurvedProfile.h"

namespace {

// Must equal the marker that the computations write into their curves, because it is compared
// exactly.
constexpr double kUnknown = -777.0;
// A slit limit of -1000 or 1000 counts as no edge and does not widen the axis.
constexpr double kOpenBound = 1000.0;
constexpr double kAngleMarkHalfWidth = 1e-4;  // [mrad]

PlotCurve CurveOf(const distribution& d, const std::string& name) {
  PlotCurve c{name, {}, {}};
  for (int i = 0; i <= d.GetLastIndex(); ++i) {
    // Skipped points leave no gap entry, so the curve can have fewer points than the grid and its
    // indices need not match the bins.
    if (d.GetValue(i) == kUnknown) continue;
    c.x.push_back(d.GetBinX(i));
    c.y.push_back(d.GetValue(i));
  }
  return c;
}

// The smallest and largest known values of the curves; 0 and 1 without any.
std::pair<double, double> KnownRange(std::initializer_list<const distribution*> curves) {
  // The limits start crossed over. If they are still crossed at the end, no known value was met.
  double low = 1e300;
  double high = -1e300;
  for (const distribution* d : curves)
    for (int i = 0; i <= d->GetLastIndex(); ++i) {
      const double v = d->GetValue(i);
      if (v == kUnknown) continue;
      low = std::min(low, v);
      high = std::max(high, v);
    }
  if (low > high) return {0.0, 1.0};
  return {low, high};
}

// The range of the curves with a twentieth of their span on each side.
std::pair<double, double> WithMargins(std::initializer_list<const distribution*> curves) {
  // A range of 2 to 6 has a margin of 0.2 and becomes 1.8 to 6.2. A constant curve has no span, so
  // it gets 0.5 on each side; otherwise the axis would have zero length.
  auto [low, high] = KnownRange(curves);
  const double margin = 0.05 * std::fabs(high - low);
  if (margin > 0) return {low - margin, high + margin};
  return {low - 0.5, high + 0.5};
}

PlotPane Pane(std::array<int, 4> frame, const std::string& xTitle, const std::string& yTitle,
              const std::string& subtitle) {
  PlotPane p;
  p.frame = frame;
  p.xTitle = xTitle;
  p.yTitle = yTitle;
  p.subtitle = subtitle;
  return p;
}

// The profile's extent, widened to 1.1 times a slit edge that lies beyond it.
std::pair<double, double> ProfileAxis(const ProfileWindow& w) {
  // X0 = 50 and L = 100 span -50 to 50, and a slit edge at 60 moves the right end to 66. The
  // factor is applied before the comparison, so an edge at 48 already widens it to 52.8.
  double low = -w.X0;
  double high = w.L - w.X0;
  if (w.slitLow != -kOpenBound) low = std::min(low, 1.1 * w.slitLow);
  if (w.slitHigh != kOpenBound) high = std::max(high, 1.1 * w.slitHigh);
  return {low, high};
}

// A mark is a centre and a half width: a slit from -20 to 30 becomes 5 with 25 on each side.
PlotMark SlitOpening(const ProfileWindow& w) {
  return {(w.slitLow + w.slitHigh) / 2, std::fabs(w.slitHigh - w.slitLow) / 2};
}

std::array<std::string, 2> ProfileHeader(const ProfileDescription& d) {
  return {FormatText("Block: %s     Settings: %s     Energy: %.2f MeV/u", d.wedgeName.c_str(), d.fragmentName.c_str(),
                     d.energyBefore),
          FormatText("Degrader: %s      Dispersion: %.2f mm/%%", d.thicknessText.c_str(), d.dispersion)};
}

}  // namespace

// The four frames name opposite corners on a scale of 0 to 1000 and cover it in quarters without
// overlap. The four scan curves are dereferenced unchecked and must exist.
PlotDescription DescribeAngleScanPlot(const AngleScanCurves& curves, const AngleScanPlotInputs& in) {
  PlotDescription plot;
  plot.title = FormatText("%s calculations for %s", in.wedgeName.c_str(), in.settingBlockName.c_str());
  plot.header = {in.summary[0], in.summary[1], in.plane == 0 ? "Horizontal direction" : "Vertical direction"};
  const std::string xTitle = "Wedge Angle [mrad]";
  // The factor widens the axis for a scan that runs from a negative to a positive angle: -10 to 10
  // becomes -11 to 11.
  const double xLow = 1.1 * curves.sigmaX->GetXMin();
  const double xHigh = 1.1 * curves.sigmaX->GetXmax();

  PlotPane spatial = Pane({0, 1000, 500, 500}, xTitle, in.plane == 0 ? "StDev(X) [mm]" : "StDev(Y) [mm]", "Spatial");
  spatial.curves.push_back(CurveOf(*curves.sigmaX, "Spatial"));
  spatial.yLow = 0.0;
  spatial.yHigh = 1.1 * KnownRange({curves.sigmaX.get()}).second;

  PlotPane dispersion = Pane({0, 500, 500, 0}, xTitle, "Red.Dispersion [mm/%]", "Reduced dispersion");
  dispersion.curves.push_back(CurveOf(*curves.reducedDispersion, "Reduced dispersion"));
  const auto [dLow, dHigh] = KnownRange({curves.reducedDispersion.get()});
  // The lower limit must be set first, since the upper margin is measured from it. Values from -1
  // to 1 give -1.1 below and 1 + 0.05 * 2.1 = 1.105 above.
  dispersion.yLow = dLow - 0.05 * std::fabs(dHigh - dLow);
  dispersion.yHigh = dHigh + 0.05 * std::fabs(dHigh - dispersion.yLow);
  dispersion.yMarks.push_back({0.0, 0.0});

  PlotPane energy = Pane({500, 1000, 1000, 500}, xTitle, "StDev(E) [MeV/u]", "Energy");
  energy.curves.push_back(CurveOf(*curves.sigmaE, "Energy"));
  energy.yLow = 0.0;
  energy.yHigh = 1.1 * KnownRange({curves.sigmaE.get()}).second;

  PlotPane ratio = Pane({500, 500, 1000, 0}, xTitle, "|X/P| [mm/(MeV/c)]", "|X/P|");
  ratio.curves.push_back(CurveOf(*curves.xOverP, "|X/P|"));
  const auto [rLow, rHigh] = KnownRange({curves.xOverP.get()});
  ratio.yLow = 0.9 * rLow;
  ratio.yHigh = 1.1 * rHigh;

  // The achromatic angle is marked on the two position panes and the monochromatic one on the two
  // panes for energy and |X/P|, each only if it was found.
  if (in.achromaticFound)
    for (PlotPane* p : {&spatial, &dispersion}) p->xMarks.push_back({in.achromatic, kAngleMarkHalfWidth});
  if (in.monochromaticFound)
    for (PlotPane* p : {&energy, &ratio}) p->xMarks.push_back({in.monochromatic, kAngleMarkHalfWidth});
  // This loop moves the panes away, so marks and ranges have to be complete before it. Its order
  // is also the order of the panes in the plot.
  for (PlotPane* p : {&spatial, &dispersion, &energy, &ratio}) {
    p->xLow = xLow;
    p->xHigh = xHigh;
    plot.panes.push_back(std::move(*p));
  }
  return plot;
}

PlotDescription DescribeCurvedProfilePlot(const CurvedProfileBase& profile, double e0, double h,
                                          const ProfileWindow& window, const ProfileDescription& d) {
  PlotDescription plot;
  plot.title = "Curved Profile Degrader";
  const auto header = ProfileHeader(d);
  plot.header = {header[0], header[1],
                 FormatText("Mode: %s    for Block: %s    Wedge angle = %.3f mrad", d.modeName.c_str(),
                            d.settingBlockName.c_str(), d.angle)};
  // A design that was not built has no usable height. The thickness pane then takes the whole
  // frame and the height pane is left out.
  const bool bent = e0 > 0;
  const auto [xLow, xHigh] = ProfileAxis(window);
  const std::string xTitle = "L - Length [mm]";

  const distribution& e = *profile.GetThicknessDistribution();
  PlotPane thickness = Pane(bent ? std::array<int, 4>{0, 1000, 1000, 500} : std::array<int, 4>{0, 1000, 1000, 0},
                            xTitle, "Ez - Degrader thickness [micron]", "Thickness");
  thickness.curves.push_back(CurveOf(e, "Thickness"));
  thickness.yLow = 0.999 * e0;
  // The end values are enough, because e(x) of a plain wedge is largest at one of its ends.
  thickness.yHigh = std::max(e.GetFirstValue(), e.GetFinalValue());
  plot.panes.push_back(std::move(thickness));
  if (bent) {
    PlotPane height = Pane({0, 500, 1000, 0}, xTitle, "h - Height (profile) [mm]", "H");
    height.curves.push_back(CurveOf(*profile.GetHeight(), "H"));
    // The small negative start keeps the foil's zero height off the edge of the pane, and the
    // lower bound of 0.01 keeps the axis open for a foil that is almost flat.
    height.yLow = -0.01;
    height.yHigh = std::max(h, 0.01);
    plot.panes.push_back(std::move(height));
  }
  for (PlotPane& p : plot.panes) {
    p.xLow = xLow;
    p.xHigh = xHigh;
    p.xMarks.push_back(SlitOpening(window));
    p.yMarks.push_back({0.0, 0.0});
  }
  return plot;
}

// All the curves read here must exist, so this is for a state in which HasCurves is true and the
// shape holds data. The lower right quarter is split between the angle and the bent profile; the
// other three quarters hold one pane each.
PlotDescription DescribeCustomShapePlot(const CurvedProfileBase& shape, const CustomShapeCurves& c,
                                        const CustomShapePlotInputs& in) {
  PlotDescription plot;
  plot.title = "Custom Shape Degrader";
  const ProfileDescription& d = in.description;
  const auto header = ProfileHeader(d);
  plot.header = {header[0], header[1],
                 FormatText("%sMode: %s    for Block: %s    Wedge angle (at X=0)= %.3f mrad",
                            in.statisticsSkipped ? "*** Energy/position calculations have been skipped !!! ***        "
                                                 : " ",
                            d.modeName.c_str(), d.settingBlockName.c_str(), in.angleAtCentre)};
  const auto [xLow, xHigh] = ProfileAxis(in.window);
  const std::string xTitle = "L - Length [mm]";
  const auto titled = [](const char* name, const char* unit) { return FormatText("%s (%s)", name, unit); };

  PlotPane position = Pane({0, 1000, 500, 500}, xTitle, titled("Position @ FP", "mm"), "Position @ FP");
  position.curves = {CurveOf(*c.positionMean, "Mean"), CurveOf(*c.positionPeak, "Max"),
                     CurveOf(*c.positionSigma, "Sigma")};
  // Mean, peak and sigma share one axis, so its range has to take in all three.
  std::tie(position.yLow, position.yHigh) =
      WithMargins({c.positionMean.get(), c.positionPeak.get(), c.positionSigma.get()});
  // A line of zero width at the central axis's mean position. The search for an achromatic shape
  // aims at this value, so its mean curve should run along it.
  position.yMarks.push_back({in.referencePosition, 0.0});

  PlotPane energy = Pane({0, 500, 500, 0}, xTitle, titled("Energy @ FP", "MeV/u"), "Energy @ FP");
  energy.curves = {CurveOf(*c.energyMean, "Mean"), CurveOf(*c.energyPeak, "Max"), CurveOf(*c.energySigma, "Sigma")};
  std::tie(energy.yLow, energy.yHigh) = WithMargins({c.energyMean.get(), c.energyPeak.get(), c.energySigma.get()});
  energy.yMarks.push_back({in.referenceEnergy, 0.0});

  PlotPane thickness = Pane({500, 1000, 1000, 500}, xTitle, titled("Degrader thickness", "mm"), "Degrader thickness");
  thickness.curves = {CurveOf(*c.thickness, "Degrader thickness")};
  std::tie(thickness.yLow, thickness.yHigh) = WithMargins({c.thickness.get()});
  // The thickness is read at the grid point nearest to x = 0, which need not lie exactly on the
  // axis.
  thickness.yMarks.push_back({c.thickness->GetValue(c.thickness->NearestIndex(0.0)), 0.0});

  PlotPane angle = Pane({500, 500, 750, 0}, xTitle, titled("Degrader angle", "mrad"), "Degrader angle");
  angle.curves = {CurveOf(*c.angle, "Degrader angle")};
  std::tie(angle.yLow, angle.yHigh) = WithMargins({c.angle.get()});
  angle.yMarks.push_back({in.angleAtCentre, 0.0});

  PlotPane profile = Pane({750, 500, 1000, 0}, xTitle, titled("Curved profile", "mm"), "Curved profile");
  profile.curves = {CurveOf(*shape.GetHeight(), "Curved profile")};
  std::tie(profile.yLow, profile.yHigh) = WithMargins({shape.GetHeight()});

  // The slit mark and x axis are the same for the five panes. The y marks differ and were set
  // above, before the panes are moved out here.
  for (PlotPane* p : {&position, &energy, &thickness, &angle, &profile}) {
    p->xLow = xLow;
    p->xHigh = xHigh;
    p->xMarks.push_back(SlitOpening(in.window));
    plot.panes.push_back(std::move(*p));
  }
  return plot;
}
