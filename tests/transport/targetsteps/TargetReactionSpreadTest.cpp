// The reaction's momentum spread followed from the depth of birth through a thick target, and
// the energy distribution behind the target tabulated over the momenta the line selects.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "distributions/distribution.h"
#include "models/MomentumWidthModels.h"
#include "physics/Kinematics.h"
#include "physics/matter/RangeEnergy.h"
#include "tests/support/ParamCases.h"
#include "separator/BlockWalk.h"
#include "separator/LineAcceptance.h"
#include "separator/LineOptics.h"
#include "tests/transport/targetsteps/TargetStepsSupport.h"
#include "transport/FragmentBirths.h"
#include "transport/TargetEnergyStep.h"
#include "transport/TargetReactionSpread.h"

namespace {

constexpr double kThickTarget = 1800;  // 9Be [mg/cm2]

// Half the width of the central 68.3 % of weighted values (sigma for a Gaussian).
double CentralWidth(std::vector<std::pair<double, double>> weighted) {
  std::sort(weighted.begin(), weighted.end());
  double total = 0;
  for (const auto& [x, w] : weighted) total += w;
  auto quantile = [&](double q) {
    double below = 0;
    for (const auto& [x, w] : weighted) {
      below += w;
      if (below >= q * total) return x;
    }
    return weighted.back().first;
  };
  return (quantile(0.841345) - quantile(0.158655)) / 2;
}

double CentralWidth(const distribution& d) {
  std::vector<std::pair<double, double>> weighted;
  const double step = std::fabs(d.GetBinWidth());
  // The distribution read at ten points a step, the values between points interpolated.
  for (int i = 0; i < 10 * d.GetLastIndex(); ++i) {
    const double x = d.GetXLow() + (i + 0.5) * step / 10;
    weighted.emplace_back(x, std::max(d.ValueAtX(x, 1), 0.0));
  }
  return CentralWidth(std::move(weighted));
}

class TargetReactionSpread : public TargetSteps {
 protected:
  void SetUp() override {
    TargetSteps::SetUp();
    Target().SetThicknessInUnit(kThickTarget, kMgCm2);
    Stripper().SetThicknessInUnit(0.0, kMgCm2);
  }

  // The first dipole, a unit map with a dispersion of 20 mm/%, with slits of +-w mm
  // selecting the momenta around p [MeV/c] of the ion.
  static MomentumRange SelectAround(const Ccalc& ion, double p, double w) {
    auto* dipole = dynamic_cast<BLOCK_D*>(NextActiveBlock(LineStripper()));
    OPTICAL_MATRIX& m = dipole->OwnMatrix();
    for (int i = 0; i < OPTICAL_MATRIX::kSize; ++i)
      for (int j = 0; j < OPTICAL_MATRIX::kSize; ++j) m[i][j] = i == j ? 1.0 : 0.0;
    m[0][5] = 20.0;
    dipole->GetComponentX().slit.SetInterval(-w, w, false, kEdgeExchange);
    dipole->GetComponentX().slit.SetUse(true);
    dipole->SetBrho(BrhoFromMomentum(p, ion.GetZ()));
    RecomputeLineOptics();
    const std::optional<MomentumRange> window = BlockMomentumWindow(dipole, ion, 0.0);
    EXPECT_TRUE(window.has_value());
    return window.value_or(MomentumRange{});
  }

