// The residue calculation on the program's own tables: the isotope chart of the build and the
// nuclide database written from NUBASE2020 (F. G. Kondev et al., Chin. Phys. C 45 (2021) 030001).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "models/IsoTableFiles.h"
#include "models/NuclideCodeTables.h"
#include "settings/CalculatorSettings.h"
#include "tests/physics/NuclearDataFixtures.h"
#include "tests/tools/calculators/ScriptedRadiationChart.h"
#include "tools/calculators/Radiation.h"
#include "tools/calculators/RadiationResidues.h"

namespace {

class RealChainTest : public FreshNuclearData {
 protected:
  void SetUp() override {
    FreshNuclearData::SetUp();
    ResetCalculatorSettings();
    OpenDatabase(NuclideDatabase, BuiltNuclideDatabase());
    ASSERT_GT(ReadIsoTableFile(std::filesystem::path(ORSO_BIN_DIR) / "table2016.iso"), 0);
    IsoTable = IsoFileTable;
  }
  void TearDown() override {
    ReleaseRadiationState();
    IsoTable.Clear();
    IsoFileTable.Clear();
    FreshNuclearData::TearDown();
  }
};

// A(132) beta- chain: 132Sn (39.7 s) -> 132Sb (2.79 min) -> 132Te (3.204 d) -> 132I (2.295 h)
// -> 132Xe (stable), NUBASE2020 ground states.
class Mass132ChainTest : public RealChainTest, public testing::WithParamInterface<int> {};

TEST_P(Mass132ChainTest, FollowsBatemanWithTheEvaluatedHalfLives) {
  RadiationSettings.model = GetParam();
  RadiationSettings.relativeError = 1e-6;
  RadiationSettings.absoluteError = 1e-8;
  RadiationSettings.irradiationRate = 1e6;
  RadiationSettings.irradiationTime = 600;
  RadiationSettings.decayTime = 600;
  RadiationResidueCalculation calculation;
  RadiationImplantSource source;
  source.Z = 50;
  source.N = 82;
  ASSERT_GT(calculation.Calculate(source), 0);
  ASSERT_EQ(calculation.populatedCount, 5);
  const Radiation& chain = *RadiationModelChain;
  const double halfLives[] = {39.7, 167.4, 3.204 * 86400, 2.295 * 3600};
  for (int k = 0; k < 4; ++k) {
    const int code = calculation.populatedCodes[static_cast<std::size_t>(k)];
    const double lambda = chain.GetNuclide(chain.GetIndexOfCode(code)).lambda;
    EXPECT_NEAR(kLn2 / lambda, halfLives[k], 1e-3 * halfLives[k]) << code;
  }
  const Bateman bateman{1e6, kLn2 / 39.7, kLn2 / 167.4, 600};
  const auto curve = [&](int Z, int N) -> const distribution2& {
    const std::string label = std::to_string(RadiationMakeCode(Z, N));
    for (const distribution2& c : calculation.residues)
      if (label == c.GetLabel()) return c;
    throw std::runtime_error("no curve " + label);
  };
  const distribution2& tin = curve(50, 82);
  const distribution2& antimony = curve(51, 81);
  for (int i = 0; i <= tin.GetLastIndex(); ++i) {
    const double t = tin.GetX(i);
    const bool during = t <= bateman.T;
    const double tinExact = during ? bateman.ParentDuring(t) : bateman.ParentAfter(t);
    const double antimonyExact = during ? bateman.DaughterDuring(t) : bateman.DaughterAfter(t);
    // 1e-5 of the amount and 1e-6 of the largest amount: the tolerance of the run, with the
    // global error of 200 output points and the rounding of the half-lives in the tables.
    EXPECT_NEAR(tin.GetValue(i), tinExact, 1e-5 * tinExact + 1e-6 * tin.GetMaxValue() + 1e-6) << t;
    EXPECT_NEAR(antimony.GetValue(i), antimonyExact, 1e-5 * antimonyExact + 1e-6 * antimony.GetMaxValue() + 1e-6)
        << t;
    double atoms = 0;
    for (const distribution2& c : calculation.residues) atoms += c.GetValue(i);
    EXPECT_NEAR(atoms, 1e6 * std::min(t, 600.0), 1e-5 * 1e6 * std::min(t, 600.0) + 1e-6) << t;
  }
}

std::string IntegratorName(const testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"Adams", "RungeKuttaFehlberg", "AdaptiveRungeKutta"};
  return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Integrators, Mass132ChainTest, testing::Values(0, 1, 2), IntegratorName);

}  // namespace
