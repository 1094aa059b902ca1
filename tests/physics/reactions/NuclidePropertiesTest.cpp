#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numerics/NoValue.h"
#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/reactions/LineTarget.h"
#include "physics/reactions/NuclideProperties.h"
#include "tests/physics/reactions/ReactionTestSupport.h"

namespace {

const Celement Pb208(82, 126);

double Property(const Celement& nuclide, int code, bool useDatabase = false) {
  double error = 0;
  return GetNuclideProperty(nuclide, code, error, 0, useDatabase);
}

}  // namespace

using NuclideProperties = EvaluatedMasses;

// AME2020 (M. Wang et al., Chinese Phys. C 45 (2021) 030003): mass excesses [keV] of 206Pb
// -23785.506, 207Pb -22451.968, 208Pb -21748.519, 207Tl -21034.436, 212Po -10369.408; with the
// neutron 8071.3171 and 1H 7288.9705: Sn(208Pb) 7367.868, S2n 14105.647, Sp 8003.054 and
// Q-alpha(212Po) 8954.195 keV. 1 keV tolerance (the table's own uncertainty is 1.2 keV).
struct SeparationCase {
  const char* name;
  int Z, N, code;
  double value;  // [MeV]
};

class SeparationEnergy : public EvaluatedMassesWithParam<SeparationCase> {};

