#include "transport/TargetReactionSpread.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "distributions/distribution.h"
#include "models/MomentumWidthModels.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/LineAcceptance.h"
#include "separator/LineBeam.h"
#include "settings/MechanismOptions.h"
#include "transport/FragmentBirths.h"
#include "transport/RunState.h"
#include "transport/TargetEnergyStep.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr double kUsualReach = 4;    // [widths] the table's reach around each exit energy
constexpr double kLongestReach = 8;  // [widths] its reach towards a selection beyond it
// [widths] beyond which a point's spread is left out of the table: exp(-50) of its peak, far
// below the 1e-14 at the table's longest reach.
constexpr double kNegligibleReach = 10;
constexpr double kSelectionMargin = 0.25;  // [share of the selected range] on either side
constexpr double kSmallestMomentum = 1e-5;  // [MeV/c]
constexpr double kNoDeviation = 1e50;
constexpr double kSqrtTwoOverPi = 0.79788456080286536;
constexpr double kRelativeEnergyStep = 1e-3;  // of the beam's energy, for its deviation
constexpr int kGaussianBeamShape = 0;

const Compound& TargetMaterial() { return BlockLine.target->GetMaterial(); }

// The signed energy [MeV/u] of a signed residual range [mg/cm2] in the target.
double SignedEnergyOfRange(const Ccalc& nucleus, double R) {
  const double E = EnergyFromRange(nucleus, std::fabs(R), TargetMaterial());
  return R < 0 ? -E : E;
}

// The fragment's range [mg/cm2] when it is made with momentum p [MeV/c].
double RangeAtBirthMomentum(const Ccalc& nucleus, double p) {
  const double E = EnergyFromMomentum(nucleus, std::max(p, kSmallestMomentum), 0);
  return RangeFromEnergy(nucleus, E, TargetMaterial());
}

// The reaction's spread [MeV/c] at the slice's energy of birth: the spread atMean, taken at the
// mean exit energy Em, scaled with gamma.
double SpreadScale(const TargetSlice& slice, double Em) {
  return GammaFromEnergy(slice.birthEnergy) / GammaFromEnergy(Em);
}

// The fragment's range [mg/cm2] when it is made at the slice with its momentum of birth (0 where
// the projectile no longer makes it).
double RangeOfBirth(const Ccalc& nucleus, const TargetSlice& slice) {
  return slice.birthEnergy > 0 ? RangeFromEnergy(nucleus, slice.birthEnergy, TargetMaterial())
                               : 0.0;
}

// The same where `remaining` of the target is left beyond the depth of birth.
double RangeOfBirthAtRemaining(const Ccalc& nucleus, double remaining) {
  const double depth = BlockLine.target->GetThickness() - remaining;
  const double Ep = SignedEnergyAfterThickness(GlobalProjectile, GlobalProjectile.GetEnergy(),
                                               TargetMaterial(), depth);
  const double Ef = Ep > 0 ? FragmentEnergyAtBirth(nucleus, Ep) : 0.0;
  return RangeOfBirth(nucleus, {Ef, remaining, 0.0});
}

// The beam's momentum spread (a Gaussian) in its residual range, the same at every depth: the
// range [mg/cm2] one width of the spread either side of the beam's momentum gives the width and
// the bend of the parabola R(w) = R + width (w + bend w^2) in the beam's deviation w (the range
// grows about as the momentum to the power 3.5: bend 1.25 times the relative spread). None
// unless the spread is followed from the depth of birth.
struct BeamRangeSpread {
  double width = 0;  // [mg/cm2]
  double bend = 0;
};

BeamRangeSpread BeamSpreadInResidualRange() {
  if (!BeamSpreadFollowedFromBirth()) return {};
  const double p0 = MomentumFromEnergy(GlobalProjectile, GlobalProjectile.GetEnergy(), 0);
  const double dp = 0.01 * LineInitialBeam[BEAM::kMomentumDeviation][0] * p0;
  auto range = [&](double p) {
    return RangeFromEnergy(GlobalProjectile, EnergyFromMomentum(GlobalProjectile, p, 0),
                           TargetMaterial());
  };
  const double R = range(p0);
  const double above = range(p0 + dp) - R;
  const double below = R - range(p0 - dp);
  const double width = (above + below) / 2;
  return width > 0 ? BeamRangeSpread{width, (above - below) / 2 / width} : BeamRangeSpread{};
}

