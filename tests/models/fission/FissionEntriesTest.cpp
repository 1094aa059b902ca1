// The cross sections of fission fragments as the cross-section entry asks for them: the kept
// calculator of each mechanism, rerun only when its snapshot no longer fits, and the
// fissioning nuclei that the calculators give the transport's target step.

#include <gtest/gtest.h>

#include "distributions/distribution.h"
#include "models/AbrasionFissionRegion.h"
#include "models/FissionFragmentCrossSections.h"
#include "models/FissionRunObjects.h"
#include "models/FissioningSources.h"
#include "models/ReactionModelObjects.h"
#include "models/ProductionTarget.h"
#include "physics/Globals.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/MainWindowCommands.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"
#include "tests/models/fission/FissionTestSupport.h"

namespace {

constexpr int kCoulombFission = 3;
constexpr int kFinal = 0;
constexpr int kPrimary = 1;

// 238U at 500 MeV/u on the 9Be target of the line's head, the fission calculators and region
// set made; yields without the post-scission stage (its own tests cover it).
class FissionEntriesTest : public FissionTest {
 protected:
  void SetUp() override {
    FissionTest::SetUp();
    CreateLineHead();
    GlobalProjectile.SetNuclide(92, 146, 92);
    GlobalProjectile.SetEnergy(500);
    MechanismOptions.fission.postScissionEvaporation = 0;
    MechanismOptions.reaction = kCoulombFission;
    CreateFissionComparisonTables();
    CreateAbrasionFissionRegions();
  }
  void TearDown() override {
    ReleaseFissionExcitationTables();
    ReleaseAbrasionFissionRegions();
    FissionTest::TearDown();
  }
  static FissionCS* Coulomb() { return FissionRuns.coulombFission.calculator.get(); }
  static void GiveByHand(double E, double cs) {
    MechanismOptions.fission.excitationFunctionPoints = kFissionExcitationByHand;
    MechanismOptions.fission.manualExcitation = E;
    MechanismOptions.fission.manualCrossSection = cs;
  }
};

TEST_F(FissionEntriesTest, HydrogenAndOtherMechanismsGiveZeroWithoutACalculator) {
  EXPECT_EQ(CoulombFissionCrossSection(nullptr, 2, 1, kFinal), 0);
  EXPECT_EQ(FusionFissionCrossSection(nullptr, 90, 38, kFinal), 0);     // mechanism 3 set
  EXPECT_EQ(AbrasionFissionCrossSection(nullptr, 90, 38, 0, kFinal), 0);
  MechanismOptions.reaction = 0;
  EXPECT_EQ(CoulombFissionCrossSection(nullptr, 90, 38, kFinal), 0);
  EXPECT_EQ(Coulomb(), nullptr);
  EXPECT_EQ(FissionRuns.fusionFission.calculator, nullptr);
  for (const FissionRun& run : FissionRuns.abrasionFission) EXPECT_EQ(run.calculator, nullptr);
}

TEST_F(FissionEntriesTest, ARunForAWindowTellsTheMainWindowTheMechanismChanged) {
  std::vector<std::pair<int, CommandDelivery>> commands;
  const MainWindowCommandSink previous =
      SetMainWindowCommandSink([&commands](int id, CommandDelivery how) { commands.emplace_back(id, how); });
  GiveByHand(12.5, 150);
  CoulombFissionCrossSection(nullptr, 96, 38, kFinal);
  EXPECT_TRUE(commands.empty()) << "a run without a window tells nobody";
  GlobalProjectile.SetEnergy(600);  // the snapshot no longer fits: a new run
  int window = 0;
  CoulombFissionCrossSection(&window, 96, 38, kFinal);
  CoulombFissionCrossSection(&window, 96, 38, kFinal);  // the kept tables: no run
  SetMainWindowCommandSink(previous);
  using Command = std::pair<int, CommandDelivery>;
  EXPECT_EQ(commands, (std::vector<Command>{{kCmMechanismChanged, CommandDelivery::kPosted}}));
}

TEST_F(FissionEntriesTest, ValuesGivenByHandReachTheCalculatorExactly) {
  GiveByHand(12.5, 150);
  const double y = CoulombFissionCrossSection(nullptr, 96, 38, kFinal);
  ASSERT_NE(Coulomb(), nullptr);
  EXPECT_GT(y, 0);
  EXPECT_EQ(Coulomb()->GetExcitationEnergy(), 12.5);
  EXPECT_EQ(Coulomb()->GetCrossSection(), 150);
  EXPECT_EQ(Coulomb()->GetMechanism(), kCoulombFission);
  // The excitation function ran only to 4 MeV (its range is at least 2 MeV above the barrier).
  const distribution* table = CoulombFissionExcitationTable();
  ASSERT_NE(table, nullptr);
  EXPECT_DOUBLE_EQ(table->GetXmax(), std::max(4.0, BarrierOf(GlobalProjectile) + 2));
  // Without the post-scission stage the primary and final yields agree, and the fragments
  // hold twice the fission cross section.
  EXPECT_EQ(CoulombFissionCrossSection(nullptr, 96, 38, kPrimary), y);
  double sum = 0;
  for (int Z = 2; Z <= 90; ++Z)
    for (int N = 2; N <= 144; ++N) sum += CoulombFissionCrossSection(nullptr, Z + N, Z, kFinal);
  EXPECT_NEAR(sum, 300, 0.01 * 300);
}

TEST_F(FissionEntriesTest, DerivedValuesComeFromTheExcitationFunction) {
  CoulombFissionCrossSection(nullptr, 96, 38, kFinal);
  ASSERT_NE(Coulomb(), nullptr);
  const distribution* table = CoulombFissionExcitationTable();
  ASSERT_NE(table, nullptr);
  EXPECT_DOUBLE_EQ(table->GetXmax(), 70);
  EXPECT_NEAR(Coulomb()->GetCrossSection(), table->Integral(), 1e-9);
  EXPECT_NEAR(Coulomb()->GetExcitationEnergy(), table->GetMeanFresh(), 1e-9);
  EXPECT_GT(Coulomb()->GetCrossSection(), 0);
}

struct EnergyChangeCase {
  const char* name;
  int mode;             // "FisDeexcitFunctionPoints"
  bool expectRecompute;
};

class ProjectileEnergyChange : public FissionEntriesTest,
                               public ::testing::WithParamInterface<EnergyChangeCase> {};

TEST_P(ProjectileEnergyChange, RecomputesUnlessTheTablesAreKept) {
  MechanismOptions.fission.excitationFunctionPoints = GetParam().mode;
  CoulombFissionCrossSection(nullptr, 96, 38, kFinal);
  ASSERT_NE(Coulomb(), nullptr);
  const double before = Coulomb()->GetCrossSection();
  GlobalProjectile.SetEnergy(1000);
  CoulombFissionCrossSection(nullptr, 96, 38, kFinal);
  const double recorded = FissionRuns.coulombFission.snapshot->GetBeamEnergy();
  if (GetParam().expectRecompute) {
    EXPECT_EQ(recorded, 1000);
    EXPECT_NE(Coulomb()->GetCrossSection(), before);
  } else {
    EXPECT_EQ(recorded, 500);
    EXPECT_EQ(Coulomb()->GetCrossSection(), before);
  }
}

const EnergyChangeCase kEnergyChanges[] = {
    {"Computed", 0, true},
    {"KeptTables", kFissionKeepCalculatedTables, false},
};
INSTANTIATE_TEST_SUITE_P(Modes, ProjectileEnergyChange, ::testing::ValuesIn(kEnergyChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FissionEntriesTest, AStoppedRunGivesZeroAndAnInvalidatedSnapshot) {
  int window = 0;
  win::HWND owner = &window;
  const auto previous = win::SetEscapeKeyPoller([] { return true; });
  const double y = CoulombFissionCrossSection(owner, 96, 38, kFinal);
  win::SetEscapeKeyPoller(previous);
  EXPECT_EQ(y, 0);
  EXPECT_LT(FissionRuns.coulombFission.snapshot->GetProjectileA(), 0);
  // The next request tries again.
  EXPECT_GT(CoulombFissionCrossSection(owner, 96, 38, kFinal), 0);
}

TEST_F(FissionEntriesTest, ClearedCalculatorsAreMadeAgainWithTheSameCrossSections) {
  const double before = CoulombFissionCrossSection(nullptr, 90, 38, kFinal);
  ASSERT_GT(before, 0);
  ClearCachedModelRuns();
  EXPECT_EQ(Coulomb(), nullptr);
  EXPECT_NE(FissionRuns.coulombFission.snapshot, nullptr) << "the snapshot stays";
  EXPECT_DOUBLE_EQ(CoulombFissionCrossSection(nullptr, 90, 38, kFinal), before);
  EXPECT_NE(Coulomb(), nullptr);
}

TEST_F(FissionEntriesTest, TheRegionArgumentSelectsTheAbrasionFissionCalculator) {
  MechanismOptions.reaction = 4;
  const AF_FissileNucleus& middle = *AbrasionFissionRegions->Region(1);
  const int Z = middle.GetZ() / 2;
  const int N = middle.GetN() / 2;
  EXPECT_GT(AbrasionFissionCrossSection(nullptr, Z + N, Z, 1, kFinal), 0);
  const FissionCS* calculator = FissionRuns.abrasionFission[1].calculator.get();
  ASSERT_NE(calculator, nullptr);
  EXPECT_TRUE(calculator->IsSameNuclide(middle));
  EXPECT_EQ(calculator->GetCrossSection(), middle.GetCrossSection());
  EXPECT_EQ(calculator->GetExcitationEnergy(), middle.GetExcitationEnergy());
  EXPECT_EQ(calculator->GetMechanism(), 5);
  EXPECT_EQ(FissionRuns.abrasionFission[0].calculator, nullptr);
  EXPECT_EQ(FissionRuns.abrasionFission[2].calculator, nullptr);
  // The target step gets that nucleus for mechanism 5, filled at the region's own energy.
  const FissioningSource source = FissioningSourceOfMechanism(5, 500);
  EXPECT_EQ(source.nucleus, calculator);
  EXPECT_TRUE(source.upToDate);
  EXPECT_GT(source.fillEnergy, 0);
}

TEST_F(FissionEntriesTest, TheTargetStepGetsTheFissioningNucleusWhileItFits) {
  EXPECT_EQ(FissioningSourceOfMechanism(kCoulombFission, 500).nucleus, nullptr);
  GiveByHand(12.5, 150);
  CoulombFissionCrossSection(nullptr, 96, 38, kFinal);
  FissioningSource source = FissioningSourceOfMechanism(kCoulombFission, 500);
  EXPECT_EQ(source.nucleus, Coulomb());
  EXPECT_EQ(source.excitation, 12.5);
  EXPECT_EQ(source.fillEnergy, 0);
  EXPECT_TRUE(source.upToDate);
  GlobalProjectile.SetEnergy(600);  // 20 % more: the Coulomb-fission run no longer fits
  EXPECT_FALSE(FissioningSourceOfMechanism(kCoulombFission, 600).upToDate);
  EXPECT_EQ(FissioningSourceOfMechanism(1, 500).nucleus, nullptr);
}

}  // namespace
