// The cross-section plot of a mechanism: drawn methods, names, user curve, title and header.

#include "plot/chains/CrossSectionChains.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "documents/summary/ModelSummary.h"
#include "models/AbrasionAblationRunCache.h"
#include "models/AbrasionFissionRegion.h"
#include "models/CSfile.h"
#include "models/EPAX.h"
#include "physics/reactions/FusionCompound.h"
#include "separator/BlockCible.h"
#include "settings/MechanismOptions.h"
#include "tests/models/abrasionrun/AbrasionRunSupport.h"
#include "tests/transport/engine/FreshTransportState.h"

namespace {

class CrossSectionChainsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MechanismOptions = {};
    ResetUserCrossSectionList();
  }
  void TearDown() override {
    MechanismOptions = {};
    ResetUserCrossSectionList();
  }
  static CrossSectionPlotChoice Choice(int mechanism, int lower, int upper, int method, int parity = 0) {
    CrossSectionPlotChoice c;
    c.mechanism = mechanism;
    c.choice = {kPlotIsotopes, kAxisA, 0};
    c.request[kRequestLower] = lower;
    c.request[kRequestUpper] = upper;
    c.request[kRequestMethod] = method;
    c.request[kRequestParity] = parity;
    return c;
  }
};

TEST_F(CrossSectionChainsTest, DrawnMethodsByMechanismAndListEntry) {
  struct Case {
    int mechanism;
    int method;
    bool user;
    int offered, first, count, userCurve;
  };
  const Case cases[] = {
      {kMechanismFragmentation, 6, true, 6, 0, 6, 5},   // "All methods" with the user's list
      {kMechanismFragmentation, 5, true, 6, 5, 1, 5},   // the user's list alone
      {kMechanismFragmentation, 2, true, 6, 2, 1, -1},  // one model: no user curve
      {kMechanismFragmentation, 4, false, 5, 4, 1, -1},
      {kMechanismFusionResidue, 2, true, 2, 0, 2, 1},
      {kMechanismCoulombFission, 0, false, 1, 0, 1, -1},
  };
  for (const Case& c : cases) {
    const CrossSectionMethodSet set = CrossSectionMethods(Choice(c.mechanism, 26, 26, c.method), c.user);
    EXPECT_EQ(set.offered, c.offered) << c.mechanism << " " << c.method;
    EXPECT_EQ(set.firstDrawn, c.first) << c.mechanism << " " << c.method;
    EXPECT_EQ(set.drawnCount, c.count) << c.mechanism << " " << c.method;
    EXPECT_EQ(set.userCurve, c.userCurve) << c.mechanism << " " << c.method;
  }
}

TEST_F(CrossSectionChainsTest, AllMethodsWithAUserListGiveSixNamedMethodsTheUserOneWithErrors) {
  MechanismOptions.crossSectionFromFile = 1;
  UserCrossSectionList.AddRow(Celement(26, 30), 12.0, 1.5, 0);
  const CrossSectionPlotChoice c = Choice(kMechanismFragmentation, 26, 26, 6);
  const CrossSectionMethodSet set = CrossSectionMethods(c, true);
  const ChainPlotRequest request = CrossSectionChainRequest(c, set, nullptr);
  ASSERT_EQ(request.methods.size(), 6u);
  EXPECT_EQ(request.methods[2].name, "2 - EPAX 2.15 (Suemmerer, Blank, Phys. Rev. C 61 (2000) 034607)");
  EXPECT_EQ(request.methods[5].name, "User CS file");
  EXPECT_TRUE(request.methods[0].stopsAlone);
  EXPECT_FALSE(request.methods[1].stopsAlone);
  ASSERT_TRUE(request.methods[5].error);
  EXPECT_DOUBLE_EQ(request.methods[5].value(Celement(26, 30)), 12.0);
  EXPECT_DOUBLE_EQ(request.methods[5].error(Celement(26, 30)), 1.5);
  EXPECT_FALSE(request.methods[1].error);
}