  static const distribution& ExitMomentum() { return *Target().GetExitMomentum(); }
};

// Cross-check against a direct integration of the same physics: fragments made at 400 depths
// with the Goldhaber spread of their energy of birth (at 61 momenta of birth over +-6 widths)
// and slowed down to the exit by the range tables, without straggling. The transport's exit
// momentum distribution has the same width within 1 %.
TEST_F(TargetReactionSpread, ThickTargetSpreadIsCarriedFromTheDepthsOfBirth) {
  MechanismOptions.energyStragglingShape = 2;  // no straggling term
  Target().SetThicknessError(0, 0);
  LineInitialBeam[5][0] = 0;  // a beam without momentum spread
  Ccalc fragment = Fragment(18, 26);
  ASSERT_EQ(ComputeTargetEnergyStep(fragment, false), 1.0);

  const Compound& material = Target().GetMaterial();
  const double t = Target().GetThickness();
  const double w = IntrinsicMomentumWidthBySettings(fragment, false);  // [MeV/c]
  std::vector<std::pair<double, double>> exits;
  constexpr int kDepths = 400;
  for (int i = 0; i < kDepths; ++i) {
    const double d = (i + 0.5) * t / kDepths;
    const double Ep = EnergyAfterThickness(GlobalProjectile, GlobalProjectile.GetEnergy(), material, d);
    const double Ef = FragmentEnergyAtBirth(fragment, Ep);
    const double sigma = w * GammaFromEnergy(Ef);
    for (int k = -30; k <= 30; ++k) {
      const double u = k / 5.0;
      const double p = MomentumFromEnergy(fragment, Ef, 0) + u * sigma;
      const double Ex = EnergyAfterThickness(fragment, EnergyFromMomentum(fragment, p, 0), material, t - d);
      if (Ex > 0) exits.emplace_back(MomentumFromEnergy(fragment, Ex, 0), std::exp(-u * u / 2));
    }
  }
  const double direct = CentralWidth(exits);
  EXPECT_NEAR(CentralWidth(ExitMomentum()), direct, 0.01 * direct);
}

// The far tail with the beam's momentum spread, against a direct integration of the same
// physics: fragments made at 100 depths by projectiles of 25 momenta over +-6 widths of the
// beam's spread (each slowed down to the depth by the range tables), with 41 momenta of birth
// over +-5 widths of the reaction's spread, slowed down to the exit, without straggling; the line
// selects 2 to 6 widths above the mean, so that the table reaches that far. The shares of the
// transport's exit momentum distribution beyond 2.5 and 3.5 central widths above its mean agree
// within 3 % (the direct integration's grid). The beam's spread is Gaussian in its momentum at
// the entrance, which the range carries to the depth of birth: carried as a Gaussian in the
// momentum of birth, whose spread grows with the depth, it gave 1.09 times both shares where it
// is most of the spread (a fragment near the beam, whose reaction spread is narrow, with a beam
// spread of 0.3 %).
struct FarTailCase {
  const char* name;
  int Z, N;           // the fragment of 48Ca at 140 MeV/u behind 1800 mg/cm2
  double beamSpread;  // [%] of the momentum, a Gaussian
};
PRINT_CASE_AS_NAME(FarTailCase)

class FarTailWithTheBeamSpread : public TargetReactionSpread,
                                 public testing::WithParamInterface<FarTailCase> {};

TEST_P(FarTailWithTheBeamSpread, SharesFarOutAsTheDirectIntegration) {
  const FarTailCase& c = GetParam();
  MechanismOptions.energyStragglingShape = 2;  // no straggling term
  Target().SetThicknessError(0, 0);
  LineInitialBeam[5][0] = c.beamSpread;
  Ccalc fragment = Fragment(c.Z, c.N);

  const Compound& material = Target().GetMaterial();
  const double t = Target().GetThickness();
  const double w = IntrinsicMomentumWidthBySettings(fragment, false);  // [MeV/c]
  const double E0 = GlobalProjectile.GetEnergy();
  const double p0 = MomentumFromEnergy(GlobalProjectile, E0, 0);
  std::vector<std::pair<double, double>> exits;
  constexpr int kDepths = 100;
  for (int i = 0; i < kDepths; ++i) {
    const double d = (i + 0.5) * t / kDepths;
    for (int j = -12; j <= 12; ++j) {
      const double v = j / 2.0;
      const double Eb = EnergyFromMomentum(GlobalProjectile, p0 * (1 + 0.01 * c.beamSpread * v), 0);
      const double Ep = EnergyAfterThickness(GlobalProjectile, Eb, material, d);
      const double Ef = FragmentEnergyAtBirth(fragment, Ep);
      const double sigma = w * GammaFromEnergy(Ef);
      for (int k = -20; k <= 20; ++k) {
        const double u = k / 4.0;
        const double p = MomentumFromEnergy(fragment, Ef, 0) + u * sigma;
        const double E = EnergyFromMomentum(fragment, p, 0);
        const double Ex = EnergyAfterThickness(fragment, E, material, t - d);
        const double weight = std::exp(-(u * u + v * v) / 2);
        if (Ex > 0) exits.emplace_back(MomentumFromEnergy(fragment, Ex, 0), weight);
      }
    }
  }
  double total = 0;
  double mean = 0;
  for (const auto& [p, weight] : exits) {
    total += weight;
    mean += weight * p;
  }
  mean /= total;
  const double width = CentralWidth(exits);
  // The line selects 2 to 6 widths above the mean (20 mm per % of momentum): the table reaches
  // over it.
  const double centre = mean + 4 * width;
  SelectAround(fragment, centre, 20 * 100 * 2 * width / centre);
  ASSERT_EQ(ComputeTargetEnergyStep(fragment, false), 1.0);
  const distribution& exit = ExitMomentum();
  const double area = exit.IntegralBetween(exit.GetXLow(), exit.GetXHigh(), false);
  for (double widths : {2.5, 3.5}) {
    const double from = mean + widths * width;
    double direct = 0;
    for (const auto& [p, weight] : exits) direct += p > from ? weight : 0.0;
    direct /= total;
    const double transport = exit.IntegralBetween(from, exit.GetXHigh(), false) / area;
    EXPECT_NEAR(transport / direct, 1.0, 0.03) << widths << " widths: transport " << transport
                                               << ", direct " << direct;
  }
}

INSTANTIATE_TEST_SUITE_P(NearTheBeam, FarTailWithTheBeamSpread,
                         testing::Values(FarTailCase{"Calcium47", 20, 27, 0.15},
                                         FarTailCase{"Calcium47WideBeam", 20, 27, 0.3},
                                         FarTailCase{"Argon44", 18, 26, 0.15}),
                         CaseName());

// Where the line selects: a window inside the distribution leaves the table as it is; one on
// its tail extends the table over it, with values there; one beyond 8 widths of the reaction's
// spread is not reached (the nucleus is lost beyond the computed momentum range).
TEST_F(TargetReactionSpread, TableReachesTheMomentaTheLineSelects) {
  Ccalc fragment = Fragment(18, 26);
  auto* dipole = dynamic_cast<BLOCK_D*>(NextActiveBlock(LineStripper()));
  dipole->GetComponentX().slit.SetUse(false);
  dipole->GetComponentY().slit.SetUse(false);
  RecomputeLineOptics();
  ASSERT_EQ(ComputeTargetEnergyStep(fragment, false), 1.0);
  const double low = ExitMomentum().GetXLow();
  const double high = ExitMomentum().GetXHigh();
  const double centre = (low + high) / 2;

  SelectAround(fragment, centre, 20.0);
  ASSERT_EQ(ComputeTargetEnergyStep(fragment, false), 1.0);
  EXPECT_EQ(ExitMomentum().GetXLow(), low);
  EXPECT_EQ(ExitMomentum().GetXHigh(), high);

  const MomentumRange tail = SelectAround(fragment, high + 400, 20.0);
  ASSERT_GT(tail.low, high);
  ASSERT_EQ(ComputeTargetEnergyStep(fragment, false), 1.0);
  EXPECT_GE(ExitMomentum().GetXHigh(), tail.high);
  EXPECT_GT(ExitMomentum().ValueAtX((tail.low + tail.high) / 2, 1), 0.0);

  const MomentumRange far = SelectAround(fragment, 2 * high, 20.0);
  ASSERT_EQ(ComputeTargetEnergyStep(fragment, false), 1.0);
  EXPECT_LT(ExitMomentum().GetXHigh(), far.low);
}

// The beam's momentum spread in the fragment's range of birth at each slice of the square
// distribution, which the transport takes from the ranges of birth of neighbouring slices (a
// faster projectile makes at a depth what the nominal one makes nearer the entrance), against
// the same spread taken for each slice and nucleus from the projectile's energy a step either
// side of the beam's (1e-3 of it), carried to the slice's depth and made into the fragment. The
// range tables interpolate by parabolas through three of their rows, whose slopes jump at the
// rows by up to 0.2 %: both derivatives carry that (1 % next to the depth where the beam stops),
// their mean over the slices within 0.05 %.
struct BeamSpreadCase {
  const char* name;
  int Zp, Np;
  double energy;  // [MeV/u]
  double target;  // 9Be [mg/cm2]
  int Z, N;       // the fragment
};
PRINT_CASE_AS_NAME(BeamSpreadCase)

class BeamSpreadInRangeOfBirth : public TargetSteps,
                                 public testing::WithParamInterface<BeamSpreadCase> {};

TEST_P(BeamSpreadInRangeOfBirth, FromNeighbouringSlicesAsFromTheBeamsEnergy) {
  const BeamSpreadCase& c = GetParam();
  GlobalProjectile.SetNuclide(c.Zp, c.Np, c.Zp);
  GlobalProjectile.SetEnergy(c.energy);
  Target().SetThicknessInUnit(c.target, kMgCm2);
  LineInitialBeam[5][0] = 0.15;  // [%] of the momentum, a Gaussian
  Ccalc fragment = Fragment(c.Z, c.N);
  distribution square(0, 1, -1, "MeV/u", "Energy");
  double Em = 0;
  std::vector<TargetSlice> slices;
  BuildTargetSquareDistribution(fragment, Em, square, &slices);
  const std::vector<ExitSpread> spreads =
      ReactionSpreadAtExit(fragment, slices, ComputeReactionMomentumSpread(fragment, Em), Em);

  const Compound& material = Target().GetMaterial();
  const double t = Target().GetThickness();
  const double E0 = GlobalProjectile.GetEnergy();
  const double h = 1e-3 * E0;
  const double beamMomentumSpread = 0.0015 * MomentumFromEnergy(GlobalProjectile, E0, 0);
  auto rangeOfBirth = [&](double E, double depth) {
    const double Ep = EnergyAfterThickness(GlobalProjectile, E, material, depth);
    return RangeFromEnergy(fragment, FragmentEnergyAtBirth(fragment, Ep), material);
  };
  double ratios = 0;
  int compared = 0;
  for (const TargetSlice& slice : slices) {
    if (!(slice.birthEnergy > 0)) continue;
    const auto spread = std::find_if(spreads.begin(), spreads.end(), [&](const ExitSpread& s) {
      return s.energy == slice.exitEnergy;
    });
    ASSERT_NE(spread, spreads.end());
    const double depth = t - slice.remaining;
    const double dR = rangeOfBirth(E0 + h, depth) - rangeOfBirth(E0 - h, depth);
    const double dp = MomentumFromEnergy(GlobalProjectile, E0 + h, 0) -
                      MomentumFromEnergy(GlobalProjectile, E0 - h, 0);
    const double direct = beamMomentumSpread * std::fabs(dR / dp);
    EXPECT_NEAR(spread->beam, direct, 0.01 * direct) << "depth " << depth << " mg/cm2";
    ratios += spread->beam / direct;
    ++compared;
  }
  ASSERT_GT(compared, 10);
  EXPECT_NEAR(ratios / compared, 1.0, 5e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BeamSpreadInRangeOfBirth,
    testing::Values(BeamSpreadCase{"Uranium345Tin132", 92, 146, 345, 1000, 50, 82},
                    BeamSpreadCase{"Calcium140Argon44", 20, 28, 140, 1800, 18, 26},
                    BeamSpreadCase{"Calcium140BeamStops", 20, 28, 140, 2500, 16, 26},
                    BeamSpreadCase{"Krypton250NearTheBeam", 36, 42, 250, 1000, 36, 40}),
    CaseName());

// The spread of one depth of birth in residual range: a parabola in the deviation u of the
// momentum of birth, inverted at every residual range it reaches, its density of unit area and
// its shares and mean deviations those of the two half Gaussians.
struct ParabolaCase {
  const char* name;
  double curvature;  // [mg/cm2]
  double lowShare;
};
PRINT_CASE_AS_NAME(ParabolaCase)

class ExitSpreadParabola : public testing::TestWithParam<ParabolaCase> {};

TEST_P(ExitSpreadParabola, InvertsAndIntegratesToTheGaussianOfBirth) {
  const ParabolaCase& c = GetParam();
  ExitSpread s;
  s.range = 300;
  s.slope = 20;
  s.curvature = c.curvature;
  s.lowShare = c.lowShare;
  for (double u : {-7.0, -1.0, 0.0, 0.3, 2.0, 7.0})
    EXPECT_NEAR(s.DeviationAt(s.RangeAt(u)), u, 1e-9) << "u " << u;

  // Integrals over the residual range by the midpoint rule, from -8 to +8 widths.
  const double R1 = s.RangeAt(-8);
  const double R2 = s.RangeAt(8);
  constexpr int kSteps = 100000;
  const double dR = (R2 - R1) / kSteps;
  double area = 0;
  double belowOne = 0;  // of u below 1
  double moment = 0;    // of u between -1 and 2
  for (int i = 0; i < kSteps; ++i) {
    const double R = R1 + (i + 0.5) * dR;
    const double density = s.DensityAt(R) * dR;
    const double u = s.DeviationAt(R);
    area += density;
    if (u < 1) belowOne += density;
    if (u > -1 && u < 2) moment += u * density;
  }
  EXPECT_NEAR(area, 1.0, 1e-6);
  EXPECT_NEAR(s.ShareBelow(s.RangeAt(1)), belowOne, 1e-4);
  EXPECT_NEAR(s.ShareBelow(s.RangeAt(-1)), c.lowShare * std::erfc(1 / std::sqrt(2.0)), 1e-12);
  EXPECT_NEAR(s.DeviationMomentBetween(s.RangeAt(-1), s.RangeAt(2)), moment, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Spreads, ExitSpreadParabola,
                         testing::Values(ParabolaCase{"Straight", 0.0, 0.5},
                                         ParabolaCase{"Rising", 0.6, 0.5},
                                         ParabolaCase{"Bending", -0.6, 0.5},
                                         ParabolaCase{"Asymmetric", 0.6, 0.6}),
                         CaseName());

}  // namespace
