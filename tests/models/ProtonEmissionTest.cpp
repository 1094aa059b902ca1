#include "models/ProtonEmission.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "physics/reactions/NuclideProperties.h"
#include "settings/MechanismOptions.h"
#include "tests/models/HalfLifeTestSupport.h"

namespace {

using ProtonEmission = HalfLifeData;

std::array<double, 10> DecayValues(const Celement& nucleus) {
  std::array<double, 10> values;
  GetDecayModeText(nucleus, nullptr, values.data());
  return values;
}

const Celement Lu151(71, 80);  // proton emitter, Sp -1.24 MeV, l = 5 (h11/2)
const Celement Fe45(26, 19);   // two-proton emitter

// 151Lu: NUBASE2020 half-life 78.4 ms with a proton branch of 63.4 %, a partial half-life of
// 0.124 s. The estimate is the single-particle half-life of the 71st proton in its shell-model
// level (h11/2, l = 5), the measured one that divided by the spectroscopic factor (0.1 to 1 for
// such emitters): below the measured value, by less than a factor of 20.
TEST_F(ProtonEmission, OneProtonEmitterNearItsPublishedHalfLife) {
  const std::array<double, 10> values = DecayValues(Lu151);
  ASSERT_LT(values[0], 0);
  ASSERT_GT(values[2], 0);
  const double published = 0.0784 / 0.634;
  const double T = ProtonEmissionHalfLife(Lu151, nullptr);
  EXPECT_LT(T, published);
  EXPECT_GT(T, published / 20);
  // An l = 2 proton would leave far faster.
  MechanismOptions.decayModels.protonL1 = 3;
  EXPECT_LT(ProtonEmissionHalfLife(Lu151, nullptr), T / 100);
}

// The "Use" switch: 0 both modes, 1 only 1p, 2 only 2p; a nucleus bound against 2p is the 1p
// half-life alone.
TEST_F(ProtonEmission, UseSwitchSelectsTheModes) {
  const std::array<double, 10> values = DecayValues(Lu151);
  ASSERT_GT(values[1], 0);  // bound against 2p
  const double both = ProtonEmissionHalfLife(Lu151, nullptr);
  MechanismOptions.decayModels.protonUse = 1;
  EXPECT_EQ(ProtonEmissionHalfLife(Lu151, nullptr), both);
  MechanismOptions.decayModels.protonUse = 2;
  EXPECT_EQ(ProtonEmissionHalfLife(Lu151, nullptr), 1e20);
}

// A nucleus bound against 1p that emits two protons through the barrier: T2 only, with the
// widths up to the L asked for in the same call (combo index 7: L = 6).
TEST_F(ProtonEmission, TwoProtonEmitter) {
  const std::array<double, 10> values = DecayValues(Fe45);
  ASSERT_GE(values[0], 0);
  ASSERT_LT(values[1], 0);
  ASSERT_GT(values[3], 0);
  const double T = ProtonEmissionHalfLife(Fe45, nullptr);
  EXPECT_GT(T, 0.0);
  EXPECT_LT(T, 1e20);
  MechanismOptions.decayModels.protonUse = 1;
  EXPECT_EQ(ProtonEmissionHalfLife(Fe45, nullptr), 1e20);
  MechanismOptions.decayModels.protonUse = 0;
  MechanismOptions.decayModels.protonL2 = 7;
  ResetDecayWidths();
  const double T6 = ProtonEmissionHalfLife(Fe45, nullptr);
  for (int L = 0; L <= 6; ++L) EXPECT_NE(DecayWidthByL[L], kUnknownWidth) << L;
  EXPECT_EQ(DecayWidthByL[7], kUnknownWidth);
  EXPECT_GT(T6, T);  // a higher L, a longer half-life
}

// The barrier-penetration code of the settings: the default proton_f, or tunnel_f, whose
// Wigner estimate is 3/2 of proton_f's: a shorter half-life.
TEST_F(ProtonEmission, CodeChoosesTheWidths) {
  const double protonF = ProtonEmissionHalfLife(Lu151, nullptr);
  MechanismOptions.decayModels.protonCode = 0;
  const double tunnelF = ProtonEmissionHalfLife(Lu151, nullptr);
  EXPECT_NEAR(protonF / tunnelF, 1.5, 0.5);
}

// Hydrogen and helium cannot emit two protons (and hydrogen not one): bound against what they
// can emit, they give 1e20 s, not "unbound".
TEST_F(ProtonEmission, LightestElementsAreNotUnbound) {
  EXPECT_EQ(ProtonEmissionHalfLife(Celement(1, 1), nullptr), 1e20);
  EXPECT_EQ(ProtonEmissionHalfLife(Celement(2, 2), nullptr), 1e20);
  EXPECT_EQ(ProtonEmissionHalfLife(Celement(82, 126), nullptr), 1e20);
}

// Unbound above the barrier: no value. A width that could not be computed (radius parameter 0)
// gives no estimate, never the widths of an earlier nucleus.
TEST_F(ProtonEmission, UnboundAndFailedWidths) {
  const Celement Li5(3, 2);
  std::string text;
  ASSERT_EQ(GetDecayModeText(Li5, &text, nullptr), kUnbound1pOverBarrier);
  EXPECT_EQ(ProtonEmissionHalfLife(Li5, nullptr), -777);
  ProtonEmissionHalfLife(Lu151, nullptr);
  MechanismOptions.decayModels.protonRadius = 0.0;
  EXPECT_EQ(ProtonEmissionHalfLife(Lu151, &text), 1e20);
  EXPECT_EQ(text, "1p  unbound");
}

}  // namespace