// The derivative at x[k] of the parabola through three points (k = 0, 1 or 2).
double ParabolaSlope(const double (&x)[3], const double (&f)[3], int k) {
  double slope = 0;
  for (int i = 0; i < 3; ++i) {
    const int a = (i + 1) % 3;
    const int b = (i + 2) % 3;
    slope += f[i] * ((x[k] - x[a]) + (x[k] - x[b])) / ((x[i] - x[a]) * (x[i] - x[b]));
  }
  return slope;
}

// The beam's spread [mg/cm2] in the fragment's range of birth at each slice, from the ranges of
// birth of the slices (ordered by depth) and the beam's spread in residual range: a projectile
// whose range is larger by dR makes at depth d what the nominal one makes at d - dR, so the
// spread is |dR(birth) / d(depth)| times the beam's. The derivative comes from the parabola
// through the slice and its neighbours where the projectile makes the fragment (at either end
// of them, through the two beyond); a single such slice takes it from the ranges of birth a
// step of the beam's range either side.
std::vector<double> BeamSpreadsInRangeOfBirth(const Ccalc& nucleus,
                                              const std::vector<TargetSlice>& slices,
                                              const std::vector<double>& ranges,
                                              double beamRange) {
  std::vector<double> spreads(slices.size(), 0.0);
  if (!(beamRange > 0)) return spreads;
  std::vector<std::size_t> made;
  for (std::size_t k = 0; k < slices.size(); ++k)
    if (slices[k].birthEnergy > 0) made.push_back(k);
  auto remaining = [&](std::size_t j) { return slices[made[j]].remaining; };
  auto range = [&](std::size_t j) { return ranges[made[j]]; };
  const std::size_t n = made.size();
  for (std::size_t j = 0; j < n; ++j) {
    double slope = 0;  // dR(birth) / d(remaining thickness)
    if (n >= 3) {
      const std::size_t first = std::clamp<std::size_t>(j, 1, n - 2) - 1;
      const double x[3] = {remaining(first), remaining(first + 1), remaining(first + 2)};
      const double f[3] = {range(first), range(first + 1), range(first + 2)};
      slope = ParabolaSlope(x, f, static_cast<int>(j - first));
    } else if (n == 2) {
      slope = (range(1) - range(0)) / (remaining(1) - remaining(0));
    } else {
      const TargetSlice& slice = slices[made[j]];
      slope = (RangeOfBirthAtRemaining(nucleus, slice.remaining + beamRange) -
               RangeOfBirthAtRemaining(nucleus, slice.remaining - beamRange)) /
              (2 * beamRange);
    }
    spreads[made[j]] = std::fabs(slope) * beamRange;
  }
  return spreads;
}

// The spread of a slice behind the target, with the two sides [MeV/c] of the momentum of birth
// one width away from its centre.
struct SliceSpread {
  ExitSpread exit;
  double lowMomentum = 0;
  double highMomentum = 0;
};

// The slice's spread behind the target. The reaction's spread is Gaussian in the momentum of
// birth: its sides shifted from the momentum of birth give the ranges of birth one width away,
// and so the parabola of the range in the reaction's deviation u. The beam's deviation w is
// Gaussian in its momentum at the entrance, which gives the range of birth
// beam.width (w + beam.bend w^2) (the slice's width, the bend of the beam's own range). The
// residual range is then R + s u + c u^2 + b w + b k w^2 + 2 c (b / s) u w (b the width, k the
// bend; the last term from the growth of dR/dp with the momentum of birth). Along the deviation
// of both together, z = (s u + b w) / sigma, that is the parabola
// R + sigma z + (c (s^2 + 2 b^2) + k b^3) / sigma^2 z^2 of sigma = sqrt(s^2 + b^2), side by
// side (the terms across z change its far tail by under 2 % at 4.5 widths). Carried as a
// Gaussian in the momentum of birth instead, the beam's spread bent the parabola by
// c (1 + b^2 / s^2), as the spread of the momentum of birth grows with the depth, and made a far
// tail that it does not have.
struct BeamPartOfSlice {
  double width = 0;  // [mg/cm2] in the range of birth
  double bend = 0;
};

