#include "transport/SlitPointCut.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "distributions/distribution.h"
#include "transport/TargetComponentSets.h"
#include "transport/distrFour.h"

namespace {

// Each side of a point's spread is a half Gaussian, followed to kReach widths; its part within
// the reach of the pass function is sampled at kSteps + 1 points.
constexpr int kSteps = 32;
constexpr double kReach = 4.0;
// A side narrowed by less than this keeps its widths.
constexpr double kUnchangedWidth = 0.99;

// Integrals of exp(-t^2 / 2) t^k over 0 .. kReach, k = 0, 1, 2.
const double kHalfMass = std::sqrt(M_PI / 2) * std::erf(kReach / std::sqrt(2.0));
const double kHalfFirst = 1 - std::exp(-kReach * kReach / 2);
const double kHalfSecond = kHalfMass - kReach * std::exp(-kReach * kReach / 2);

// A point of the set as the slit sees it: its position [mm], its lower and upper momentum widths
// [MeV/c] and the position offsets [mm] of the ions one width below and one width above its
// momentum, in the plane of the slit and in the other.
struct PointSpread {
  double x = 0;
  std::array<double, 2> width{};
  std::array<double, 2> offset{};
  std::array<double, 2> otherOffset{};
};

// The ions of the point that pass: their share, the shifts of their mean momentum [MeV/c] and
// positions [mm] from the point's own means (which half Gaussians of unequal widths move off the
// point), and the r.m.s. deviations of their momenta below and above the shifted momentum, in
// units of each side's width.
struct PassingIons {
  double share = 0;
  double momentumShift = 0;
  double positionShift = 0;
  double otherShift = 0;
  std::array<double, 2> spread{1.0, 1.0};
};

// Weighted sums over ions: weight, momentum deviation d and the two position offsets.
struct Moments {
  double weight = 0, d = 0, x = 0, other = 0;
};

struct Sample {
  double w = 0;  // weight of the ions that pass
  double d = 0;  // momentum deviation [MeV/c]
};

// The r.m.s. deviations of the samples below and above m.
std::array<double, 2> SideDeviations(const Sample* samples, std::size_t count, double m) {
  std::array<double, 2> weight{};
  std::array<double, 2> second{};
  for (std::size_t i = 0; i < count; ++i) {
    const double d = samples[i].d - m;
    const auto side = static_cast<std::size_t>(d > 0 ? 1 : 0);
    weight[side] += samples[i].w;
    second[side] += samples[i].w * d * d;
  }
  std::array<double, 2> deviation{};
  for (std::size_t side = 0; side < 2; ++side) {
    if (weight[side] > 0) deviation[side] = std::sqrt(second[side] / weight[side]);
  }
  return deviation;
}

// The peak m of the half Gaussians that stand for the samples: their sides take the r.m.s.
// deviations below and above m as widths, and their mean, m + (upper - lower) times the mean
// deviation of a side per width, is the samples' mean. Uncut, m is the point's own peak; cut to
// a narrow window, m lies amid the ions that pass. (Split at the point's peak moved by the
// shift of the mean, the ions that a window far out on one side of a wide spread lets through
// all fell on one side of it, at the distance of the old mean from the old peak: behind the
// second dipole's slits of a 40Ar line, whose 2000 micron wedge leaves 36S at about 3 MeV/u
// with momenta 24 % wide, the momenta that passed came out 28 times as wide as a first-order
// calculation of the line lets them through.)
double PeakOfSamples(const Sample* samples, std::size_t count, double mean) {
  const double meanPerWidth = kHalfFirst / kHalfMass;
  const double rmsPerWidth = std::sqrt(kHalfSecond / kHalfMass);
  auto excess = [&](double m) {
    const std::array<double, 2> s = SideDeviations(samples, count, m);
    return m + meanPerWidth * (s[1] - s[0]) / rmsPerWidth - mean;
  };
  double lo = samples[0].d;
  double hi = samples[0].d;
  for (std::size_t i = 1; i < count; ++i) {
    lo = std::min(lo, samples[i].d);
    hi = std::max(hi, samples[i].d);
  }
  // Far below the samples the excess tends to -(1 - 0.8) of the distance, far above to +.
  const double span = hi - lo + 1e-12;
  lo -= 5 * span;
  hi += 5 * span;
  constexpr int kBisections = 30;
  for (int i = 0; i < kBisections; ++i) {
    const double m = (lo + hi) / 2;
    (excess(m) < 0 ? lo : hi) = m;
  }
  return (lo + hi) / 2;
}

// The interval of t (0 .. kReach) over which x + a t lies within lo .. hi; empty: from > to.
std::array<double, 2> ReachOf(double x, double a, double lo, double hi) {
  constexpr std::array<double, 2> kWhole{0, kReach};
  constexpr std::array<double, 2> kNone{1, 0};
  if (std::fabs(a) < 1e-12) return x >= lo && x <= hi ? kWhole : kNone;
  const double t1 = (lo - x) / a;
  const double t2 = (hi - x) / a;
  return {std::max(std::min(t1, t2), 0.0), std::min(std::max(t1, t2), kReach)};
}

// The ions of point p that pass, pass / peak the share passing at each position: the point's
// half Gaussians (whole, for their shares and means) against their parts that pass (sampled
// where the pass function reaches).
PassingIons PassOf(const PointSpread& p, const distribution& pass, double peak) {
  const auto shareAt = [&](double x) { return std::clamp(pass.ValueAtX(x, 3) / peak, 0.0, 1.0); };
  PassingIons ions;
  if (!(p.width[0] + p.width[1] > 0)) {
    ions.share = shareAt(p.x);
    return ions;
  }
  Moments all;
  for (int side = 0; side < 2; ++side) {
    const double sign = side == 0 ? -1.0 : 1.0;
    const double s = p.width[static_cast<std::size_t>(side)];
    // The side holds ions in proportion to its width.
    all.weight += s * kHalfMass;
    all.d += sign * s * s * kHalfFirst;
    all.x += s * sign * p.offset[static_cast<std::size_t>(side)] * kHalfFirst;
    all.other += s * sign * p.otherOffset[static_cast<std::size_t>(side)] * kHalfFirst;
  }
  // The point's position is the mean of its ions, as its momentum is (the momentum behind a
  // layer is that of the mean energy loss): its half Gaussians meet below it where the lower
  // side is the wider. (Meeting at the point, every point's ions lay 0.8 mm towards the low
  // momenta behind the example's degrader: behind the second dipole's slits the momenta of 43S
  // came out 6 % narrower than the Monte Carlo's, those of 41S 4 % wider.)
  const double mode = p.x - all.x / all.weight;
  Moments passing;
  std::array<Sample, 2 * (kSteps + 1)> samples{};
  std::size_t count = 0;
  for (int side = 0; side < 2; ++side) {
    const double sign = side == 0 ? -1.0 : 1.0;
    const double s = p.width[static_cast<std::size_t>(side)];
    const double a = sign * p.offset[static_cast<std::size_t>(side)];
    const double b = sign * p.otherOffset[static_cast<std::size_t>(side)];
    const auto [from, to] = ReachOf(mode, a, pass.GetXLow(), pass.GetXHigh());
    if (!(s > 0) || !(to > from)) continue;
    const double step = (to - from) / kSteps;
    for (int i = 0; i <= kSteps; ++i) {
      const double t = from + i * step;
      const double w = (i == 0 || i == kSteps ? 0.5 : 1.0) * step * s * std::exp(-t * t / 2) *
                       shareAt(mode + a * t);
      passing.weight += w;
      passing.d += w * sign * s * t;
      passing.x += w * a * t;
      passing.other += w * b * t;
      samples[count++] = {w, sign * s * t};
    }
  }
  ions.share = passing.weight / all.weight;
  if (!(passing.weight > 0)) return ions;
  ions.momentumShift = passing.d / passing.weight - all.d / all.weight;
  ions.positionShift = passing.x / passing.weight - all.x / all.weight;
  ions.otherShift = passing.other / passing.weight - all.other / all.weight;
  // The deviations below and above the peak of the ions that pass, against those of an uncut
  // side.
  const std::array<double, 2> deviation = SideDeviations(
      samples.data(), count, PeakOfSamples(samples.data(), count, passing.d / passing.weight));
  const double uncut = std::sqrt(kHalfSecond / kHalfMass);
  for (std::size_t side = 0; side < 2; ++side) {
    if (!(p.width[side] > 0)) continue;
    ions.spread[side] = std::min(deviation[side] / p.width[side] / uncut, 1.0);
    if (ions.spread[side] >= kUnchangedWidth) ions.spread[side] = 1.0;
  }
  return ions;
}

}  // namespace

