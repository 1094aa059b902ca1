// The curves of the fission-fragment property plots, computed with the yields and emission
// tables of a 238U fission model.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "models/FissionCS.h"
#include "models/FissionCSmatrix.h"
#include "models/FissionFragmentKinematics.h"
#include "plot/chains/ChainScheme.h"
#include "plot/chains/FissionFragmentProperties.h"
#include "tests/models/fission/FissionTestSupport.h"

namespace {

constexpr int kZ = 92;
constexpr int kN = 146;
constexpr int kRow = 46;  // the fragment charge whose fragments evaporate

class FissionFragmentCurvesTest : public FissionTest {
 protected:
  // 238U with 1000 mb at 14 MeV; with the post-scission stage its row kRow evaporates.
  static std::unique_ptr<FissionCS> Uranium(bool postScission) {
    const Celement uranium(kZ, kN);
    auto u = std::make_unique<FissionCS>(&uranium, 3);
    u->SetPostScissionEvaporation(postScission);
    u->SetCrossSection(1000, false);
    u->SetExcitationEnergy(14, true);
    EXPECT_GT(u->Compute(kRow, kRow), 0);
    return u;
  }
  static FragmentPointSetup Setup(int item, bool both) {
    FragmentPointSetup setup;
    setup.item = item;
    setup.bothFragments = both;
    setup.projectileZ = kZ;
    setup.projectileA = kZ + kN;
    setup.beamEnergy = 500;
    return setup;
  }
  // A chain request over the fragments of the model with a final yield.
  static ChainPlotRequest Chains(FissionCS& model, int type, int lower, int upper) {
    ChainPlotRequest request;
    request.plotType = type;
    request.axis = kAxisN;
    request.lower = lower;
    request.upper = upper;
    request.populated = [&model](int Z, int N) { return model.FissionYield(Z, N, false) > 0 ? 1 : 0; };
    return request;
  }
};

TEST_F(FissionFragmentCurvesTest, EmissionItemsOfOneFragmentComeFromTheirTables) {
  auto u = Uranium(true);
  // The most probable final fragment of the evaporated row.
  int N = 0;
  for (int n = 2; n <= kN - 2; ++n)
    if (u->GetFinalTable()->Get(kRow, n, true) > u->GetFinalTable()->Get(kRow, N, true)) N = n;
  const float final = u->GetFinalTable()->Get(kRow, N, true);
  const float primary = u->GetPrimaryTable()->Get(kRow, N, true);
  const float dA = u->GetEmittedNucleonTable()->Get(kRow, N, true);
  const float dN = u->GetEmittedNeutronTable()->Get(kRow, N, true);
  const float dAout = u->GetCascadeNucleonTable()->Get(kRow, N, true);
  const float dNout = u->GetCascadeNeutronTable()->Get(kRow, N, true);
  ASSERT_GT(final, 0);
  ASSERT_GT(dA, 0);
  ASSERT_GT(dAout, 0);
  const struct {
    int item;
    double weight, value;
  } cases[] = {
      {kItemNucleonsToFinal, final, dA},
      {kItemNeutronsToFinal, final, dN},
      {kItemChargeToFinal, final, std::max(1e-9, static_cast<double>(dA) - dN)},
      {kItemNucleonsFromExcited, primary, dAout},
      {kItemNeutronsFromExcited, primary, dNout},
      {kItemChargeFromExcited, primary, std::max(1e-9, static_cast<double>(dAout) - dNout)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    WeightedPoint point;
    AddFragmentPoint(*u, 14, kRow, N, Setup(c.item, false), point);
    EXPECT_DOUBLE_EQ(point.weight, c.value > 0 ? c.weight : 0);
    EXPECT_NEAR(point.Value(true), c.value, 1e-6 * c.value);
  }
}

TEST_F(FissionFragmentCurvesTest, ChargeChangeNeverFallsBelowItsFloorForFragmentsWithYield) {
  auto u = Uranium(true);
  for (int N = 2; N <= kN - 2; ++N) {
    if (u->FissionYield(kRow, N, false) <= 0) continue;
    WeightedPoint point;
    AddFragmentPoint(*u, 14, kRow, N, Setup(kItemChargeToFinal, false), point);
    EXPECT_GE(point.Value(true), 1e-9) << "N=" << N;
  }
}

TEST_F(FissionFragmentCurvesTest, KineticEnergyIsTheFragmentsShareOfTheViolaEnergyOrTheWholeForBoth) {
  auto u = Uranium(false);
  const double tke = ViolaTotalKineticEnergy(kZ, kZ + kN);  // 169.7 MeV
  const int Z = 50, N = 76;                                 // 126Sn, partner 112Ru
  ASSERT_GT(u->FissionYield(Z, N, false), 0);
  ASSERT_GT(u->FissionYield(kZ - Z, kN - N, false), 0);
  WeightedPoint one, both;
  AddFragmentPoint(*u, 14, Z, N, Setup(kItemKineticEnergy, false), one);
  AddFragmentPoint(*u, 14, Z, N, Setup(kItemKineticEnergy, true), both);
  // Momentum balance: the fragment takes the partner's mass share of the total.
  EXPECT_NEAR(one.Value(true), tke * (kZ + kN - Z - N) / (kZ + kN), 1e-6);
  // Without post-scission emission the partner keeps its mass: the pair carries the whole.
  EXPECT_NEAR(both.Value(true), tke, 1e-6);
  EXPECT_DOUBLE_EQ(one.weight, u->FissionYield(Z, N, false));
}

// The "average weighted" mode: each region's model cuts its kinetic energies at its own cross
// section times the suppression factor. By hand: 126Sn carries 169.7 x 112 / 238 = 79.9 MeV
// in both models; with the factor 0.1 the floor is 10 MeV for the 100 mb region and 100 MeV for
// the 1000 mb one. So only the 100 mb region counts: the point is 79.9 MeV with that region's
// yield as its weight, whichever model comes last (the last model's floor, 100 MeV, for both
// would leave nothing).
TEST_F(FissionFragmentCurvesTest, EachRegionCutsItsKineticEnergiesAtItsOwnCrossSection) {
  auto small = Uranium(false);
  small->SetCrossSection(100, false);
  auto large = Uranium(false);
  const int Z = 50, N = 76;
  ASSERT_EQ(large->GetCrossSection(), 1000);
  ASSERT_GT(small->FissionYield(Z, N, false), 0);
  FragmentPointSetup setup = Setup(kItemKineticEnergy, false);
  setup.tkeSuppression = 0.1;
  const double energy = ViolaTotalKineticEnergy(kZ, kZ + kN) * (kZ + kN - Z - N) / (kZ + kN);
  ASSERT_NEAR(energy, 79.9, 0.05);
  for (const std::vector<FragmentModel>& models :
       {std::vector<FragmentModel>{{small.get(), 14}, {large.get(), 14}},
        std::vector<FragmentModel>{{large.get(), 14}, {small.get(), 14}}}) {
    const WeightedPoint point = FragmentPointOf(models, Z, N, setup);
    EXPECT_NEAR(point.Value(true), energy, 1e-6);
    EXPECT_DOUBLE_EQ(point.weight, small->FissionYield(Z, N, false));
  }
}

TEST_F(FissionFragmentCurvesTest, IsotopeCurveIsTheYieldWeightedMeanTrimmedOfZeroEnds) {
  auto u = Uranium(false);
  const std::vector<FragmentModel> models = {{u.get(), 14}};
  const FragmentPointSetup setup = Setup(kItemKineticEnergy, false);
  const ChainPlot plot = BuildFissionFragmentPlot(Chains(*u, kPlotIsotopes, 50, 50), models, setup);
  ASSERT_EQ(plot.curves.size(), 1u);
  const ChainCurve& curve = plot.curves[0];
  ASSERT_TRUE(curve.values);
  EXPECT_EQ(curve.name, "Z=50");
  const distribution& d = *curve.values;
  EXPECT_GT(d.GetValue(0), 0);
  EXPECT_GT(d.GetValue(d.GetLastIndex()), 0);
  for (int i = 0; i <= d.GetLastIndex(); ++i) {
    const int N = static_cast<int>(std::lround(d.GetBinX(i)));
    const double expected = FragmentPointOf(models, 50, N, setup).Value(true);
    EXPECT_NEAR(d.GetValue(i) * curve.weight, expected, 1e-6 * expected) << "N=" << N;
  }
}

TEST_F(FissionFragmentCurvesTest, SummaryCurveDividesTheWeightedValuesOfEachChainByItsWeights) {
  auto u = Uranium(false);
  const std::vector<FragmentModel> models = {{u.get(), 14}};
  const FragmentPointSetup setup = Setup(kItemExcitation, true);
  const ChainPlot plot = BuildFissionFragmentPlot(Chains(*u, kPlotSumOverZ, 40, 44), models, setup);
  ASSERT_EQ(plot.sums.size(), 1u);
  EXPECT_EQ(plot.sumNames[0], "<TXE>");
  const distribution& d = *plot.sums[0];
  ASSERT_EQ(d.GetLastIndex(), 4);
  for (int Z = 40; Z <= 44; ++Z) {
    double values = 0, weights = 0;
    for (int N = 2; N <= kN - 2; ++N) {
      const WeightedPoint p = FragmentPointOf(models, Z, N, setup);
      if (p.weightedValue > 0) values += p.weightedValue;
      if (p.weight > 0) weights += p.weight;
    }
    ASSERT_GT(weights, 0);
    EXPECT_NEAR(d.GetValue(Z - 40), values / weights, 1e-6 * values / weights) << "Z=" << Z;
  }
}

TEST(FissionFragmentHeaderTest, AverageWeightedModeAndTheChainRange) {
  CSPlotChoice choice{};
  CSPlotRequest request{};
  request[kRequestLower] = 40;
  request[kRequestUpper] = 50;
  request[kRequestParity] = 1;
  request[kRequestMode] = 3;
  request[kRequestBothFragments] = 0;
  const auto header = FissionFragmentHeader(choice, request, 49, "238U", 20);
  EXPECT_EQ(header[0].rfind("--- just ONE fragment ---      ", 0), 0u);
  EXPECT_NE(header[0].find("=40-50 odd"), std::string::npos);
  EXPECT_EQ(header[1].rfind("\"Average weighted\" mode;    TXEmethod: ", 0), 0u);
  EXPECT_NE(header[2].find("Odd-Even corrections: "), std::string::npos);
}

}  // namespace