// The fusion residues come from the abrasion-ablation cascade: their sum curve carries that
// model's name, the curve of a chain the fusion model's.
TEST_F(CrossSectionChainsTest, FusionResidueSumsAreNamedAfterTheAbrasionAblationModel) {
  MechanismOptions.crossSectionFromFile = 1;
  UserCrossSectionList.AddRow(Celement(26, 30), 12.0, 1.5, kMechanismFusionResidue);
  CrossSectionPlotChoice c = Choice(kMechanismFusionResidue, 25, 26, 2);
  c.choice[kChoiceType] = kPlotSumOverZ;
  ChainPlotRequest request = CrossSectionChainRequest(c, CrossSectionMethods(c, true), nullptr);
  ASSERT_EQ(request.methods.size(), 2u);
  request.populated = [](int, int N) { return N >= 29 && N <= 31 ? 1 : 0; };
  for (ChainMethod& method : request.methods) method.value = [](const Celement&) { return 1.0; };
  const ChainPlot plot = BuildChainPlot(request);
  ASSERT_EQ(plot.sumNames.size(), 2u);
  EXPECT_EQ(plot.sumNames[0], "0 - Abrasion-Ablation (Gaimard, Schmidt, Nucl. Phys. A 531 (1991) 709)");
  EXPECT_EQ(plot.sumNames[1], "User CS file");
  EXPECT_EQ(plot.curves[0].name.rfind("OrsFus v.", 0), 0u) << plot.curves[0].name;
}

TEST_F(CrossSectionChainsTest, HeaderLineZeroNamesTheChainRangeAndParity) {
  const CrossSectionPlotChoice c = Choice(kMechanismFragmentation, 20, 30, 4, kParityOdd);
  const auto header = CrossSectionHeader(c, CrossSectionMethods(c, false), 29);
  const std::string tail = "Z=20-30 odd";
  ASSERT_GE(header[0].size(), tail.size());
  EXPECT_EQ(header[0].substr(header[0].size() - tail.size()), tail) << header[0];
  EXPECT_EQ(header[1], "Method: 4 - EPAX 3.1a (Suemmerer, Phys. Rev. C 86 (2012) 014601)");
}

TEST_F(CrossSectionChainsTest, FissionHeaderQuotesTheStateAndTheShells) {
  CrossSectionPlotChoice c = Choice(kMechanismFusionFission, 50, 50, 0);
  c.initial = true;
  const auto header = CrossSectionHeader(c, CrossSectionMethods(c, false), 50);
  EXPECT_EQ(header[0].rfind("--- Initial before deexcitation ---   ", 0), 0u) << header[0];
  EXPECT_NE(header[0].find("->  Z=50"), std::string::npos) << header[0];
  EXPECT_EQ(header[2],
            "Fission => Odd-Even corr.: Yes;  Post-scission emission: Yes;  Shells: {83,-2.65,0.70}&{90,-3.80,0.15}");
}

TEST_F(CrossSectionChainsTest, CoulombFissionHeaderQuotesTheElectromagneticFission) {
  CrossSectionPlotChoice c = Choice(kMechanismCoulombFission, 50, 50, 0);
  c.energies = {0, 0, 150.0, 11.5, 6.2};
  EXPECT_EQ(CrossSectionHeader(c, CrossSectionMethods(c, false), 50)[1],
            "EM fission CS: 150.0mb;     <Ex.Energy>: 11.5MeV;     Bf: 6.2MeV;   TXE method: 0 ");
  c.differential = true;
  c.energies = {5.0, 0.25, 150.0, 11.5, 6.2};
  MechanismOptions.fission.txeMethod = 1;
  EXPECT_EQ(CrossSectionHeader(c, CrossSectionMethods(c, false), 50)[1],
            "Diff.fission CS: 0.25mb;     Ex.Energy: 5.0MeV;    Bf: 6.2MeV;   TXE method: 1 (f=0.0035) ");
}

