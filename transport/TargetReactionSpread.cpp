#include "transport/TargetReactionSpread.h"

#include <algorithm>
#include <cmath>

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
constexpr int kBeamMomentumCoordinate = 5;     // D of the beam vector [%]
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

// The beam's momentum spread [MeV/c] in the fragment's momentum of birth at the slice: the
// projectile's deviation at the entrance carried to the depth of birth (a deviation of energy
// grows as the ion slows down, its stopping power rising), and so to the fragment made at its
// velocity. From there the range carries it to the exit with the reaction's spread. 0 unless
// the beam's momentum profile is a Gaussian (other shapes keep theirs, folded in at the exit).
double BeamSpreadAtBirth(const Ccalc& nucleus, const TargetSlice& slice) {
  if (!BeamSpreadFollowedFromBirth()) return 0.0;
  const double relative = 0.01 * LineInitialBeam[kBeamMomentumCoordinate][0];
  const double E0 = GlobalProjectile.GetEnergy();
  const double h = kRelativeEnergyStep * E0;
  const double depth = BlockLine.target->GetThickness() - slice.remaining;
  auto birthMomentum = [&](double E) {
    const double Ep = SignedEnergyAfterThickness(GlobalProjectile, E, TargetMaterial(), depth);
    const double Ef = Ep > 0 ? FragmentEnergyAtBirth(nucleus, Ep) : 0.0;
    return Ef > 0 ? MomentumFromEnergy(nucleus, Ef, 0) : 0.0;
  };
  const double below = birthMomentum(E0 - h);
  const double above = birthMomentum(E0 + h);
  const double dp0 = MomentumFromEnergy(GlobalProjectile, E0 + h, 0) -
                     MomentumFromEnergy(GlobalProjectile, E0 - h, 0);
  if (!(below > 0 && above > below && dp0 > 0)) return 0.0;
  return relative * MomentumFromEnergy(GlobalProjectile, E0, 0) * (above - below) / dp0;
}

// The two sides [MeV/c] of the spread of the momentum of birth at the slice, before the scaling
// to the energy of birth (SpreadScale): the reaction's sides atMean with the beam's spread.
ReactionMomentumSpread SidesAtBirth(const Ccalc& nucleus, const TargetSlice& slice,
                                    const ReactionMomentumSpread& atMean, double scale) {
  const double beam = BeamSpreadAtBirth(nucleus, slice) / scale;
  ReactionMomentumSpread sides = atMean;
  sides.low = std::hypot(atMean.low, beam);
  sides.high = std::hypot(atMean.high, beam);
  return sides;
}

// The slice's spread behind the target: the momentum of birth shifted by each side of the
// spread of birth gives the ranges of birth one width away, and so the parabola of the
// residual range.
ExitSpread SpreadOfSlice(const Ccalc& nucleus, const TargetSlice& slice,
                         const ReactionMomentumSpread& atMean, double Em) {
  const double scale = SpreadScale(slice, Em);
  const ReactionMomentumSpread sides = SidesAtBirth(nucleus, slice, atMean, scale);
  const double p = MomentumFromEnergy(nucleus, slice.birthEnergy, 0);
  const double R = RangeFromEnergy(nucleus, slice.birthEnergy, TargetMaterial());
  const double below = RangeAtBirthMomentum(nucleus, p - scale * sides.low);
  const double above = RangeAtBirthMomentum(nucleus, p + scale * sides.high);
  ExitSpread s;
  s.energy = slice.exitEnergy;
  s.range = R - slice.remaining;
  s.slope = (above - below) / 2;
  s.curvature = (above + below) / 2 - R;
  s.lowShare = sides.low / (sides.low + sides.high);
  return s;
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
  return LineInitialBeam.Shape(kBeamMomentumCoordinate).Get1DShape() == kGaussianBeamShape &&
         LineInitialBeam[kBeamMomentumCoordinate][0] > 0;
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
  for (const TargetSlice& slice : slices) {
    if (!(slice.birthEnergy > 0)) continue;  // the projectile stopped before this depth
    spreads.push_back(SpreadOfSlice(nucleus, slice, atMean, Em));
  }
  std::sort(spreads.begin(), spreads.end(),
            [](const ExitSpread& a, const ExitSpread& b) { return a.energy < b.energy; });
  return spreads;
}

std::optional<EnergyRange> SelectedEnergiesBehindTarget(const Ccalc& nucleus, double Em) {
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
  for (const TargetSlice& slice : slices) {
    SelectedPart part;
    if (slice.birthEnergy > 0) {
      const ExitSpread s = SpreadOfSlice(nucleus, slice, atMean, Em);
      part.share = s.ShareBelow(highest) - s.ShareBelow(lowest);
      part.birthMomentum = MomentumFromEnergy(nucleus, slice.birthEnergy, 0);
      if (part.share > 0) {
        // The mean deviation of the part, in widths of its side.
        const double u = s.DeviationMomentBetween(lowest, highest) / part.share;
        const double scale = SpreadScale(slice, Em);
        const ReactionMomentumSpread sides = SidesAtBirth(nucleus, slice, atMean, scale);
        part.birthMomentum += u * scale * (u < 0 ? sides.low : sides.high);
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