SliceSpread SpreadOfSlice(const Ccalc& nucleus, const TargetSlice& slice, double range,
                          const BeamPartOfSlice& beam, const ReactionMomentumSpread& atMean,
                          double Em) {
  const double scale = SpreadScale(slice, Em);
  const double low = scale * atMean.low;
  const double high = scale * atMean.high;
  const double p = MomentumFromEnergy(nucleus, slice.birthEnergy, 0);
  const double below = RangeAtBirthMomentum(nucleus, p - low) - range;
  const double above = RangeAtBirthMomentum(nucleus, p + high) - range;
  // The parabola range + a dp + b dp^2 of the momentum of birth through both sides.
  const double a = (low * low * above - high * high * below) / (low * high * (low + high));
  const double b = (low * above + high * below) / (low * high * (low + high));
  // One side of width w [MeV/c]: its range one width away from the centre of both spreads.
  const double bw = beam.width;
  auto side = [&](double w) {
    const double s = a * w;
    const double c = b * w * w;
    const double sigma = std::hypot(s, bw);
    const double bend = c * (s * s + 2 * bw * bw) + beam.bend * bw * bw * bw;
    return std::pair{sigma, sigma > 0 ? bend / (sigma * sigma) : 0.0};
  };
  const auto [lowSigma, lowBend] = side(low);
  const auto [highSigma, highBend] = side(high);
  const double lowEnd = -lowSigma + lowBend;    // the residual range at z = -1, from range
  const double highEnd = highSigma + highBend;  // at z = +1
  SliceSpread s;
  s.exit.energy = slice.exitEnergy;
  s.exit.range = range - slice.remaining;
  s.exit.slope = (highEnd - lowEnd) / 2;
  s.exit.curvature = (highEnd + lowEnd) / 2;
  s.exit.lowShare = lowSigma / (lowSigma + highSigma);
  s.exit.beam = bw;
  s.lowMomentum = a > 0 ? lowSigma / a : low;
  s.highMomentum = a > 0 ? highSigma / a : high;
  return s;
}

// The spreads of the slices where the projectile makes the fragment, in the slices' order.
std::vector<SliceSpread> SpreadsOfSlices(const Ccalc& nucleus,
                                         const std::vector<TargetSlice>& slices,
                                         const ReactionMomentumSpread& atMean, double Em) {
  std::vector<double> ranges;
  ranges.reserve(slices.size());
  for (const TargetSlice& slice : slices) ranges.push_back(RangeOfBirth(nucleus, slice));
  const BeamRangeSpread beamRange = BeamSpreadInResidualRange();
  const std::vector<double> beam =
      BeamSpreadsInRangeOfBirth(nucleus, slices, ranges, beamRange.width);
  std::vector<SliceSpread> spreads(slices.size());
  for (std::size_t k = 0; k < slices.size(); ++k) {
    if (slices[k].birthEnergy > 0)
      spreads[k] =
          SpreadOfSlice(nucleus, slices[k], ranges[k], {beam[k], beamRange.bend}, atMean, Em);
  }
  return spreads;
}