// Fragmentation curves of several models, or of the list's first entry, tell the model settings
// behind them: the excitation energy in line 1, the evaporation in line 2; one chosen model
// names itself in line 1 and leaves line 2 empty.
TEST_F(CrossSectionChainsTest, FragmentationHeaderTellsTheModelSettingsUnlessOneModelIsChosen) {
  const ExcitationSettings& excitation = MechanismOptions.excitation;
  const std::string excitationLine = FormatExcitationMethod(excitation.method, excitation.cModel, false);
  const std::string evaporationLine = FormatExcitationMethod(7, excitation.cModel, false);
  ASSERT_EQ(excitationLine.rfind("Excit.Energy Method:< ", 0), 0u);
  ASSERT_EQ(evaporationLine.rfind("NP=", 0), 0u);
  struct Row {
    int method;
    bool modelLines;
  };
  const Row rows[] = {{5, true}, {0, true}, {2, false}};  // all models, the first entry, one model
  for (const Row& row : rows) {
    SCOPED_TRACE(row.method);
    const CrossSectionPlotChoice c = Choice(kMechanismFragmentation, 26, 26, row.method);
    const auto header = CrossSectionHeader(c, CrossSectionMethods(c, false), 26);
    EXPECT_EQ(header[1] == excitationLine, row.modelLines) << header[1];
    EXPECT_EQ(header[2], row.modelLines ? evaporationLine : "");
    if (!row.modelLines) {
      EXPECT_EQ(header[1].rfind("Method: ", 0), 0u) << header[1];
    }
  }
}

TEST_F(CrossSectionChainsTest, CoulombFissionMapReachesFromTheLightestFragmentsToTheProjectile) {
  struct Row {
    int plotType;
    double xLow;
  };
  const Row rows[] = {{kPlotIsotopes, 2}, {kPlotIsotones, 2}, {kPlotIsospin, -10}, {kPlotIsospin2, -70}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.plotType);
    const ChainMapRanges ranges = CoulombFissionMapRanges(row.plotType, 92, 146);
    EXPECT_EQ(ranges.xLow, row.xLow);
    EXPECT_EQ(ranges.xHigh, 93);
    EXPECT_EQ(ranges.yLow, 2);
    EXPECT_EQ(ranges.yHigh, 147);
  }
}

TEST_F(CrossSectionChainsTest, AbrasionFissionHeaderNamesTheDrawnRegions) {
  CreateAbrasionFissionRegions();
  CrossSectionPlotChoice c = Choice(5, 40, 40, 0);
  c.region = 3;
  MechanismOptions.abrasionFissionRegions = 0b101;
  const std::string line = CrossSectionHeader(c, CrossSectionMethods(c, false), 40)[1];
  const AF_FissileNucleus& low = *AbrasionFissionRegions->Region(0);
  EXPECT_EQ(line.rfind(low.GetName(0) + "*   Ex=", 0), 0u) << line;
  EXPECT_EQ(line.find("  ---  "), line.rfind("  ---  ")) << line;  // two regions, one separator
  EXPECT_NE(line.find("  ---  "), std::string::npos) << line;
  ReleaseAbrasionFissionRegions();
}

TEST_F(CrossSectionChainsTest, TitlesByMechanismAndRegion) {
  CrossSectionPlotChoice c = Choice(5, 20, 20, 0);
  c.region = 1;
  EXPECT_EQ(CrossSectionPlotTitle(c), " Cross sections (Abrasion-Fission (Mid Ex))");
  c.region = 3;
  EXPECT_EQ(CrossSectionPlotTitle(c), " Cross sections (Abrasion-Fission (Low+Middle+High))");
  c = Choice(kMechanismCoulombFission, 20, 20, 0);
  c.differential = true;
  EXPECT_EQ(CrossSectionPlotTitle(c).rfind("Diff.Cross sections (", 0), 0u);
}

TEST_F(CrossSectionChainsTest, MechanismsWithoutADialogHaveNoPlot) {
  for (int mechanism : {7, 8, 9, 10, 11}) EXPECT_FALSE(HasCrossSectionPlot(mechanism)) << mechanism;
  for (int mechanism = 0; mechanism < 7; ++mechanism) EXPECT_TRUE(HasCrossSectionPlot(mechanism)) << mechanism;
}

}  // namespace