TEST_P(SeparationEnergy, FromTheEvaluatedMasses) {
  const SeparationCase& c = GetParam();
  double error = 0;
  EXPECT_NEAR(GetNuclideProperty(Celement(c.Z, c.N), c.code, error, 0, false), c.value, 1e-3);
  EXPECT_GT(error, 0);
  EXPECT_LT(error, 0.01);
  // The same from the database fields.
  if (c.code <= kQAlpha) {
    EXPECT_NEAR(GetNuclideProperty(Celement(c.Z, c.N), c.code, error, 0, true), c.value, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Lead, SeparationEnergy,
                         testing::Values(SeparationCase{"Sn208Pb", 82, 126, kSn, 7.367868},
                                         SeparationCase{"S2n208Pb", 82, 126, kS2n, 14.105647},
                                         SeparationCase{"Sp208Pb", 82, 126, kSp, 8.003054},
                                         SeparationCase{"Qalpha212Po", 84, 128, kQAlpha, 8.954195},
                                         SeparationCase{"MassExcess208Pb", 82, 126,
                                                        kMassExcessProperty, -21.748519}),
                         CaseName());

TEST_F(NuclideProperties, BoundsGiveNoValue) {
  double error = 1;
  EXPECT_EQ(GetNuclideProperty(Celement(0, 0), kSn, error, 0, false), 0);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(Property(Celement(200, 300), kQBetaMinus), -777);
  EXPECT_EQ(Property(Celement(90, 500), kQBetaPlus), -777);
  EXPECT_EQ(Property(Celement(1, 0), kSn), -777);
  EXPECT_EQ(Property(Celement(1, 1), kS2p), -777);
  EXPECT_EQ(Property(Pb208, 30), -777);
}

TEST_F(NuclideProperties, DifferentialQuantitiesByParity) {
  // Code 16 is for odd N only, code 17 is code 15 for even N.
  EXPECT_EQ(Property(Pb208, kDnOddN), -777);
  EXPECT_DOUBLE_EQ(Property(Pb208, kDnEvenN), Property(Pb208, kDn));
  // Dn = s_N (Sn(N + 1) - Sn(N)), s_N = -1 for even N.
  EXPECT_NEAR(Property(Pb208, kDn), -(Property(Celement(82, 127), kSn) - Property(Pb208, kSn)),
              1e-9);
  EXPECT_EQ(Property(Celement(83, 126), kDpEvenZ), -777);
  // Pn: a quarter of the second difference of Sn, the sign of N's parity.
  const double pn = Property(Pb208, kPn);
  EXPECT_NEAR(pn,
              -(Property(Celement(82, 127), kSn) - 2 * Property(Pb208, kSn) +
                Property(Celement(82, 125), kSn)) /
                  4,
              1e-9);
  double error = 0;
  GetNuclideProperty(Pb208, kPn, error, 0, false);
  EXPECT_GT(error, 0);
}

// Database mode: a nuclide the database does not hold has no value, even where the mass
// tables extrapolate one.
// The pairing from four masses, s_N (3 ME(N) - ME(N+1) - 3 ME(N-1) + ME(N-2)) / 4: its error
// propagates the errors of all four masses with their coefficients.
TEST_F(NuclideProperties, PairingFromMassesErrorCombinesAllFourMasses) {
  double e[4] = {};
  const int dn[4] = {0, 1, -1, -2};
  const double coefficient[4] = {0.75, 0.25, 0.75, 0.25};
  double variance = 0;
  for (int k = 0; k < 4; ++k) {
    GetNuclideProperty(Celement(82, 126 + dn[k]), kMassExcessProperty, e[k], 0, false);
    ASSERT_GT(e[k], 0) << k;
    variance += std::pow(coefficient[k] * e[k], 2);
  }
  double error = 0;
  GetNuclideProperty(Pb208, kPairingFromMasses, error, 0, false);
  EXPECT_NEAR(error, std::sqrt(variance), 1e-12);
}

TEST_F(NuclideProperties, DatabaseModeNeedsTheRecord) {
  const Celement beyond(100, 200);
  EXPECT_NE(Property(beyond, kSHelion, false), -777);
  EXPECT_EQ(Property(beyond, kSHelion, true), -777);
  EXPECT_NE(Property(Pb208, kSHelion, true), -777);
}

// For 208Pb both separation energies are positive: the threshold is the lower of S2n / 2 and
// S2p / 2, far below its (liquid-drop) fission barrier less 1 MeV.
TEST_F(NuclideProperties, LowestEmissionThreshold) {
  EXPECT_NEAR(Property(Pb208, kLowestThreshold), Property(Pb208, kS2n) / 2, 1e-9);
}

// The binding energies of neighbouring isotopes differ by Sn, so do their deficits.
TEST_F(NuclideProperties, BindingDeficitStepsBySn) {
  double error = 0;
  const double d208 = BindingDeficit(Pb208, error, 0);
  const double d207 = BindingDeficit(Celement(82, 125), error, 0);
  EXPECT_GT(d208, 0);
  EXPECT_NEAR(d207 - d208, Property(Pb208, kSn), 1e-6);
  EXPECT_NEAR(BindingDeficit(Pb208, error, 1), d208 + Property(Pb208, kSn), 1e-9);
}

// Empirical pairing gap about 12 / sqrt(A) MeV (Bohr and Mottelson, "Nuclear Structure" I,
// 1969, Eq. 2-92): 1.1 MeV at A = 120; the three-point Sn difference of 120Sn gives 1.2 to 1.5.
// An odd-N nucleus has none.
TEST_F(NuclideProperties, PairingGaps) {
  const double gap = NeutronPairingGap(Celement(50, 70));
  EXPECT_GT(gap, 1.0);
  EXPECT_LT(gap, 1.6);
  EXPECT_EQ(NeutronPairingGap(Celement(50, 69)), 0);
  EXPECT_GT(ProtonPairingGap(Celement(50, 70)), 1.0);
  GlobalMass.reset();
  EXPECT_EQ(NeutronPairingGap(Celement(50, 70)), -777);
}

// The beta+ decay energy the windows show is the positron-emission Q value, Q(EC) - 2 m_e c^2
// (m_e c^2 = 0.51099891 MeV); the property itself stays Q(EC), which opens the decay. AME2020
// Q(EC) [keV]: 11C 1981.690, 18F 1655.929, 7Be 861.893 (Q(beta+) 959.7, 633.9 and -160.1, 7Be
// decays by electron capture only). 1 keV tolerance.
struct BetaPlusCase {
  const char* name;
  int Z, N;
  double electronCapture, positronEmission;  // [MeV]
};

class BetaPlusEnergy : public EvaluatedMassesWithParam<BetaPlusCase> {};

TEST_P(BetaPlusEnergy, ShownAsPositronEmissionQValue) {
  const BetaPlusCase& c = GetParam();
  const Celement nuclide(c.Z, c.N);
  for (const bool useDatabase : {false, true}) {
    double error = kNoValue;
    EXPECT_NEAR(GetNuclideProperty(nuclide, kQBetaPlus, error, 0, useDatabase), c.electronCapture, 1e-3);
    double shownError = kNoValue;
    EXPECT_NEAR(ShownNuclideProperty(nuclide, kQBetaPlus, shownError, 0, useDatabase), c.positronEmission, 1e-3);
    EXPECT_EQ(shownError, error);  // the rest energies are exact
  }
  std::string text;
  GetDecayModeText(nuclide, &text, nullptr);
  EXPECT_EQ(text, "Decays: Beta+");
}

INSTANTIATE_TEST_SUITE_P(Light, BetaPlusEnergy,
                         testing::Values(BetaPlusCase{"C11", 6, 5, 1.981690, 0.959692},
                                         BetaPlusCase{"F18", 9, 9, 1.655929, 0.633931},
                                         BetaPlusCase{"Be7", 4, 3, 0.861893, -0.160105}),
                         CaseName());

TEST_F(NuclideProperties, ShownPropertiesOtherThanBetaPlusAreTheProperties) {
  double error = 0;
  EXPECT_EQ(ShownNuclideProperty(Pb208, kSn, error, 0, false), Property(Pb208, kSn));
  EXPECT_EQ(ShownNuclideProperty(Pb208, kQBetaMinus, error, 0, false), Property(Pb208, kQBetaMinus));
  EXPECT_EQ(ShownNuclideProperty(Celement(90, 500), kQBetaPlus, error, 0, false), -777);
}

struct DecayCase {
  const char* name;
  int Z, N;
  int code;
  const char* text;
  bool unbound;
};

class DecayMode : public EvaluatedMassesWithParam<DecayCase> {};

TEST_P(DecayMode, CodeAndText) {
  const DecayCase& c = GetParam();
  std::string text;
  double values[10];
  EXPECT_EQ(GetDecayModeText(Celement(c.Z, c.N), &text, values), c.code);
  EXPECT_EQ(text, c.text);
  int code = -1;
  EXPECT_EQ(IsParticleUnbound(Celement(c.Z, c.N), &code), c.unbound);
  EXPECT_EQ(code, c.code);
}

// Masses of AME2020: 186Pb (Q-alpha 6.47, EC 5.20 MeV), 5He (Sn -0.74 MeV), 177Au
// (Sp -0.10 MeV inside its Coulomb barrier), 16O, 212Po and 207Tl.
INSTANTIATE_TEST_SUITE_P(
    Nuclei, DecayMode,
    testing::Values(DecayCase{"alphaAndBetaPlus", 82, 104, 810, "Decays: Alpha, Beta+", false},
                    DecayCase{"stable", 8, 8, 0, "stable", false},
                    DecayCase{"alphaOnly", 84, 128, 8, "Decays: Alpha", false},
                    DecayCase{"betaMinus", 81, 126, 9, "Decays: Beta-", false},
                    DecayCase{"neutronUnbound", 2, 3, 1, "1n  unbound", true},
                    DecayCase{"protonEmitter", 79, 98, 5, "1p  unbound", false}),
    CaseName());

TEST_F(NuclideProperties, DecayValuesHoldSnForLightNuclei) {
  double values[10];
  GetDecayModeText(Celement(2, 3), nullptr, values);
  EXPECT_NEAR(values[5], Property(Celement(2, 3), kSn), 1e-9);
  EXPECT_EQ(values[9], -777);
  GetDecayModeText(Celement(84, 128), nullptr, values);
  EXPECT_NEAR(values[4], 8.954195, 1e-3);
  EXPECT_LT(values[5], 0);  // Q-alpha less the Coulomb barrier
}

// Q values of 48Ca on 9Be from AME2020 [keV]: 48Ca -44224.868, 9Be 11348.451, 47Ca -42344.665,
// 10Be 12607.487, 49Ca -41300.003, 8Be 4941.672.
TEST_F(NuclideProperties, ReactionQValuesOnTheLineTarget) {
  GlobalProjectile.SetNuclide(20, 28, 20);
  const Compound beryllium(4, 100, kMgCm2);
  SetLineTargetLookup([&] { return &beryllium; });
  double error = 0;
  EXPECT_NEAR(ReactionQValue(Celement(20, 27), error, true, false, false), -3.139237, 1e-5);
  EXPECT_GT(error, 0);
  // Without the target the residue of neutron removal is a free neutron: not a nucleus.
  EXPECT_EQ(ReactionQValue(Celement(20, 27), error, false, false, false), -777);
  // Pickup: minus the Q of 48Ca + 9Be -> 49Ca + 8Be; removal: ME(fragment) - ME(projectile).
  EXPECT_NEAR(FragmentQValue(Celement(20, 29)), -3.481914, 1e-5);
  EXPECT_NEAR(FragmentQValue(Celement(20, 27)), 1.880203, 1e-5);
  EXPECT_NEAR(ProjectileFragmentQValue(Celement(20, 27), error, false, false), -1.880203, 1e-5);
  // The fragment's gaps lower the Q value.
  EXPECT_LT(ProjectileFragmentQValue(Celement(20, 26), error, true, true),
            ProjectileFragmentQValue(Celement(20, 26), error, false, false));
  SetLineTargetLookup({});
}