// Linear interpolation of the spreads between the exit energies of the slices (sorted by it),
// held at the end values beyond them.
ExitSpread SpreadAt(const std::vector<ExitSpread>& sorted, double E) {
  if (E <= sorted.front().energy) return sorted.front();
  if (E >= sorted.back().energy) return sorted.back();
  const auto above = std::upper_bound(sorted.begin(), sorted.end(), E,
                                      [](double e, const ExitSpread& s) { return e < s.energy; });
  const ExitSpread& b = *above;
  const ExitSpread& a = *(above - 1);
  const double share = b.energy > a.energy ? (E - a.energy) / (b.energy - a.energy) : 0.0;
  auto mix = [share](double x, double y) { return x + share * (y - x); };
  ExitSpread s;
  s.energy = E;
  s.range = mix(a.range, b.range);
  s.slope = mix(a.slope, b.slope);
  s.curvature = mix(a.curvature, b.curvature);
  s.lowShare = mix(a.lowShare, b.lowShare);
  s.beam = mix(a.beam, b.beam);
  return s;
}

// The signed residual ranges at the points of a distribution of signed energies.
std::vector<double> RangesAtPoints(const Ccalc& nucleus, const distribution& d) {
  std::vector<double> ranges(static_cast<std::size_t>(d.GetLastIndex()) + 1);
  for (int i = 0; i <= d.GetLastIndex(); ++i)
    ranges[static_cast<std::size_t>(i)] = SignedRange(nucleus, d.GetBinX(i), TargetMaterial());
  return ranges;
}

// |dR/dE| at point i of a uniform energy grid from the ranges at its points.
double RangePerEnergy(const std::vector<double>& ranges, int i, double step) {
  const int last = static_cast<int>(ranges.size()) - 1;
  if (last < 1 || step == 0) return 0.0;
  const int a = std::max(i - 1, 0);
  const int b = std::min(i + 1, last);
  return std::fabs((ranges[static_cast<std::size_t>(b)] - ranges[static_cast<std::size_t>(a)]) /
                   ((b - a) * step));
}

// The residual range that the parabola reaches at u widths, or at its vertex when that comes
// first.
double RangeReachedAt(const ExitSpread& s, double u) {
  const double vertex = s.curvature != 0 ? -s.slope / (2 * s.curvature) : kNoDeviation;
  if (vertex * u > 0 && std::fabs(vertex) < std::fabs(u)) u = vertex;
  return s.RangeAt(u);
}

}  // namespace

double ExitSpread::DeviationAt(double R) const {
  const double d = R - range;
  // Close to a straight line the root of the parabola loses its digits: u = d / slope.
  if (std::fabs(4 * curvature * d) < 1e-8 * slope * slope) return d / slope;
  const double discriminant = slope * slope + 4 * curvature * d;
  if (discriminant < 0) return d > 0 ? kNoDeviation : -kNoDeviation;
  return 2 * d / (slope + std::sqrt(discriminant));
}

double ExitSpread::DensityAt(double R) const {
  const double u = DeviationAt(R);
  if (std::fabs(u) >= kNoDeviation) return 0.0;
  const double rise = slope + 2 * curvature * u;  // dR/du
  if (!(rise > 0)) return 0.0;
  return kSqrtTwoOverPi * (u < 0 ? lowShare : 1 - lowShare) * std::exp(-u * u / 2) / rise;
}

double ExitSpread::ShareBelow(double R) const {
  const double u = DeviationAt(R);
  if (u < 0) return lowShare * std::erfc(-u / std::sqrt(2.0));
  return lowShare + (1 - lowShare) * std::erf(u / std::sqrt(2.0));
}

double ExitSpread::DeviationMomentBetween(double R1, double R2) const {
  // Of each side: the integral of u exp(-u^2 / 2) is -exp(-u^2 / 2).
  auto side = [](double a, double b, double share) {
    return share * kSqrtTwoOverPi * (std::exp(-a * a / 2) - std::exp(-b * b / 2));
  };
  const double u1 = DeviationAt(R1);
  const double u2 = DeviationAt(R2);
  double moment = 0;
  if (u1 < 0) moment += side(u1, std::min(u2, 0.0), lowShare);
  if (u2 > 0) moment += side(std::max(u1, 0.0), u2, 1 - lowShare);
  return moment;
}

