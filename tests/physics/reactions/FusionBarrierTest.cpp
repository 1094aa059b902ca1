#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "distributions/distribution.h"
#include "physics/Celement.h"
#include "physics/reactions/FusionBarrier.h"
#include "physics/reactions/NuclearRadius.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/FreshPhysicsState.h"
#include "tests/support/ParamCases.h"

namespace {

struct BassResult {
  double height = -1;
  double criticalRadius = -1;
  double barrierRadius = -1;
  double sigma[3] = {-1, -1, -1};
};

BassResult RunBass(const Celement& p, const Celement& t, double Ecm, double Q = 0, int model = -1,
                   bool fill = false) {
  BassResult r;
  BassFusion(p, t, Ecm, r.height, r.criticalRadius, r.barrierRadius, r.sigma, Q, model, fill);
  return r;
}

// The Bass 1977 potential (Phys. Rev. Lett. 39 (1977) 265) between two nuclei at distance d,
// with R = 1.16 A^(1/3) - 1.39 A^(-1/3) and the light-nucleus correction, maximised over d by
// golden-section search: an independent reference for the scanned barrier.
double BassPotential(const Celement& p, const Celement& t, double d) {
  auto radius = [](const Celement& n) {
    const double a13 = std::cbrt(n.GetAReal());
    return 1.16 * a13 - 1.39 / a13 + BassLightNucleusCorrection(n.GetAInt());
  };
  const double r1 = radius(p);
  const double r2 = radius(t);
  const double s = d - r1 - r2;
  const double g = 1 / (0.03 * std::exp(s / 3.3) + 0.0061 * std::exp(s / 0.65));
  return 1.44 * p.GetZAsReal() * t.GetZAsReal() / d - g * r1 * r2 / (r1 + r2);
}

struct BarrierTop {
  double height;
  double radius;
};

BarrierTop BassBarrierReference(const Celement& p, const Celement& t) {
  double lo = 6;
  double hi = 20;
  const double golden = (std::sqrt(5.0) - 1) / 2;
  while (hi - lo > 1e-7) {
    const double a = hi - golden * (hi - lo);
    const double b = lo + golden * (hi - lo);
    if (BassPotential(p, t, a) > BassPotential(p, t, b))
      hi = b;
    else
      lo = a;
  }
  return {BassPotential(p, t, (lo + hi) / 2), (lo + hi) / 2};
}

const Celement O16(8, 8);
const Celement Ca48(20, 28);
const Celement Pb208(82, 126);
const Celement He4(2, 2);
const Celement C12(6, 6);

}  // namespace

using BassModel = FreshPhysicsState;

struct BarrierCase {
  const char* name;
  Celement projectile;
  Celement target;
};
PRINT_CASE_AS_NAME(BarrierCase)

class BassBarrier : public FreshPhysicsStateWithParam<BarrierCase> {};