namespace {

// A chain curve over three points of the axis (A = 1 .. 3) with its weight.
ChainCurve Curve(int method, std::vector<double> values, double weight) {
  ChainCurve curve;
  curve.method = method;
  curve.first = 1;
  curve.last = 3;
  curve.values = std::make_unique<distribution>(1.0, 3.0, 2);
  for (int i = 0; i < 3; ++i) curve.values->SetBinValue(i, values[static_cast<std::size_t>(i)]);
  curve.weight = weight;
  return curve;
}

TEST(CrossSectionComparison, ModelAgainstTheUserListRowByRowAndPointByPoint) {
  CSfile list;
  list.AddRow(Celement(20, 28), 10.0, 0.0, kMechanismFragmentation);
  list.AddRow(Celement(20, 27), 4.0, 0.0, kMechanismFragmentation);
  list.AddRow(Celement(20, 26), 5.0, 0.0, kMechanismFusionResidue);  // another mechanism
  list.AddRow(Celement(19, 28), 3.0, 0.0, kMechanismFragmentation);  // no model value
  ChainPlotRequest request;
  request.plotType = kPlotIsotopes;
  request.methods.resize(2);
  ChainPlot plot;
  plot.curves.push_back(Curve(0, {0.5, 1.0, -777}, 20.0));  // 10, 20: the model, scaled to 1
  plot.curves.push_back(Curve(1, {0.1, 0.2, 1.0}, 100.0));  // 10, 20, 100: the user's list

  const auto model = [](const Celement& n) { return n.GetZ() == 20 ? 20.0 : 0.0; };
  const CrossSectionComparison c = CompareWithUserList(plot, request, 1, list, kMechanismFragmentation, model);
  // Rows (model 20 mb): (20 - 10)^2 / 10 + (20 - 4)^2 / 4 = 10 + 64.
  EXPECT_EQ(c.rows, 2);
  EXPECT_DOUBLE_EQ(c.rowChi2, 74.0);
  EXPECT_DOUBLE_EQ(c.rowDeviation, (std::log10(2.0) + std::log10(5.0)) / 2);
  // Points where both are positive: 10 against 10 and 20 against 20.
  EXPECT_EQ(c.points, 2);
  EXPECT_DOUBLE_EQ(c.pointChi2, 0.0);
  EXPECT_DOUBLE_EQ(c.pointDeviation, 0.0);
}

// The rows of the user's list take the model's values from the abrasion-ablation run the plot's
// model curve made (48Ca on 9Be down to Z = 17): a row below it has no value and starts no run.
using UserListRows = AbrasionRouteTest;

TEST_F(UserListRows, ComeFromTheKeptRunWithoutANewCalculation) {
  ASSERT_GT(EPAX().CrossSection(19, 46, kModelAbrasionAblation, true), 0.0);
  const ManagementAbrationAblation* run = AbrasionAblationResults().RunOf(kRunFragmentation);
  ASSERT_NE(run, nullptr);
  CrossSectionPlotChoice choice;
  choice.mechanism = kMechanismFragmentation;
  const auto model = UserListRowModel(choice, nullptr);
  EXPECT_DOUBLE_EQ(model(Celement(19, 27)), run->FragmentCrossSection(46, 19));
  EXPECT_GT(model(Celement(18, 22)), 0.0);
  EXPECT_EQ(model(Celement(16, 18)), 0.0) << "below the run";
  EXPECT_EQ(AbrasionAblationResults().RunOf(kRunFragmentation), run);
  EXPECT_EQ(run->LowestZ(), 17) << "no run down to the row";
  // A run of other settings is not the plot's.
  MechanismOptions.excitation.friction = 0;
  EXPECT_EQ(UserListRowModel(choice, nullptr)(Celement(19, 27)), 0.0);
}

}  // namespace

namespace {

class FusionCompoundHeader : public TransportLine {
 protected:
  void TearDown() override {
    GlobalFusionCompound.reset();
    TransportLine::TearDown();
  }
};

// The program's fusion compound is made at start-up (48Ca on the 9Be target: 57Cr); after the
// beam became 40Ar the fusion-residue header names 49Ti.
TEST_F(FusionCompoundHeader, NamesTheCompoundOfTheBeamOfNow) {
  GlobalProjectile.SetNuclide(20, 28, 20);
  GlobalFusionCompound = std::make_unique<C_fusion_compound>(GlobalProjectile, BlockLine.target->GetMaterial());
  GlobalProjectile.SetNuclide(18, 22, 18);
  CrossSectionPlotChoice c;
  c.mechanism = kMechanismFusionResidue;
  c.choice = {kPlotIsotopes, kAxisA, 0};
  c.request[kRequestLower] = c.request[kRequestUpper] = 20;
  const std::string line = CrossSectionHeader(c, CrossSectionMethods(c, false), 20)[0];
  EXPECT_NE(line.find(" -> 49Ti*(Qg="), std::string::npos) << line;
}

}  // namespace