bool BeamSpreadFollowedFromBirth() {
  return LineInitialBeam.Shape(BEAM::kMomentumDeviation).Get1DShape() == kGaussianBeamShape &&
         LineInitialBeam[BEAM::kMomentumDeviation][0] > 0;
}

bool FollowsReactionSpreadFromBirth(const Ccalc& nucleus) {
  const int mechanism = MechanismOptions.reaction;
  if (nucleus.GetBeamFlag() != 0) return false;
  if (mechanism == 0) return MechanismOptions.momentumModel != kMomentumConvolution;
  return mechanism == 1;
}

std::vector<ExitSpread> ReactionSpreadAtExit(const Ccalc& nucleus,
                                             const std::vector<TargetSlice>& slices,
                                             const ReactionMomentumSpread& atMean, double Em) {
  std::vector<ExitSpread> spreads;
  spreads.reserve(slices.size());
  const std::vector<SliceSpread> ofSlices = SpreadsOfSlices(nucleus, slices, atMean, Em);
  for (std::size_t k = 0; k < slices.size(); ++k) {
    // None where the projectile stopped before the slice's depth.
    if (slices[k].birthEnergy > 0) spreads.push_back(ofSlices[k].exit);
  }
  std::sort(spreads.begin(), spreads.end(),
            [](const ExitSpread& a, const ExitSpread& b) { return a.energy < b.energy; });
  return spreads;
}

double BeamMomentumSpreadAtExit(const Ccalc& nucleus, const std::vector<ExitSpread>& spreads,
                                double Em) {
  double sum = 0;
  int leaving = 0;
  for (const ExitSpread& s : spreads) {
    if (!(s.energy > 0)) continue;
    sum += s.beam * s.beam;
    ++leaving;
  }
  const double p = MomentumFromEnergy(nucleus, Em, 0);
  if (leaving == 0) return 0.01 * LineInitialBeam[BEAM::kMomentumDeviation][0] * p;
  const double h = kRelativeEnergyStep * Em;
  const double dR = RangeFromEnergy(nucleus, Em + h, TargetMaterial()) -
                    RangeFromEnergy(nucleus, Em - h, TargetMaterial());
  const double dp = MomentumFromEnergy(nucleus, Em + h, 0) - MomentumFromEnergy(nucleus, Em - h, 0);
  return dR > 0 ? std::sqrt(sum / leaving) * dp / dR : 0.0;
}

std::optional<EnergyRange> SelectedEnergiesBehindTarget(const Ccalc& nucleus, double Em) {
  // The tuning asks for the momentum it is about to tune the line to: the window of the old
  // tuning would make the result depend on it. (Tabulated up to that window, 42S on the shipped
  // example came out 1.2e-5 lower in rigidity when tuned from the default line's 2.2 T m than
  // when tuned again, 0.9e-5 with +-2 mm slits at the first dipole.)
  if (SettingMomentumRun) return std::nullopt;
  const std::optional<MomentumRange> window = FirstSelectionMomentumWindow(nucleus, Em);
  if (!window) return std::nullopt;
  // The energies before the stripper that leave it with the selected ones (a stripper of no
  // thickness leaves them as they are).
  const BLOCK_Stripper& stripper = *BlockLine.stripper;
  auto behindTarget = [&](double p) {
    const double E = EnergyFromMomentum(nucleus, std::max(p, kSmallestMomentum), 0);
    return EnergyAfterThickness(nucleus, E, stripper.GetMaterial(), -stripper.GetThickness());
  };
  return EnergyRange{behindTarget(window->low), behindTarget(window->high)};
}