// The scan on a 0.05 fm grid finds the top of the potential to its grid step. The radii use
// the exponent 0.3333 instead of 1/3, which lowers them by up to 0.002 fm and raises the
// barrier by up to 0.03 MeV (48Ca + 208Pb): tolerance 0.05 MeV.
TEST_P(BassBarrier, IsTheMaximumOfTheBassPotential) {
  const BarrierCase& c = GetParam();
  const BassResult r = RunBass(c.projectile, c.target, 500);
  const BarrierTop reference = BassBarrierReference(c.projectile, c.target);
  EXPECT_NEAR(r.height, reference.height, 0.05);
  EXPECT_NEAR(r.barrierRadius, reference.radius, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Pairs, BassBarrier,
                         testing::Values(BarrierCase{"O16Pb208", O16, Pb208},
                                         BarrierCase{"Ca48Pb208", Ca48, Pb208},
                                         BarrierCase{"He4Pb208", He4, Pb208},
                                         BarrierCase{"C12C12", C12, C12}),
                         CaseName());

// The measured mean fusion barrier of 16O + 208Pb is 74.5 MeV (Morton et al., Phys. Rev. C 60
// (1999) 044608); the Bass 1977 barrier lies about 3 % above it, within 5 %.
TEST_F(BassModel, LeadBarrierOfOxygenNearTheMeasuredOne) {
  const BassResult r = RunBass(O16, Pb208, 100);
  EXPECT_GT(r.height, 74.5);
  EXPECT_LT(r.height, 74.5 * 1.05);
  EXPECT_GT(r.barrierRadius, 10.5);
  EXPECT_LT(r.barrierRadius, 12.5);
}

TEST_F(BassModel, LightNucleusCorrectionsEndAtA23) {
  const double expected[] = {0.76, 0.43, 0.29, 0.22, 0.17, 0.13, 0.11, 0.09, 0.08, 0.06, 0.05, 0.04,
                             0.04, 0.03, 0.03, 0.02, 0.02, 0.02, 0.01, 0.01, 0.01, 0.01, 0.01};
  for (int A = 1; A <= 23; ++A)
    EXPECT_DOUBLE_EQ(BassLightNucleusCorrection(A), expected[A - 1]) << A;
  EXPECT_EQ(BassLightNucleusCorrection(24), 0.0);
  EXPECT_EQ(BassLightNucleusCorrection(0), 0.0);
}

// An alpha projectile's radius grows by 0.22 fm: the scan starts (point i0 = 20 (r1 + r2))
// 0.22 fm further out than without the correction.
TEST_F(BassModel, AlphaRadiusRaisedBy022Fermi) {
  const double a13 = std::cbrt(4.0);
  const double R = 1.16 * std::pow(4.0, 0.3333);
  const double bare = R - 1.6124 / R;
  EXPECT_NEAR(bare, 1.16 * a13 - 1.39 / a13, 1e-3);
  RunBass(He4, Pb208, 30, 0, -1, true);
  const double R2 = 1.16 * std::pow(208.0, 0.3333);
  const int i0 = static_cast<int>((bare + 0.22 + R2 - 1.6124 / R2) * 20);
  ASSERT_NE(GetBassPotentialCurve(), nullptr);
  EXPECT_NEAR(GetBassPotentialCurve()->GetXMin(), i0 * 0.0500001, 1e-9);
}

TEST_F(BassModel, NegativeExcitationZeroesTheCrossSectionsButKeepsTheBarrier) {
  const BassResult open = RunBass(O16, Pb208, 100, -20);
  const BassResult closed = RunBass(O16, Pb208, 100, -100);
  EXPECT_GT(open.sigma[0], 0);
  for (double s : closed.sigma) EXPECT_EQ(s, 0.0);
  EXPECT_EQ(closed.height, open.height);
  EXPECT_EQ(closed.barrierRadius, open.barrierRadius);
  // A missing Q value (-777) closes fusion at any energy up to 777 MeV.
  for (double s : RunBass(O16, Pb208, 700, -777).sigma) EXPECT_EQ(s, 0.0);
}

TEST_F(BassModel, JustBelowTheBarrierOnlyWongRemains) {
  const double barrier = RunBass(O16, Pb208, 100).height;
  const BassResult r = RunBass(O16, Pb208, barrier - 0.5, 0, 1);
  EXPECT_EQ(r.sigma[kFusionSharpCutoff], 0.0);
  EXPECT_GT(r.sigma[kFusionWong], 0.0);
  EXPECT_EQ(r.sigma[kFusionSelected], r.sigma[kFusionWong]);
  const BassResult sharp = RunBass(O16, Pb208, barrier - 0.5, 0, 0);
  EXPECT_EQ(sharp.sigma[kFusionSelected], 0.0);
}

// Far above the barrier the Wong form tends to the sharp cut-off pi R^2 (1 - V / E)
// (Wong, Phys. Rev. Lett. 31 (1973) 766).
TEST_F(BassModel, WongTendsToTheSharpCutoffAboveTheBarrier) {
  const BassResult r = RunBass(O16, Pb208, 150, 0, 1);
  EXPECT_GT(r.sigma[kFusionSharpCutoff], 500);
  EXPECT_NEAR(r.sigma[kFusionWong] / r.sigma[kFusionSharpCutoff], 1.0, 0.01);
}

TEST_F(BassModel, NothingIsWrittenWithoutEnergy) {
  const BassResult r = RunBass(O16, Pb208, 0);
  EXPECT_EQ(r.height, -1);
  EXPECT_EQ(r.sigma[0], -1);
}

TEST_F(BassModel, SettingsChooseTheModelAndTheCurvature) {
  const double barrier = RunBass(O16, Pb208, 100).height;
  MechanismOptions.barrierShape = 0;
  EXPECT_EQ(RunBass(O16, Pb208, barrier - 0.5).sigma[kFusionSelected], 0.0);
  MechanismOptions.barrierShape = 1;
  MechanismOptions.barrierCurvature = 0;  // read as 3 MeV
  const double wong3 = RunBass(O16, Pb208, barrier - 0.5).sigma[kFusionWong];
  MechanismOptions.barrierCurvature = 3.0;
  EXPECT_EQ(RunBass(O16, Pb208, barrier - 0.5).sigma[kFusionWong], wong3);
  MechanismOptions.barrierCurvature = 5.0;  // a wider barrier tunnels more
  EXPECT_GT(RunBass(O16, Pb208, barrier - 0.5).sigma[kFusionWong], wong3);
}

TEST_F(BassModel, CurvesHoldTheScannedPotentialAndCrossSection) {
  const BassResult r = RunBass(O16, Pb208, 90, 0, 0, true);
  const distribution* potential = GetBassPotentialCurve();
  const distribution* crossSection = GetBassCrossSectionCurve();
  ASSERT_NE(potential, nullptr);
  ASSERT_NE(crossSection, nullptr);
  EXPECT_STREQ(potential->GetUnit(), "MeV");
  EXPECT_STREQ(potential->GetDim(), "BassV");
  EXPECT_STREQ(crossSection->GetUnit(), "mb");
  EXPECT_STREQ(crossSection->GetDim(), "BassCS");
  EXPECT_NEAR(potential->GetXmax(), 29.9500599, 1e-9);
  EXPECT_NEAR(potential->GetBinWidth(), 0.0500001, 1e-6);
  EXPECT_DOUBLE_EQ(potential->GetMaxValue(), r.height);
  ReleaseBassCurves();
  EXPECT_EQ(GetBassPotentialCurve(), nullptr);
}

TEST(FermiFunction, LimitsAndMiddle) {
  EXPECT_EQ(FermiFunction(101), 0.0);
  EXPECT_EQ(FermiFunction(-26), 1.0);
  EXPECT_DOUBLE_EQ(FermiFunction(0), 0.5);
  EXPECT_NEAR(FermiFunction(2) + FermiFunction(-2), 1.0, 1e-15);
}

TEST(EvaporationBarrier, AutomaticAndManualRadiusTerms) {
  ResetEvaporationSettings();
  const Celement alpha(2, 2);
  const Celement residue(80, 124);
  const double sumA13 = std::cbrt(4.0) + std::cbrt(204.0);
  EXPECT_DOUBLE_EQ(EvaporationCoulombBarrier(alpha, residue, 0),
                   1.44 * 160 / (1.22 * sumA13 + NuclearRadius(208)));
  EXPECT_DOUBLE_EQ(EvaporationCoulombBarrier(alpha, residue, 1),
                   1.44 * 160 / (1.22 * sumA13 + 5.7));
  EvaporationSettings.modeManual = 1;
  EXPECT_DOUBLE_EQ(EvaporationCoulombBarrier(alpha, residue, -1),
                   EvaporationCoulombBarrier(alpha, residue, 1));
  // The automatic radius term a0 + a1 x + a2 x^2, x = A^(1/3) (defaults -0.61392, 0.44559,
  // 0.12008): 3.36 fm at A = 208.
  EXPECT_NEAR(NuclearRadius(208), -0.61392 + 0.44559 * 5.9250 + 0.12008 * 5.9250 * 5.9250, 1e-3);
  ResetEvaporationSettings();
}
