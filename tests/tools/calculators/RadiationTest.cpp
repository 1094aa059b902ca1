// The decay-chain model on small scripted charts: construction, links, limits, the right-hand
// side with instantaneous nuclides, and the amounts against the Bateman solutions.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "numerics/AdamsIntegrator.h"
#include "settings/CalculatorSettings.h"
#include "tests/tools/calculators/ScriptedRadiationChart.h"
#include "tools/calculators/Radiation.h"

namespace {

class RadiationTest : public testing::Test {
 protected:
  void SetUp() override { ResetCalculatorSettings(); }
  void TearDown() override {
    ReleaseRadiationState();
  }
  const RadiationNuclide& Nuclide(const Radiation& model, int Z, int N) {
    return model.GetNuclide(model.IndexOf(Z, N));
  }
  ScriptedChart chart_;
};

TEST_F(RadiationTest, DecayConstantsFromCodesAndHalfLives) {
  chart_.Add(10, 10, kNoted15);
  chart_.Add(10, 11, kStable);
  chart_.Add(10, 12, kBetaMinus, 1e-15);
  chart_.Add(10, 13, kBetaMinus, 1e19);
  chart_.Add(10, 14, kBetaMinus, 2.0);
  chart_.Add(10, 15, kBetaMinus, -777);  // unknown half-life: not bound
  chart_.Add(11, 10, kBetaPlus, 1);      // the beta- daughter of (10, 11)
  const Radiation model(chart_);
  EXPECT_EQ(model.GetCount(), 7);
  const RadiationNuclide& code15 = Nuclide(model, 10, 10);
  EXPECT_EQ(code15.decayMode, 0);
  EXPECT_EQ(code15.lambda, kRadiationUnbound);
  EXPECT_EQ(code15.daughters[0].index, kRadiationNoNuclide);
  EXPECT_EQ(code15.daughters[1].index, kRadiationNoNuclide);
  EXPECT_EQ(Nuclide(model, 10, 11).lambda, 0.0);
  EXPECT_EQ(Nuclide(model, 10, 12).lambda, kRadiationUnbound);
  EXPECT_EQ(Nuclide(model, 10, 13).lambda, 0.0);
  EXPECT_DOUBLE_EQ(Nuclide(model, 10, 14).lambda, kLn2 / 2);
  EXPECT_EQ(Nuclide(model, 10, 15).lambda, kRadiationUnbound);
}

TEST_F(RadiationTest, ChannelsAndTheirEnds) {
  chart_.Add(50, 199, kBetaPlus);      // N' = 200: lost
  chart_.Add(60, 60, kBetaBoth);       // no branching ratio: 0.5 each
  chart_.Add(59, 61, kStable);         // its beta+ daughter
  chart_.Add(70, 70, kAlphaBetaPlus);  // branching 1.3: clamped to 1
  chart_.SetFirstModeFraction(70, 70, 1.3);
  chart_.Add(80, 80, 13);              // fission and beta-
  chart_.Add(90, 90, 42);              // outside the chart's codes: mode not determined
  const Radiation model(chart_);
  EXPECT_EQ(Nuclide(model, 50, 199).daughters[0].index, kRadiationLost);
  const RadiationNuclide& both = Nuclide(model, 60, 60);
  EXPECT_EQ(both.daughters[0].index, model.IndexOf(59, 61));
  EXPECT_EQ(both.daughters[1].index, kRadiationNoNuclide);  // (61, 59) is not in the model
  EXPECT_EQ(both.daughters[0].fraction, 0.5);
  EXPECT_EQ(both.daughters[1].fraction, 0.5);
  EXPECT_EQ(Nuclide(model, 70, 70).daughters[0].fraction, 1.0);
  EXPECT_EQ(Nuclide(model, 70, 70).daughters[1].fraction, 0.0);
  EXPECT_EQ(Nuclide(model, 80, 80).daughters[0].index, kRadiationFission);
  EXPECT_EQ(Nuclide(model, 90, 90).decayMode, 16);
  EXPECT_EQ(Nuclide(model, 90, 90).daughters[0].index, kRadiationLost);
  EXPECT_EQ(Nuclide(model, 59, 61).parentCount, 1);
  EXPECT_EQ(Nuclide(model, 59, 61).parents[0].index, model.IndexOf(60, 60));
  EXPECT_EQ(Nuclide(model, 59, 61).parents[0].fraction, 0.5);
}

TEST_F(RadiationTest, AFourthParentIsNotLinked) {
  chart_.Add(20, 20, kStable);
  // Parents are linked in index order (Z, then N): the alpha emitter (22, 22) comes fourth.
  chart_.Add(21, 19, kBetaPlus);
  chart_.Add(19, 21, kBetaMinus);
  chart_.Add(22, 22, kAlpha);
  chart_.Add(21, 20, 8);  // proton
  const Radiation model(chart_);
  const RadiationNuclide& daughter = Nuclide(model, 20, 20);
  ASSERT_EQ(daughter.parentCount, 3);
  EXPECT_EQ(daughter.parents[0].index, model.IndexOf(19, 21));
  EXPECT_EQ(daughter.parents[1].index, model.IndexOf(21, 19));
  EXPECT_EQ(daughter.parents[2].index, model.IndexOf(21, 20));
}

TEST_F(RadiationTest, ListedModelHoldsZ100AndSkipsUnboundEntries) {
  chart_.Add(100, 0, kAlpha);
  chart_.Add(100, 199, kAlpha);
  chart_.Add(5, 5, kNoted15);
  const std::vector<int> codes = {20199, RadiationMakeCode(5, 5), RadiationMakeCode(7, 7), 20000,
                                  0, RadiationMakeCode(5, 5)};
  const Radiation model(codes, chart_);
  ASSERT_EQ(model.GetCount(), 3);  // (7, 7) has chart code 0; the list ends at 0
  EXPECT_EQ(model.GetCode(0), 20199);
  EXPECT_EQ(model.GetIndexOfCode(20199), 0);
  EXPECT_EQ(model.IndexOf(100, 0), 2);
  EXPECT_EQ(model.IndexOf(101, 0), kRadiationNoNuclide);
  EXPECT_EQ(model.IndexOf(7, 7), kRadiationNoNuclide);
}

TEST_F(RadiationTest, HalfLifeLimitsAreBoundedAndOrdered) {
  RadiationSettings.halfLifeUnbound = 1e30;
  RadiationSettings.halfLifeStable = 1e-30;
  const Radiation model(chart_);
  EXPECT_EQ(RadiationSettings.halfLifeUnbound, 1e-19);
  EXPECT_EQ(RadiationSettings.halfLifeStable, 1e19);
  EXPECT_DOUBLE_EQ(model.GetMaxDecayConstant(), kLn2 / 1e-19);
  EXPECT_DOUBLE_EQ(model.GetMinDecayConstant(), kLn2 / 1e19);
}

TEST_F(RadiationTest, ReductionsOverTheAmounts) {
  RadiationSettings.halfLifeStable = 100;  // lambda_min = ln 2 / 100 s
  chart_.Add(30, 30, kBetaMinus, 100);     // lambda = lambda_min: counts as stable
  chart_.Add(30, 31, kBetaMinus, 10);
  chart_.Add(31, 29, kStable);
  Radiation model(chart_);
  const int slow = model.IndexOf(30, 30), fast = model.IndexOf(30, 31), stable = model.IndexOf(31, 29);
  model.amounts[static_cast<std::size_t>(slow)] = 5;
  EXPECT_EQ(model.Activity(), 0.0);
  model.amounts[static_cast<std::size_t>(fast)] = -3;
  model.amounts[static_cast<std::size_t>(stable)] = 0.5;
  model.ClearBelow(-5);
  EXPECT_EQ(model.amounts[static_cast<std::size_t>(fast)], 0.0);
  EXPECT_EQ(model.amounts[static_cast<std::size_t>(stable)], 0.5);
  model.amounts[static_cast<std::size_t>(fast)] = 2;
  EXPECT_DOUBLE_EQ(model.Activity(), 2 * kLn2 / 10);
  EXPECT_DOUBLE_EQ(model.TotalAmount(), 7.5);
  std::vector<int> codes;
  EXPECT_EQ(model.CollectPopulated(&codes), 3);
  EXPECT_EQ(codes, (std::vector<int>{RadiationMakeCode(30, 30), RadiationMakeCode(30, 31),
                                     RadiationMakeCode(31, 29)}));
  EXPECT_EQ(model.population.minZ, 30);
  EXPECT_EQ(model.population.maxN, 31);
  EXPECT_EQ(model.population.minAmount, 0.5);
  EXPECT_EQ(model.population.maxAmount, 5.0);
  model.ClearBelow(1);
  EXPECT_EQ(model.amounts[static_cast<std::size_t>(stable)], 0.0);
}

// Slopes at one instant on the model installed as the all-nuclide model.
std::vector<double> Slopes(Radiation& model, double t = 0) {
  std::vector<double> dydt(static_cast<std::size_t>(model.GetCount()));
  model.Derivatives(t, model.amounts.data(), dydt.data());
  return dydt;
}

TEST_F(RadiationTest, InstantaneousImplantationFlowsDownTheChain) {
  // (40, 40) and its alpha daughter (38, 38) live 1 ns (below T12min 1 us); the grand-daughter
  // (36, 36) lives long.
  chart_.Add(40, 40, kAlpha, 1e-9);
  chart_.Add(38, 38, kAlpha, 1e-9);
  chart_.Add(36, 36, kBetaPlus, 1e6);
  Radiation model(chart_);
  model.endOfIrradiation = 10;
  model.GetNuclide(model.IndexOf(40, 40)).implantation = 250;
  std::vector<double> dydt = Slopes(model);
  EXPECT_EQ(dydt[static_cast<std::size_t>(model.IndexOf(40, 40))], Radiation::kInstantSlope);
  EXPECT_EQ(dydt[static_cast<std::size_t>(model.IndexOf(38, 38))], Radiation::kInstantSlope);
  EXPECT_DOUBLE_EQ(dydt[static_cast<std::size_t>(model.IndexOf(36, 36))], 250);
  // After the irradiation nothing is implanted.
  EXPECT_EQ(Slopes(model, 10)[static_cast<std::size_t>(model.IndexOf(36, 36))], 0.0);
  // Without conservation the implantation of instantaneous nuclides disappears.
  RadiationSettings.conservation = 0;
  EXPECT_EQ(Slopes(model)[static_cast<std::size_t>(model.IndexOf(36, 36))], 0.0);
}

TEST_F(RadiationTest, BranchesThatMeetAgainCarryTheWholeImplantation) {
  // (50, 50) splits by alpha and beta+; both instantaneous daughters reach (47, 49).
  chart_.Add(50, 50, kAlphaBetaPlus, 1e-9);
  chart_.SetFirstModeFraction(50, 50, 0.3);
  chart_.Add(48, 48, kBetaPlus, 1e-9);
  chart_.Add(49, 51, kAlpha, 1e-9);
  chart_.Add(47, 49, kBetaPlus, 1e3);
  Radiation model(chart_);
  model.endOfIrradiation = 1;
  model.GetNuclide(model.IndexOf(50, 50)).implantation = 100;
  EXPECT_DOUBLE_EQ(Slopes(model)[static_cast<std::size_t>(model.IndexOf(47, 49))], 100);
}

TEST_F(RadiationTest, InstantaneousNuclidesFeedingEachOtherEndTheWalk) {
  // (60, 60) by beta+ to long-lived (59, 61) and by beta- to (61, 59), which returns by beta+.
  chart_.Add(60, 60, kBetaBoth, 1e-9);
  chart_.Add(59, 61, kStable);
  chart_.Add(61, 59, kBetaPlus, 1e-9);
  Radiation model(chart_);
  model.endOfIrradiation = 1;
  model.GetNuclide(model.IndexOf(60, 60)).implantation = 80;
  model.GetNuclide(model.IndexOf(61, 59)).implantation = 20;
  const std::vector<double> dydt = Slopes(model);
  // (60, 60) sends half of its 80 each way; (61, 59) would return its 20 and those 40 into
  // (60, 60), which is still passing on: dropped.
  EXPECT_DOUBLE_EQ(dydt[static_cast<std::size_t>(model.IndexOf(59, 61))], 40);
}

TEST_F(RadiationTest, SlotsAndPhaseSelectTheModel) {
  chart_.Add(10, 10, kBetaMinus, 10);
  RadiationModelAll = std::make_unique<Radiation>(chart_);
  RadiationModelChain = std::make_unique<Radiation>(chart_);
  double y = 1, dydt = 0;
  RadiationChainPhase = 1;
  RadiationModelChain->endOfIrradiation = 1;
  RadiationModelChain->GetNuclide(0).implantation = 3;
  RadiationDerivatives(0, &y, &dydt);
  EXPECT_DOUBLE_EQ(dydt, 3 - kLn2 / 10);
  RadiationChainPhase = 0;
  RadiationDerivatives(0, &y, &dydt);
  EXPECT_DOUBLE_EQ(dydt, -kLn2 / 10);
  ReleaseRadiationModels();
  EXPECT_EQ(RadiationModelAll, nullptr);
  EXPECT_EQ(RadiationModelChain, nullptr);
}

// Integrates the installed all-nuclide model's amounts from t to tout.
void Integrate(Radiation& model, double& t, double tout) {
  const int n = model.GetCount();
  std::vector<double> work(static_cast<std::size_t>(AdamsWork::Size(n)));
  int iwork[5] = {};
  int flag = -1;  // never beyond tout: the implantation stops there
  IntegrateDecayChains(RadiationDerivatives, n, model.amounts.data(), t, tout, 1e-10, 1e-6, flag,
                       work.data(), iwork);
  ASSERT_EQ(flag, 2);
}

TEST_F(RadiationTest, AmountsFollowTheBatemanSolutions) {
  chart_.Add(20, 22, kBetaMinus, 30);   // A: 30 s
  chart_.Add(21, 21, kBetaMinus, 120);  // B: 120 s
  chart_.Add(22, 20, kStable);
  RadiationModelAll = std::make_unique<Radiation>(chart_);
  Radiation& model = *RadiationModelAll;
  const Bateman bateman{1e4, kLn2 / 30, kLn2 / 120, 200};
  const int a = model.IndexOf(20, 22), b = model.IndexOf(21, 21);
  model.endOfIrradiation = bateman.T;
  model.GetNuclide(a).implantation = bateman.P;
  double t = 0;
  for (double tout : {10.0, 60.0, 200.0}) {
    Integrate(model, t, tout);
    EXPECT_NEAR(model.amounts[static_cast<std::size_t>(a)], bateman.ParentDuring(tout),
                1e-6 * bateman.ParentDuring(tout)) << tout;
    EXPECT_NEAR(model.amounts[static_cast<std::size_t>(b)], bateman.DaughterDuring(tout),
                1e-6 * bateman.DaughterDuring(tout)) << tout;
  }
  for (double tout : {250.0, 600.0}) {
    Integrate(model, t, tout);
    EXPECT_NEAR(model.amounts[static_cast<std::size_t>(a)], bateman.ParentAfter(tout),
                1e-6 * bateman.ParentAfter(tout)) << tout;
    EXPECT_NEAR(model.amounts[static_cast<std::size_t>(b)], bateman.DaughterAfter(tout),
                1e-6 * bateman.DaughterAfter(tout)) << tout;
  }
}

TEST_F(RadiationTest, AtEquilibriumTheActivityIsTheImplantationRate) {
  chart_.Add(20, 22, kBetaMinus, 2);
  chart_.Add(21, 21, kStable);
  RadiationModelAll = std::make_unique<Radiation>(chart_);
  Radiation& model = *RadiationModelAll;
  model.endOfIrradiation = 1e3;
  model.GetNuclide(0).implantation = 5e3;
  double t = 0;
  Integrate(model, t, 200);  // 100 half-lives
  EXPECT_NEAR(model.Activity(), 5e3, 5e3 * 1e-6);
}

}  // namespace