std::vector<SelectedPart> PartsInEnergyRange(const Ccalc& nucleus,
                                             const std::vector<TargetSlice>& slices,
                                             const ReactionMomentumSpread& atMean, double Em,
                                             const EnergyRange& range) {
  const double lowest = SignedRange(nucleus, range.low, TargetMaterial());
  const double highest = SignedRange(nucleus, range.high, TargetMaterial());
  std::vector<SelectedPart> parts;
  parts.reserve(slices.size());
  const std::vector<SliceSpread> spreads = SpreadsOfSlices(nucleus, slices, atMean, Em);
  for (std::size_t k = 0; k < slices.size(); ++k) {
    SelectedPart part;
    if (slices[k].birthEnergy > 0) {
      const SliceSpread& s = spreads[k];
      part.share = s.exit.ShareBelow(highest) - s.exit.ShareBelow(lowest);
      part.birthMomentum = MomentumFromEnergy(nucleus, slices[k].birthEnergy, 0);
      if (part.share > 0) {
        // The mean deviation of the part, in widths of its side.
        const double u = s.exit.DeviationMomentBetween(lowest, highest) / part.share;
        part.birthMomentum += u * (u < 0 ? s.lowMomentum : s.highMomentum);
      }
    }
    parts.push_back(part);
  }
  return parts;
}

void SpreadSquareByDepth(const Ccalc& nucleus, const distribution& square,
                         const std::vector<ExitSpread>& spreads,
                         const std::optional<EnergyRange>& selected, distribution& out) {
  const double step = std::fabs(square.GetBinWidth());
  const std::vector<double> squareRanges = RangesAtPoints(nucleus, square);
  // The square's points with their spreads (centred on their own residual ranges, a slope no
  // smaller than the square's step there) and areas (the trapezoid rule's: half a step at
  // either end); the reach of the table around them, in residual range.
  std::vector<ExitSpread> points;
  std::vector<double> areas;
  std::vector<EnergyRange> reaches;  // of each point's spread, in residual range [mg/cm2]
  double usualLow = 1e50;
  double usualHigh = -1e50;
  double longestLow = 1e50;
  double longestHigh = -1e50;
  const int n = square.GetLastIndex();
  for (int j = 0; j <= n; ++j) {
    const double value = square.GetValue(j);
    if (!(value > 0)) continue;
    ExitSpread s = SpreadAt(spreads, square.GetBinX(j));
    s.range = squareRanges[static_cast<std::size_t>(j)];
    s.slope = std::max(s.slope, RangePerEnergy(squareRanges, j, step) * step);
    usualLow = std::min(usualLow, RangeReachedAt(s, -kUsualReach));
    usualHigh = std::max(usualHigh, RangeReachedAt(s, kUsualReach));
    longestLow = std::min(longestLow, RangeReachedAt(s, -kLongestReach));
    longestHigh = std::max(longestHigh, RangeReachedAt(s, kLongestReach));
    points.push_back(s);
    areas.push_back(value * step * (j == 0 || j == n ? 0.5 : 1.0));
    reaches.push_back({RangeReachedAt(s, -kNegligibleReach), RangeReachedAt(s, kNegligibleReach)});
  }
  if (points.empty()) {
    out.Assign(square);
    return;
  }
  EnergyRange reach{SignedEnergyOfRange(nucleus, usualLow),
                    SignedEnergyOfRange(nucleus, usualHigh)};
  if (selected) {
    const double margin = kSelectionMargin * (selected->high - selected->low);
    reach.low = std::max(SignedEnergyOfRange(nucleus, longestLow),
                         std::min(reach.low, selected->low - margin));
    reach.high = std::min(SignedEnergyOfRange(nucleus, longestHigh),
                          std::max(reach.high, selected->high + margin));
  }
  out.SetRange(reach.low, reach.high);
  const std::vector<double> outRanges = RangesAtPoints(nucleus, out);
  const double outStep = std::fabs(out.GetBinWidth());
  for (int i = 0; i <= out.GetLastIndex(); ++i) {
    const double R = outRanges[static_cast<std::size_t>(i)];
    double sum = 0;
    for (std::size_t j = 0; j < points.size(); ++j) {
      if (R < reaches[j].low || R > reaches[j].high) continue;
      sum += areas[j] * points[j].DensityAt(R);
    }
    out.SetValue(i, sum * RangePerEnergy(outRanges, i, outStep));
  }
  out.ResetStatistics();
}