void CutPointSpreadsAtSlit(const distribution& pass, int plane) {
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  set.SelectComponent(kFourMomentum, false);
  const double peak = pass.GetMaxValue();
  if (!(peak > 0)) return;
  distribution2& intensity = set.Component(kFourIntensity);
  distribution2& momentum = set.Component(kFourMomentum);
  distribution2& position = set.Component(kFourX + plane);
  distribution2& otherPosition = set.Component(kFourX + 1 - plane);
  distribution2& lowWidth = set.Component(kFourMomentumLow);
  distribution2& highWidth = set.Component(kFourMomentumHigh);
  // Of each plane's two position widths, the one paired with the upper momentum width holds
  // the signed offset of the ions one upper width above the point's momentum, the other that of
  // the ions one lower width below, with the sign reversed.
  distribution2& upperOffset = set.Component(plane == 0 ? kFourXLow : kFourYLow);
  distribution2& lowerOffset = set.Component(plane == 0 ? kFourXHigh : kFourYHigh);
  distribution2& otherUpperOffset = set.Component(plane == 0 ? kFourYLow : kFourXLow);
  distribution2& otherLowerOffset = set.Component(plane == 0 ? kFourYHigh : kFourXHigh);
  for (int j = 0; j <= set.GetLastIndex(); ++j) {
    PointSpread p;
    p.x = position.GetValue(j);
    p.width = {std::fabs(lowWidth.GetValue(j)), std::fabs(highWidth.GetValue(j))};
    p.offset = {lowerOffset.GetValue(j), upperOffset.GetValue(j)};
    p.otherOffset = {otherLowerOffset.GetValue(j), otherUpperOffset.GetValue(j)};
    const PassingIons ions = PassOf(p, pass, peak);
    intensity.SetBinValue(j, intensity.GetValue(j) * ions.share);
    momentum.SetX(j, momentum.GetX(j) + ions.momentumShift);
    position.SetBinValue(j, p.x + ions.positionShift);
    otherPosition.SetBinValue(j, otherPosition.GetValue(j) + ions.otherShift);
    for (distribution2* w : {&lowWidth, &lowerOffset, &otherLowerOffset})
      w->SetBinValue(j, w->GetValue(j) * ions.spread[0]);
    for (distribution2* w : {&highWidth, &upperOffset, &otherUpperOffset})
      w->SetBinValue(j, w->GetValue(j) * ions.spread[1]);
  }
  // The shifted momenta in order again, on a regular grid over the ions that pass: a point's
  // intensity is its weight, so the points that the cut draws in from the edges of the window
  // stand for more ions per MeV/c there. (Regridded at their density as it stood, they counted as
  // many ions as at their old spacing: the momenta behind the example's second dipole with 800
  // micron in its wedge came out 3 % narrower.)
  set.ShareAbscissa();
  set.SortAll();
  set.RegularGrid();
  set.MomentumToEnergy(true);
}
