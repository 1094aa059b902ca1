#include "models/DecayWidths.h"

#include <gtest/gtest.h>

#include <array>

#include "settings/MechanismOptions.h"
#include "tests/physics/FreshPhysicsState.h"

namespace {

using Widths = std::array<double, kDecayWidthMaxL + 1>;
using WidthCode = double (*)(double, double, double, double, int, double, double);

class DecayWidths : public FreshPhysicsState {
 protected:
  void SetUp() override {
    FreshPhysicsState::SetUp();
    ResetDecayWidths();
  }
  void TearDown() override {
    ResetDecayWidths();
    FreshPhysicsState::TearDown();
  }
  // The widths of a call, Lmax 5, radius parameter 1.17 fm.
  static Widths Run(WidthCode code, double A1, double Z1, double A2, double Z2, double Q) {
    ResetDecayWidths();
    code(A1, Z1, A2, Z2, 5, 1.17, Q);
    return DecayWidthByL;
  }
};

struct FloorCase {
  const char* name;
  double A1, Z1, A2, Z2;
  double Q, QAbove;  // below the floor, and the floor or a higher energy
  bool floored;
};

// A proton below 0.1 MeV and a Z = 2 particle below 0.2 MeV are computed at those energies; a
// carbon cluster is not floored.
TEST_F(DecayWidths, EnergyFloorByTheParticlesCharge) {
  constexpr FloorCase kCases[] = {
      {"proton", 150, 70, 1, 1, 0.05, 0.1, true},
      {"protonPair", 150, 70, 2, 2, 0.15, 0.2, true},
      {"carbon", 4, 2, 12, 6, 0.05, 0.1, false},
  };
  for (WidthCode code : {&TunnelFWidths, &ProtonFWidths}) {
    for (const FloorCase& c : kCases) {
      SCOPED_TRACE(c.name);
      const Widths low = Run(code, c.A1, c.Z1, c.A2, c.Z2, c.Q);
      const Widths floor = Run(code, c.A1, c.Z1, c.A2, c.Z2, c.QAbove);
      EXPECT_GT(low[0], 0.0);
      if (c.floored) {
        EXPECT_EQ(low, floor);
      } else {
        EXPECT_LT(low[0], floor[0]);
      }
    }
  }
}

// A failed call marks the entries 0..Lmax unknown (never the widths of an earlier call) and
// leaves the others; a radius parameter of 0 fails in both codes.
TEST_F(DecayWidths, FailedCallMarksItsEntriesUnknown) {
  DecayWidthByL.fill(7.0);
  EXPECT_EQ(TunnelFWidths(150, 70, 1, 1, 3, 0.0, 1.0), -1.0);
  for (int L = 0; L <= kDecayWidthMaxL; ++L)
    EXPECT_EQ(DecayWidthByL[L], L <= 3 ? kUnknownWidth : 7.0) << L;
  DecayWidthByL.fill(7.0);
  EXPECT_EQ(ProtonFWidths(150, 70, 1, 1, 3, 0.0, 1.0), -2.0);
  for (int L = 0; L <= kDecayWidthMaxL; ++L)
    EXPECT_EQ(DecayWidthByL[L], L <= 3 ? kUnknownWidth : 7.0) << L;
  // proton_f's tests in their order; tunnel_f refuses Q = 0 of a cluster through rho = 0.
  EXPECT_EQ(ProtonFWidths(150, 0, 1, 1, 3, 0.0, 1.0), -1.0);
  EXPECT_EQ(ProtonFWidths(150, 70, 1, 1, 3, 1.17, 0.0), -2.0);
  EXPECT_EQ(ProtonFWidths(0, 70, 1, 1, 3, 1.17, 1.0), -3.0);
  EXPECT_EQ(TunnelFWidths(12, 6, 200, 80, 3, 1.02, 0.0), -1.0);
  EXPECT_EQ(DecayWidthByL[0], kUnknownWidth);
}

TEST_F(DecayWidths, CallWritesOnlyUpToLmax) {
  for (WidthCode code : {&TunnelFWidths, &ProtonFWidths}) {
    DecayWidthByL.fill(7.0);
    code(150, 70, 1, 1, 3, 1.17, 1.2);
    for (int L = 0; L <= kDecayWidthMaxL; ++L) {
      SCOPED_TRACE(L);
      if (L <= 3) {
        EXPECT_LT(DecayWidthByL[L], 1.0);
      } else {
        EXPECT_EQ(DecayWidthByL[L], 7.0);
      }
    }
  }
}

// Both codes describe the same tunnelling: tunnel_f's Wigner estimate is 3/2 of proton_f's, and
// their constants differ by a few parts in a thousand, which moves the penetrability of a proton
// 10 MeV below the barrier by some ten per cent. Widths fall with L (centrifugal barrier).
TEST_F(DecayWidths, TheTwoCodesAgree) {
  const Widths tunnel = Run(&TunnelFWidths, 150, 70, 1, 1, 1.24);
  const Widths series = Run(&ProtonFWidths, 150, 70, 1, 1, 1.24);
  for (int L = 0; L <= 5; ++L) {
    SCOPED_TRACE(L);
    EXPECT_NEAR(tunnel[L] / series[L] / 1.5, 1.0, 0.3);
    if (L > 0) {
      EXPECT_LT(series[L], series[L - 1]);
    }
  }
}

TEST_F(DecayWidths, SettingsChooseTheCode) {
  const Widths tunnel = Run(&TunnelFWidths, 150, 70, 1, 1, 1.24);
  const Widths series = Run(&ProtonFWidths, 150, 70, 1, 1, 1.24);
  EXPECT_EQ(Run(&ProtonEmissionWidths, 150, 70, 1, 1, 1.24), series);  // "Code" 1 by default
  EXPECT_EQ(Run(&ClusterEmissionWidths, 150, 70, 1, 1, 1.24), series);
  MechanismOptions.decayModels.protonCode = 0;
  EXPECT_EQ(Run(&ProtonEmissionWidths, 150, 70, 1, 1, 1.24), tunnel);
  MechanismOptions.decayModels.clusterCode = 0;
  EXPECT_EQ(Run(&ClusterEmissionWidths, 150, 70, 1, 1, 1.24), tunnel);
}

}  // namespace
