#pragma once
// Fixtures of the half-life tests: the evaluated masses and the nuclide database the build
// writes (AME2020 and NUBASE2020), empty decay tables (a test fills them or reads the built
// ones), no widths of an earlier call and an empty isotope table.

#include <gtest/gtest.h>

#include "models/DecayWidths.h"
#include "models/NuclideCodeTables.h"
#include "physics/Celement.h"
#include "physics/DecayTables.h"
#include "tests/physics/reactions/ReactionTestSupport.h"

inline void ResetHalfLifeState() {
  ReleaseDecayTables();
  ResetDecayWidths();
  ResetNuclideCodeTables();
}

class HalfLifeData : public EvaluatedMasses {
 protected:
  void SetUp() override {
    EvaluatedMasses::SetUp();
    ResetHalfLifeState();
    CreateDecayTables();
  }
  void TearDown() override {
    ResetHalfLifeState();
    EvaluatedMasses::TearDown();
  }

  // Makes Q-alpha of (Z, N) the given value [MeV] through the nucleus's mass excess.
  static void SetQAlpha(int Z, int N, double qAlpha) {
    double error = 0.0;
    const double daughter = GlobalMass->GetFromTable(Z + N - 4, Z - 2, error, kActiveMassTable);
    constexpr double kAlphaMassExcess = 2.42491565;  // [MeV]
    GlobalMass->Table(kActiveMassTable).Set(Z + N, Z, daughter + kAlphaMassExcess + qAlpha, 0.001);
  }
};

template <typename Case>
class HalfLifeDataWithParam : public HalfLifeData, public testing::WithParamInterface<Case> {};
